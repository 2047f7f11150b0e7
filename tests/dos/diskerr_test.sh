#!/usr/bin/env bash
# SETUP.COM's critical-error entry in DOSBox. DOSBox never raises INT 24h
# itself, so DISKERR.COM makes one DOS call of the run meet a disk error and
# enters the program's handler the way DOS does (see diskerr.S): a read during
# the scan, a write during the installation, the write-back of the
# configuration; RUN.COM captures the screen at each key read. For each, the
# dialog is on the screen, in its place, every time the call fails; R retries
# and the run then ends as it would without the error; ESC leaves the
# termination screen, exit status 2, the root directory as the current one,
# the old AUDIOSEL.COM and the drivers as they were and no temporary file.
# Where DOS allows no "fail", ESC is answered "ignore" and the program still
# ends the same way before it uses the call's result; where it allows no
# "retry", R fails the call and the installation is reported as failed. Inside
# the handler the program calls no DOS function but those DOS allows there
# (01h-0Ch, 30h, 59h), runs on a stack of its own, and every register but AL
# comes back as DOS gave it.
source "$(dirname "$0")/lib.sh"

result_word() {  # FILE OFFSET: a word of DISKERR.BIN, in decimal
  od -A n -t u2 -j "$2" -N 2 "$1" | tr -d ' '
}
result_bytes() {  # FILE OFFSET COUNT: bytes as upper-case hex, one a line
  od -A n -v -t x1 -j "$2" -N "$3" "$1" | tr ' ' '\n' | sed '/^$/d' | tr a-f A-F
}
result_text() {  # FILE OFFSET COUNT: a NUL-terminated text
  head -c $(($2 + $3)) "$1" | tail -c "$3" | tr -d '\000'
}
# The captured screen as 25 lines of "text|attributes in hex".
result_screen() {
  od -A n -v -t u1 -j 192 -N 4000 "$1" | tr -s " \n" "\n\n" | sed "/^$/d" | awk '
    { cell = int((NR - 1) / 2); if ((NR - 1) % 2 == 0) ch[cell] = $1 + 0; else at[cell] = $1 + 0 }
    END { for (r = 0; r < 25; r++) { t = ""; a = "";
            for (c = 0; c < 80; c++) { t = t sprintf("%c", ch[r * 80 + c]); a = a sprintf("%02X", at[r * 80 + c]) }
            print t "|" a } }'
}
header_words() {
  od -A n -t x2 -j 262 -N 6 "$1" | awk '{ printf "%s %s %s\n", toupper($1), toupper($2), toupper($3) }'
}

# Each case: what it is, the failing function, which call of it, how many
# times in a row it fails, the answers DOS allows (38: fail, retry and
# ignore), the keys, and what the run ends with: "installed FILE [WORDS]"
# (R: as without the error), "terminated ANSWER" (ESC; the answer the entry
# gave DOS) or "failed ANSWER" (the installation failed and was reported).
cases=(
  "scan read, R|3F|01|01|38|r Enter|installed A.COM"
  "scan read fails twice, R R|3F|01|02|38|r r Enter|installed A.COM"
  "scan read, ESC|3F|01|01|38|Esc|terminated 03"
  "installation write, R|40|01|01|38|Enter r|installed A.COM"
  "installation write, ESC|40|01|01|38|Enter Esc|terminated 03"
  "installation write, ESC where DOS allows no fail|40|01|01|30|Enter Esc|terminated 00"
  "installation write, R where DOS allows no retry|40|01|01|28|Enter r|failed 03"
  "configuration write-back, R|40|01|01|38|c 2 4 0 Enter Esc Esc r Enter|installed A.COM 0240 0005 0001"
  "configuration write-back, ESC|40|01|01|38|c 2 4 0 Enter Esc Esc Esc|terminated 03"
)

# The old AUDIOSEL.COM and the drivers as they were, and no file left behind
# but the rig's records.
check_untouched() {
  for name in A.COM B.COM ${DOS_INSTALLED}; do
    cmp -s "$DOS_TMP/$name" "$work/$name" || dos_fail "$why: $name changed"
  done
  [ "$(cd "$work" && ls | grep -vxE "DISKERR.BIN|RIGCAP.BIN|RIGLOG.BIN" | sort)" = "$before" ] ||
    dos_fail "$why: files left behind: $(cd "$work" && ls | tr '\n' ' ')"
}

