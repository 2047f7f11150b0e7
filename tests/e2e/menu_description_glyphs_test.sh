#!/usr/bin/env bash
# Descriptions holding control bytes (line feeds, carriage returns,
# backspaces, bells, tabs) in a real terminal: each byte shows as its PC
# character, and the frame, the list, the prompts and the banner stay where
# they belong while the list scrolls.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
e2e_driver "$dir/LF.COM" $'Line\nfeeds\nscroll' --base 220 --irq 5
many="Z"
for _ in $(seq 30); do many+=$'\n'; done
e2e_driver "$dir/MANY.COM" "${many}end" --base 220
e2e_driver "$dir/CR.COM" $'Carriage\rreturn\r\n' --base 220
e2e_driver "$dir/BS.COM" $'Back\b\b\b\bspace\a\tbell' --base 220
for n in 1 2 3 4 5; do e2e_driver "$dir/PLAIN$n.COM" "Plain driver $n" --base 220; done

# The screen rows that must not move, as a user sees them.
frame_in_place() {
  local row
  [[ "$(e2e_row 2)" == *"TONARK Sound Driver Setup Program V2.1"* ]] || return 1
  [[ "$(e2e_row 4)" == *"╔"*"Sound Capabilities"*"╗"* ]] || return 1
  for row in 5 6 7 8 9 10 11; do
    [[ "$(e2e_row "$row")" == "│              ║"*"║                │" ]] || return 1
  done
  [[ "$(e2e_row 12)" == *"╚"*"╝"* ]] || return 1
  [[ "$(e2e_row 23)" == *"Press 'C' to reconfigure hardware."* ]] || return 1
  [[ "$(e2e_row 24)" == *"Press ESC to cancel setup."* ]] || return 1
}

e2e_start -d "$dir" -- "$TONARK_BIN/tonark-setup" nodetect
e2e_wait_for "Sound Capabilities"
e2e_poll "the frame, list and prompts in place" frame_in_place
e2e_shows "Back◘◘◘◘space•○bell" || e2e_fail "the backspaces, bell and tab are not shown as glyphs"
e2e_shows "Carriage♪return♪◙" || e2e_fail "the carriage returns are not shown as glyphs"
e2e_shows "Line◙feeds◙scroll" || e2e_fail "the line feeds are not shown as glyphs"

# Down to the end of the list and back: every scroll step draws a row anew.
for _ in 1 2 3 4 5 6 7 8 9; do
  e2e_keys Down
  e2e_poll "the frame, list and prompts in place" frame_in_place
done
e2e_shows "Z◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙◙end" || e2e_fail "the many line feeds are not glyphs"
for _ in 1 2 3 4 5 6 7 8 9; do
  e2e_keys Up
  e2e_poll "the frame, list and prompts in place" frame_in_place
done
e2e_shows "Back◘◘◘◘space•○bell" || e2e_fail "the first entry is not back"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "PASS"
