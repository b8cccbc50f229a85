#!/usr/bin/env bash
# The .deb: built by CPack, it carries the program and names the Debian runtime packages it needs.
set -euo pipefail
build="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/firetruck_*.deb)
dpkg-deb --info "$deb" > "$work/info"
for dep in libsdl2-2.0-0 libbox2d2 libopenal1 libcurl4 libsqlite3-0 librsvg2-2 libzip4 fonts-dejavu-core; do
  grep -q "^ Depends:.*\b$dep\b" "$work/info" || { echo "Depends lacks $dep:"; cat "$work/info"; exit 1; }
done
dpkg-deb --contents "$deb" > "$work/files"
for f in ./usr/bin/firetruck ./usr/share/applications/org.firetruckrescue.FireTruckRescue.desktop \
         ./usr/share/firetruck/content/build.json; do
  grep -q " $f\$" "$work/files" || { echo "the package lacks $f"; exit 1; }
done
echo "deb package: ok"
