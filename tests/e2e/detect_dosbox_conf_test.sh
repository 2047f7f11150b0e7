#!/usr/bin/env bash
# The emulated card follows the user's DOSBox when BLASTER is not set: the
# folder's dosbox.conf, else the newest ~/.dosbox/dosbox-VERSION.conf, gives
# the card the menu reports on row 22; BLASTER wins over both; a
# configuration that cannot be read or parsed gives no card and is never
# written to.
source "$(dirname "$0")/lib.sh"

home="$E2E_TMP/user"
mkdir -p "$home/.dosbox"

folder() {
  local dir
  dir="$(e2e_folder)"
  e2e_driver "$dir/SB.COM" "Sound Blaster" --base 220 --irq 7 --other 1
  echo "$dir"
}

fingerprint() { printf '%s %s\n' "$(stat -c %y "$1")" "$(sha256sum <"$1")"; }

# run DIR [BLASTER]: the program in DIR with $home as home, BLASTER unset
# unless given; waits for the menu.
run() {
  local dir="$1"
  e2e_stop
  if [ "$#" -gt 1 ]; then
    e2e_start -d "$dir" -e HOME="$home" -e BLASTER="$2" -- "$TONARK_BIN/tonark-setup"
  else
    e2e_start -d "$dir" -e HOME="$home" -- env -u BLASTER "$TONARK_BIN/tonark-setup"
  fi
  e2e_wait_for "Sound Capabilities"
}

# Row 22 inside the frame, blanks around it removed.
row22() {
  local row
  row="$(e2e_row 22)"
  row="${row#│}"
  row="${row%│}"
  row="${row#"${row%%[! ]*}"}"
  echo "${row%"${row##*[! ]}"}"
}

end() {
  e2e_keys Escape
  e2e_wait_exit
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
}

# expect WHAT BASE IRQ: row 22 names the card (on red); "" "": it is blank blue.
expect() {
  local what="$1" base="$2" irq="$3" shown
  shown="$(row22)"
  if [ -z "$base" ]; then
    [ -z "$shown" ] || e2e_fail "$what: row 22 is \"$shown\", not blank"
    [[ "$(e2e_capture -e)" != *$'\e[41m'* ]] || e2e_fail "$what: something is drawn on red"
  else
    [ "$shown" = "SoundBlaster or compatible detected at base address: $base IRQ: $irq" ] ||
      e2e_fail "$what: row 22 is \"$shown\""
    [[ "$(e2e_capture -e)" == *$'\e[41m'* ]] || e2e_fail "$what: the line is not on red"
  fi
  end
}

# The folder's dosbox.conf.
dir="$(folder)"
printf '[sdl]\nfullscreen=false\n\n[sblaster]\nsbtype=sbpro2\nsbbase=240\nirq=5\n' \
  >"$dir/dosbox.conf"
before="$(fingerprint "$dir/dosbox.conf")"
run "$dir"
expect "the folder's dosbox.conf" 240 5
[ "$(fingerprint "$dir/dosbox.conf")" = "$before" ] || e2e_fail "dosbox.conf was written to"

# A dosbox.conf without [sblaster] gets DOSBox's own card: SB16 at 220, IRQ 7.
dir="$(folder)"
printf '[autoexec]\nmount c .\nc:\nsetup\n' >"$dir/dosbox.conf"
run "$dir"
expect "a dosbox.conf with only [autoexec]" 220 7

# The user's default configuration: the newest version name, by its numbers.
printf '[sblaster]\nsbbase=220\nirq=5\n' >"$home/.dosbox/dosbox-0.74-3.conf"
printf '[sblaster]\nsbbase=260\nirq=10\n' >"$home/.dosbox/dosbox-0.74-10.conf"
printf '[sblaster]\nsbbase=280\nirq=3\n' >"$home/.dosbox/dosbox-0.74.conf"
run "$(folder)"
expect "the newest default configuration" 260 A

# The folder's configuration comes before the default one.
dir="$(folder)"
printf '[sblaster]\nsbbase=240\nirq=7\n' >"$dir/dosbox.conf"
run "$dir"
expect "dosbox.conf before the default" 240 7

# BLASTER wins over both, also when it gives no card.
run "$dir" "A220 I2 T6"
expect "BLASTER over dosbox.conf" 220 2
run "$dir" ""
expect "an empty BLASTER over dosbox.conf" "" ""
run "$(folder)" "A250 I3 T6"
expect "BLASTER over the default configuration" 250 3

# Any argument still skips the detection.
e2e_stop
e2e_start -d "$dir" -e HOME="$home" -- env -u BLASTER "$TONARK_BIN/tonark-setup" now
e2e_wait_for "Sound Capabilities"
expect "a run with an argument" "" ""

# DOSBox's own reading: a value it refuses leaves its default, numbers are
# read as it reads them.
while IFS='|' read -r what text base irq; do
  dir="$(folder)"
  printf "$text" >"$dir/dosbox.conf"
  run "$dir"
  expect "$what" "$base" "$irq"
done <<'CASES'
an unknown card type: SB16|[sblaster]\nsbtype=awe64\nirq=5\n|220|5
a base DOSBox refuses: 220|[sblaster]\nsbbase=210\nirq=5\n|220|5
a base read as far as it is hexadecimal|[sblaster]\nsbbase=240x0\n|240|7
a base with leading zeros|[sblaster]\nsbbase=00260\n|260|7
an IRQ with leading zeros|[sblaster]\nsbbase=240\nirq=005\n|240|5
CASES

# Configurations that give no card, and no crash.
while IFS='|' read -r what text; do
  dir="$(folder)"
  printf "$text" >"$dir/dosbox.conf"
  before="$(fingerprint "$dir/dosbox.conf")"
  run "$dir"
  expect "$what" "" ""
  [ "$(fingerprint "$dir/dosbox.conf")" = "$before" ] || e2e_fail "$what: the file was written"
done <<'CASES'
no section|sbtype=sb16\nsbbase=220\nirq=7\n
no card in DOSBox|[sblaster]\nsbtype=none\nirq=5\n
an IRQ that is not a number: 0|[sblaster]\nirq=seven\n
an IRQ no card can have|[sblaster]\nirq=13\n
binary junk|\177ELF\002\001\001\000\000\000[sblaster]\nirq=5\n\033\000\377
an empty file|
CASES

# A card on a line the detection does not watch is there, but not reported.
dir="$(folder)"
printf '[sblaster]\nirq=11\n' >"$dir/dosbox.conf"
run "$dir"
expect "IRQ 11" "" ""

# A folder configuration that cannot be read: no card, not the default's.
dir="$(folder)"
mkdir "$dir/dosbox.conf"
run "$dir"
expect "a folder named dosbox.conf" "" ""

echo "PASS"
