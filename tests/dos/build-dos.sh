#!/usr/bin/env bash
# Builds the DOS machine of this tree (the dos preset) into a folder of the
# test build, so the DOS tests run what this tree holds:
#   tests/dos/build-dos.sh <source dir> <build dir>
set -euo pipefail
source_dir="$1"
build_dir="$2"
cd "$source_dir"
cmake --preset dos -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 2
