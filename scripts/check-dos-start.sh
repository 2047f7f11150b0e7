#!/usr/bin/env bash
# Runs HELLO.COM of a DOS build in DOSBox: the start-up code must give main
# the words of the command tail and the program's own path, and DOS must
# get main's result as the exit status.
#   scripts/check-dos-start.sh <DOS build dir>
set -euo pipefail
if [ "$#" -ne 1 ]; then
  echo "usage: $0 <DOS build dir>" >&2
  exit 2
fi
[ -f "$1/HELLO.COM" ] || { echo "FAIL: no HELLO.COM in $1: build the DOS preset first" >&2; exit 1; }
drive="$(mktemp -d "${TMPDIR:-/tmp}/tonark-start-XXXXXX")"
trap 'rm -rf "$drive"' EXIT
cp "$1/HELLO.COM" "$drive/"
# Three words with runs of blanks and a tab between them: exit status 3.
bash "$(dirname "$0")/run-in-dosbox.sh" "$drive" "HELLO.COM one   two	three > OUT.TXT" \
  "if errorlevel 3 echo 3 > AT3.TXT" "if errorlevel 4 echo 4 > AT4.TXT"
expected=$'HELLO from C:\\HELLO.COM\r\n[one]\r\n[two]\r\n[three]\r\n'
[ -f "$drive/OUT.TXT" ] || { echo "FAIL: HELLO.COM wrote nothing" >&2; exit 1; }
if [ "$(cat "$drive/OUT.TXT"; echo .)" != "$expected." ]; then
  echo "FAIL: HELLO.COM wrote:" >&2
  od -c "$drive/OUT.TXT" >&2
  exit 1
fi
# DOSBox creates a redirection's file whatever the condition: look at sizes.
[ -s "$drive/AT3.TXT" ] && [ ! -s "$drive/AT4.TXT" ] ||
  { echo "FAIL: the exit status is not 3 (main's result)" >&2; exit 1; }
echo "PASS"
