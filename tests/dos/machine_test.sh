#!/usr/bin/env bash
# The DOS machine itself, checked in DOSBox by DOSTEST.COM against DOS's
# and the BIOS's own answers (screen cells and cursor, keys, file services,
# memory blocks, the heap); its results come back in RESULTS.TXT and every
# failed case is named here. The DOS calls it made are recorded by RUN.COM,
# so the time stamp it hands to DOS is checked in the call itself.
source "$(dirname "$0")/lib.sh"

# Given a folder of files with known names, stamps and contents
dir="$(dos_folder)"
printf 'zed' >"$dir/ZED.COM"
printf 'alpha' >"$dir/alpha.com"
printf 'mid' >"$dir/MID.COM"
printf 'read me' >"$dir/readme"
printf 'long' >"$dir/longfilename.text"  # DOS sees it under an 8.3 name of DOSBox's making
head -c 65025 /dev/urandom >"$dir/BIG.DAT"
mkdir "$dir/SUB"
printf 'inner' >"$dir/SUB/INNER.TXT"
touch -d "2019-06-15 13:45:20" "$dir/ZED.COM"
read -r want_time want_date <<<"$(dos_stamp "2019-06-15 13:45:20")"
dos_tool DOSTEST.COM

# When DOSTEST.COM runs all its groups, with four keys typed before it starts
dos_run "$dir" "D:\\KEYS.COM $(dos_keys a Down Enter Esc)" \
  "D:\\RUN.COM D:\\DOSTEST.COM screen keys files memory heap"

# Then it finished, and every case passed
[ -f "$dir/RESULTS.TXT" ] || dos_fail "DOSTEST.COM wrote no RESULTS.TXT"
results="$(tr -d '\r' <"$dir/RESULTS.TXT")"
grep -q '^END ' <<<"$results" ||
  dos_fail "DOSTEST.COM stopped after: $(grep -v '^INFO' <<<"$results" | tail -1)"
failed="$(grep '^FAIL' <<<"$results" || true)"
[ -z "$failed" ] || dos_fail "DOS-side cases failed:
$failed"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "DOSTEST.COM ended with a nonzero status"
[ "$(dos_header_value "$dir" runouts)" = 0 ] || dos_fail "DOSTEST.COM read more keys than were typed"

# and each search found what the folder holds (DOS's answer is the measure
# above, so an empty answer must not pass unnoticed)
for expected in "*.COM 3" "*.* 7" "M*.* 1" "SUB\\*.* 1" "README 1" "alpha.com 1"; do
  grep -qxF "INFO found $expected" <<<"$results" ||
    dos_fail "search ${expected% *} did not find ${expected##* }: $(grep -F "INFO found ${expected% *} " <<<"$results")"
done

# and what it reported agrees with this side: DOS's stamp of ZED.COM is the
# file's modification time, the stamp it set reached DOS as such, the far
# block carried BIG.DAT's bytes, and no temporary file was left
grep -qx "INFO stamp ZED.COM $want_time $want_date" <<<"$results" ||
  dos_fail "DOS's stamp of ZED.COM is not $want_time $want_date: $(grep 'INFO stamp' <<<"$results")"
read -r set_time set_date <<<"$(sed -n 's/^INFO setftime //p' <<<"$results")"
calls="$(dos_calls "$dir")"
[ -n "$set_time" ] && grep -q "^AH=57 AL=01 BX=[0-9A-F]* CX=$set_time DX=$set_date " <<<"$calls" ||
  dos_fail "no DOS call 57h/01h with $set_time $set_date"
cmp -s <(head -c 65024 "$dir/BIG.DAT") "$dir/COPY.DAT" || dos_fail "COPY.DAT is not BIG.DAT's first block"
leftovers="$(cd "$dir" && ls | grep -vxE 'ZED.COM|alpha.com|MID.COM|readme|longfilename.text|BIG.DAT|SUB|COPY.DAT|RESULTS.TXT|RIGCAP.BIN|RIGLOG.BIN' || true)"
[ -z "$leftovers" ] || dos_fail "files left behind: $leftovers"
echo "PASS: $(grep -c '^PASS' <<<"$results") DOS-side cases"
