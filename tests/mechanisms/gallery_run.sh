#!/usr/bin/env bash
# The gallery end to end with every truck: the scripted drive goes to the far end and back
# over the plate, by the cable car and up the ladder to the finish line, and the trace has each mechanism's
# sounds in the order the truck meets them.
set -euo pipefail
bin="$1"; drive="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
expected="switch_plastic rotate_up water-drop-hitting indextouch rotate_down bridge_change water_2 spring_boing
  bridge_change rotate_up machine-move-loop rotate_down switch_plastic
  switch_plastic rotate_up machine-move-loop rotate_down bridge_change"
for color in BlueCar RedCar OrangeCar YellowCar PinkCar GreenCar; do
  "$bin" --headless --scene mechanisms --seconds 200 --input "$drive" --trace "$work/$color" \
    --data-dir "$work/d" --set "Prefabs/Trucks/TestRoadSpawner.SelectCarType=$color" > /dev/null
  grep -q ' quit$' "$work/$color" || { echo "$color: the truck never reached the finish"; tail -20 "$work/$color"; exit 1; }
  # Each expected clip after the one before it.
  awk -v want="$expected" '
    BEGIN { n = split(want, w, /[ \n]+/); k = 1 }
    $2 == "audio.play" && k <= n && $3 == w[k] { k++ }
    END { if (k <= n) { print "missing or out of order: " w[k]; exit 1 } }' "$work/$color" \
    || { echo "$color:"; grep -v 'frame fps\|object\.' "$work/$color" | head -60; exit 1; }
done
echo "gallery: every truck got through"
