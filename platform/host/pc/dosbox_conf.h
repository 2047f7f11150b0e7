// The card the user's DOSBox would give a program started in the current
// folder, for the emulated PC when BLASTER is not set.
//
// DOSBox loads dosbox.conf from the folder it is started in, else the user's
// default configuration, ~/.dosbox/dosbox-VERSION.conf (of several, the
// newest VERSION: its numbers compared as numbers, so 0.74-10 is newer than
// 0.74-3 and 2.0 newer than both). Its [sblaster] section gives the card,
// read by DOSBox 0.74's own rules:
//   sbtype  sb1 (type 1), sbpro1 (type 2), sb2 (type 3), sbpro2 (type 4),
//           sb16 (type 6), in any case; gb and none: no card; anything else
//           is refused and leaves sb16
//   sbbase  hexadecimal: 220, 240, 260, 280, 2A0, 2C0, 2E0 or 300; anything
//           else is refused and leaves 220
//   irq     decimal, any number (the emulated PC then takes only a line of
//           the bus: 2-7, 9-12, 14, 15)
// Numbers are read as DOSBox reads them: a sign, for sbbase an optional 0x,
// then digits up to the first character that is not one (irq=007 is 7,
// irq=5x is 5, irq=seven is 0). Missing keys keep DOSBox's defaults (sb16,
// 220, 7), also when the file has no [sblaster] section; the last line of a
// key decides. Lines are `[section]`, `key=value` (blanks allowed around
// both; section names and keys in any case), `#` and `%` comments; a section
// name DOSBox does not know leaves the lines after it in the section before.
// No card at all when the configuration cannot be read, is over 1 MiB, is
// not text (control bytes, NULs) or has no section: not a configuration.
// The file is only ever read.
#pragma once
#include <string>
#include <string_view>

namespace host::pc {

// The card of a configuration's text, written as a BLASTER value ("A220 I7
// T6"); empty when the text gives no card.
std::string blaster_of_dosbox_conf(std::string_view text);

// Orders DOSBox version names: negative, 0 or positive as `a` is older than,
// the same as or newer than `b`.
int compare_versions(std::string_view a, std::string_view b);

// The configuration DOSBox would load when started in `folder` by a user
// whose home is `home` (null or empty: none); empty when there is none.
std::string dosbox_conf_path(const std::string& folder, const char* home);

// The BLASTER value the emulated PC takes: `blaster` (the environment's)
// whenever it is set, even empty; else the card of the DOSBox configuration
// for the current folder and `home`; empty for no card.
std::string emulated_blaster(const char* blaster, const char* home);

}  // namespace host::pc
