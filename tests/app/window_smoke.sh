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

# The window opens 4:3 inside the display, keeps the size the player left it at, and a
# scripted focus loss pauses the game.
d="$work/remember"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --scene demo_render --seconds 0.5 --data-dir "$d" \
  --screenshot "$work/first.png" > /dev/null 2> "$work/err1" || { cat "$work/err1"; exit 1; }
first=$(identify -format '%wx%h' "$work/first.png")
echo "$first" | awk -Fx '{ exit !($1 * 3 == $2 * 4 && $1 <= 1280 && $2 <= 1024 && $2 >= 800) }' \
  || { echo "the first window is $first, not a large 4:3 inside 1280x1024"; exit 1; }
printf '0.2 resize 1500 700\n0.4 focus out\n0.8 focus in\n' > "$work/script"
xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --scene demo_render --seconds 1 --data-dir "$d" \
  --input "$work/script" --trace "$work/trace" > /dev/null 2> "$work/err2" || { cat "$work/err2"; exit 1; }
[ "$(cat "$d/window.txt")" = "1500 700" ] || { echo "the resized window was not kept:"; cat "$d/window.txt"; exit 1; }
awk '$2 == "timescale" { print $3 }' "$work/trace" | tr '\n' ' ' | grep -qx '0 1 ' \
  || { echo "focus out/in did not pause and resume:"; cat "$work/trace"; exit 1; }
xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --scene demo_render --seconds 0.3 --data-dir "$d" \
  --screenshot "$work/again.png" > /dev/null 2> "$work/err3" || { cat "$work/err3"; exit 1; }
again=$(identify -format '%wx%h' "$work/again.png")
[ "$again" = "1500x700" ] || { echo "the window opened at $again, not at the kept 1500x700"; exit 1; }
# --fullscreen draws at the display's size; the window's own size is still the one kept.
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --scene demo_render --seconds 0.3 --data-dir "$d" --fullscreen \
  --screenshot "$work/full.png" > /dev/null 2> "$work/err4" || { cat "$work/err4"; exit 1; }
full=$(identify -format '%wx%h' "$work/full.png")
[ "$full" = "1280x1024" ] || { echo "full screen drew at $full, not at the display's 1280x1024"; exit 1; }
[ "$(cat "$d/window.txt")" = "1500 700" ] || { echo "full screen replaced the kept size:"; cat "$d/window.txt"; exit 1; }
# Without vsync the windowed run still opens, draws and ends.
xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --scene demo_render --seconds 0.3 --data-dir "$d" --no-vsync \
  --screenshot "$work/novsync.png" > /dev/null 2> "$work/err5" || { cat "$work/err5"; exit 1; }
[ "$(identify -format '%wx%h' "$work/novsync.png")" = "1500x700" ] || { echo "the --no-vsync window is not 1500x700"; exit 1; }
echo "window smoke test: ok ($size bytes)"
