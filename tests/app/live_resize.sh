#!/usr/bin/env bash
# A scripted resize from 4:3 to 21:9 and back while the scene runs: each frame must look as
# it does in a run that started at that size (the wide-screen moves follow the resize).
set -euo pipefail
bin="$1"
command -v compare >/dev/null || { echo "ImageMagick's compare is missing"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() {  # run NAME SIZE [SCRIPT]
  local extra=()
  [ -n "${3:-}" ] && extra=(--input "$3")
  "$bin" --headless --scene selectscene --seconds 3 --size "$2" --data-dir "$work/d$1" "${extra[@]}" \
    --screenshot "$work/$1.png" > "$work/$1.out" 2>&1 || { echo "run $1 failed:"; cat "$work/$1.out"; exit 1; }
}
printf '1 resize 2340 1080\n' > "$work/wide"
printf '1 resize 2340 1080\n2 resize 1024 768\n' > "$work/back"
run started-wide 2340x1080
run resized-wide 1024x768 "$work/wide"
run started-narrow 1024x768
run resized-back 1024x768 "$work/back"
differ() { compare -metric AE -fuzz 3% "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
for pair in "started-wide resized-wide" "started-narrow resized-back"; do
  set -- $pair
  n=$(differ "$1" "$2")
  # The corner buttons alone cover more than 15,000 pixels; a few stray ones are anti-aliasing.
  [ "${n%%.*}" -lt 500 ] || { echo "$2 differs from $1 in $n pixels"; exit 1; }
done
echo "live resize: ok"
