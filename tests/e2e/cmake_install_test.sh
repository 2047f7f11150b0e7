#!/usr/bin/env bash
# Installed like a Unix tool: `cmake --install BUILD --prefix PREFIX` puts the
# three programs into PREFIX/bin and the manual pages of tonark-setup and
# tonark-driver into PREFIX/share/man/man1; the pages render without a
# warning, man finds them, and the installed programs run.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_TMP/prefix with blank"
cmake --install "$TONARK_BIN" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

for program in tonark-setup tonark-driver tonark-screen; do
  [ -x "$prefix/bin/$program" ] || e2e_fail "no $program in PREFIX/bin"
done
pages="$prefix/share/man/man1"
[ "$(ls "$pages")" = "tonark-driver.1
tonark-setup.1" ] || e2e_fail "PREFIX/share/man/man1 holds: $(ls "$pages")"

for page in tonark-setup tonark-driver; do
  warnings="$(groff -man -Tutf8 -ww -z "$pages/$page.1" 2>&1)"
  [ -z "$warnings" ] || e2e_fail "$page.1 renders with warnings: $warnings"
  rendered="$(MANWIDTH=80 man -l "$pages/$page.1" 2>"$E2E_TMP/man.err")" ||
    e2e_fail "man -l $page.1 failed"
  [ ! -s "$E2E_TMP/man.err" ] || e2e_fail "man -l $page.1 says: $(cat "$E2E_TMP/man.err")"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section\$" <<<"$rendered" || e2e_fail "$page.1 has no $section section"
  done
  found="$(MANPATH="$prefix/share/man" man -w "$page")" || e2e_fail "man does not find $page"
  [ "$found" = "$pages/$page.1" ] || e2e_fail "man finds $page at $found"
done

# A page as one line of text: words joined over the line breaks of the
# rendering, also where a line broke after a hyphen.
flat() { MANWIDTH=200 man -l "$1" | tr -s ' \n' '  ' | sed 's/\([a-z]\)- \([a-z]\)/\1-\2/g'; }

# What a user of tonark-setup needs is in its page.
setup_page="$(flat "$pages/tonark-setup.1")"
for text in "Any command-line argument, whatever its text, skips the detection" \
  "${E2E_INSTALLED}" "Backspace" "ESC leave without installing" "TONARK" \
  "BLASTER=\"A220 I5 D1 T6\"" "dosbox.conf in the current directory" \
  "~/.dosbox/dosbox-VERSION.conf" "[sblaster]" "sbtype" "sbbase" "irq" \
  "is only read, never written" "2 the program was ended in the disk-error dialog"; do
  [[ "$setup_page" == *"$text"* ]] || e2e_fail "tonark-setup.1 does not say \"$text\""
done
driver_page="$(flat "$pages/tonark-driver.1")"
for text in "show file..." "set file [--base hex] [--irq hex] [--other hex]" "--help" \
  "one write" "base=220 irq=5 other=none" "2 a usage error"; do
  [[ "$driver_page" == *"$text"* ]] || e2e_fail "tonark-driver.1 does not say \"$text\""
done

# The installed programs run.
"$prefix/bin/tonark-driver" --help | grep -q "^ *tonark-driver show FILE" ||
  e2e_fail "the installed tonark-driver does not run"
dir="$(e2e_folder)"
e2e_driver "$dir/SB.COM" "Sound Blaster" --base 220 --irq 7
e2e_start -d "$dir" -e BLASTER="A220 I7 T6" -- "$prefix/bin/tonark-setup"
e2e_wait_for "detected at base address: 220 IRQ: 7"
e2e_keys Enter
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] && cmp -s "$dir/SB.COM" "$dir/${E2E_INSTALLED}" ||
  e2e_fail "the installed tonark-setup did not install the driver ($E2E_STATUS)"

echo "PASS"
