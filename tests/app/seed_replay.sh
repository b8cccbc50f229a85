#!/usr/bin/env bash
# A bot's play of a whole level replays exactly from the seed its trace names: a run without --seed names
# the device's seed on its first line, and a second run started from that seed gives the
# same trace and the same bot log, event for event. Only the frame-time lines, which
# measure the machine, are left out of the comparison.
set -euo pipefail
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
play() {  # play NAME [--seed N]
  local name="$1"; shift
  "$bin" --headless --offline --scene firetest --autoplay --seconds 90 --data-dir "$work/$name.d" \
    --set "App/MgrData:MgrData.SelectCarType=PinkCar" --trace "$work/$name.T" "$@" > "$work/$name.out"
  grep -Ev ' frame(\.cpu)? ' "$work/$name.T" > "$work/$name.events"
}
play first
seed=$(awk 'NR == 1 && $1 == "0.000" && $2 == "seed" { print $3 }' "$work/first.T")
[ -n "$seed" ] || { echo "the trace's first line does not name the seed:"; head -3 "$work/first.T"; exit 1; }
play again --seed "$seed"
grep -q ' analytics End_$' "$work/first.events" || { echo "the bot did not win the level, too little to compare"; exit 1; }
diff "$work/first.events" "$work/again.events" > "$work/diff" \
  || { echo "the same seed did not replay the trace:"; head -20 "$work/diff"; exit 1; }
diff "$work/first.out" "$work/again.out" > "$work/diff" \
  || { echo "the same seed did not replay the bot:"; head -20 "$work/diff"; exit 1; }
play other --seed 12345
head -1 "$work/other.T" | grep -qx '0.000 seed 12345' || { echo "the given seed is not named:"; head -1 "$work/other.T"; exit 1; }
echo "seed replay: ok (seed $seed)"
