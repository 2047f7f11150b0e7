#!/usr/bin/env bash
# SETUP.COM in DOSBox on a folder without drivers (only programs that are
# not drivers, itself included): no menu, no key read, nothing created or
# changed, and the user's screen and cursor come back at once.
source "$(dirname "$0")/lib.sh"

# Given a folder whose only .COM files are not drivers
dir="$(dos_folder)"
printf '\xb4\x4c\xcd\x21' >"$dir/TOOL.COM"
before="$(cd "$dir" && md5sum TOOL.COM)"

# When SETUP.COM runs there with no keys typed
dos_setup "$dir" "" X

# Then it read no key, wrote nothing, ended normally and gave the screen back
[ "$(dos_header_value "$dir" key_reads)" = 0 ] || dos_fail "it waited for a key"
[ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "exit status is not 0"
[ "$(cd "$dir" && md5sum TOOL.COM)" = "$before" ] || dos_fail "TOOL.COM changed"
created="$(dos_calls "$dir" | grep -E '^AH=(3C|5A|5B|56|41) ' || true)"
[ -z "$created" ] || dos_fail "files were created, renamed or deleted: $created"
[ -z "$(dos_screen "$dir" 0 | tr -d ' \n')" ] || dos_fail "the screen was not given back"
cursor="$(od -A n -t x1 -j 4000 -N 4 "$dir/RIGCAP.BIN" | tr -d ' ')"
[ "${cursor:0:4}" = 0000 ] || dos_fail "the cursor is not back at the top left: $cursor"
(((0x${cursor:6:2} & 0x20) == 0)) || dos_fail "the cursor is still hidden: shape ${cursor:4:4}"
echo "PASS"
