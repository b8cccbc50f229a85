#!/usr/bin/env bash
# Installed as a family would have it: into a fresh prefix, run from another folder, with
# its desktop entry, icons and AppStream metadata valid.
set -euo pipefail
build="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log"
id=org.firetruckrescue.FireTruckRescue
for f in bin/firetruck share/firetruck/content/build.json share/firetruck/generated/StreamingAssets \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
for size in 16 32 48 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || { echo "icon $png is not ${size}x${size}"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" \
  || { cat "$work/appstream.log"; exit 1; }
if readelf -d "$prefix/bin/firetruck" | grep -q "$build"; then
  echo "the installed program still points into the build tree"; exit 1
fi
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/firetruck" --headless --seconds 5 --data-dir "$work/data" --trace "$work/trace" > "$work/out" 2> "$work/err" \
  || { echo "the installed program failed:"; cat "$work/err"; exit 1; }
grep -q 'ran 300 frames, 5.00 s' "$work/out" || { cat "$work/out" "$work/err"; exit 1; }
grep -q ' scene.loaded ' "$work/trace" || { echo "no scene was loaded"; cat "$work/trace"; exit 1; }
echo "install: ok"
