#!/usr/bin/env bash
# Compiles every source of the portable core as the real DOS build will:
# 16-bit, freestanding, without exceptions, RTTI or the standard library.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
mapfile -t sources < <(find setup copy detect window doscalls -name '*.cpp' 2>/dev/null; \
                       find platform -maxdepth 1 -name '*.cpp')
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
for source in "${sources[@]}"; do
  if ! g++ -std=c++20 -m16 -ffreestanding -fno-exceptions -fno-rtti -nostdlib \
       -Wall -Wextra -I. -c "$source" -o "$out/$(basename "$source").o"; then
    echo "not ready for the 16-bit build: $source" >&2
    failed=1
  fi
done
echo "${#sources[@]} core sources compiled for the 16-bit build"
exit "$failed"
