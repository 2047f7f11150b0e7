#!/usr/bin/env bash
# The driver file goes away while its dialog is open: the dialog says it
# could not write, the menu comes back, the words in memory stay those the
# file had, and no new file appears under the driver's name.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/SB16.COM" --desc "SoundBlaster 16" \
  --base 240 --irq 7 --other 1

pane_is() { [ "$(e2e_capture -e)" = "$1" ]; }

e2e_start -d "$dir" -- "$TONARK_BIN/tonark-setup" skip-detection
e2e_wait_for "Press 'C' to reconfigure hardware."
e2e_wait_steady
menu_before="$(e2e_capture -e)"

e2e_keys C
e2e_wait_for "Enter new Base Address:"
e2e_keys -l 220
e2e_keys Enter
e2e_wait_for "Enter new IRQ:"
rm "$dir/SB16.COM"
e2e_keys -l 5
e2e_keys Enter
e2e_wait_for "Enter new Extra value:"
e2e_keys Enter
e2e_wait_for "Could not write the values into SB16.COM."
e2e_shows "Press any key." || e2e_fail "no key prompt"
e2e_keys Space
e2e_poll "the menu screen to come back as it was" pane_is "$menu_before"
[ ! -e "$dir/SB16.COM" ] || e2e_fail "a file appeared under the removed driver's name"

# The words are those the file had, not the ones typed.
e2e_keys C
e2e_wait_for "Current Base Address:  240 (hex)"
e2e_keys Enter
e2e_wait_for "Current IRQ:    7 (hex)"
e2e_keys Escape
e2e_wait_for "Current Extra value:    1 (hex)"
e2e_keys Escape
e2e_wait_for "Could not write the values into SB16.COM."
e2e_keys Down
e2e_poll "the menu screen to come back as it was" pane_is "$menu_before"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
[ ! -e "$dir/SB16.COM" ] || e2e_fail "a file appeared under the removed driver's name"
echo "PASS"
