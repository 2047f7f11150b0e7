#!/usr/bin/env bash
# Builds SETUP.COM with a DOS preset and checks that it links (nothing left
# undefined: no library of the toolchain is linked, so a program that needs
# one must fail to link), that it is no larger than a limit and that its
# segment leaves the heap at least so many bytes:
#   scripts/check-dos-link.sh <source dir> <preset> <build dir> <max bytes> <min heap bytes>
# (0: no limit). The setup's heap holds the user's screen (4000 bytes), the
# catalogue's descriptions (41 bytes a driver, up to 100) and the disk-error
# dialog's save area (730 bytes).
set -euo pipefail
if [ "$#" -ne 5 ]; then
  echo "usage: $0 <source dir> <preset> <build dir> <max bytes> <min heap bytes>" >&2
  exit 2
fi
source_dir="$1"
preset="$2"
build_dir="$3"
max_bytes="$4"
min_heap="$5"
cd "$source_dir"
cmake --preset "$preset" -B "$build_dir" >/dev/null
if ! cmake --build "$build_dir" --target SETUP -j 2 >"$build_dir/link-check.log" 2>&1; then
  cat "$build_dir/link-check.log" >&2
  echo "FAIL: SETUP.COM does not link ($preset)" >&2
  exit 1
fi
size=$(stat -c %s "$build_dir/SETUP.COM")
echo "SETUP.COM ($preset): $size bytes"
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
echo "PASS"
