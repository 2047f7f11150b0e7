#!/usr/bin/env bash
# The driver menu in a real terminal: eight drivers, the list scrolls with the
# highlight held on the middle row, the " MORE " tabs, the speed warning for
# the speaker background driver, and ESC leaves without installing anything.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
for n in 1 2 3 4 5 6 7; do
  "$TONARK_BIN/tonark-driver" make "$dir/DRV$n.COM" --desc "Driver number $n" --base "2${n}0"
done
"$TONARK_BIN/tonark-driver" make "$dir/SPKRBGND.COM" --desc "Driver number 8, speaker"
before="$(cd "$dir" && ls -l --time-style=full-iso && md5sum ./*)"

# Row N of the pane with its colours.
coloured_row() { e2e_capture -e | sed -n "${1}p"; }
# The list row that carries TEXT, and only that one, is white on black.
expect_highlight() {
  local row="$1" text="$2" r line
  [[ "$(e2e_row "$row")" == *"$text"* ]] || e2e_fail "row $row does not show \"$text\""
  for r in 5 6 7 8 9 10 11; do
    line="$(coloured_row "$r")"
    if [ "$r" -eq "$row" ]; then
      [[ "$line" == *$'\e[40m'*"$text"* ]] || e2e_fail "row $r is not highlighted"
    else
      [[ "$line" != *$'\e[40m'* ]] || e2e_fail "row $r is highlighted too"
    fi
  done
}
tab_shown() { [[ "$(e2e_row "$1")" == *"══ MORE ══"* ]]; }

e2e_start -d "$dir" -- "$TONARK_BIN/tonark-setup"
e2e_wait_for "Driver number 1"
expect_highlight 5 "Driver number 1"
tab_shown 4 && e2e_fail "upper tab shown at the start"
tab_shown 12 || e2e_fail "lower tab missing at the start"
[[ "$(coloured_row 12)" == *$'\e[41m MORE '* ]] || e2e_fail "lower tab is not white on red"

# Down to the fifth driver: the list has moved one row, the highlight stays
# on the fourth row.
e2e_keys Down Down Down Down
e2e_poll "the upper tab" tab_shown 4
expect_highlight 8 "Driver number 5"
[[ "$(e2e_row 5)" == *"Driver number 2"* ]] || e2e_fail "list did not scroll by one row"
tab_shown 12 && e2e_fail "lower tab still shown with the last driver in view"

# To the last driver, the speaker background driver: the warning.
e2e_keys Down Down Down
e2e_wait_for "Attention!"
expect_highlight 11 "Driver number 8, speaker"
[[ "$(e2e_row 16)" == *"The IBM Internal Speaker: Background driver works with"* ]] ||
  e2e_fail "warning text missing"
[[ "$(e2e_row 23)" == *"Press 'C' to reconfigure hardware."* ]] &&
  e2e_fail "hardware prompt shown for a driver without settings"

e2e_keys Up
e2e_wait_gone "Attention!"
[[ "$(e2e_row 23)" == *"Press 'C' to reconfigure hardware."* ]] || e2e_fail "prompt missing"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS after ESC"
after="$(cd "$dir" && ls -l --time-style=full-iso && md5sum ./*)"
[ "$before" = "$after" ] || e2e_fail "the drivers changed"
echo "ok"
