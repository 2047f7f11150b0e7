#!/usr/bin/env bash
# SETUP.COM started without arguments in DOSBox and DOSBox-X finds the
# emulated card and shows it on row 22 of the menu, for a table of card
# types, base addresses, IRQs and speeds; it shows nothing where there is no
# card, a Game Blaster, a card at 280 (not a candidate) or on IRQ 11 or 12
# (not probed). A card on IRQ 9 (the AT's IRQ 2) is shown as IRQ 2.
# DETTEST.COM runs the same detection and checks that the five probed
# vectors, vector 71h and both interrupt masks are as before: once as the
# emulator's BIOS leaves the masks, once with IRQ 5 and IRQ 10 unmasked
# first, as another device's driver would.
#
# Speeds: the F2h interrupt comes at the end of DOSBox's emulated
# millisecond; the wait lasts 10 ms of the PC's clock at any speed.
source "$(dirname "$0")/lib.sh"

# emulator sbtype sbbase irq cycles core -> what row 22 shows ("-" for
# nothing); a row for "both" emulators or for one of them. DOSBox's dynamic
# core at high speeds is where a wait counted only in looks ended before
# DOSBox raised the interrupt. DOSBox-X takes irq= 3, 5, 7, 9, 10, 11, 12
# only (a card on the bus's IRQ 2 pin is its irq=9), has no dynamic core
# here and raises the F2h interrupt within a few looks.
table=(
  "both     sb1    220 3  fixed_3000   normal  220 3"
  "both     sb2    240 5  auto         normal  240 5"
  "both     sbpro1 260 7  fixed_3000   normal  260 7"
  "both     sbpro2 220 10 auto         normal  220 A"
  "dosbox   sb16   240 2  fixed_3000   normal  240 2"
  "dosbox-x sb16   240 9  fixed_3000   normal  240 2"
  "both     sb16   260 10 auto         normal  260 A"
  "dosbox   sb1    260 2  auto         normal  260 2"
  "dosbox-x sb1    260 9  auto         normal  260 2"
  "both     sbpro2 240 3  fixed_3000   normal  240 3"
  "both     sb16   220 7  auto         normal  220 7"
  "both     none   220 7  auto         normal  -"
  "both     gb     220 7  auto         normal  -"
  "both     sb16   280 7  auto         normal  -"
  "both     sb16   220 11 auto         normal  -"
  "dosbox-x sb16   220 12 auto         normal  -"
  "dosbox   sb16   220 9  fixed_3000   normal  220 2"
  "dosbox   sb16   220 7  fixed_30000  dynamic 220 7"
  "dosbox-x sb16   220 5  fixed_30000  normal  220 5"
  "dosbox   sb16   240 5  fixed_100000 dynamic 240 5"
  "dosbox-x sb16   240 5  fixed_100000 normal  240 5"
  "dosbox   sb16   260 9  fixed_100000 dynamic 260 2"
  "dosbox-x sb16   260 9  fixed_100000 normal  260 2"
  "dosbox   sbpro2 220 10 max          dynamic 220 A"
  "dosbox-x sbpro2 220 10 max          normal  220 A"
  "both     sb16   220 9  auto         normal  220 2"
  "dosbox   sb16   240 3  max          dynamic 240 3"
  "dosbox   sb16   220 11 fixed_100000 dynamic -"
  "both     sb16   220 7  fixed_100000 normal  220 7"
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
  read -r emulator sbtype base irq cycles core want_base want_irq <<<"$entry"
  [ "$emulator" = both ] || [ "$emulator" = "$(dos_emulator)" ] || continue
  rows=$((rows + 1))
  name="sbtype=$sbtype sbbase=$base irq=$irq cycles=${cycles/_/ } core=$core"

  # Given the emulator with that card, at that speed, and a folder with a driver
  printf '[sblaster]\nsbtype=%s\nsbbase=%s\nirq=%s\n[cpu]\ncycles=%s\ncore=%s\n' \
    "$sbtype" "$base" "$irq" "${cycles/_/ }" "$core" >"$DOS_TMP/card.conf"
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

  # and the same detection leaves the vectors and the masks as they were,
  # also where IRQ 5 and 10 were unmasked before
  dos_tool DETTEST.COM
  rm -f "$dir/RESULTS.TXT" "$dir/PLAIN.TXT"
  dos_run "$dir" "D:\\DETTEST.COM" "copy RESULTS.TXT PLAIN.TXT" "D:\\DETTEST.COM unmask"
  for file in PLAIN.TXT RESULTS.TXT; do
    [ -f "$dir/$file" ] || dos_fail "$name: DETTEST.COM wrote no $file"
    results="$(tr -d '\r' <"$dir/$file")"
    grep -q '^END ' <<<"$results" || dos_fail "$name: DETTEST.COM did not finish: $results"
    failed="$(grep '^FAIL' <<<"$results" || true)"
    [ -z "$failed" ] || dos_fail "$name ($file): $failed"
    if [ "$want_base" = - ]; then
      grep -qx "INFO found none" <<<"$results" || dos_fail "$name: DETTEST.COM: $results"
    else
      grep -qx "INFO found 0$want_base 000$want_irq" <<<"$results" ||
        dos_fail "$name: DETTEST.COM: $results"
    fi
  done
done
echo "PASS: $rows cards in $(dos_emulator)"
