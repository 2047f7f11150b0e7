#!/usr/bin/env bash
# Builds the DOS machine of this tree with a dos preset (dos: -Os, dos-O0)
# into a folder of the test build, so the DOS tests run what this tree holds:
#   tests/dos/build-dos.sh <source dir> <preset> <build dir>
set -euo pipefail
source_dir="$1"
preset="$2"
build_dir="$3"
cd "$source_dir"
cmake --preset "$preset" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 2
[ -f "$build_dir/SETUP.COM" ] || { echo "the $preset build made no SETUP.COM" >&2; exit 1; }
