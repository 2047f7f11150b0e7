#!/usr/bin/env bash
# Builds the DOS machine of this tree with a dos preset (dos: -Os, dos-O0)
# into a folder of the test build, so the DOS tests and the link checks run
# what this tree holds; the sample drivers are written with the test build's
# own driver tool:
#   tests/dos/build-dos.sh <source dir> <preset> <build dir> <host build dir>
set -euo pipefail
source_dir="$1"
preset="$2"
build_dir="$3"
host_build="$4"
cd "$source_dir"
cmake --preset "$preset" -B "$build_dir" -DTONARK_HOST_TOOLS="$host_build" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
[ -f "$build_dir/SETUP.COM" ] || { echo "the $preset build made no SETUP.COM" >&2; exit 1; }
