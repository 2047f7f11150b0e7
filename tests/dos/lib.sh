# Shared helpers of the DOS tests: a DOS emulator headless on a folder of our
# own, with the rig's programs on drive D: and a scratch drive E:. The
# emulator is DOSBox 0.74, or DOSBox-X when TONARK_DOS_EMULATOR=dosbox-x
# (the npm package "emulators" under Node, see dosbox-x/run.js); CTest runs
# every script in both.
#
#   source "$(dirname "$0")/lib.sh"
#   dir="$(dos_folder)"
#   dos_driver "$dir/SB16.COM" "SoundBlaster 16" --base 220 --irq 5
#   dos_setup "$dir" "Down Enter" X        # SETUP.COM X with those keys
#   grep -q "Sound Capabilities" <<<"$(dos_screen "$dir" 0)" || dos_fail "no menu"
#
# (Under pipefail, `producer | grep -q` can fail when grep stops reading
# early: give grep a string instead.)
#
# Each script gets a scratch folder ($DOS_TMP) and a trap that removes it.
# Each DOSBox run has a time limit ($DOS_TIMEOUT seconds); only that run's
# own process is ended when it is exceeded.
#
# Environment (set by CTest): TONARK_BIN the host build (tonark-driver),
# TONARK_DOS_BIN the DOS build (SETUP.COM, DOSTEST.COM), TONARK_RIG_BIN the
# rig's programs (RUN.COM, KEYS.COM, tonark-rig), TONARK_DOS_EMULATOR
# (dosbox, the default, or dosbox-x) and for DOSBox-X
# TONARK_DOSBOX_X_MODULES, the folder npm ci installed its package into.

set -euo pipefail

: "${TONARK_BIN:?TONARK_BIN must name the host build folder}"
: "${TONARK_DOS_BIN:?TONARK_DOS_BIN must name the DOS build folder}"
: "${TONARK_RIG_BIN:?TONARK_RIG_BIN must name the folder of the rig programs}"
# Absolute, so they still hold in a test's own folder.
TONARK_BIN="$(cd "$TONARK_BIN" && pwd)"
TONARK_DOS_BIN="$(cd "$TONARK_DOS_BIN" && pwd)"
TONARK_RIG_BIN="$(cd "$TONARK_RIG_BIN" && pwd)"
DOS_LIB_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DOS_TIMEOUT="${DOS_TIMEOUT:-60}"
DOS_EMULATOR="${TONARK_DOS_EMULATOR:-dosbox}"
[ -z "${TONARK_DOSBOX_X_MODULES:-}" ] || export TONARK_DOSBOX_X_MODULES="$(cd "$TONARK_DOSBOX_X_MODULES" && pwd)"
DOS_INSTALLED="AUDIOSEL.COM"  # the name the program installs the chosen driver under
DOS_TMP="$(mktemp -d "${TMPDIR:-/tmp}/tonark-dos-XXXXXX")"
trap 'rm -rf "$DOS_TMP"' EXIT

case "$DOS_EMULATOR" in
  dosbox)
    command -v dosbox >/dev/null ||
      { echo "FAIL: dosbox is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; } ;;
  dosbox-x)
    command -v node >/dev/null ||
      { echo "FAIL: node is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
    [ -d "${TONARK_DOSBOX_X_MODULES:-$DOS_LIB_DIR/dosbox-x}/node_modules/emulators" ] ||
      { echo "FAIL: the emulators package is not installed (npm ci in tests/dos/dosbox-x)" >&2; exit 1; } ;;
  *) echo "FAIL: TONARK_DOS_EMULATOR=$DOS_EMULATOR: not dosbox or dosbox-x" >&2; exit 1 ;;
esac

dos_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$DOS_TMP/dosbox.log" ]; then
    echo "--- the last DOSBox run said:" >&2
    tail -n 15 "$DOS_TMP/dosbox.log" >&2
  fi
  exit 1
}

# A fresh empty folder, the C: drive of a run; prints its path.
dos_folder() {
  mktemp -d "$DOS_TMP/c-XXXXXX"
}

# Every file of FOLDER but the program and the rig's records, with its
# checksum: a check that nothing was written compares it before and after.
dos_snapshot() {
  (cd "$1" && find . -mindepth 1 ! -name SETUP.COM ! -name RIGCAP.BIN ! -name RIGLOG.BIN \
    -printf '%p %y %s\n' | sort && find . -type f ! -name SETUP.COM ! -name RIGCAP.BIN \
    ! -name RIGLOG.BIN -exec md5sum {} + | sort)
}

# dos_driver FOLDER/NAME.COM DESCRIPTION [--base HEX] [--irq HEX] [--other HEX]
dos_driver() {
  "$TONARK_BIN/tonark-driver" make "$1" --desc "$2" "${@:3}" >/dev/null ||
    dos_fail "cannot make driver $1"
}

