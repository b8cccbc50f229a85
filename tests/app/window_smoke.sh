#!/usr/bin/env bash
# The program in a real window under Xvfb: it opens, draws the demo scene and saves a screenshot.
set -euo pipefail
bin="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs it)"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$bin" --scene demo_render --seconds 1 --size 1024x768 \
  --screenshot "$work/shot.png" --data-dir "$work/d" > "$work/out" 2> "$work/err" \
  || { echo "the windowed run failed:"; cat "$work/err"; exit 1; }
if grep -q "running headless\|drawing off-screen" "$work/err"; then
  echo "no window was opened:"; cat "$work/err"; exit 1
fi
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
size=$(stat -c %s "$work/shot.png")
# A drawn scene of sky, sprites and text compresses to far more than a flat colour would.
[ "$size" -gt 100000 ] || { echo "the screenshot looks empty ($size bytes)"; exit 1; }
echo "window smoke test: ok ($size bytes)"
