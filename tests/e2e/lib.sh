#!/usr/bin/env bash
# Shared helpers of the end-to-end tests: the real program in a detached tmux
# session on a private server, driven with keys and read back from the pane.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start -d "$dir" -e BLASTER="A220 I5 D1 T6" -- "$TONARK_BIN/tonark-setup"
#   e2e_wait_for "Sound Capabilities"
#   e2e_keys Down Enter
#   e2e_wait_exit; [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
#
# Each e2e_start gets a private tmux server (-L); each script a scratch
# folder ($E2E_TMP) and a trap that removes all of them, whatever way the
# script ends. Waits poll the pane with a bound ($E2E_TIMEOUT seconds).

set -euo pipefail

: "${TONARK_BIN:?TONARK_BIN must name the build folder holding tonark-setup}"
: "${TONARK_SOURCE:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/tonark-e2e-XXXXXX")"
E2E_SOCKET="tonark-e2e-$$-$RANDOM"
E2E_STARTS=0  # each start gets a server of its own: a killed one may linger a moment
E2E_SESSION="main"
E2E_STATUS=""
E2E_TIMEOUT="${E2E_TIMEOUT:-15}"  # seconds any one wait may take
E2E_INSTALLED="AUDIOSEL.COM"  # the name the program installs the chosen driver under

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# Ends the tmux server of the last e2e_start (and what still runs in it);
# the scratch folder stays, so a script can start the next case.
e2e_stop() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  E2E_STARTED=""
}

e2e_cleanup() {
  local run
  for ((run = 1; run <= E2E_STARTS; run++)); do
    tmux -L "${E2E_SOCKET%%-run*}-run$run" kill-server >/dev/null 2>&1 || true
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_STARTED:-}" ]; then
    echo "--- pane:" >&2
    e2e_capture >&2 || true
  fi
  exit 1
}

# A fresh empty folder under the scratch folder; prints its path.
e2e_folder() {
  local folder
  folder="$(mktemp -d "$E2E_TMP/dir-XXXXXX")"
  echo "$folder"
}

# Every entry of FOLDER with its type, size, mode, time and checksum: a check
# that nothing was written compares it before and after, whatever the name.
e2e_snapshot() {
  (cd "$1" && find . -mindepth 1 -printf '%p %y %s %m %T@\n' | sort &&
    find . -type f -exec md5sum {} + | sort)
}

# e2e_driver FOLDER/NAME.COM DESCRIPTION [--base HEX] [--irq HEX] [--other HEX]
# Writes a driver file with the build's driver tool.
e2e_driver() {
  "$TONARK_BIN/tonark-driver" make "$1" --desc "$2" "${@:3}" >/dev/null ||
    e2e_fail "cannot make driver $1"
}

# e2e_start [-s COLSxROWS] [-d DIR] [-e NAME=VALUE]... -- COMMAND [ARG]...
# Starts COMMAND in DIR (default: a fresh empty folder) in a pane of the
# given size (default 80x25), with LANG=C.UTF-8, TERM=tmux-256color and an
# empty home folder (so no DOSBox configuration of the user's gives the
# emulated PC a card) unless -e sets them. Its process id goes to $E2E_PID
# once it runs; its exit status is taken by e2e_wait_exit. The pane stays
# after it ends, showing what the terminal shows then.
e2e_start() {
  local size="80x25" dir="" env=(LANG=C.UTF-8 LC_ALL= TERM=tmux-256color HOME="$E2E_TMP/home")
  mkdir -p "$E2E_TMP/home"
  while [ "$#" -gt 0 ]; do
    case "$1" in
      -s) size="$2"; shift 2 ;;
      -d) dir="$2"; shift 2 ;;
      -e) env+=("$2"); shift 2 ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  [ "$#" -gt 0 ] || e2e_fail "e2e_start: no command"
  [ -n "$dir" ] || dir="$(e2e_folder)"
  rm -f "$E2E_TMP/status" "$E2E_TMP/pid"
  E2E_STATUS=""

  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="${E2E_SOCKET%%-run*}-run$E2E_STARTS"
  local conf="$E2E_TMP/tmux.conf"
  cat >"$conf" <<EOF
