#!/usr/bin/env bash
# SETUP.COM started without arguments in DOSBox and DOSBox-X finds the
# emulated card and shows it on row 22 of the menu, for a table of card
# types, base addresses, IRQs and speeds; it shows nothing where there is no card, a Game Blaster,
# a card at 280 (not a candidate) or on IRQ 9 or 11 (not probed: the BIOS
# leaves IRQ 9 masked). DETTEST.COM runs the same detection and checks that
# the five probed vectors and both interrupt masks are as before, IRQ 5 and
# IRQ 10 having been unmasked first as another device's driver would.
#
# Speeds: the F2h interrupt comes at the end of DOSBox's emulated
# millisecond, within the 2048 looks of the wait at cycles=fixed 3000 and
# auto (not at much higher fixed speeds).
source "$(dirname "$0")/lib.sh"

# emulator sbtype sbbase irq cycles -> what row 22 shows ("-" for nothing);
# a row for "both" emulators or for one of them. DOSBox-X takes irq= 3, 5,
# 7, 9, 10, 11, 12 only (a card on the bus's IRQ 2 pin is its irq=9) and
# raises the F2h interrupt within a few looks, at 30000 cycles too.
table=(
  "both     sb1    220 3  fixed_3000  220 3"
  "both     sb2    240 5  auto        240 5"
  "both     sbpro1 260 7  fixed_3000  260 7"
  "both     sbpro2 220 10 auto        220 A"
  "dosbox   sb16   240 2  fixed_3000  240 2"
  "dosbox-x sb16   240 9  fixed_3000  240 2"
  "both     sb16   260 10 auto        260 A"
  "dosbox   sb1    260 2  auto        260 2"
  "dosbox-x sb1    260 9  auto        260 2"
  "both     sbpro2 240 3  fixed_3000  240 3"
  "both     sb16   220 7  auto        220 7"
  "dosbox-x sb16   220 5  fixed_30000 220 5"
  "both     none   220 7  auto        -"
  "both     gb     220 7  auto        -"
  "both     sb16   280 7  auto        -"
  "both     sb16   220 11 auto        -"
  "dosbox-x sb16   220 12 auto        -"
  "dosbox   sb16   220 9  fixed_3000  -"
)

# The main window's row 22 between its frame columns.
row22_inside() {
  local row
  row="$(sed -n 22p <<<"$1")"
  row="${row:1:78}"
  echo "$row"
}

rows=0
for entry in "${table[@]}"; do
  read -r emulator sbtype base irq cycles want_base want_irq <<<"$entry"
  [ "$emulator" = both ] || [ "$emulator" = "$(dos_emulator)" ] || continue
  rows=$((rows + 1))
  name="sbtype=$sbtype sbbase=$base irq=$irq cycles=${cycles/_/ }"

  # Given DOSBox with that card, at that speed, and a folder with a driver
  printf '[sblaster]\nsbtype=%s\nsbbase=%s\nirq=%s\n[cpu]\ncycles=%s\n' \
    "$sbtype" "$base" "$irq" "${cycles/_/ }" >"$DOS_TMP/card.conf"
  export DOS_CONF_EXTRA="$DOS_TMP/card.conf"
  dir="$(dos_folder)"
  dos_driver "$dir/SB.COM" "Sound Blaster" --base 220 --irq 7

  # When SETUP.COM runs without arguments and the user leaves with ESC
  dos_setup "$dir" "Esc"

  # Then the menu's row 22 names the card found, or stays blank
  menu="$(dos_screen "$dir" 0)"
  grep -q "Sound Capabilities" <<<"$menu" || dos_fail "$name: no menu: $menu"
  inside="$(row22_inside "$menu")"
  if [ "$want_base" = - ]; then
    [ -z "${inside// /}" ] || dos_fail "$name: row 22 is \"$inside\", not blank"
  else
    text="SoundBlaster or compatible detected at base address: $want_base IRQ: $want_irq"
    [ "$(echo $inside)" = "$text" ] || dos_fail "$name: row 22 is \"$inside\", not \"$text\""
  fi
  [ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "$name: exit status is not 0"

  # and the same detection leaves the vectors and the masks as they were
  dos_tool DETTEST.COM
  dos_run "$dir" "D:\\DETTEST.COM unmask"
  [ -f "$dir/RESULTS.TXT" ] || dos_fail "$name: DETTEST.COM wrote no RESULTS.TXT"
  results="$(tr -d '\r' <"$dir/RESULTS.TXT")"
  grep -q '^END ' <<<"$results" || dos_fail "$name: DETTEST.COM did not finish: $results"
  failed="$(grep '^FAIL' <<<"$results" || true)"
  [ -z "$failed" ] || dos_fail "$name: $failed"
  if [ "$want_base" = - ]; then
    grep -qx "INFO found none" <<<"$results" || dos_fail "$name: DETTEST.COM: $results"
  else
    grep -qx "INFO found 0$want_base 000$want_irq" <<<"$results" ||
      dos_fail "$name: DETTEST.COM: $results"
  fi
done
echo "PASS: $rows cards in $(dos_emulator)"
