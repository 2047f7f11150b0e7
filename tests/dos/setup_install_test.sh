#!/usr/bin/env bash
# SETUP.COM in DOSBox: Down Enter installs the second driver of the menu
# (catalogue order: by description) as a byte-identical AUDIOSEL.COM, and
# hands the source's date and time to DOS for the file that becomes
# AUDIOSEL.COM (DOSBox accepts that call but keeps the host's time, so the
# call itself is checked in the recorded DOS calls). Files of the user's
# named as DOSBox's "unique" file and as the program's own temporary files
# would first be named stay byte for byte, and nothing else is left.
source "$(dirname "$0")/lib.sh"

# Given three drivers with known time stamps and an older AUDIOSEL.COM
dir="$(dos_folder)"
dos_driver "$dir/A.COM" "Zeta Sound" --base 220
dos_driver "$dir/B.COM" "Alpha Sound" --base 240 --irq 5
dos_driver "$dir/C.COM" "Mid Sound" --base 330 --irq 9 --other 1
dos_driver "$dir/${DOS_INSTALLED}" "Installed before"
touch -d "2019-06-15 13:45:20" "$dir/C.COM"
touch -d "2001-01-02 03:04:06" "$dir/A.COM" "$dir/B.COM"
read -r want_time want_date <<<"$(dos_stamp "2019-06-15 13:45:20")"
# and files of the user's under the names DOSBox's 5Ah hands out and the
# program's own temporary names start with
for name in NWLRBBMQ TNK00000.TMP TNK00001.TMP; do echo "the user's $name" >"$dir/$name"; done
folder() { (cd "$dir" && md5sum $(ls | grep -vxF -e "$DOS_INSTALLED" -e SETUP.COM -e RIGCAP.BIN -e RIGLOG.BIN)); }
before="$(folder)"

# When the user moves down once and presses Enter
dos_setup "$dir" "Down Enter" X

# Then AUDIOSEL.COM is the second driver by description, byte for byte
cmp -s "$dir/C.COM" "$dir/${DOS_INSTALLED}" || dos_fail "${DOS_INSTALLED} is not a copy of C.COM"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "exit status is not 0"
[ "$(folder)" = "$before" ] || dos_fail "the other files changed: $(folder)"

# The keys came through DOS's console input without echo (07h): Down as
# two calls (0, then its scan code), Enter as one
calls="$(dos_calls "$dir")"
[ "$(grep -c '^AH=07 ' <<<"$calls")" = 3 ] || dos_fail "keys were not read through INT 21h 07h"

