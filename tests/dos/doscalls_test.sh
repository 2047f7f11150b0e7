#!/usr/bin/env bash
# The DOS call library on real DOS: DOSCALLS.COM runs the cases the host
# tests run (tests/unit/doscalls_cases.h and the same checks) over DOS's
# memory blocks and handles, the BIOS keyboard, screen memory at B800h and
# the interval timer, and writes every failed check to DOSCALLS.TXT.
source "$(dirname "$0")/lib.sh"

# Given a test directory C:\WORK holding Sub\Inner, and FIND with only a
# directory D.COM in it
dir="$(dos_folder)"
mkdir -p "$dir/WORK/Sub/Inner" "$dir/WORK/FIND/D.COM"

# When DOSCALLS.COM runs there (started from C:\WORK, so LOADPATH names it)
cp "$TONARK_DOS_BIN/DOSCALLS.COM" "$dir/WORK/"
dos_run "$dir" "CD WORK" "DOSCALLS.COM"

# Then it got to the end and no check failed
results="$dir/WORK/DOSCALLS.TXT"
[ -f "$results" ] || dos_fail "DOSCALLS.COM wrote no DOSCALLS.TXT (see $DOS_TMP/dosbox.log)"
text="$(tr -d '\r' <"$results")"
grep -q '^END ' <<<"$text" || dos_fail "DOSCALLS.COM stopped after: $(tail -n 1 <<<"$text")"
failed="$(grep '^FAIL' <<<"$text" || true)"
[ -z "$failed" ] || dos_fail "DOS-side checks failed:
$failed"
read -r _ passed _ <<<"$(grep '^END ' <<<"$text")"
echo "PASS: $passed DOS-side checks"
