#!/usr/bin/env bash
# SETUP.COM in DOSBox: Down Enter installs the second driver of the menu
# (catalogue order: by description) as a byte-identical AUDIOSEL.COM, and
# hands the source's date and time to DOS for the file that becomes
# AUDIOSEL.COM (DOSBox accepts that call but keeps the host's time, so the
# call itself is checked in the recorded DOS calls).
source "$(dirname "$0")/lib.sh"

# Given three drivers with known time stamps and an older AUDIOSEL.COM
dir="$(dos_folder)"
dos_driver "$dir/A.COM" "Zeta Sound" --base 220
dos_driver "$dir/B.COM" "Alpha Sound" --base 240 --irq 5
dos_driver "$dir/C.COM" "Mid Sound" --base 330 --irq 9 --other 1
dos_driver "$dir/AUDIOSEL.COM" "Installed before"
touch -d "2019-06-15 13:45:20" "$dir/C.COM"
touch -d "2001-01-02 03:04:06" "$dir/A.COM" "$dir/B.COM"
read -r want_time want_date <<<"$(dos_stamp "2019-06-15 13:45:20")"

# When the user moves down once and presses Enter
dos_setup "$dir" "Down Enter" X

# Then AUDIOSEL.COM is the second driver by description, byte for byte
cmp -s "$dir/C.COM" "$dir/AUDIOSEL.COM" || dos_fail "AUDIOSEL.COM is not a copy of C.COM"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "exit status is not 0"
for name in A.COM B.COM C.COM; do
  [ "$(find "$dir" -maxdepth 1 -iname "$name" | wc -l)" = 1 ] || dos_fail "$name is gone"
done
[ "$(find "$dir" -maxdepth 1 -type f | wc -l)" = 7 ] ||
  dos_fail "files left behind: $(ls "$dir")"

# The keys came through DOS's console input without echo (07h): Down as
# two calls (0, then its scan code), Enter as one
calls="$(dos_calls "$dir")"
[ "$(grep -c '^AH=07 ' <<<"$calls")" = 3 ] || dos_fail "keys were not read through INT 21h 07h"

# and the source's date and time went to the file that became AUDIOSEL.COM,
# as DOS itself reported them for the source
verdict="$(awk -v want_time="$want_time" -v want_date="$want_date" '
  function field(name,   i) { for (i = 1; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
  function out(name,   i, seen) { seen = 0; for (i = 1; i <= NF; i++) { if ($i == "->") seen = 1; else if (seen && index($i, name "=") == 1) return substr($i, length(name) + 2) } return "" }
  function quoted(n,   s) { s = $0; sub(/^[^"]*"/, "", s); if (n == 2) { sub(/^[^"]*" "/, "", s) } sub(/".*$/, "", s); sub(/^\.\\/, "", s); return toupper(s) }
  /^AH=3D / && out("CF") == "0" { opened[out("AX")] = quoted(1) }
  /^AH=(3C|5A) / && out("CF") == "0" { created[out("AX")] = quoted(1) }
  /^AH=57 AL=00 / && opened[field("BX")] == "C.COM" { source_time = out("CX"); source_date = out("DX") }
  /^AH=57 AL=01 / { stamped = created[field("BX")]; stamp_time = field("CX"); stamp_date = field("DX"); stamp_handle = field("BX") }
  /^AH=3E / && field("BX") == stamp_handle && stamped != "" && closed == "" { closed = stamped }
  /^AH=56 / && out("CF") == "0" { renamed[quoted(1)] = quoted(2) }
  END {
    if (source_time != want_time || source_date != want_date)
      { print "DOS gave the source the stamp " source_time " " source_date ", not " want_time " " want_date; exit }
    if (stamp_time != want_time || stamp_date != want_date)
      { print "the stamp set was " stamp_time " " stamp_date ", not " want_time " " want_date; exit }
    if (closed != stamped) { print "the stamped file was not closed after its stamp"; exit }
    if (stamped != "AUDIOSEL.COM" && renamed[stamped] != "AUDIOSEL.COM")
      { print "the stamped file " stamped " did not become AUDIOSEL.COM"; exit }
    print "ok"
  }' <<<"$calls")"
[ "$verdict" = ok ] || dos_fail "$verdict; calls: $calls"

# DOSBox-X keeps the files' read-only modes and can mount a drive
# write-protected (DOSBox 0.74 can do neither): the installation must then
# fail cleanly. Each case: what it is, the reason on the console, and how C:
# is made unwritable (a read-only AUDIOSEL.COM, or the whole drive).
if [ "$(dos_emulator)" = dosbox-x ]; then
  for entry in "read-only AUDIOSEL.COM|access denied|file" \
    "write-protected drive C:|disk write-protected|drive"; do
    IFS='|' read -r why reason how <<<"$entry"
    # Given two drivers and an installed AUDIOSEL.COM that cannot be written
    dir="$(dos_folder)"
    dos_driver "$dir/A.COM" "Alpha Sound" --base 220
    dos_driver "$dir/B.COM" "Beta Sound" --base 240
    dos_driver "$dir/AUDIOSEL.COM" "Installed before"
    cp "$TONARK_DOS_BIN/SETUP.COM" "$dir/"
    before="$(cd "$dir" && ls -l --time-style=+%s && md5sum ./*)"
    rm -f "$DOS_SCRATCH/STATUS.TXT" "$DOS_SCRATCH/KEYS.ERR" 2>/dev/null || true
    # When the user installs the first driver (SETUP.COM run by itself: the
    # rig's RUN.COM could not write its records on a write-protected C:)
    if [ "$how" = file ]; then chmod 0444 "$dir/AUDIOSEL.COM"; else export DOS_C_READONLY=1; fi
    dos_run "$dir" "D:\\KEYS.COM $(dos_keys Enter)" "if errorlevel 1 echo keys > E:\\KEYS.ERR" \
      "SETUP.COM X" "if errorlevel 1 echo 1 > E:\\STATUS.TXT" "if errorlevel 2 echo 2 > E:\\STATUS.TXT"
    unset DOS_C_READONLY
    [ "$how" = drive ] || chmod 0644 "$dir/AUDIOSEL.COM"
    # Then the failure is reported with its reason, the exit status is 1
    grep -q "Cannot install .*: $reason" "$DOS_TMP/dosbox.log" ||
      dos_fail "$why: no \"$reason\" on the console"
    [ ! -s "$DOS_SCRATCH/KEYS.ERR" ] || dos_fail "$why: the keys did not fit the keyboard buffer"
    [ "$(tr -d '\r\n ' <"$DOS_SCRATCH/STATUS.TXT" 2>/dev/null)" = 1 ] || dos_fail "$why: exit status is not 1"
    # and no file changed, none is left behind
    [ "$(cd "$dir" && ls -l --time-style=+%s && md5sum ./*)" = "$before" ] ||
      dos_fail "$why: the folder changed: $(ls -l "$dir")"
  done
fi
echo "PASS"