for entry in "${cases[@]}"; do
  IFS='|' read -r why function call times allowed keys outcome <<<"$entry"
  echo "case: $why"
  # Given two drivers and an older AUDIOSEL.COM in C:\WORK, SETUP.COM beside them
  dir="$(dos_folder)"
  work="$dir/WORK"
  mkdir "$work"
  dos_driver "$work/A.COM" "Alpha Sound" --base 220 --irq 5 --other 1
  dos_driver "$work/B.COM" "Beta Sound" --base 240 --irq 7
  dos_driver "$work/${DOS_INSTALLED}" "Installed before"
  cp "$TONARK_DOS_BIN/SETUP.COM" "$work/"
  cp -p "$work"/*.COM "$DOS_TMP/"
  before="$(cd "$work" && ls | sort)"

  # When that call meets a disk error and the user answers with the keys
  rm -f "$DOS_TMP/e/KEYS.ERR"
  dos_run "$dir" "CD WORK" "D:\\KEYS.COM $(dos_keys $keys)" \
    "if errorlevel 1 echo keys > E:\\KEYS.ERR" "D:\\RUN.COM D:\\DISKERR.COM $function $call $times $allowed SETUP.COM X"
  [ ! -s "$DOS_TMP/e/KEYS.ERR" ] || dos_fail "$why: the keys did not fit the keyboard buffer"
  bin="$(find "$dir" -maxdepth 2 -name DISKERR.BIN | head -n 1)"
  [ -n "$bin" ] || dos_fail "$why: DISKERR.COM left no DISKERR.BIN (see $DOS_TMP/dosbox.log)"
  records="$(dirname "$bin")"  # RUN.COM's, in the same directory
  [ "$(result_word "$bin" 8)" = 0 ] || dos_fail "$why: DISKERR.COM could not start SETUP.COM"

  # Then the handler was entered as often as the call failed, gave every
  # register but AL back and called DOS only as DOS allows there
  [ "$(result_word "$bin" 12)" = "$((10#$times))" ] ||
    dos_fail "$why: the handler was entered $(result_word "$bin" 12) times, not $times"
  [ "$(result_word "$bin" 16)" = 0 ] || dos_fail "$why: the handler changed registers other than AL"
  inside="$(result_bytes "$bin" 64 "$(result_word "$bin" 20)")"
  for ah in $inside; do
    case "$ah" in 0[1-9A-C] | 30 | 59) ;; *) dos_fail "$why: INT 21h function ${ah}h inside the handler" ;; esac
  done
  [ "$(result_word "$bin" 22)" = 0 ] || dos_fail "$why: more calls inside the handler than recorded"
  # and ran on a stack of its own: of DOS's it used only what the saved
  # registers and the interrupt take (8 32-bit and 4 segment registers,
  # the return frame)
  [ "$(result_word "$bin" 24)" -le 46 ] ||
    dos_fail "$why: the handler used $(result_word "$bin" 24) bytes of DOS's stack"
  # The dialog was on the screen at each of the handler's key reads, as
  # often as the call failed: "R" once for each, or ESC
  dialogs=0
  for ((n = 0; n < $(dos_header_value "$records" key_reads); n++)); do
    screen="$(dos_screen "$records" "$n")"
    if grep -q "A disk error has occured!" <<<"$screen"; then
      [ "$(sed -n 11p <<<"$screen" | cut -c 15-66 | tr -s ' ')" = ". A disk error has occured! ." ] &&
        [ "$(sed -n 14p <<<"$screen" | cut -c 15-66 | tr -s ' ')" = ". Press 'R' to retry. ." ] &&
        [ "$(sed -n 15p <<<"$screen" | cut -c 15-66 | tr -s ' ')" = ". Press ESC to terminate Install Program. ." ] ||
        dos_fail "$why: the dialog is not drawn in its place: $screen"
      dialogs=$((dialogs + 1))
    fi
  done
  [ "$dialogs" = "$((10#$times))" ] || dos_fail "$why: the dialog showed at $dialogs key reads, not $times"
  answers="$(result_bytes "$bin" 32 "$(result_word "$bin" 18)" | tr '\n' ' ')"
  status=$(($(result_word "$bin" 10) & 0xFF))
  directory="$(result_text "$bin" 128 64)"

  case "$outcome" in
    installed*)
      read -r _ source words <<<"$outcome"
      [ "$answers" = "$(printf '01 %.0s' $(seq "$((10#$times))"))" ] ||
        dos_fail "$why: the answers were $answers, not retry each time"
      [ "$status" = 0 ] || dos_fail "$why: exit status $status, not 0"
      [ "$directory" = WORK ] || dos_fail "$why: the current directory is '$directory', not WORK"
      [ -z "$words" ] || [ "$(header_words "$work/$source")" = "$words" ] ||
        dos_fail "$why: $source holds $(header_words "$work/$source"), not $words"
      cmp -s "$work/$source" "$work/${DOS_INSTALLED}" ||
        dos_fail "$why: ${DOS_INSTALLED} is not a copy of $source"
      ;;
    failed*)
      [ "$answers" = "${outcome#failed } " ] || dos_fail "$why: the answers were $answers"
      [ "$status" = 1 ] || dos_fail "$why: exit status $status, not 1 (a reported failure)"
      check_untouched
      ;;
    terminated*)
      [ "$answers" = "${outcome#terminated } " ] ||
        dos_fail "$why: the answers were $answers, not ${outcome#terminated }"
      [ "$status" = 2 ] || dos_fail "$why: exit status $status, not 2"
      [ -z "$directory" ] || dos_fail "$why: the current directory is '$directory', not the root"
      screen="$(result_screen "$bin")"
      first="$(head -n 1 <<<"$screen")"
      [ "${first%%|*}" = "$(printf '%-80s' 'Installation terminated!')" ] ||
        dos_fail "$why: the screen's first row is '${first%%|*}'"
      blank="$(printf '%80s' '')|$(printf '0F%.0s' $(seq 80))"
      [ "$(tail -n 24 <<<"$screen" | sort -u)" = "$blank" ] ||
        dos_fail "$why: the rest of the screen is not blank white on black"
      [ "${first#*|}" = "$(printf '0F%.0s' $(seq 80))" ] || dos_fail "$why: the message is not white on black"
      check_untouched
      ;;
  esac
done
echo "PASS"