# The BIOS key words (scan code, character) of key names: Esc, Enter, Up,
# Down, Left, Right, Backspace, Tab, or a single character.
dos_keys() {
  local key words=() scans
  # Scan codes of the US keyboard for 0-9 and a-z.
  local digits=(0B 02 03 04 05 06 07 08 09 0A)
  local letters=(1E 30 2E 20 12 21 22 23 17 24 25 26 32 31 18 19 10 13 1F 14 16 2F 11 2D 15 2C)
  for key in "$@"; do
    case "$key" in
      Esc) words+=(011B) ;;
      Enter) words+=(1C0D) ;;
      Up) words+=(4800) ;;
      Down) words+=(5000) ;;
      Left) words+=(4B00) ;;
      Right) words+=(4D00) ;;
      Backspace) words+=(0E08) ;;
      Tab) words+=(0F09) ;;
      [0-9]) words+=("${digits[$key]}$(printf %02X "'$key")") ;;
      [a-zA-Z])
        scans=$(printf %d "'${key,,}")
        words+=("${letters[$((scans - 97))]}$(printf %02X "'$key")") ;;
      *) dos_fail "dos_keys: unknown key name $key" ;;
    esac
  done
  echo "${words[*]}"
}

# dos_run FOLDER COMMAND... : the emulator with FOLDER as C: (current
# drive), the rig's programs and the DOS build's on D: and a scratch folder
# on E:, runs the DOS commands, one after the other, then ends. Its own
# output goes to $DOS_TMP/dosbox.log. Fails when the run exceeds
# $DOS_TIMEOUT seconds or the emulator refused a configuration value.
# $DOS_CONF_EXTRA, when set, names a further configuration whose settings
# override the rig's (a test's own card or speed); DOS_C_READONLY=1 mounts
# C: write-protected (DOSBox-X only).
dos_run() {
  local folder="$1"
  shift
  DOS_TOOLS="$DOS_TMP/d"
  DOS_SCRATCH="$DOS_TMP/e"
  mkdir -p "$DOS_TOOLS" "$DOS_SCRATCH" "$DOS_TMP/home"
  cp "$TONARK_RIG_BIN"/*.COM "$DOS_TOOLS"/  # beside any dos_tool programs
  "dos_run_$DOS_EMULATOR" "$folder" "$@"
}

# dos_emulator : the emulator of this run of the script, for the few
# expectations that differ between the two.
dos_emulator() { echo "$DOS_EMULATOR"; }

dos_run_dosbox() {
  local folder="$1" args=() command status confs=(-conf "$DOS_LIB_DIR/dosbox.conf")
  [ -z "${DOS_CONF_EXTRA:-}" ] || confs+=(-conf "$DOS_CONF_EXTRA")
  [ "${DOS_C_READONLY:-0}" = 0 ] || dos_fail "DOSBox 0.74 cannot mount a drive write-protected"
  shift
  for command in "$@"; do args+=(-c "$command"); done
  status=0
  HOME="$DOS_TMP/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 5 "$DOS_TIMEOUT" dosbox "${confs[@]}" \
    -c "mount c \"$folder\"" -c "mount d \"$DOS_TOOLS\"" -c "mount e \"$DOS_SCRATCH\"" -c "c:" \
    "${args[@]}" -c exit >"$DOS_TMP/dosbox.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || dos_fail "DOSBox did not end within ${DOS_TIMEOUT}s (status $status)"
  # DOSBox keeps its default for a value it does not take, and says so only here.
  ! grep -q "is not a valid value for variable" "$DOS_TMP/dosbox.log" ||
    dos_fail "DOSBox refused a configuration value"
}

# DOSBox-X: the runner has its own time limit (and one for each retry);
# timeout is the last resort should Node itself hang.
dos_run_dosbox-x() {
  local folder="$1" status confs=(--conf "$DOS_LIB_DIR/dosbox.conf" --conf "$DOS_LIB_DIR/dosbox-x/dosbox-x.conf")
  local c_drive="C=$folder"
  [ -z "${DOS_CONF_EXTRA:-}" ] || confs+=(--conf "$DOS_CONF_EXTRA")
  [ "${DOS_C_READONLY:-0}" = 0 ] || c_drive+=":ro"
  shift
  status=0
  timeout -k 5 "$((3 * (DOS_TIMEOUT + 10) + 10))" node "$DOS_LIB_DIR/dosbox-x/run.js" \
    --timeout "$DOS_TIMEOUT" "${confs[@]}" --drive "$c_drive" --drive "D=$DOS_TOOLS" \
    --drive "E=$DOS_SCRATCH" -- c: "$@" >"$DOS_TMP/dosbox.log" 2>&1 || status=$?
  # Retries after a trap are said on the test's output, with where the trap
  # came (before or after the shell was up), to be counted over a suite.
  grep -E "^run.js: (retry|(before|after) the shell came up)" "$DOS_TMP/dosbox.log" >&2 || true
  [ "$status" -eq 0 ] || dos_fail "DOSBox-X run failed (status $status)"
}

# dos_output FOLDER COMMAND : runs one DOS command in FOLDER and prints what
# it wrote to standard output. DOSBox: redirected into a file of E:.
# DOSBox-X: read off its console (this build traps every few runs when a
# program's output is redirected into a file).
dos_output() {
  local folder="$1" command="$2"
  if [ "$DOS_EMULATOR" = dosbox-x ]; then
    dos_run "$folder" "$command"
    PROMPT="C:\\>$command" awk '
      { sub(/\r$/, "") }
      $0 == ENVIRON["PROMPT"] { inside = 1; next }
      inside && /^[A-Z]:\\[^>]*>/ { exit }
      inside && $0 != "" { print }' "$DOS_TMP/dosbox.log"
  else
    rm -f "$DOS_TMP/e/OUT.TXT"
    dos_run "$folder" "$command > E:\\OUT.TXT"
    tr -d '\r' <"$DOS_SCRATCH/OUT.TXT"
  fi
}

# dos_setup FOLDER "KEY..." [ARG]... : puts SETUP.COM into FOLDER (where a
# user keeps it beside the drivers), types the keys into the keyboard
# buffer and runs the program under RUN.COM. The records are left in FOLDER
# (RIGCAP.BIN, RIGLOG.BIN), or on E: when FOLDER's drive is write-protected;
# a key script that ran out fails the test.
dos_setup() {
  local folder="$1" words
  words="$(dos_keys $2)"
  shift 2
  cp "$TONARK_DOS_BIN/SETUP.COM" "$folder/"
  rm -f "$DOS_TMP/e/KEYS.ERR" "$DOS_TMP/e/RIGCAP.BIN" "$DOS_TMP/e/RIGLOG.BIN"
  dos_run "$folder" "D:\\KEYS.COM $words" "if errorlevel 1 echo keys > E:\\KEYS.ERR" \
    "D:\\RUN.COM SETUP.COM $*"
  # DOSBox creates the redirection target whatever the condition: look at its size.
  [ ! -s "$DOS_SCRATCH/KEYS.ERR" ] || dos_fail "the keys did not fit the keyboard buffer: $words"
  dos_header "$folder" >/dev/null
  [ "$(dos_header_value "$folder" exec_error)" = 0 ] || dos_fail "RUN.COM could not start SETUP.COM"
  [ "$(dos_header_value "$folder" runouts)" = 0 ] ||
    dos_fail "the program wanted more keys than the script gave ($words)"
  [ "$(dos_header_value "$folder" key_reads)" = "$(wc -w <<<"$words")" ] ||
    dos_fail "the program ended before it read all the keys ($words)"
}

dos_rig() { "$TONARK_RIG_BIN/tonark-rig" "$@"; }

# dos_record FOLDER NAME : the path of a record of RUN.COM's run in FOLDER:
# there, or on the scratch drive when FOLDER could not take it.
dos_record() {
  if [ -f "$1/$2" ] || [ ! -f "$DOS_TMP/e/$2" ]; then echo "$1/$2"; else echo "$DOS_TMP/e/$2"; fi
}

dos_header() {
  local log
  log="$(dos_record "$1" RIGLOG.BIN)"
  [ -f "$log" ] || dos_fail "RUN.COM left no RIGLOG.BIN: the program did not end"
  dos_rig header "$log"
}

# dos_header_value FOLDER NAME : one value of the run's header.
dos_header_value() {
  dos_header "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# dos_screen FOLDER N : the Nth captured screen (0: when the first key was
# read) as text rows.
dos_screen() {
  dos_rig screen "$(dos_record "$1" RIGCAP.BIN)" "$2"
}

# dos_cursor_shape FOLDER N : the BIOS cursor shape word (start line, end
# line) of the Nth capture, as four hex digits; the last capture is the end.
dos_cursor_shape() {
  od -A n -t x2 -j $(($2 * 4096 + 4002)) -N 2 "$(dos_record "$1" RIGCAP.BIN)" | tr -d ' ' | tr a-f A-F
}

# dos_calls FOLDER : the DOS calls of the run, one a line.
dos_calls() {
  dos_rig calls "$(dos_record "$1" RIGLOG.BIN)"
}

# dos_tool NAME... : puts programs of the DOS build on drive D: too.
dos_tool() {
  local name
  mkdir -p "$DOS_TMP/d"
  for name in "$@"; do
    cp "$TONARK_DOS_BIN/$name" "$DOS_TMP/d/" || dos_fail "the DOS build has no $name"
  done
}

# dos_stamp "YYYY-MM-DD HH:MM:SS" : the DOS time and date words of that local
# time, as "TTTT DDDD" in hexadecimal (2-second steps).
dos_stamp() {
  local year month day hour minute second
  IFS='-: ' read -r year month day hour minute second <<<"$1"
  printf '%04X %04X\n' $(((10#$hour << 11) | (10#$minute << 5) | (10#$second / 2))) \
    $((((10#$year - 1980) << 9) | (10#$month << 5) | 10#$day))
}
