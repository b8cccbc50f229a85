#!/usr/bin/env bash
# A scripted child through the front door: splash, logo, title, truck, scene, departure,
# then the hotel level (or the transition service's fall-back while it does not exist).
set -euo pipefail
bin="$1"; input="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# The test model keeps the runtime log on after start-up, so the choices show in it.
"$bin" --headless --input "$input" --seconds 30 --trace "$work/T" --log "$work/L" --data-dir "$work/d" \
  --set App._ExportModel=Debug > "$work/out" 2>&1
scenes=$(grep -o ' scene.loaded [A-Za-z0-9]*' "$work/T" | awk '{print $2}' | grep -v '^Loading$' | tr '\n' ' ')
expected="splash logo title select selectscene startfirestation "
case "$scenes" in
  "$expected"*) ;;
  *) echo "scenes out of order: $scenes"; cat "$work/T"; exit 1 ;;
esac
grep -q 'SelectCarType Pink' "$work/L" || { echo "no pink truck in the log"; cat "$work/L"; exit 1; }
grep -q 'SelecrScene 3' "$work/L" || { echo "no hotel in the log"; cat "$work/L"; exit 1; }
grep -q 'ex03hotel' "$work/L" || { echo "the hotel level was never asked for"; cat "$work/L"; exit 1; }
echo "front door: ok ($scenes)"
