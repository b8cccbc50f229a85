#!/usr/bin/env bash
# The whole way in a real window under Xvfb against the promotion site: the button opens the
# panel, an icon brings the gate, and the store page opens only once the right answer is given.
set -euo pipefail
bin="$1"; src="$2"
for tool in xvfb-run python3 openssl; do command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }; done
work=$(mktemp -d)
site_pid=""
trap '[ -n "$site_pid" ] && kill "$site_pid"; rm -rf "$work"' EXIT
python3 "$src/tools/promosite/promosite.py" > "$work/site" 2>&1 &
site_pid=$!
for _ in $(seq 100); do [ -s "$work/site" ] && break; sleep 0.1; done
read -r port ca < "$work/site"
host="https://127.0.0.1:$port"
xvfb-run -a -s "-screen 0 1024x768x24" "$bin" --scene demo_promotion --seconds 8 --size 1024x768 \
  --set App._ExportType=GoogleFree --set App._AdServerIntl1="$host" --set App._AdCaBundle="$ca" \
  --data-dir "$work/d" --input "$src/tests/data/promotion/open_panel.txt" --trace "$work/trace" \
  --screenshot "$work/shot.png" > "$work/out" 2> "$work/err" || { echo "the run failed:"; cat "$work/err"; exit 1; }
panel=$(awk '$2 == "object.created" && $3 == "AdView" { print $1; exit }' "$work/trace")
gate=$(awk '$2 == "object.created" && $3 == "NumLockView" { print $1; exit }' "$work/trace")
opened=$(awk '$2 == "url.open" { print $1; exit }' "$work/trace")
[ -n "$panel" ] || { echo "the panel never opened"; cat "$work/trace"; exit 1; }
[ -n "$gate" ] || { echo "the icon brought no gate"; cat "$work/trace"; exit 1; }
[ -n "$opened" ] || { echo "no page opened after the answers"; cat "$work/trace"; exit 1; }
# The first answer is pressed at 4.5 s: nothing may open before it.
awk -v a="$opened" 'BEGIN { exit !(a > 4.5) }' || { echo "a page opened before any answer ($opened)"; exit 1; }
grep -q "url.open https://play.google.com/" "$work/trace" || { echo "not the store page"; exit 1; }
[ -f "$work/d/AD/AdConfig.json" ] || { echo "the cache was not filled"; exit 1; }
echo "promotion panel and gate: ok (panel $panel, gate $gate, page $opened)"
