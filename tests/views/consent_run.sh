#!/usr/bin/env bash
# A family on the HuaWei channel in Chinese: the consent notice stops the game on first
# use, agreeing is kept, the next start asks no more; the policy link waits for the gate.
set -euo pipefail
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() { "$bin" --headless --size 1024x768 --set App._ExportType=HuaWeiFree --lang Chinese --data-dir "$work/d" "$@"; }
timescales() { awk '$2 == "timescale" { print $3 }' "$1" | tr '\n' ' '; }

run --seconds 8 --trace "$work/first" > /dev/null
[ "$(timescales "$work/first")" = "0 " ] || { echo "the notice did not stop the game:"; grep -v object "$work/first"; exit 1; }
! grep -q "services.start" "$work/first" || { echo "online before consent"; exit 1; }

printf '3.5 down 512 454\n3.55 up\n' > "$work/policy"   # the policy link
run --seconds 8 --input "$work/policy" --trace "$work/policy.trace" > /dev/null
grep -q "object.created NumLockView" "$work/policy.trace" || { echo "the policy link did not ask for the gate"; exit 1; }
! grep -q " url.open " "$work/policy.trace" || { echo "a page opened without the gate:"; grep url.open "$work/policy.trace"; exit 1; }

printf '3.5 down 662 554\n3.55 up\n' > "$work/agree"     # the agree button
run --seconds 8 --input "$work/agree" --trace "$work/agree.trace" > /dev/null
[ "$(timescales "$work/agree.trace")" = "0 1 " ] || { echo "agreeing did not resume:"; grep timescale "$work/agree.trace"; exit 1; }
grep -q "services.start" "$work/agree.trace" || { echo "the services did not start after consent"; exit 1; }

run --seconds 8 --trace "$work/again" > /dev/null
[ -z "$(timescales "$work/again")" ] || { echo "asked again after consent"; exit 1; }
grep -q "services.start" "$work/again" || { echo "kept consent did not start the services"; exit 1; }
# Every screen names its analytics events after itself, and only in the trace.
run --seconds 10 --trace "$work/names" > /dev/null
names=$(awk '$2 == "analytics" { print $3 }' "$work/names" | tr '\n' ' ')
case "$names" in "Enter_splash Exit_splash Enter_logo "*) ;; *) echo "analytics names: $names"; exit 1 ;; esac
echo "consent: ok"
