#!/usr/bin/env bash
# Checks the link of a DOS build (cmake --preset dos && cmake --build
# --preset dos, or the dos-O0 preset):
#   scripts/check-dos-link.sh <DOS build dir> <max bytes> <min heap bytes>
# - SETUP.COM is no larger than a limit and its segment leaves the heap at
#   least so many bytes (0: no limit). The setup's heap holds the user's
#   screen (4000 bytes), the catalogue's descriptions (41 bytes a driver, up
#   to 100) and the disk-error dialog's save area (730 bytes).
# - Nothing is left undefined: no library of the toolchain is linked, so a
#   program that needs one (LINKPROBE, a 64-bit division) must fail to link.
# - A constant of a header used from two files of a program has one address
#   (ONENAME.COM, run in DOSBox).
set -euo pipefail
if [ "$#" -ne 3 ]; then
  echo "usage: $0 <DOS build dir> <max bytes> <min heap bytes>" >&2
  exit 2
fi
build_dir="$1"
max_bytes="$2"
min_heap="$3"
for program in SETUP ONENAME; do
  [ -f "$build_dir/$program.COM" ] ||
    { echo "FAIL: no $program.COM in $build_dir: build the DOS preset first" >&2; exit 1; }
done
size=$(stat -c %s "$build_dir/SETUP.COM")
echo "SETUP.COM: $size bytes"
if [ "$max_bytes" -gt 0 ] && [ "$size" -gt "$max_bytes" ]; then
  echo "FAIL: SETUP.COM is $size bytes, more than $max_bytes" >&2
  exit 1
fi
map="$build_dir/SETUP.map"
heap_start=$(awk '$2 == "__heap_start" { print $1; exit }' "$map")
heap_end=$(awk '$2 == "__heap_end" { print $1; exit }' "$map")
heap=$((heap_end - heap_start))
echo "heap: $heap bytes"
if [ "$heap" -lt "$min_heap" ]; then
  echo "FAIL: the heap has $heap bytes, less than $min_heap" >&2
  exit 1
fi
# The guard itself: a 64-bit division must leave its helper undefined.
if cmake --build "$build_dir" --target LINKPROBE >"$build_dir/probe.log" 2>&1; then
  echo "FAIL: a program with a 64-bit division linked: a toolchain library is linked in" >&2
  exit 1
fi
if ! grep -q "undefined reference to .__udivdi3" "$build_dir/probe.log"; then
  cat "$build_dir/probe.log" >&2
  echo "FAIL: the probe failed to link for another reason than its undefined helper" >&2
  exit 1
fi
drive="$(mktemp -d "${TMPDIR:-/tmp}/tonark-link-XXXXXX")"
trap 'rm -rf "$drive"' EXIT
cp "$build_dir/ONENAME.COM" "$drive/"
bash "$(dirname "$0")/run-in-dosbox.sh" "$drive" "ONENAME.COM > OUT.TXT" \
  "if errorlevel 1 echo 1 > AT1.TXT"
# DOSBox creates a redirection's file whatever the condition: look at sizes.
if [ "$(cat "$drive/OUT.TXT" 2>/dev/null)" != $'one address\r' ] || [ -s "$drive/AT1.TXT" ]; then
  echo "FAIL: the files of ONENAME.COM see its shared constant at different places:" >&2
  cat "$drive/OUT.TXT" >&2 2>/dev/null || echo "(ONENAME.COM wrote nothing)" >&2
  exit 1
fi
echo "PASS"
