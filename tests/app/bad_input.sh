#!/usr/bin/env bash
# The program given what a careless tester or a damaged install gives it: each case ends at
# once with a non-zero exit and a message naming the problem, never a signal or a hang.
set -uo pipefail
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
failed=0
# expect CODE MESSAGE ARGS...: runs the program (10 s at most) and checks its exit and stderr.
expect() {
  local code="$1" message="$2"; shift 2
  timeout 10 "$bin" --headless --data-dir "$work/d" "$@" > /dev/null 2> "$work/err"
  local got=$?
  if [ "$got" -ne "$code" ] || ! grep -qF -- "$message" "$work/err"; then
    echo "FAILED: $* -> exit $got (wanted $code), stderr:"; cat "$work/err"; failed=1
  fi
}
expect 2 "/tmp: is a folder, expected an input script file" --content "$data" --scene hello --input /tmp
expect 2 '--seconds expects a number of seconds from 0 to 1000000, got "nan"' --content "$data" --scene hello --seconds nan
expect 2 '--seconds expects a number' --content "$data" --scene hello --seconds inf
printf '0 down 10 10\nnan up\n' > "$work/nan.txt"
expect 2 "nan.txt:2: expected a time" --content "$data" --scene hello --input "$work/nan.txt"
expect 2 '--lang expects a language name' --content "$data" --scene hello --lang Klingon
expect 1 'scene names are plain names' --content "$data" --scene ../app/scenes/hello
expect 1 'scene names are plain names' --content "$data" --scene %2e%2e
mkdir -p "$work/c/scenes/folder.scene.json"
echo '{"scenes": [""]}' > "$work/c/build.json"
expect 1 'build.json: field "scenes": expected a list of scene names' --content "$work/c"
expect 1 'folder.scene.json: is a folder, expected a scene file' --content "$work/c" --scene folder
[ "$failed" -eq 0 ] && echo "bad input: ok"
exit "$failed"
