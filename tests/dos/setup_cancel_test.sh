#!/usr/bin/env bash
# SETUP.COM in DOSBox: ESC in the menu installs nothing and changes no file,
# whether or not an AUDIOSEL.COM is there already; the menu showed the
# drivers sorted by description, and the user's screen comes back.
source "$(dirname "$0")/lib.sh"

for existing in no yes; do
  # Given three drivers (file order differs from description order)
  dir="$(dos_folder)"
  dos_driver "$dir/A.COM" "Zeta Sound" --base 220
  dos_driver "$dir/B.COM" "Alpha Sound" --base 240 --irq 5
  dos_driver "$dir/C.COM" "Mid Sound"
  [ "$existing" = no ] || dos_driver "$dir/${DOS_INSTALLED}" "Installed before"
  before="$(dos_snapshot "$dir")"

  # When the user presses ESC in the menu
  dos_setup "$dir" "Esc" X

  # Then nothing was installed or changed, and the run ended normally
  [ "$(dos_snapshot "$dir")" = "$before" ] || dos_fail "ESC changed files (existing ${DOS_INSTALLED}: $existing)"
  [ "$(dos_header_value "$dir" exit_status)" = 0 ] || dos_fail "exit status is not 0"
  changes="$(dos_calls "$dir" | grep -E '^AH=(3C|5A|5B|56|41) ' || true)"
  [ -z "$changes" ] || dos_fail "ESC still created, renamed or deleted a file: $changes"

  # The menu listed the drivers by description, the first highlighted
  menu="$(dos_screen "$dir" 0)"
  for row in "5:Alpha Sound" "6:Mid Sound" "7:Zeta Sound"; do
    [[ "$(sed -n "${row%%:*}p" <<<"$menu")" == *"${row#*:}"* ]] ||
      dos_fail "row ${row%%:*} of the menu is not ${row#*:}: $menu"
  done
  grep -q "Sound Capabilities" <<<"$menu" || dos_fail "no menu window: $menu"

  # and the screen of before the run (blank) is back at the end
  [ "$(dos_header_value "$dir" captures)" = 1 ] || dos_fail "one key read expected"
  [ -z "$(dos_screen "$dir" 1 | tr -d ' \n')" ] || dos_fail "the screen was not given back"
done
echo "PASS"
