#!/usr/bin/env bash
# TSCREEN.COM, the DOS call library's example, on real DOS: it draws its
# screen straight into screen memory, shows the directory it was started
# from and the current one, and ends at a key.
source "$(dirname "$0")/lib.sh"

# Given the example in C:\DEMO, started from the root
dir="$(dos_folder)"
mkdir "$dir/DEMO"
cp "$TONARK_DOS_BIN/TSCREEN.COM" "$dir/DEMO/"

# When it runs and the user presses a key
dos_run "$dir" "D:\\KEYS.COM $(dos_keys x)" "D:\\RUN.COM DEMO\\TSCREEN.COM"

# Then, when it waited for the key, the screen showed its lines
screen="$(dos_screen "$dir" 0)"
for line in "TONARK DOS call library" "TPRINT writes straight into screen memory at B800:0000." \
  "Started from: C:\\DEMO" "Current path: C:\\" "Press any key to end."; do
  grep -qF "$line" <<<"$(sed 's/  */ /g' <<<"$screen")" || dos_fail "no '$line' on the screen: $screen"
done
[ "$(dos_header_value "$dir" key_reads)" = 1 ] || dos_fail "it did not wait for exactly one key"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "it ended with a nonzero status"
echo "PASS"
