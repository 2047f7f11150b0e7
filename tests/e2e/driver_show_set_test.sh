#!/usr/bin/env bash
# tonark-driver as scripts use it: `show` prints drivers and names the files
# that are not drivers; `set` changes only the words given, in one write of
# the six word bytes, and refuses anything doubtful without writing a byte;
# --help and usage errors follow the usual conventions.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

tool="$TONARK_BIN/tonark-driver"
dir="$(e2e_folder)"
cd "$dir"

# run ARGS...: the tool's exit status, standard output and error go to
# $status, $out and $err.
run() {
  set +e
  "$tool" "$@" >out.txt 2>err.txt
  status=$?
  set -e
  out="$(cat out.txt)"
  err="$(cat err.txt)"
}

# A modification time to the nanosecond, with the bytes: what "unchanged" means.
fingerprint() { printf '%s %s\n' "$(stat -c %y "$1")" "$(sha256sum <"$1")"; }

e2e_driver CARD.COM "Card" --base 220 --irq 5 --other 1
e2e_driver NONE.COM "No settings"
e2e_driver ZERO.COM "Zeros" --base 0 --irq 0 --other 0
e2e_driver LONG.COM "Forty characters of description text, ok" --irq f
printf 'Quote " and \351' >desc.txt
e2e_driver ODD.COM "$(cat desc.txt)" --other BEEF
head -c 267 CARD.COM >SHORT.COM                      # signature, but no whole header
sed 's/TONARK/tonark/' CARD.COM >NOSIG.COM            # signature in the wrong case
: >EMPTY.COM
mkdir DIR.COM
mkfifo PIPE.COM

# --- show -------------------------------------------------------------------
run show CARD.COM NONE.COM ZERO.COM LONG.COM ODD.COM
[ "$status" -eq 0 ] && [ -z "$err" ] || e2e_fail "show of drivers: status $status, \"$err\""
expected='CARD.COM  "Card"  base=220 irq=5 other=1
NONE.COM  "No settings"  base=none irq=none other=none
ZERO.COM  "Zeros"  base=0 irq=0 other=0
LONG.COM  "Forty characters of description text, ok"  base=none irq=F other=none
ODD.COM  "Quote \x22 and \xE9"  base=none irq=none other=BEEF'
[ "$out" = "$expected" ] || e2e_fail "show printed:
$out"

# Non-drivers among drivers: the drivers are still shown, in order; each
# other file is named on standard error; the status is 1.
run show SHORT.COM CARD.COM NOSIG.COM EMPTY.COM DIR.COM PIPE.COM MISSING.COM NONE.COM
[ "$status" -eq 1 ] || e2e_fail "show with non-drivers: status $status"
[ "$out" = "$(sed -n '1p;2p' <<<"$expected")" ] || e2e_fail "show with non-drivers printed:
$out"
for file in SHORT.COM NOSIG.COM EMPTY.COM DIR.COM PIPE.COM MISSING.COM; do
  grep -q "^tonark-driver: $file: " err.txt || e2e_fail "$file is not named: $err"
done
[ "$(wc -l <err.txt)" -eq 6 ] || e2e_fail "more than the six files named: $err"
grep -q "SHORT.COM: not a driver" err.txt && grep -q "NOSIG.COM: not a driver" err.txt ||
  e2e_fail "no reason given: $err"

# --- set --------------------------------------------------------------------
# WORDS (make options) | SET OPTIONS | the show line after
while IFS='|' read -r words options after; do
  rm -f SET.COM
  # shellcheck disable=SC2086
  e2e_driver SET.COM "Set me" $words
  printf 'tail bytes after the program' >>SET.COM
  cp SET.COM before.bin
  # shellcheck disable=SC2086
  run set SET.COM $options
  [ "$status" -eq 0 ] && [ -z "$out$err" ] || e2e_fail "set $options: status $status, \"$out$err\""
  run show SET.COM
  [ "$out" = "SET.COM  \"Set me\"  $after" ] || e2e_fail "after set $options: $out"
  # Only bytes 262-267 (cmp counts from 1) may differ.
  changed="$(cmp -l before.bin SET.COM | awk '$1 < 263 || $1 > 268' || true)"
  [ -z "$changed" ] || e2e_fail "set $options changed other bytes: $changed"
  [ "$(stat -c %s SET.COM)" -eq "$(stat -c %s before.bin)" ] || e2e_fail "set changed the size"
done <<'CASES'
--base 220 --irq 5 --other 1|--irq a|base=220 irq=A other=1
--base 220 --irq 5 --other 1|--base 240 --other FFFF|base=240 irq=5 other=none
|--other 1a|base=none irq=none other=1A
--base 388|--base 0388 --irq 0 --other beEF|base=388 irq=0 other=BEEF
--base 220 --irq d|--irq D|base=220 irq=D other=none
--irq 7|--base 1|base=1 irq=7 other=none
CASES

