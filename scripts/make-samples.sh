#!/usr/bin/env bash
# Writes the sample driver set into a folder with the driver tool of a build:
#   scripts/make-samples.sh <build dir> <target folder>
# The set shows every kind of entry the menu meets: the speaker drivers
# without hardware words, drivers with a base address only, with base and
# IRQ, with all three words, two equal descriptions and one of 40 characters.
set -euo pipefail
if [ "$#" -ne 2 ]; then
  echo "usage: $0 <build dir> <target folder>" >&2
  exit 2
fi
tool="$1/tonark-driver"
folder="$2"
if [ ! -x "$tool" ]; then
  echo "$0: $tool not found; build the tonark-driver target first" >&2
  exit 1
fi
mkdir -p "$folder"

make() { "$tool" make "$folder/$1" --desc "$2" "${@:3}"; }

make SPKRBGND.COM "PC Internal Speaker: Background"
make SPKRFGND.COM "PC Internal Speaker: Foreground"
make NOSOUND.COM  "No Sound (silent driver)"
make FMSYNTH.COM  "FM Synthesizer Card"                      --base 388
make DACLPT1.COM  "Parallel Port DAC"                        --base 378
make DACLPT2.COM  "Parallel Port DAC"                        --base 278
make SB8.COM      "SoundBlaster Compatible, 8-bit"           --base 220 --irq 7
make SB16.COM     "SoundBlaster Compatible, 16-bit"          --base 220 --irq 5 --other 1
make MPU401.COM   "MIDI Interface, UART Mode"                --base 330 --irq 9
make WAVETBL.COM  "Wavetable Synth: 32 Voices, 1 MB Samples" --base 620 --irq A --other 1000
