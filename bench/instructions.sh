#!/bin/sh
# Instruction counts instead of wall time, for ratios on a loaded machine: each bench runs
# twice under callgrind, once counting only inside its engine side's timed frames
# (EngineSideFrame) and once only inside its plain side's (PlainSideFrame). Both sides run
# the same number of frames, so the ratio of the two totals is the benches' ratio in
# instructions. Software renderer only (GL under valgrind would count Mesa's threads).
#   bench/instructions.sh [BUILD_DIR]
set -eu
build=${1:-build/release}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# count NAME SIDE COMMAND...: the instructions collected inside SIDE
count() {
  name=$1 side=$2
  shift 2
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.$side" --toggle-collect="*$side*" "$@" >/dev/null 2>&1
  callgrind_annotate "$out/$name.$side" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,
}
ratio() {
  engine=$(count "$1" EngineSideFrame "$2" ${3:-})
  plain=$(count "$1" PlainSideFrame "$2" ${3:-})
  awk -v n="$1" -v e="$engine" -v p="$plain" 'BEGIN { printf "%s_instructions engine: %.0f plain: %.0f ratio: %.3f\n", n, e, p, e / p }'
}
ratio render_overhead "$build/bench/render_frame/bench_render_frame"
ratio water_draw "$build/bench/water_draw/bench_water_draw" software
