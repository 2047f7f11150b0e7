#!/usr/bin/env bash
# SETUP.COM in DOSBox on a folder without drivers (only programs that are
# not drivers, itself included): no menu, no key read, nothing created or
# changed, and the user's screen and cursor come back at once. With too
# little memory for its 64 KiB segment it refuses on standard error, so the
# refusal shows also when the output goes to a file, and ends with status 1.
source "$(dirname "$0")/lib.sh"

# Given a folder whose only .COM files are not drivers
dir="$(dos_folder)"
printf '\xb4\x4c\xcd\x21' >"$dir/TOOL.COM"
before="$(cd "$dir" && md5sum TOOL.COM)"

# When SETUP.COM runs there with no keys typed
dos_setup "$dir" "" X

# Then it read no key, wrote nothing, ended normally and gave the screen back
[ "$(dos_header_value "$dir" key_reads)" = 0 ] || dos_fail "it waited for a key"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "exit status is not 0"
[ "$(cd "$dir" && md5sum TOOL.COM)" = "$before" ] || dos_fail "TOOL.COM changed"
created="$(dos_calls "$dir" | grep -E '^AH=(3C|5A|5B|56|41) ' || true)"
[ -z "$created" ] || dos_fail "files were created, renamed or deleted: $created"
[ -z "$(dos_screen "$dir" 0 | tr -d ' \n')" ] || dos_fail "the screen was not given back"
cursor="$(od -A n -t x1 -j 4000 -N 4 "$dir/RIGCAP.BIN" | tr -d ' ')"
[ "${cursor:0:4}" = 0000 ] || dos_fail "the cursor is not back at the top left: $cursor"
(((0x${cursor:6:2} & 0x20) == 0)) || dos_fail "the cursor is still hidden: shape ${cursor:4:4}"

# Given the same folder and less than 64 KiB free (RUN.COM's records leave
# about 312 KiB, DOSBox's LOADFIX takes 270 more). DOSBox-X's LOADFIX
# ends before the program it names starts (RUN.COM records only its 4Ah
# and 4Ch), so it cannot take memory from under RUN.COM there: the
# refusal is shown in DOSBox 0.74 alone.
if [ "$(dos_emulator)" = dosbox ]; then
  rm -f "$dir/RIGCAP.BIN" "$dir/RIGLOG.BIN"
  mkdir -p "$DOS_TMP/e"
  # When SETUP.COM starts with its standard output going to a file
  dos_run "$dir" "D:\\RUN.COM Z:\\LOADFIX.COM -270 C:\\SETUP.COM X > E:\\OUT.TXT"
  # Then the refusal is on the screen through standard error, not in the
  # file, and the program ended with status 1 before any other DOS call
  refusal="Not enough memory to run this program."
  [ "$(dos_screen "$dir" 0 | head -n 1 | sed 's/ *$//')" = "$refusal" ] ||
    dos_fail "the screen does not show the refusal: $(dos_screen "$dir" 0 | head -n 3)"
  ! grep -q "Not enough memory" "$DOS_TMP/e/OUT.TXT" || dos_fail "the refusal went to standard output"
  calls="$(dos_calls "$dir" | sed -n '/"C:\\SETUP.COM"/,/^AH=4C /p' | cut -d ' ' -f 1-3 | sed 1d)"
  [ "$calls" = "$(printf 'AH=40 AL=00 BX=0002\nAH=4C AL=01 BX=0002')" ] ||
    dos_fail "SETUP.COM's calls were not one write to standard error and the end with 1: $calls"
fi
echo "PASS"
