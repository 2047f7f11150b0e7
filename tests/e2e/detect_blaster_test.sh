#!/usr/bin/env bash
# Card detection as the user meets it: with BLASTER describing the emulated
# card the menu reports it white on red on row 22 and the configuration pages
# show the detected values; without it, with a malformed one, or with any
# command-line argument, row 22 stays blue.
source "$(dirname "$0")/lib.sh"

drivers() {
  local dir
  dir="$(e2e_folder)"
  "$TONARK_BIN/tonark-driver" make "$dir/SB.COM" --desc "Sound Blaster" --base 220 --irq 7 \
    --other 1
  "$TONARK_BIN/tonark-driver" make "$dir/ADLIB.COM" --desc "AdLib" --base 388 --irq FFFF \
    --other FFFF
  echo "$dir"
}

# Each run gets a fresh tmux server: the pane of the last one stays after
# its end.
start() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  e2e_start "$@"
}

# The colours in force where TEXT first appears in the pane: "FG BG" as SGR
# numbers. tmux sends only changes, so every sequence before TEXT counts.
colours_at() {
  local pane prefix fg="" bg="" code
  pane="$(e2e_capture -e)"
  [[ "$pane" == *"$1"* ]] || e2e_fail "\"$1\" is not shown"
  prefix="${pane%%"$1"*}"
  while read -r code; do
    code="${code#$'\e['}"
    code="${code%m}"
    local part
    IFS=';' read -ra parts <<<"$code"
    for part in "${parts[@]}"; do
      case "$part" in
        0 | "") fg=""; bg="" ;;
        3[0-7] | 9[0-7] | 39) fg="$part" ;;
        4[0-7] | 10[0-7] | 49) bg="$part" ;;
      esac
    done
  done < <(grep -o $'\e\\[[0-9;]*m' <<<"$prefix")
  echo "$fg $bg"
}

# Row 22 inside the main window's frame.
row22_inside() {
  local row
  row="$(e2e_row 22)"
  row="${row#│}"
  echo "${row%│}"
}

end_with_esc() {
  e2e_keys Escape
  e2e_wait_exit
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
}

# Given BLASTER describing a card, row 22 of the menu names it, centred.
expect_detected() {
  local blaster="$1" text="$2" inside left right
  start -d "$(drivers)" -e BLASTER="$blaster" -- "$TONARK_BIN/tonark-setup"
  e2e_wait_for "Sound Capabilities"
  inside="$(row22_inside)"
  left="${inside%%"$text"*}"
  right="${inside#*"$text"}"
  [ "$left$text$right" = "$inside" ] || e2e_fail "row 22 is \"$inside\", not \"$text\""
  [ -z "${left// /}" ] && [ -z "${right// /}" ] || e2e_fail "row 22 holds more: \"$inside\""
  # Centred on column 40/41: the text starts at column 41 - floor(length / 2).
  [ $((2 + ${#left})) -eq $((41 - ${#text} / 2)) ] ||
    e2e_fail "row 22 is not centred: the text starts at column $((2 + ${#left}))"
  [ "$(colours_at "$text")" = "97 41" ] || e2e_fail "row 22 is $(colours_at "$text"), not white on red"
  [[ "$(e2e_capture -e)" == *"$text"$'\e[44m'* ]] || e2e_fail "the red goes on past the text"
  end_with_esc
}

expect_detected "A240 I5 D1 T6" "SoundBlaster or compatible detected at base address: 240 IRQ: 5"
expect_detected "A220 I10 D1 H5 T6" \
  "SoundBlaster or compatible detected at base address: 220 IRQ: A"
expect_detected "A260 I2 T4" "SoundBlaster or compatible detected at base address: 260 IRQ: 2"
# IRQ 9 is the AT's IRQ 2: one line, shown as 2.
expect_detected "A220 I9 T6" "SoundBlaster or compatible detected at base address: 220 IRQ: 2"

# Nothing found: row 22 stays the main window's blank blue.
expect_blue_row22() {
  local inside
  e2e_wait_for "Sound Capabilities"
  inside="$(row22_inside)"
  [ -z "${inside// /}" ] && [ "${#inside}" -eq 78 ] || e2e_fail "row 22 is \"$inside\""
  [[ "$(e2e_capture -e)" != *$'\e[41m'* ]] || e2e_fail "something is drawn on red"
  [ "$(colours_at "Press ESC")" = "97 44" ] || e2e_fail "the main window is not white on blue"
  end_with_esc
}

start -d "$(drivers)" -- env -u BLASTER "$TONARK_BIN/tonark-setup"
expect_blue_row22
for blaster in "" "A280 I5 D1 T6" "A2G0 I5 D1 T6" "A240 I5 T9" "A240" "A220 I11 T6"; do
  start -d "$(drivers)" -e BLASTER="$blaster" -- "$TONARK_BIN/tonark-setup"
  expect_blue_row22
done
start -d "$(drivers)" -e BLASTER="A240 I5 D1 T6" -- "$TONARK_BIN/tonark-setup" anything
expect_blue_row22

# The configuration pages of base address and IRQ show the detected values.
start -d "$(drivers)" -e BLASTER="A220 I10 D1 T6" -- "$TONARK_BIN/tonark-setup"
e2e_wait_for "Sound Capabilities"
e2e_keys Down c
e2e_wait_for "Enter new Base Address"
e2e_shows "SoundBlaster or compatible device detected at" || e2e_fail "no detected-value line"
e2e_shows "base address: 220" || e2e_fail "no detected base address"
[ "$(colours_at "base address: 220")" = "97 41" ] || e2e_fail "the detected base is not on red"
e2e_keys Enter
e2e_wait_for "Enter new IRQ"
e2e_shows "SoundBlaster or compatible detected at IRQ: A." || e2e_fail "no detected IRQ"
e2e_keys Enter
e2e_wait_for "Enter new Extra value"
e2e_keys Enter
e2e_wait_gone "Configure Sound Driver"
end_with_esc

# Standard output redirected: the line goes into the file; detection still runs.
folder="$(drivers)"
start -d "$folder" -e BLASTER="A240 I5 D1 T6" -- \
  bash -c 'exec "$0" >out.txt' "$TONARK_BIN/tonark-setup"
e2e_wait_for "detected at base address: 240 IRQ: 5"
end_with_esc
grep -q "^Autosensing for SoundBlaster\.\r\?$" "$folder/out.txt" ||
  e2e_fail "out.txt holds \"$(cat "$folder/out.txt")\""

echo "PASS"
