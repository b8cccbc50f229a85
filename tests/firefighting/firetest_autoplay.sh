#!/usr/bin/env bash
# A whole fire level played by the bot for one truck: it drives to the building, every
# floor is put out, the victory shows and the stage's next scene loads. Prints how much
# faster than real time the run was.
set -euo pipefail
bin="$1"; colour="$2"; scenes="$3"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
seconds=90
start=$(date +%s.%N)
"$bin" --headless --scene firetest --autoplay --seconds "$seconds" --data-dir "$work/d" \
  --set "App/MgrData:MgrData.SelectCarType=$colour" --trace "$work/T" > "$work/out" 2> "$work/err"
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
fail() { echo "$colour: $1"; echo "--- bot"; cat "$work/out"; echo "--- trace"; grep -v 'audio\.' "$work/T" | tail -20; exit 1; }
if grep -qi "error\|warning\|never applied" "$work/err"; then echo "--- stderr"; cat "$work/err"; fail "the run reported problems"; fi
grep -q "object.created $( [ "$colour" = BlueCar ] && echo Bule || echo "${colour%Car}")FireCar01" "$work/T" \
  || fail "the stage made no truck of that colour"
for e in "audio.play car_brake" "audio.play level-complete_01" "object.created FireVictory" "audio.play end_cheers" \
  "analytics End_"; do
  grep -q " $e\$" "$work/T" || fail "no \"$e\""
done
[ "$(grep -c ' audio.play level-complete_01$' "$work/T")" = 1 ] || fail "the level was completed more than once"
# The scene the stage leads to; until it is part of the build the transition ends in "Loading".
next=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(next(o["overrides"][":NextHomeDestoryFire.LevelName"] for o in d["objects"] if o.get("name") == "NextHomeDestoryFire"))' "$scenes/firetest.scene.json")
if [ -f "$scenes/$next.scene.json" ]; then
  grep -q " scene.loaded $next " "$work/T" || fail "the next scene \"$next\" did not load"
else
  grep -q " scene.loaded Loading LoadingStreamFadeAsync$" "$work/T" || fail "no transition towards \"$next\""
  echo "$colour: the next scene \"$next\" is not in the build yet; the transition was started"
fi
won=$(awk '$2 == "analytics" && $3 == "End_" { print $1; exit }' "$work/T")
echo "$colour: won after $won s of game time; $seconds s ran in $wall s of wall time ($(awk -v s="$seconds" -v w="$wall" 'BEGIN { printf "%d", s / w }') x real time)"
