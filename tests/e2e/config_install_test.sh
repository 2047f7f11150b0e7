#!/usr/bin/env bash
# The user reconfigures a driver with C (base 220, IRQ 5, extra kept) and
# installs it: the menu comes back as it was, and both the driver and
# AUDIOSEL.COM carry the new words.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/SB16.COM" --desc "SoundBlaster 16" \
  --base 240 --irq 7 --other 1
"$TONARK_BIN/tonark-driver" make "$dir/GUS.COM" --desc "Gravis UltraSound" \
  --base 240 --irq FFFF --other FFFF

# Whether the pane, colours included, differs from / equals $1.
pane_is() { [ "$(e2e_capture -e)" = "$1" ]; }
pane_is_not() { ! pane_is "$1"; }

e2e_start -d "$dir" -e BLASTER="A220 I5 D1 T6" -- "$TONARK_BIN/tonark-setup"
e2e_wait_for "Press 'C' to reconfigure hardware."
first="$(e2e_capture -e)"
e2e_keys Down
e2e_poll "the highlight to move" pane_is_not "$first"
e2e_wait_steady
menu_before="$(e2e_capture -e)"

e2e_keys C
e2e_wait_for "Configure Sound Driver"
e2e_wait_for "Enter new Base Address:"
e2e_shows "Current Base Address:  240 (hex)" || e2e_fail "current base address line"
e2e_shows "base address: 220" || e2e_fail "detected base address line"
# The detected line is white on red.
e2e_capture -e | grep -q $'\e\[97m\e\[41mSoundBlaster or compatible device detected at' \
  || e2e_fail "detected line not white on red"

e2e_keys -l 220
e2e_wait_for "Enter new Base Address: 220"
e2e_keys Enter
e2e_wait_for "Current IRQ:    7 (hex)"
e2e_shows "SoundBlaster or compatible detected at IRQ: 5." || e2e_fail "detected IRQ line"
e2e_keys 5 Enter
e2e_wait_for "Current Extra value:    1 (hex)"
e2e_keys Enter
e2e_poll "the menu screen to come back as it was" pane_is "$menu_before"
[ "$(e2e_words "$dir/SB16.COM")" = "20 02 05 00 01 00" ] \
  || e2e_fail "driver words after the dialog: $(e2e_words "$dir/SB16.COM")"

# A second C shows the new values.
e2e_configure_with_esc 220 5 1

e2e_keys Enter
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
[ -f "$dir/${E2E_INSTALLED}" ] || e2e_fail "${E2E_INSTALLED} not installed"
[ "$(e2e_words "$dir/${E2E_INSTALLED}")" = "20 02 05 00 01 00" ] \
  || e2e_fail "${E2E_INSTALLED} words: $(e2e_words "$dir/${E2E_INSTALLED}")"
cmp -s "$dir/${E2E_INSTALLED}" "$dir/SB16.COM" || e2e_fail "${E2E_INSTALLED} differs from SB16.COM"
echo "PASS"
