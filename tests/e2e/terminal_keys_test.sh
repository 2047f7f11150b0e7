#!/usr/bin/env bash
# Keys through a real terminal: the arrow keys in the forms terminals send,
# Enter and ESC; Alt-modified keys, unknown sequences and Ctrl-C never
# reach the menu as ESC (which would cancel the setup).
source "$(dirname "$0")/lib.sh"

no_leak_check=(-e ASAN_OPTIONS=detect_leaks=0)

make_drivers() {
  local folder
  folder="$(e2e_folder)"
  for entry in A:Alpha B:Bravo C:Charlie D:Delta E:Echo; do
    e2e_driver "$folder/${entry%%:*}.COM" "${entry#*:} driver" --base 220
  done
  echo "$folder"
}

# Sends raw bytes (hex) to the program, as a terminal of another kind would.
send_bytes() { e2e_tmux send-keys -t "$E2E_SESSION" -H "$@"; }

# Given the menu on the first driver,
drivers="$(make_drivers)"
e2e_start -d "$drivers" "${no_leak_check[@]}" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
# when keys that are not the menu's arrive (Alt-x, Alt-[, Ctrl-C, F11, F13,
# Shift-Tab, a key in the CSI u form, Alt-Up as rxvt sends it, Ctrl-Space),
e2e_keys M-x M-[ C-c F11
send_bytes 1b 5b 32 35 7e  1b 5b 5a  1b 5b 39 37 3b 33 75  1b 1b 5b 41  00
# and Down in four forms: tmux's own, SS3, rxvt shift-Down, xterm ctrl-Down,
e2e_keys Down
send_bytes 1b 4f 42  1b 5b 62  1b 5b 31 3b 35 42
# and Enter,
e2e_keys Enter
e2e_wait_exit
# then the setup ran to its end and installed the fifth driver, byte for byte.
[ "$E2E_STATUS" = 0 ] || e2e_fail "status $E2E_STATUS"
cmp -s "$drivers/${E2E_INSTALLED}" "$drivers/E.COM" || e2e_fail "${E2E_INSTALLED} is not E.COM"
e2e_stop

# Up in the Linux console's and rxvt's forms, and Home/End that the menu
# ignores; then ESC, alone, cancels: nothing is installed.
drivers="$(make_drivers)"
e2e_start -d "$drivers" "${no_leak_check[@]}" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
e2e_keys Down Down Down
send_bytes 1b 5b 41  1b 5b 61  1b 5b 31 7e  1b 5b 38 7e  1b 5b 5b 41
e2e_keys Enter
e2e_wait_exit
cmp -s "$drivers/${E2E_INSTALLED}" "$drivers/B.COM" || e2e_fail "${E2E_INSTALLED} is not B.COM"
e2e_stop

drivers="$(make_drivers)"
before="$(e2e_snapshot "$drivers")"
e2e_start -d "$drivers" "${no_leak_check[@]}" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
e2e_keys Down Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "status after ESC $E2E_STATUS"
[ "$(e2e_snapshot "$drivers")" = "$before" ] || e2e_fail "ESC changed the folder"
echo "PASS"
