#!/usr/bin/env bash
# SETUP.COM in DOSBox: `c` and typed values write the words into the driver
# file's header; ESC on a page keeps that word; the installed AUDIOSEL.COM,
# run in DOSBox, prints the words it was given.
source "$(dirname "$0")/lib.sh"

# header_words FILE : the three words at offset 262 as "BASE IRQ EXTRA".
header_words() {
  od -A n -t x2 -j 262 -N 6 "$1" | awk '{ printf "%s %s %s\n", toupper($1), toupper($2), toupper($3) }'
}

# Given one driver with all three words
dir="$(dos_folder)"
dos_driver "$dir/SB16.COM" "SoundBlaster 16" --base 220 --irq 5 --other 1
cp "$dir/SB16.COM" "$DOS_TMP/original.com"

# When the user configures it: 240 for the base address, ESC on the IRQ
# page, 1234 for the extra value, then leaves the menu with ESC
names_before="$(ls -A "$dir")"
dos_setup "$dir" "c 2 4 0 Enter Esc 1 2 3 4 Enter Esc" X

# Then the header holds the new base and extra words, the IRQ unchanged
[ "$(header_words "$dir/SB16.COM")" = "0240 0005 1234" ] ||
  dos_fail "header words are $(header_words "$dir/SB16.COM"), not 0240 0005 1234"
# and nothing else of the file changed
cmp -s <(head -c 262 "$dir/SB16.COM") <(head -c 262 "$DOS_TMP/original.com") &&
  cmp -s <(tail -c +269 "$dir/SB16.COM") <(tail -c +269 "$DOS_TMP/original.com") ||
  dos_fail "bytes outside the three words changed"
[ "$(ls -A "$dir" | grep -vx -e SETUP.COM -e RIGCAP.BIN -e RIGLOG.BIN)" = "$names_before" ] ||
  dos_fail "ESC in the menu left files that were not there"
# The dialog showed the current words while the user typed
base_page="$(dos_screen "$dir" 1)"
grep -q "Current Base Address:  220 (hex)" <<<"$base_page" ||
  dos_fail "the base address page does not show 220: $base_page"
irq_page="$(dos_screen "$dir" 5)"
grep -q "Current IRQ:    5 (hex)" <<<"$irq_page" || dos_fail "the IRQ page does not show 5: $irq_page"
# with the normal underline cursor in the field being typed, the cursor
# hidden in the menu, and the normal cursor again once the program ended
last="$(dos_header_value "$dir" captures)"  # the record after the key reads: the end
for shape in "0:2000:the menu" "1:0607:the base address field" "2:0607:the base address field" \
  "$last:0607:the end"; do
  IFS=: read -r capture want where <<<"$shape"
  [ "$(dos_cursor_shape "$dir" "$capture")" = "$want" ] ||
    dos_fail "cursor shape $(dos_cursor_shape "$dir" "$capture") at $where, not $want"
done

# When the user configures again (lower-case hex digits, IRQ 7) and installs
dos_setup "$dir" "c Enter 7 Enter a b Backspace c Enter Enter" X

# Then AUDIOSEL.COM carries the words, and run under DOS it prints them
[ "$(header_words "$dir/SB16.COM")" = "0240 0007 00AC" ] ||
  dos_fail "header words are $(header_words "$dir/SB16.COM"), not 0240 0007 00AC"
cmp -s "$dir/SB16.COM" "$dir/${DOS_INSTALLED}" || dos_fail "${DOS_INSTALLED} is not the configured driver"
printed="$(dos_output "$dir" "${DOS_INSTALLED}")"
[ "$printed" = "SoundBlaster 16
Base address: 0240  IRQ: 0007  Extra: 00AC" ] || dos_fail "${DOS_INSTALLED} printed: $printed"

# DOSBox-X keeps a file's read-only mode: a read-only driver cannot take new
# values. The dialog says so, the file stays as it was, and the menu goes
# on with the words the file holds (the next configuration shows them).
if [ "$(dos_emulator)" = dosbox-x ]; then
  # Given a read-only driver
  dir="$(dos_folder)"
  dos_driver "$dir/RO.COM" "Read Only Sound" --base 220 --irq 5 --other 1
  chmod 0444 "$dir/RO.COM"
  cp "$dir/RO.COM" "$DOS_TMP/ro-original.com"
  # When the user types 240 for the base address, then, after the dialog,
  # opens the configuration again and leaves every page with ESC (the words
  # are written again then, and fail again)
  dos_setup "$dir" "c 2 4 0 Enter Esc Esc x c Esc Esc Esc x Esc" X
  chmod 0644 "$dir/RO.COM"
  # Then the write failure was shown, the file is unchanged
  grep -q "Could not write the values into RO.COM" <<<"$(dos_screen "$dir" 7)" ||
    dos_fail "read-only driver: no write failure shown: $(dos_screen "$dir" 7)"
  cmp -s "$dir/RO.COM" "$DOS_TMP/ro-original.com" || dos_fail "read-only driver: the file changed"
  # and the next configuration showed the file's base address, not 240
  grep -q "Current Base Address:  220 (hex)" <<<"$(dos_screen "$dir" 9)" ||
    dos_fail "read-only driver: the menu kept the unwritten words: $(dos_screen "$dir" 9)"
fi
echo "PASS"