set -g default-shell /bin/bash
set -g default-terminal tmux-256color
set -g default-size $size
set -g status off
set -g history-limit 0
EOF
  # The inner shell notes its pid and becomes the program (same process, so
  # signals reach the program itself); the outer one keeps the pane alive
  # after the end and writes the status.
  local inner outer
  inner="echo \$\$ >$(printf %q "$E2E_TMP/pid.tmp"); mv $(printf %q "$E2E_TMP/pid.tmp") \
$(printf %q "$E2E_TMP/pid"); exec env$(printf ' %q' "${env[@]}" "$@")"
  outer="cd $(printf %q "$dir") && bash -c $(printf %q "$inner"); \
echo \$? >$(printf %q "$E2E_TMP/status.tmp"); mv $(printf %q "$E2E_TMP/status.tmp") \
$(printf %q "$E2E_TMP/status"); exec sleep 100000"
  e2e_tmux -u -f "$conf" new-session -d -s "$E2E_SESSION" -x "${size%x*}" -y "${size#*x}" \
    "$outer"
  E2E_STARTED=1
  e2e_poll "the program to start" test -s "$E2E_TMP/pid" -o -s "$E2E_TMP/status"
  E2E_PID="$(cat "$E2E_TMP/pid" 2>/dev/null || true)"
}

# e2e_poll WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails
# the test after $E2E_TIMEOUT seconds.
e2e_poll() {
  local what="$1" tries=$((E2E_TIMEOUT * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || e2e_fail "timed out waiting for $what"
    sleep 0.1
  done
}

# The pane as text (-e: with colours and attributes as escape sequences).
e2e_capture() { e2e_tmux capture-pane -p -t "$E2E_SESSION" "$@"; }

# Row N (1-based) of the pane as text.
e2e_row() {
  local pane
  pane="$(e2e_capture)"
  sed -n "${1}p" <<<"$pane"
}

e2e_shows() {
  local pane
  pane="$(e2e_capture)" || return 1
  [[ "$pane" == *"$1"* ]]
}

# Waits until the pane shows TEXT (a fixed string).
e2e_wait_for() { e2e_poll "the pane to show \"$1\"" e2e_shows "$1"; }

# Waits until the pane no longer shows TEXT.
e2e_wait_gone() { e2e_poll "\"$1\" to leave the pane" e2e_not_shows "$1"; }
e2e_not_shows() { ! e2e_shows "$1"; }

# The system call numbers of poll and ppoll on this machine, to tell from
# /proc/PID/syscall that the program waits for a key.
case "$(uname -m)" in
  x86_64) E2E_POLL_CALLS=(7 271) ;;
  i?86) E2E_POLL_CALLS=(168 309) ;;
  aarch64) E2E_POLL_CALLS=(none 73) ;;
  *) E2E_POLL_CALLS=() ;;
esac

# Whether the program waits for a key with no time limit (blocked in poll
# without a timeout, or in ppoll without a time, as its terminal input does
# between keys), or has ended. While it waits for the rest of an escape
# sequence, it polls with a timeout: not idle.
e2e_idle() {
  local call=()
  e2e_ended && return 0
  [ -n "${E2E_PID:-}" ] && [ -d "/proc/$E2E_PID" ] || return 0
  [ "${#E2E_POLL_CALLS[@]}" -eq 2 ] || e2e_fail "e2e_idle: no poll call numbers for $(uname -m)"
  if ! read -r -a call <"/proc/$E2E_PID/syscall"; then
    [ -d "/proc/$E2E_PID" ] || return 0
    e2e_fail "cannot read /proc/$E2E_PID/syscall (run as root, or with kernel.yama.ptrace_scope=0)"
  fi
  case "${call[0]}:${call[3]:-}" in
    "${E2E_POLL_CALLS[0]}:0xffffffff" | "${E2E_POLL_CALLS[0]}:0xffffffffffffffff") return 0 ;;
    "${E2E_POLL_CALLS[1]}:0x0") return 0 ;;
  esac
  return 1
}

# Bytes the program has read so far (terminal, files and all).
e2e_reads() { sed -n 's/^rchar: //p' "/proc/$E2E_PID/io" 2>/dev/null || echo 0; }

