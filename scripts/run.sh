#!/usr/bin/env bash
# Builds the setup program and starts it in a fresh temporary folder holding
# a copy of the bundled sample drivers. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset host >/dev/null
cmake --build --preset host -j "$(nproc)" >/dev/null
build="$PWD/build/host"
folder="$(mktemp -d /tmp/tonark-drivers-XXXXXX)"
if [ -x scripts/make-samples.sh ]; then scripts/make-samples.sh "$build" "$folder"; fi
status=0
(cd "$folder" && "$build/tonark-setup" "$@") || status=$?
echo "The drivers of this run, and AUDIOSEL.COM once installed, are in $folder"
exit "$status"
