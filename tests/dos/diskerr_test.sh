#!/usr/bin/env bash
# SETUP.COM's critical-error entry in DOSBox. DOSBox never raises INT 24h
# itself, so DISKERR.COM makes one DOS call of the run meet a disk error and
# enters the program's handler the way DOS does (see diskerr.S): a read during
# the scan, a write during the installation, each rename and delete that
# replaces AUDIOSEL.COM, the release of the copy's buffer, the write-back of
# the configuration; RUN.COM captures the screen at each key read. For each,
# the dialog is on the screen, in its place, every time the call fails; R
# retries and the run then ends as it would without the error; ESC ends the
# program as soon as DOS returns from that call and leaves the termination
# screen, exit status 2, the root directory as the current one, the drivers
# as they were, AUDIOSEL.COM either the old file or the new complete one and
# no file of the program's own. A rename into AUDIOSEL.COM that fails puts
# the old file back; only when that fails too is AUDIOSEL.COM missing, and
# the line on standard error names where the old and the new copy are.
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
# (R: as without the error), "terminated ANSWER [new]" (ESC; the answer the
# entry gave DOS; "new": AUDIOSEL.COM was already the new copy), "failed
# ANSWER..." (the installation failed and was reported) or "kept ANSWER..."
# (AUDIOSEL.COM is missing, its old copy kept as TNK00001.TMP and the new one
# as TNK00000.TMP); then the line standard error leaves on the screen, if
# any. During an installation over an old AUDIOSEL.COM, rename (56h) 01
# sets the old file aside, 02 gives the copy its name, 03 puts the old file
# back after a failure; delete (41h) 01 removes the old file; free (49h) 01
# gives back the copy's buffer, just before the renames.
aside="the old copy is kept as TNK00001.TMP, the new copy as TNK00000.TMP"
cases=(
  "scan read, R|3F|01|01|38|r Enter|installed A.COM"
  "scan read fails twice, R R|3F|01|02|38|r r Enter|installed A.COM"
  "scan read, ESC|3F|01|01|38|Esc|terminated 03"
  "installation write, R|40|01|01|38|Enter r|installed A.COM"
  "installation write, ESC|40|01|01|38|Enter Esc|terminated 03"
  "installation write, ESC where DOS allows no fail|40|01|01|30|Enter Esc|terminated 00"
  "installation write, R where DOS allows no retry|40|01|01|28|Enter r|failed 03|Cannot install ${DOS_INSTALLED}: disk error"
  "old AUDIOSEL.COM set aside, R|56|01|01|38|Enter r|installed A.COM"
  "old AUDIOSEL.COM set aside, ESC|56|01|01|38|Enter Esc|terminated 03"
  "copy renamed to AUDIOSEL.COM, R|56|02|01|38|Enter r|installed A.COM"
  "copy renamed to AUDIOSEL.COM, ESC: the old file goes back|56|02|01|38|Enter Esc|terminated 03"
  "copy renamed to AUDIOSEL.COM fails, the old file goes back|56|02|01|28|Enter r|failed 03|Cannot install ${DOS_INSTALLED}: disk error"
  "copy renamed and old file put back both fail|56|02|02|28|Enter r r|kept 03 03|Cannot install ${DOS_INSTALLED}: it is missing; $aside"
  "old copy deleted, R|41|01|01|38|Enter r|installed A.COM"
  "old copy deleted, ESC|41|01|01|38|Enter Esc|terminated 03 new"
  "old copy deleted fails: removed at the end|41|01|01|28|Enter r|installed A.COM"
  "copy buffer released, ESC: nothing deleted|49|01|01|38|Enter Esc|terminated 03"
  "configuration write-back, R|40|01|01|38|c 2 4 0 Enter Esc Esc r Enter|installed A.COM 0240 0005 0001"
  "configuration write-back, ESC|40|01|01|38|c 2 4 0 Enter Esc Esc Esc|terminated 03"
)

# The drivers as they were, AUDIOSEL.COM the old file (or a copy of A.COM
# with "new"), and no file left behind but the rig's records.
check_untouched() {
  for name in A.COM B.COM ${DOS_INSTALLED}; do
    cmp -s "$DOS_TMP/$name" "$work/$name" ||
      { [ "$name" = ${DOS_INSTALLED} ] && [ "${1:-}" = new ]; } || dos_fail "$why: $name changed"
  done
  [ "${1:-}" != new ] || cmp -s "$work/A.COM" "$work/${DOS_INSTALLED}" ||
    dos_fail "$why: ${DOS_INSTALLED} is neither the old file nor a copy of A.COM"
  check_files "$before"
}
check_files() {  # the sorted names the folder holds, the rig's records aside
  [ "$(cd "$work" && ls | grep -vxE "DISKERR.BIN|RIGCAP.BIN|RIGLOG.BIN" | sort)" = "$1" ] ||
    dos_fail "$why: the folder holds $(cd "$work" && ls | tr '\n' ' ')"
}

for entry in "${cases[@]}"; do
  IFS='|' read -r why function call times allowed keys outcome line <<<"$entry"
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
      # R is a retry, or fails the call where DOS allows no retry
      want=01
      (((0x$allowed & 0x10) != 0)) || want=03
      [ "$answers" = "$(printf "$want %.0s" $(seq "$((10#$times))"))" ] ||
        dos_fail "$why: the answers were $answers, not $want each time"
      [ "$status" = 0 ] || dos_fail "$why: exit status $status, not 0"
      [ "$directory" = WORK ] || dos_fail "$why: the current directory is '$directory', not WORK"
      [ -z "$words" ] || [ "$(header_words "$work/$source")" = "$words" ] ||
        dos_fail "$why: $source holds $(header_words "$work/$source"), not $words"
      cmp -s "$work/$source" "$work/${DOS_INSTALLED}" ||
        dos_fail "$why: ${DOS_INSTALLED} is not a copy of $source"
      check_files "$before"
      ;;
    failed*)
      [ "$answers" = "${outcome#failed } " ] || dos_fail "$why: the answers were $answers"
      [ "$status" = 1 ] || dos_fail "$why: exit status $status, not 1 (a reported failure)"
      check_untouched
      ;;
    kept*)
      [ "$answers" = "${outcome#kept } " ] || dos_fail "$why: the answers were $answers"
      [ "$status" = 1 ] || dos_fail "$why: exit status $status, not 1 (a reported failure)"
      cmp -s "$DOS_TMP/${DOS_INSTALLED}" "$work/TNK00001.TMP" ||
        dos_fail "$why: TNK00001.TMP is not the old ${DOS_INSTALLED}"
      cmp -s "$work/A.COM" "$work/TNK00000.TMP" || dos_fail "$why: TNK00000.TMP is not a copy of A.COM"
      check_files "$(printf '%s\n' A.COM B.COM SETUP.COM TNK00000.TMP TNK00001.TMP)"
      ;;
    terminated*)
      read -r _ answer audiosel <<<"$outcome"
      [ "$answers" = "$answer " ] || dos_fail "$why: the answers were $answers, not $answer"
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
      check_untouched "$audiosel"
      ;;
  esac
  # What standard error said stays on the screen, its rows run together
  if [ -n "$line" ]; then
    said="$(result_screen "$bin" | cut -d '|' -f 1 | tr -d '\n' | sed 's/ *$//')"
    [[ "$said" == *"$line"* ]] || dos_fail "$why: standard error did not say '$line': $said"
  fi
done
echo "PASS"
