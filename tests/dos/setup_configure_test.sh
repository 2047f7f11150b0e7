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
dos_setup "$dir" "c 2 4 0 Enter Esc 1 2 3 4 Enter Esc" X

# Then the header holds the new base and extra words, the IRQ unchanged
[ "$(header_words "$dir/SB16.COM")" = "0240 0005 1234" ] ||
  dos_fail "header words are $(header_words "$dir/SB16.COM"), not 0240 0005 1234"
# and nothing else of the file changed
cmp -s <(head -c 262 "$dir/SB16.COM") <(head -c 262 "$DOS_TMP/original.com") &&
  cmp -s <(tail -c +269 "$dir/SB16.COM") <(tail -c +269 "$DOS_TMP/original.com") ||
  dos_fail "bytes outside the three words changed"
[ ! -e "$dir/AUDIOSEL.COM" ] || dos_fail "ESC in the menu installed a driver"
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
cmp -s "$dir/SB16.COM" "$dir/AUDIOSEL.COM" || dos_fail "AUDIOSEL.COM is not the configured driver"
dos_run "$dir" "AUDIOSEL.COM > E:\\OUT.TXT"
printed="$(tr -d '\r' <"$DOS_TMP/e/OUT.TXT")"
[ "$printed" = "SoundBlaster 16
Base address: 0240  IRQ: 0007  Extra: 00AC" ] || dos_fail "AUDIOSEL.COM printed: $printed"
echo "PASS"
