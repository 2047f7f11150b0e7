#!/usr/bin/env bash
# The program in a real terminal: the screen it draws at 80 x 25 and 80 x 24,
# the notice on a smaller terminal and the redraw after resizing, the ASCII
# frames outside UTF-8, drawing never sent to a redirected standard output,
# and the user's terminal given back as it was after a normal end.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

# The terminal tests judge the terminal; memory is judged elsewhere.
no_leak_check=(-e ASAN_OPTIONS=detect_leaks=0)

drivers="$(e2e_folder)"
for entry in A:Alpha B:Bravo C:Charlie D:Delta; do
  e2e_driver "$drivers/${entry%%:*}.COM" "${entry#*:} driver" --base 220
done

expect_terminal_given_back() {
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "still in the alternate screen"
  [ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "cursor left hidden"
  e2e_not_shows "Sound Capabilities" || e2e_fail "the program's screen stayed"
}

# Given an 80 x 25 terminal with a line of the shell on it,
e2e_start -d "$drivers" "${no_leak_check[@]}" -- \
  bash -c 'echo "shell line before"; exec "$0" x' "$TONARK_BIN/tonark-setup"
# when the menu waits for a key,
e2e_wait_for "Sound Capabilities"
# then the whole screen is drawn, top to bottom frame line, in the alternate screen,
[ "$(e2e_alternate_screen)" = 1 ] || e2e_fail "not in the alternate screen"
[[ "$(e2e_row 1)" == "┌"*" TONARK Setup "*"┐" ]] || e2e_fail "top frame: $(e2e_row 1)"
[[ "$(e2e_row 4)" == "│              ╔═"*" Sound Capabilities "*"═╗"* ]] ||
  e2e_fail "menu frame: $(e2e_row 4)"
[[ "$(e2e_row 25)" == "└"*"┘" ]] || e2e_fail "bottom frame: $(e2e_row 25)"
[[ "$(e2e_row 24)" == *"Press ESC to cancel setup."* ]] || e2e_fail "row 24: $(e2e_row 24)"
e2e_not_shows "shell line before" || e2e_fail "the shell's screen shows through"
# in the DOS colours: white on blue around black on light grey.
colours="$(e2e_capture -e | sed -n 6p)"
[[ "$colours" == *"[97m"*"[44m"* ]] || e2e_fail "main window not white on blue: $colours"
[[ "$colours" == *"[30m"*"[47m"* ]] || e2e_fail "menu not black on light grey: $colours"
# The menu hides the cursor; the hex field shows it where the typed digit goes.
[ "$(e2e_cursor_visible)" = 0 ] || e2e_fail "cursor shown in the menu"
e2e_keys c
e2e_wait_for "Enter new Base Address:"
[ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "cursor hidden in the hex field"
read -r column row <<<"$(e2e_cursor)"
digit_at_cursor() {
  local LC_ALL=C.UTF-8 line  # count characters, not bytes, along the frame
  line="$(e2e_row $((row + 1)))"
  [ "${line:column:1}" = 3 ]
}
e2e_keys 3
e2e_poll "the typed digit at the cursor" digit_at_cursor
e2e_keys Escape
e2e_wait_for "Sound Capabilities"
# When the user ends the setup with ESC, the shell's screen comes back as it was.
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "normal end with status $E2E_STATUS"
e2e_shows "shell line before" || e2e_fail "the shell's screen is gone"
expect_terminal_given_back
e2e_stop

# A default 80 x 24 terminal shows everything but the bottom frame line.
e2e_start -s 80x24 -d "$drivers" "${no_leak_check[@]}" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
[[ "$(e2e_row 1)" == "┌"*" TONARK Setup "*"┐" ]] || e2e_fail "top frame: $(e2e_row 1)"
[[ "$(e2e_row 24)" == "│"*"Press ESC to cancel setup."*"│" ]] || e2e_fail "row 24: $(e2e_row 24)"
e2e_not_shows "enlarge" || e2e_fail "80 x 24 is large enough"
# A smaller terminal gets the notice until it is enlarged; the keys still work.
e2e_resize 79 24
e2e_wait_for "Please enlarge the terminal to at least 80 x 24 (now 79 x 24)"
e2e_not_shows "Sound Capabilities" || e2e_fail "the screen is drawn cut"
e2e_resize 100 30
e2e_wait_for "Sound Capabilities"
[[ "$(e2e_row 25)" == "└"*"┘" ]] || e2e_fail "bottom frame after resize: $(e2e_row 25)"
e2e_not_shows "enlarge" || e2e_fail "the notice stayed"
e2e_resize 60 10
e2e_wait_for "(now 60 x 10)"
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "end from the notice with status $E2E_STATUS"
expect_terminal_given_back
e2e_stop

# Started on a small terminal, the notice wraps between words.
e2e_start -s 40x12 -d "$drivers" "${no_leak_check[@]}" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "(now 40 x 12)"
e2e_shows "80 x 24 (now 40 x 12)" || e2e_fail "notice cut inside a size"
e2e_resize 80 25
e2e_wait_for "Sound Capabilities"
e2e_keys Escape
e2e_wait_exit
e2e_stop

# Outside UTF-8 the frames are drawn in ASCII, not left blank.
e2e_start -d "$drivers" "${no_leak_check[@]}" -e LANG=C -e LC_ALL=C -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
[[ "$(e2e_row 1)" == "+-"*" TONARK Setup "*"-+" ]] || e2e_fail "ASCII top frame: $(e2e_row 1)"
[[ "$(e2e_row 4)" == "|              +-"*" Sound Capabilities "*"-+"*"|" ]] ||
  e2e_fail "ASCII menu frame: $(e2e_row 4)"
e2e_keys Escape
e2e_wait_exit
e2e_stop

# A redirected standard output gets the program's text, never its drawing.
out="$E2E_TMP/stdout.txt"
e2e_start -d "$drivers" "${no_leak_check[@]}" -- \
  bash -c 'exec "$0" >"$1"' "$TONARK_BIN/tonark-setup" "$out"
e2e_wait_for "Sound Capabilities"
e2e_keys Escape
e2e_wait_exit
[ "$(cat "$out")" = "Autosensing for SoundBlaster." ] ||
  e2e_fail "standard output holds: $(cat -v "$out")"
# The write that leaves full-screen mode fails (EIO): it is made again and
# the terminal comes back; when it keeps failing, standard error says so.
# leave_failing TIMES STATUS MESSAGE
leave_failing() {
  local times="$1" message="$2" err="$E2E_TMP/stderr.txt"
  rm -f "$FAULT_LOG"
  : >"$err"
  e2e_start -d "$drivers" "${no_leak_check[@]}" \
    -e "LD_PRELOAD=$(fault_preload "$TONARK_BIN/tonark-setup" "$TONARK_FAULTLIB")" \
    -e "TONARK_FAULT=write:tty:EIO:$times" -e "TONARK_FAULT_WRITING=$(tput -T tmux-256color rmcup)" \
    -e "TONARK_FAULT_LOG=$FAULT_LOG" -- \
    bash -c 'exec "$0" x 2>"$1"' "$TONARK_BIN/tonark-setup" "$err"
  e2e_wait_for "Sound Capabilities"
  e2e_keys Escape
  e2e_wait_exit
  [ "$(fault_count)" -ge 1 ] || e2e_fail "leaving failed $times times: no write failed"
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "leaving failed $times times: status $E2E_STATUS"
  if [ -z "$message" ]; then
    expect_terminal_given_back
    [ ! -s "$err" ] || e2e_fail "leaving failed $times times: standard error: $(cat "$err")"
  else
    grep -qF "$message" "$err" || e2e_fail "leaving failed $times times: standard error: $(cat "$err")"
  fi
  e2e_stop
}
leave_failing 1 ""
leave_failing 99 "the terminal could not be restored"
echo "PASS"
