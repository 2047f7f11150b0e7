#!/usr/bin/env bash
# A folder full of things that are not drivers, next to 150 drivers: the
# program lists the first hundred valid ones, does not crash or hang, and
# changes no file but the AUDIOSEL.COM it installs.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
for n in $(seq 0 149); do
  printf -v name "D%03d.COM" "$n"
  "$TONARK_BIN/tonark-driver" make "$dir/$name" --desc "Driver $(printf %03d $((149 - n)))"
done
"$TONARK_BIN/tonark-driver" make "$dir/CTRL.COM" --desc $'Bell\a back\b tab\t line\r\n high \xe9\xff'
"$TONARK_BIN/tonark-driver" make "$dir/LONGNAME1.COM" --desc "Not an 8.3 name"
"$TONARK_BIN/tonark-driver" make "$dir/SHORT.COM" --desc "Cut short" --base 220
truncate -s 200 "$dir/SHORT.COM"
"$TONARK_BIN/tonark-driver" make "$dir/LOCKED.COM" --desc "Unreadable"
chmod 000 "$dir/LOCKED.COM"
mkdir "$dir/FOLDER.COM"
mkfifo "$dir/PIPE.COM"
python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$dir/SOCK.COM" \
  2>/dev/null || true
: >"$dir/EMPTY.COM"
head -c 8 "$dir/D000.COM" >"$dir/EIGHT.COM"
head -c 600 /dev/urandom | tr 'T' 'x' >"$dir/RANDOM.COM"

snapshot() { (cd "$dir" && find . -mindepth 1 -path "./$E2E_INSTALLED" -prune -o -printf '%p %s %T@ %m\n' | sort); }
before="$(snapshot)"

count="$("$TONARK_BIN/tonark-driver" list "$dir" | wc -l)"
[ "$count" -eq 100 ] || e2e_fail "the catalogue holds $count drivers, not 100"
last="$("$TONARK_BIN/tonark-driver" list "$dir" | tail -1)"
last_name="${last%% *}"
last_description="$(sed 's/^[^"]*"\([^"]*\)".*/\1/' <<<"$last")"

e2e_start -d "$dir" -- "$TONARK_BIN/tonark-setup"
e2e_wait_for "Sound Capabilities"
keys=()
for _ in $(seq 1 120); do keys+=(Down); done
e2e_keys "${keys[@]}"
# The last entry, highlighted on the last row: the list is at its end.
last_row_shows_last() {
  [[ "$(e2e_capture -e | sed -n 11p)" == *$'\e[40m'*"$last_description"* ]]
}
e2e_poll "the last entry highlighted on the last row" last_row_shows_last
[[ "$(e2e_row 12)" != *MORE* ]] || e2e_fail "lower tab shown at the end of the list"
e2e_keys Enter
e2e_wait_exit

[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
cmp "$dir/$last_name" "$dir/${E2E_INSTALLED}" || e2e_fail "${E2E_INSTALLED} is not $last_name"
[ "$(snapshot)" = "$before" ] || e2e_fail "files changed: $(diff <(echo "$before") <(snapshot))"
echo "ok"
