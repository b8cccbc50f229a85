#!/usr/bin/env bash
# The program built without the testers' tools: the test model's console template and a
# scene hop still load, without those components; the log names each left-out type once.
set -euo pipefail
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
why="skipped: the testers' tools are left out of this build (FT_DIAGNOSTICS=OFF)"
"$bin" --headless --offline --seconds 3 --set App._ExportModel=Debug --log "$work/L" --trace "$work/T" --data-dir "$work/d" \
  > "$work/out"
for type in TestConsole ShowFPS; do
  n=$(grep -cF "component \"$type\": $why" "$work/L" || true)
  [ "$n" = 1 ] || { echo "$type: $n skip lines, expected one:"; cat "$work/L"; exit 1; }
done
grep -q 'Test Model !' "$work/L" || { echo "the test model did not start:"; cat "$work/L"; exit 1; }
# A hop scene stays where it is rather than failing to load.
"$bin" --headless --offline --scene demo_hop_a --seconds 3 --log "$work/L2" --trace "$work/T2" --data-dir "$work/d" > "$work/out2"
grep -qF "component \"SceneHop\": $why" "$work/L2" || { echo "the hop's skip not logged:"; cat "$work/L2"; exit 1; }
[ "$(grep -c 'scene.loaded' "$work/T2")" = 1 ] || { echo "the left-out hop moved on:"; cat "$work/T2"; exit 1; }
grep -q '^0.000 scene.loaded demo_hop_a' "$work/T2" || { cat "$work/T2"; exit 1; }
echo "without diagnostics: ok"
