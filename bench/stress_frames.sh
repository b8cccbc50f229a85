#!/bin/sh
# Main-thread time per frame, windowed: the stress scene "stress_water" (1,000 droplets in
# flight from three nozzles, 30 fires, a water surface, the building) against the demo scene
# "demo_render" (150 droplets, 3 fires): the same program in the same session, taking turns
# so that both see the same load. The figures come from the --trace lines, one a second:
#   "frame"      wall time from a frame's start to the end of its present, waits included
#                (under Xvfb, Mesa's software GL rasterises on worker threads meanwhile;
#                vsync is off, so no present waits for the display);
#   "frame.cpu"  the main thread's own CPU time in the same span.
# Each figure is the median over the run's seconds of their p50 (or p99), in milliseconds,
# the first two seconds of every run left out (loading, first rasters). Then the stress
# scene's wall p99 in milliseconds (median over its seconds, and its worst second) against
# the 60 fps budget of 16.7 ms, and last the stress scene's wall p50 over the demo's.
#   bench/stress_frames.sh [BUILD_DIR] [SECONDS_PER_RUN] [ROUNDS]
# Without a display it runs itself under xvfb-run.
set -eu
build=${1:-build/release}
seconds=${2:-12}
rounds=${3:-2}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds" "$rounds"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  for scene in demo_render stress_water; do
    "$build/app/firetruck" --scene "$scene" --seconds "$seconds" --size 1024x768 --no-vsync \
      --trace "$out/$scene.$round.trace" >/dev/null 2>&1
  done
done
# median EVENT KEY SCENE [ROUND]: the median of KEY= over the scene's EVENT lines after the
# warm-up, of every round or of one
median() {
  for f in "$out/$3".${4:-*}.trace; do
    grep " $1 fps=" "$f" | tail -n +3
  done | sed -n "s/.* $2=\([0-9.]*\).*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
for round in $(seq "$rounds"); do
  awk -v r="$round" -v sc="$(median frame.cpu p50 stress_water "$round")" -v dc="$(median frame.cpu p50 demo_render "$round")" \
    -v sw="$(median frame p50 stress_water "$round")" -v dw="$(median frame p50 demo_render "$round")" \
    'BEGIN { printf "round %d: cpu_ratio %.3f frame_ratio %.3f\n", r, sc / dc, sw / dw }'
done
for scene in demo_render stress_water; do
  echo "$scene: fps $(median frame fps $scene)" \
    "wall_ms p50 $(median frame p50 $scene) p99 $(median frame p99 $scene)" \
    "cpu_ms p50 $(median frame.cpu p50 $scene) p99 $(median frame.cpu p99 $scene)"
done
worst=$(for f in "$out"/stress_water.*.trace; do grep " frame fps=" "$f" | tail -n +3; done |
  sed -n "s/.* p99=\([0-9.]*\).*/\1/p" | sort -n | tail -n 1)
echo "stress_p99_ms: $(median frame p99 stress_water) (worst second ${worst:-nan}; budget 16.7)"
awk -v s="$(median frame.cpu p50 stress_water)" -v d="$(median frame.cpu p50 demo_render)" \
  'BEGIN { printf "stress_cpu_ratio: %.3f\n", s / d }'
awk -v s="$(median frame p50 stress_water)" -v d="$(median frame p50 demo_render)" \
  'BEGIN { printf "stress_frame_ratio: %.3f\n", s / d }'
