#!/usr/bin/env bash
# The back key pressed on the loading screen: the transition that showed the loading
# screen ends in its own target, drawn and uncovered, and nothing is loaded over it.
# Headless, on the manual clock, so the presses land at the same moments however busy the
# machine is.
set -euo pipefail
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# Play on the title at 1 s asks for the truck choice through the loading screen (up from
# about 1.9 s to 3.2 s), which carries a back key of its own: it is pressed three times there.
printf '1.0 down 842 444\n1.05 up\n2.2 key escape\n2.6 key escape\n3.0 key escape\n' > "$work/script"
"$bin" --headless --scene title --seconds 6 --size 1024x768 \
  --input "$work/script" --trace "$work/trace" --screenshot "$work/shot.png" --data-dir "$work/d" \
  > "$work/out" 2> "$work/err" || { echo "the run failed:"; cat "$work/err"; exit 1; }
loaded=$(awk '$2 == "scene.loaded" { print $3 }' "$work/trace" | tr '\n' ' ')
[ "$loaded" = "title Loading select " ] \
  || { echo "scenes loaded: $loaded (expected title Loading select)"; grep -v ' frame ' "$work/trace"; exit 1; }
# Uncovered: white would be the fade still over the target.
centre=$(convert "$work/shot.png" -crop 1x1+512+384 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$centre" != "255,255,255" ] || { echo "the target is still covered by the white fade"; exit 1; }
# Drawn, not a cleared scene: its pictures compress to far more than a flat colour would.
size=$(stat -c %s "$work/shot.png")
[ "$size" -gt 100000 ] || { echo "the target scene looks blank ($size bytes)"; exit 1; }
echo "back key on the loading screen: ok (ends in select, $size bytes)"