# Refused: the file keeps every byte and its modification time.
e2e_driver KEEP.COM "Keep me" --base 220 --irq 5
# FILE | SET OPTIONS | STATUS
while IFS='|' read -r file options expected_status; do
  before="$(fingerprint "$file")"
  # shellcheck disable=SC2086
  run set $file $options
  [ "$status" -eq "$expected_status" ] ||
    e2e_fail "set $file $options: status $status, not $expected_status ($err)"
  [ -n "$err" ] && [ -z "$out" ] || e2e_fail "set $file $options: no message, or output: $out"
  [ "$(fingerprint "$file")" = "$before" ] || e2e_fail "set $file $options wrote to the file"
done <<'CASES'
NOSIG.COM|--irq 5|1
SHORT.COM|--base 220|1
EMPTY.COM|--other 0|1
KEEP.COM|--irq 12345|2
KEEP.COM|--irq 0x5|2
KEEP.COM|--irq G|2
KEEP.COM|--base -1|2
KEEP.COM|--irq|2
KEEP.COM||2
KEEP.COM|--irq 5 --irq 6|2
KEEP.COM|--dma 1|2
KEEP.COM|--desc new|2
KEEP.COM|CARD.COM --irq 5|2
CASES
before="$(fingerprint KEEP.COM)"
run set KEEP.COM --irq ''
[ "$status" -eq 2 ] && [ "$(fingerprint KEEP.COM)" = "$before" ] || e2e_fail "an empty value"
run set DIR.COM --irq 5
[ "$status" -eq 1 ] && grep -q "DIR.COM" err.txt || e2e_fail "a directory: status $status"
run set PIPE.COM --irq 5
[ "$status" -eq 1 ] && grep -q "PIPE.COM" err.txt || e2e_fail "a pipe: status $status"
run set MISSING.COM --irq 5
[ "$status" -eq 1 ] && [ ! -e MISSING.COM ] || e2e_fail "a missing file is created"

# A failing write is reported and leaves the words as they were; and the six
# bytes go in one write: with the first write let through and the next made
# to fail, the change is whole.
preload="$(fault_preload "$tool" "$TONARK_FAULTLIB")"
# faulted RULES ARGUMENTS... : the driver tool under the fault library's
# RULES; its status in $status, its standard error in err.txt.
faulted() {
  local rules="$1"
  shift
  set +e
  LD_PRELOAD="$preload" TONARK_FAULT="$rules" "$tool" "$@" 2>err.txt
  status=$?
  set -e
}
cp KEEP.COM before.bin
faulted "write:KEEP.COM:EIO:1" set KEEP.COM --irq 7 --other 2
[ "$status" -eq 1 ] && grep -q "KEEP.COM: Input/output error" err.txt ||
  e2e_fail "a failed write: status $status, $(cat err.txt)"
cmp -s before.bin KEEP.COM || e2e_fail "a failed write changed the file"
faulted "write:KEEP.COM:EIO:5:1" set KEEP.COM --base 330 --irq 7 --other 2
run show KEEP.COM
[ "$status" -eq 0 ] && [ "$out" = 'KEEP.COM  "Keep me"  base=330 irq=7 other=2' ] ||
  e2e_fail "the words took more than one write: $out $(cat err.txt)"
# A write the system cuts short is finished; when its rest fails, the old
# words go back: all old or all new, never a mix.
cp KEEP.COM before.bin
faulted "write:KEEP.COM:BYTES=2:1;write:KEEP.COM:EIO:1" set KEEP.COM --base 240 --irq 5 --other 9
[ "$status" -eq 1 ] || e2e_fail "a short write whose rest failed: status $status"
cmp -s before.bin KEEP.COM || e2e_fail "a short write whose rest failed left $(e2e_words KEEP.COM)"
faulted "write:KEEP.COM:BYTES=2:1" set KEEP.COM --base 240 --irq 5 --other 9
run show KEEP.COM
[ "$status" -eq 0 ] && [ "$out" = 'KEEP.COM  "Keep me"  base=240 irq=5 other=9' ] ||
  e2e_fail "a short write was not finished: $out $(cat err.txt)"

# --- help and usage ---------------------------------------------------------
for arguments in "--help" "-h" "make --help" "list --help" "show --help" "set --help" \
  "set KEEP.COM --help"; do
  # shellcheck disable=SC2086
  run $arguments
  [ "$status" -eq 0 ] && [ -z "$err" ] && [[ "$out" == "usage: tonark-driver"* ]] ||
    e2e_fail "$arguments: status $status, \"$out\" \"$err\""
done
run set --help
[[ "$out" == *"--base HEX"*"offset 262"* ]] || e2e_fail "set --help says too little: $out"
for arguments in "" "frobnicate" "show --frob CARD.COM" "set KEEP.COM --bogus 1" "list -x" \
  "--version"; do
  # shellcheck disable=SC2086
  run $arguments
  [ "$status" -eq 2 ] && [ -z "$out" ] && [[ "$err" == *"usage: tonark-driver"* ]] ||
    e2e_fail "\"$arguments\": status $status, \"$out\" \"$err\""
done

echo "PASS"
