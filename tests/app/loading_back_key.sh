#!/usr/bin/env bash
# The back key pressed on the loading screen: the transition that showed the loading
# screen ends in its own target, uncovered, and nothing is loaded over it. Headless, on the
# manual clock, so the presses land at the same moments however busy the machine is.
set -euo pipefail
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# demo_hop_a asks for demo_hop_b through the loading screen at 0.5 s; the loading screen
# is up from about 0.9 s to 2.2 s, and demo_hop_b asks for its own next hop 0.5 s after it starts.
printf '1.0 key escape\n1.5 key escape\n2.0 key escape\n' > "$work/script"
"$bin" --headless --scene demo_hop_a --seconds 2.65 --size 1024x768 \
  --input "$work/script" --trace "$work/trace" --screenshot "$work/shot.png" --data-dir "$work/d" \
  > "$work/out" 2> "$work/err" || { echo "the run failed:"; cat "$work/err"; exit 1; }
loaded=$(awk '$2 == "scene.loaded" { print $3 }' "$work/trace" | tr '\n' ' ')
[ "$loaded" = "demo_hop_a Loading demo_hop_b " ] \
  || { echo "scenes loaded: $loaded (expected demo_hop_a Loading demo_hop_b)"; cat "$work/trace"; exit 1; }
# demo_hop_b is its camera's clear colour (black); white would be the fade still covering it.
centre=$(convert "$work/shot.png" -crop 1x1+512+384 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$centre" = "0,0,0" ] || { echo "the middle of the screen is $centre, not the target's own clear colour"; exit 1; }
echo "back key on the loading screen: ok (ends in demo_hop_b, uncovered)"
