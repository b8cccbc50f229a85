#!/usr/bin/env bash
# The program end to end: a headless run writes log and trace; a broken scene fails clearly.
set -euo pipefail
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
"$bin" --headless --content "$data" --scene hello --seconds 2 --log "$work/L" --trace "$work/T" --data-dir "$work/d" > "$work/out"
grep -q '^0.000 scene.loaded hello$' "$work/T" || { echo "trace lacks the scene load"; cat "$work/T"; exit 1; }
[ -f "$work/L" ] || { echo "no log file"; exit 1; }
grep -q 'ran 120 frames' "$work/out" || { echo "unexpected summary"; cat "$work/out"; exit 1; }
if "$bin" --headless --content "$data" --scene broken --frames 1 --data-dir "$work/d" 2> "$work/err"; then
  echo "a broken scene must exit non-zero"; exit 1
fi
grep -q 'broken.scene.json: object "Hello", component "NoSuchComponent": unknown component type' "$work/err" \
  || { echo "unclear error:"; cat "$work/err"; exit 1; }
echo "0.5 down 1" > "$work/bad.txt"
if "$bin" --headless --content "$data" --scene hello --input "$work/bad.txt" --frames 1 2> "$work/err2"; then
  echo "a malformed input file must exit non-zero"; exit 1
fi
grep -q 'bad.txt:1:' "$work/err2" || { cat "$work/err2"; exit 1; }
"$bin" --headless --content "$data" --scene hello --frames 2 --data-dir "$work/d" \
  --set Prefabs/NoSuchThing.speed=3 > /dev/null 2> "$work/err3"
grep -q -- '--set Prefabs/NoSuchThing.speed was never applied' "$work/err3" || { echo "unapplied --set not reported:"; cat "$work/err3"; exit 1; }
# The window going to the background pauses the game and coming back resumes it; a run
# still ends on time while paused.
printf '0.5 focus out\n1.5 focus in\n' > "$work/focus.txt"
"$bin" --headless --content "$data" --scene hello --seconds 2 --input "$work/focus.txt" --trace "$work/TF" \
  --data-dir "$work/d" > "$work/outf"
awk '$2 == "timescale" { print $3 }' "$work/TF" | tr '\n' ' ' | grep -qx '0 1 ' \
  || { echo "focus did not pause and resume:"; cat "$work/TF"; exit 1; }
grep -q 'ran 180 frames, 2.00 s' "$work/outf" || { echo "a second in the background is no game time:"; cat "$work/outf"; exit 1; }
printf '0.5 focus out\n' > "$work/away.txt"
timeout 20 "$bin" --headless --content "$data" --scene hello --seconds 2 --input "$work/away.txt" \
  --data-dir "$work/d" > "$work/outa" || { echo "a paused run must still end"; exit 1; }
echo "headless run: ok"
