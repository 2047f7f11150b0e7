#!/usr/bin/env bash
# Builds the setup program and starts it in a fresh temporary folder holding
# a copy of the bundled sample drivers. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
log="$(mktemp)"
if ! { cmake --preset host && cmake --build --preset host -j "$(nproc)"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is in $log" >&2
  exit 1
fi
rm -f "$log"
build="$PWD/build/host"
folder="$(mktemp -d "${TMPDIR:-/tmp}/tonark-drivers-XXXXXX")"
if [ -x scripts/make-samples.sh ]; then scripts/make-samples.sh "$build" "$folder"; fi
status=0
(cd "$folder" && "$build/tonark-setup" "$@") || status=$?
echo "The drivers of this run, and AUDIOSEL.COM once installed, are in $folder"
exit "$status"
