#!/usr/bin/env bash
# Benchmarks of the setup program, run by hand (the tests never time
# anything). Each figure is a ratio of two things measured side by side in
# the same run, so a busy or a fast machine moves both alike:
#
#   1. the driver catalogue of a folder of 10,000 non-driver .COM files and
#      10 drivers (`tonark-driver list`, the program's own catalogue code)
#      against `head -c 268 -q` over the same files; and 10,000 against
#      1,000 files, which is about 10 when the scan is linear;
#   2. terminal bytes written per screen cell that changes while moving
#      through the menu, against `dialog --menu` with the same entries in the
#      same terminal (tmux 80 x 25, the bytes recorded by script(1));
#   3. time from start to the first full menu frame, against dialog, both on
#      a pseudo-terminal (wall-clock, and processor time, the steadier one).
#
#   bench/run.sh [BUILD_DIR]
#
# Without BUILD_DIR a release build is made in build/bench. Needs python3,
# tmux, script (bsdutils) and dialog; as root the missing ones are installed.
# Goals: scan <= 1.5x head and 10,000 / 1,000 <= 12; bytes per changed cell
# <= 1.0x dialog; first frame <= 1.0x dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
bench="$PWD/bench"

need() {
  local missing=() tool
  for tool in python3 tmux script dialog; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ "${#missing[@]}" -eq 0 ] && return
  local packages=("${missing[@]/#script/bsdutils}")
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y --no-install-recommends "${packages[@]}" >/dev/null
  else
    echo "bench: needs the Debian packages: ${packages[*]}" >&2
    exit 1
  fi
}
need

build="${1:-}"
if [ -z "$build" ]; then
  build="$PWD/build/bench"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target tonark-setup tonark-driver >/dev/null
fi
build="$(cd "$build" && pwd)"
setup="$build/tonark-setup"
tool="$build/tonark-driver"

work="$(mktemp -d "${TMPDIR:-/tmp}/tonark-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

ratio() { python3 -c "import sys; a, b = map(float, sys.argv[1:]); print('%.2f' % (a / b))" "$1" "$2"; }

# A folder of COUNT .COM files of 300 bytes that are not drivers, named in
# FORM ("P%07d.COM" or, as unpacked on Unix, "p%07d.com"), and 10 drivers;
# left as if copied an hour ago.
folder() {
  local dir="$1" count="$2" form="${3:-P%07d.COM}" i
  python3 -c '
import os, sys
directory, count, form = sys.argv[1], int(sys.argv[2]), sys.argv[3]
os.makedirs(directory, exist_ok=True)
for i in range(count):
    with open(os.path.join(directory, form % i), "wb") as plain:
        plain.write(b"x" * 300)
' "$dir" "$count" "$form"
  for ((i = 0; i < 10; i++)); do
    "$tool" make "$dir/DRV$i.COM" --desc "Driver $i" --base 220 --irq 5
  done
  touch -d '1 hour ago' "$dir"
}

echo "== catalogue scan"
folder "$work/small" 1000
folder "$work/large" 10000
[ "$("$tool" list "$work/large" | wc -l)" -eq 10 ] || { echo "bench: the scan lists no 10 drivers" >&2; exit 1; }
read -r scan_large_wall scan_large_cpu head_wall head_cpu scan_small_wall scan_small_cpu < <(
  python3 "$bench/run_time.py" 9 -- "$tool" list "$work/large" \
    -- head -c 268 -q "$work"/large/*.COM -- "$tool" list "$work/small" | paste -s -d ' ')
echo "scan of 10,010 files: ${scan_large_wall} ms (processor ${scan_large_cpu} ms)"
echo "head over them:       ${head_wall} ms (processor ${head_cpu} ms)"
echo "scan of 1,010 files:  ${scan_small_wall} ms (processor ${scan_small_cpu} ms)"
echo "scan / head:          $(ratio "$scan_large_wall" "$head_wall")x (processor $(ratio "$scan_large_cpu" "$head_cpu")x; goal <= 1.5)"
echo "10,000 / 1,000 files: $(ratio "$scan_large_wall" "$scan_small_wall") (processor $(ratio "$scan_large_cpu" "$scan_small_cpu"); goal <= 12)"
folder "$work/small-lower" 1000 p%07d.com
folder "$work/large-lower" 10000 p%07d.com
read -r lower_large_wall _ lower_small_wall _ < <(
  python3 "$bench/run_time.py" 5 -- "$tool" list "$work/large-lower" \
    -- "$tool" list "$work/small-lower" | paste -s -d ' ')
echo "lower-case names, 10,000 / 1,000 files: $(ratio "$lower_large_wall" "$lower_small_wall") (${lower_large_wall} ms; goal <= 12)"

# The sample drivers, and the same entries for dialog, in the menu's order.
menu="$work/menu"
scripts/make-samples.sh "$build" "$menu"
entries=()
while IFS= read -r description; do
  entries+=("${#entries[@]}" "$description")
done < <("$tool" list "$menu" | sed -E 's/^[^"]*"(.*)"[^"]*$/\1/')
dialog=(dialog --no-tags --menu "Sound Capabilities" 14 50 7 "${entries[@]}")

echo "== terminal bytes per changed cell, 9 x Down then 9 x Up"
keys="$(printf 'Down,%.0s' {1..9})$(printf 'Up,%.0s' {1..8})Up"
read -r our_bytes our_cells < <(python3 "$bench/screen_bytes.py" "$menu" "Sound Capabilities" "$keys" -- "$setup" x)
read -r dialog_bytes dialog_cells < <(python3 "$bench/screen_bytes.py" "$menu" "Sound Capabilities" "$keys" -- "${dialog[@]}")
our_rate="$(ratio "$our_bytes" "$our_cells")"
dialog_rate="$(ratio "$dialog_bytes" "$dialog_cells")"
echo "setup:  $our_bytes bytes for $our_cells changed cells = $our_rate"
echo "dialog: $dialog_bytes bytes for $dialog_cells changed cells = $dialog_rate"
echo "setup / dialog: $(ratio "$our_rate" "$dialog_rate")x (goal <= 1.0)"

echo "== start to the first full menu frame (medians of 21 runs)"
read -r our_wall our_cpu dialog_wall dialog_cpu < <(
  python3 "$bench/first_frame.py" 21 "$menu" "Sound Capabilities" -- "$setup" -- "${dialog[@]}" | paste -s -d ' ')
echo "setup (with card detection): ${our_wall} ms (processor ${our_cpu} ms)"
echo "dialog:                       ${dialog_wall} ms (processor ${dialog_cpu} ms)"
echo "setup / dialog: $(ratio "$our_wall" "$dialog_wall")x (processor $(ratio "$our_cpu" "$dialog_cpu")x; goal <= 1.0)"
