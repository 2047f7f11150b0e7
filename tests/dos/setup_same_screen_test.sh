#!/usr/bin/env bash
# The same core, the same screen: for one folder of drivers and one key
# script, every screen SETUP.COM showed in DOSBox when it read a key, and the
# screen it left, equal the host build's headless screens cell for cell
# (character and attribute), cursor position and visibility included, and
# both machines leave the same files.
source "$(dirname "$0")/lib.sh"

# The host's card is the one of the rig's DOSBox configuration.
rig_card="A220 I7 D1 H5 T6"

# same_screens FOLDER "KEY..." [ARG]... : runs SETUP.COM in DOSBox on FOLDER
# and the host build headless on a copy of it, and compares every screen.
same_screens() {
  local dir="$1" keys="$2" host_dir count
  shift 2
  cp "$TONARK_DOS_BIN/SETUP.COM" "$dir/"
  host_dir="$(mktemp -d "$DOS_TMP/host-XXXXXX")"
  cp -r "$dir/." "$host_dir"
  dos_setup "$dir" "$keys" "$@"
  (cd "$host_dir" &&
    BLASTER="$rig_card" dos_rig host-run "$DOS_TMP/host.bin" "$(dos_keys $keys)" "$@" >/dev/null) ||
    dos_fail "the host run failed"
  count=$(wc -w <<<"$keys")
  [ "$(dos_header_value "$dir" captures)" = "$count" ] || dos_fail "$count key reads expected"
  differences="$(dos_rig compare "$dir/RIGCAP.BIN" "$DOS_TMP/host.bin")" ||
    dos_fail "DOS and host screens differ ($keys, arguments: $*):
$differences"
  # and both left the same files: the same words written, the same driver installed
  [ "$(cd "$dir" && ls | grep -v '^RIG' | sort)" = "$(cd "$host_dir" && ls | sort)" ] ||
    dos_fail "DOS and host left different files: $(ls "$dir") / $(ls "$host_dir")"
  local name
  for name in "$host_dir"/*; do
    cmp -s "$name" "$dir/${name##*/}" || dos_fail "DOS and host left different ${name##*/}"
  done
}

# Given the sample drivers (scrolling list, " MORE " tabs, the speaker
# warning, drivers with and without words)
dir="$(dos_folder)"
bash "$(dirname "$0")/../../scripts/make-samples.sh" "$TONARK_BIN" "$dir" >/dev/null
# When the user scrolls, opens the configuration dialog, types, leaves it
# with ESC on every page, scrolls back and cancels, then every screen is the same
same_screens "$dir" "Down Down Down Down Down Down Down c 2 Backspace Esc Esc Esc Up Esc" X

# Given descriptions with control bytes and PC graphics characters, drawn as
# glyphs; when the user moves through them and installs one
dir="$(dos_folder)"
dos_driver "$dir/CTRL.COM" $'Bell\a CR\r LF\n BS\b Tab\t Esc\x1b end'
dos_driver "$dir/HIGH.COM" $'High \xb0\xb1\xdb \xcd\xba bytes' --base 220
dos_driver "$dir/PLAIN.COM" "Plain" --base 330 --irq 7
# then every screen is the same too
same_screens "$dir" "Down Down Up c 3 0 0 Enter Down Enter" X

# Given the sample drivers again, and no argument: the card is detected
# (SoundBlaster 16 at 220h, IRQ 7 on both machines); when the user opens the
# dialog of a driver with all three words and keeps them, then every screen
# is the same, the detection line and the detected values of the pages too
dir="$(dos_folder)"
bash "$(dirname "$0")/../../scripts/make-samples.sh" "$TONARK_BIN" "$dir" >/dev/null
same_screens "$dir" "Down Down Down Down Down Down Down c Enter Enter Enter Esc"
grep -q "detected at base address: 220 IRQ: 7" <<<"$(dos_screen "$dir" 0)" ||
  dos_fail "the card was not detected on DOS"
echo "PASS"