e2e_read_since() { [ "$(e2e_reads)" -gt "$1" ] && e2e_idle; }

# Waits until the program has read more than BYTES bytes and waits for the
# next key again (or has ended): it has taken what was sent.
e2e_wait_taken() { e2e_poll "the program to take its keys" e2e_took "$1"; }
e2e_took() { e2e_ended || [ ! -d "/proc/${E2E_PID:-none}" ] || e2e_read_since "$1"; }

# Two captures in a row the same: tmux has shown all the program wrote.
e2e_pane_settled() { [ "$(e2e_capture -e)" = "$(e2e_capture -e)" ]; }

# Waits until the program waits for a key and the pane shows all it drew.
e2e_wait_steady() {
  e2e_poll "the program to wait for a key" e2e_idle
  e2e_poll "the pane to settle" e2e_pane_settled
}

# Keys in tmux send-keys form: Enter Escape Up Down F1 C-c BSpace, or
# e2e_keys -l TEXT for literal text. An Escape goes alone and the next key
# only once the program has taken it: ESC and the bytes of the next key
# arriving together are one Alt-modified key, which the program rightly
# swallows.
e2e_keys() {
  if [ "${1:-}" = "-l" ]; then
    e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$2"
    return
  fi
  local batch=() key reads
  for key in "$@"; do
    case "$key" in
      Escape | Esc | C-\[)
        if [ "${#batch[@]}" -gt 0 ]; then
          reads="$(e2e_reads)"
          e2e_tmux send-keys -t "$E2E_SESSION" "${batch[@]}"
          e2e_wait_taken "$reads"
        fi
        batch=()
        reads="$(e2e_reads)"
        e2e_tmux send-keys -t "$E2E_SESSION" Escape
        e2e_wait_taken "$reads"
        ;;
      *) batch+=("$key") ;;
    esac
  done
  [ "${#batch[@]}" -eq 0 ] || e2e_tmux send-keys -t "$E2E_SESSION" "${batch[@]}"
}

# The configuration dialog on the highlighted driver: C, then BASE, IRQ and
# EXTRA typed (hex digits; empty keeps the current value), each with Enter.
e2e_configure() {
  local prompt value
  e2e_keys C
  for prompt in "Base Address" "IRQ" "Extra value"; do
    value="$1"
    shift
    e2e_wait_for "Enter new $prompt:"
    [ -z "$value" ] || e2e_keys -l "$value"
    e2e_keys Enter
  done
}

# Opens the dialog on the highlighted driver, checks its three current
# values BASE IRQ EXTRA, leaves every page with ESC and waits for the menu.
e2e_configure_with_esc() {
  e2e_keys C
  e2e_wait_for "Current Base Address:  $1 (hex)"
  e2e_keys Escape
  e2e_wait_for "Current IRQ:    $2 (hex)"
  e2e_keys Escape
  e2e_wait_for "Current Extra value:    $3 (hex)"
  e2e_keys Escape
  e2e_wait_gone "Configure Sound Driver"
}

# A driver file's base address, IRQ and extra words (bytes 262-267) as hex
# pairs: "20 02 05 00 01 00".
e2e_words() { od -A n -t x1 -j 262 -N 6 "$1" | tr -s ' ' | sed 's/^ //; s/ $//'; }

# Resizes the pane's window to COLS ROWS.
e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# Sends SIGNAL (a name, e.g. TERM) to the program.
e2e_signal() { kill -s "$1" "$E2E_PID"; }

e2e_ended() { [ -s "$E2E_TMP/status" ]; }

# Waits for the program's end; its exit status goes to $E2E_STATUS (128 + n
# when signal n ended it).
e2e_wait_exit() {
  e2e_poll "the program to end" e2e_ended
  E2E_STATUS="$(cat "$E2E_TMP/status")"
}

# Whether the terminal shows its cursor: 1 or 0.
e2e_cursor_visible() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_flag}'; }

# Whether the pane is in the alternate screen: 1 or 0.
e2e_alternate_screen() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}'; }

# Cursor position, "column row", 0-based.
e2e_cursor() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}'; }
