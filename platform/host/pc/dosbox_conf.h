// The card the user's DOSBox would give a program started in the current
// folder, for the emulated PC when BLASTER is not set.
//
// DOSBox loads dosbox.conf from the folder it is started in, else the user's
// default configuration, ~/.dosbox/dosbox-VERSION.conf (of several, the
// newest VERSION: its numbers compared as numbers, so 0.74-10 is newer than
// 0.74-3 and 2.0 newer than both). Its [sblaster] section gives the card:
//   sbtype  sb1 (type 1), sbpro1 (type 2), sb2 (type 3), sbpro2 (type 4),
//           sb16 (type 6); gb and none: no card
//   sbbase  hexadecimal base address
//   irq     decimal IRQ line
// with DOSBox's defaults (sb16, 220, 7) for keys that are missing, also when
// the file has no [sblaster] section. Lines are `[section]`, `key=value`
// (blanks allowed around both; section names, keys and sbtype values in any
// case) and `#` comments. No card at all when the configuration cannot be
// read, is not text (control bytes, NULs), has no section, or gives one of
// these three keys a value that is not of its form; and none when the
// values name a card the emulated PC cannot have (as for BLASTER: base
// 100-FFF0, IRQ 2-7, 9-12, 14 or 15). The file is only ever read.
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
