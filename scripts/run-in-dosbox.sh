#!/usr/bin/env bash
# Runs DOS commands in DOSBox, headless, with a folder as drive C: (the
# current drive), then ends DOSBox; at most 60 seconds. The folder also
# serves as DOSBox's home, so no configuration of the user's applies.
#   scripts/run-in-dosbox.sh <folder> <DOS command>...
set -euo pipefail
if [ "$#" -lt 2 ]; then
  echo "usage: $0 <folder> <DOS command>..." >&2
  exit 2
fi
command -v dosbox >/dev/null || { echo "FAIL: dosbox is not installed" >&2; exit 1; }
drive="$1"
shift
commands=()
for command in "$@"; do commands+=(-c "$command"); done
HOME="$drive" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 60 dosbox \
  -c "mount c \"$drive\"" -c "c:" "${commands[@]}" -c exit >/dev/null 2>&1
