#!/usr/bin/env bash
# The same core, the same screen: for one folder of drivers and one key
# script, every screen SETUP.COM showed in DOSBox when it read a key, and the
# screen it left, equal the host build's headless screens cell for cell
# (character and attribute), cursor position and visibility included.
source "$(dirname "$0")/lib.sh"

# Given the sample drivers (scrolling list, " MORE " tabs, the speaker
# warning, drivers with and without words), the same on both machines
dir="$(dos_folder)"
bash "$(dirname "$0")/../../scripts/make-samples.sh" "$TONARK_BIN" "$dir" >/dev/null
cp "$TONARK_DOS_BIN/SETUP.COM" "$dir/"
host_dir="$DOS_TMP/host"
cp -r "$dir" "$host_dir"

# When the user scrolls, opens the configuration dialog, types, leaves it
# with ESC on every page, scrolls back and cancels - on both machines
keys="Down Down Down Down Down Down Down c 2 Backspace Esc Esc Esc Up Esc"
dos_setup "$dir" "$keys" X
(cd "$host_dir" && dos_rig host-run "$DOS_TMP/host.bin" "$(dos_keys $keys)" X) ||
  dos_fail "the host run failed"

# Then every screen is the same
[ "$(dos_header_value "$dir" captures)" = 15 ] || dos_fail "15 key reads expected"
differences="$(dos_rig compare "$dir/RIGCAP.BIN" "$DOS_TMP/host.bin")" ||
  dos_fail "DOS and host screens differ:
$differences"
echo "PASS"