# and the source's date and time went to the file that became AUDIOSEL.COM,
# as DOS itself reported them for the source
verdict="$(awk -v want_time="$want_time" -v want_date="$want_date" -v installed="$DOS_INSTALLED" '
  function field(name,   i) { for (i = 1; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
  function out(name,   i, seen) { seen = 0; for (i = 1; i <= NF; i++) { if ($i == "->") seen = 1; else if (seen && index($i, name "=") == 1) return substr($i, length(name) + 2) } return "" }
  function quoted(n,   s) { s = $0; sub(/^[^"]*"/, "", s); if (n == 2) { sub(/^[^"]*" "/, "", s) } sub(/".*$/, "", s); sub(/^\.\\/, "", s); return toupper(s) }
  /^AH=3D / && out("CF") == "0" { opened[out("AX")] = quoted(1) }
  /^AH=(3C|5A|5B) / && out("CF") == "0" { created[out("AX")] = quoted(1) }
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
    if (stamped != installed && renamed[stamped] != installed)
      { print "the stamped file " stamped " did not become " installed; exit }
    print "ok"
  }' <<<"$calls")"
[ "$verdict" = ok ] || dos_fail "$verdict; calls: $calls"

# Keys from a file, as a batch install gives them (SETUP X < KEYS.TXT):
# Enter installs the first driver by description; at the end of the file
# every key read is ESC, so an empty file cancels in the menu and the run
# ends. Each case: the file's bytes, and what AUDIOSEL.COM is then.
for entry in 'Enter, CR LF|\r\n|B.COM' 'empty||Installed before'; do
  IFS='|' read -r why bytes installed <<<"$entry"
  echo "keys from a file: $why"
  dir="$(dos_folder)"
  dos_driver "$dir/A.COM" "Zeta Sound" --base 220
  dos_driver "$dir/B.COM" "Alpha Sound" --base 240 --irq 5
  dos_driver "$dir/$DOS_INSTALLED" "Installed before"
  cp "$dir/$DOS_INSTALLED" "$DOS_TMP/old.com"
  cp "$TONARK_DOS_BIN/SETUP.COM" "$dir/"
  mkdir -p "$DOS_TMP/e"
  printf "$bytes" >"$DOS_TMP/e/KEYS.TXT"
  # The rig ends a run that outlasts its time limit: a run that never ends fails here
  dos_run "$dir" "D:\\RUN.COM SETUP.COM X < E:\\KEYS.TXT"
  [ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "$why: exit status is not 0"
  [ "$(dos_header_value "$dir" key_reads)" = 0 ] || dos_fail "$why: a key came from the keyboard"
  if [ "$installed" = B.COM ]; then
    cmp -s "$dir/B.COM" "$dir/$DOS_INSTALLED" || dos_fail "$why: $DOS_INSTALLED is not a copy of B.COM"
  else
    cmp -s "$DOS_TMP/old.com" "$dir/$DOS_INSTALLED" || dos_fail "$why: $DOS_INSTALLED changed"
  fi
  [ "$(cd "$dir" && ls | tr '\n' ' ')" = "$(printf '%s\n' A.COM B.COM "$DOS_INSTALLED" RIGCAP.BIN RIGLOG.BIN SETUP.COM | sort | tr '\n' ' ')" ] ||
    dos_fail "$why: the folder holds $(ls "$dir")"
done

# DOSBox-X keeps the files' read-only modes and can mount a drive
# write-protected (DOSBox 0.74 can do neither): the installation must then
# fail cleanly, exit status 1, no file changed and none left behind.
if [ "$(dos_emulator)" = dosbox-x ]; then
  for how in file drive; do
    # Given two drivers and an installed AUDIOSEL.COM that cannot be written
    dir="$(dos_folder)"
    dos_driver "$dir/A.COM" "Alpha Sound" --base 220
    dos_driver "$dir/B.COM" "Beta Sound" --base 240
    dos_driver "$dir/$DOS_INSTALLED" "Installed before"
    cp "$TONARK_DOS_BIN/SETUP.COM" "$dir/"
    # (dos_setup copies SETUP.COM in anew: its time is not compared)
    listing() { (cd "$dir" && ls -l --time-style=+%s | grep -v "RIG\|^total\|SETUP.COM" && md5sum ./[!R]*); }
    readonly_c=0 reason="disk write-protected"
    if [ "$how" = file ]; then
      # When the user installs the first driver over a read-only AUDIOSEL.COM
      chmod 0444 "$dir/$DOS_INSTALLED"
      reason="access denied"
    else
      # When the user installs the first driver on a write-protected C: (the
      # rig's records go to E: then)
      readonly_c=1
    fi
    before="$(listing)"
    DOS_C_READONLY=$readonly_c dos_setup "$dir" "Enter" X
    # Then the failure is reported with its reason once the screen is back
    end="$(dos_screen "$dir" "$(dos_header_value "$dir" captures)")"
    grep -q "Cannot install .*: $reason" <<<"$end" ||
      dos_fail "$how: no \"$reason\" at the end: $end"
    status="$(dos_header_value "$dir" exit_status)"
    chmod 0644 "$dir/$DOS_INSTALLED"
    [ "$status" = 1 ] || dos_fail "$how: exit status is $status, not 1"
    after="$(listing)"
    [ "${after//-rw-r--r--/-r--r--r--}" = "${before//-rw-r--r--/-r--r--r--}" ] ||
      dos_fail "$how: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
  done
fi
echo "PASS"
