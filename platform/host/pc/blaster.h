// The BLASTER environment variable, which describes the host's emulated
// card as it describes a real one on DOS: fields separated by blanks, each a
// letter and its value, such as "A220 I5 D1 T6".
//   A  base address, hexadecimal, 100-FFF0
//   I  IRQ, decimal: a line of the expansion bus (2-7, 9-12, 14, 15)
//   T  card type, decimal 1-6, which sets the DSP version (T1 1.05, T2 3.00,
//      T3 2.01, T4 and T5 3.02, T6 4.05); without T a type 1 card
// Other letters (D, H, M, P, ...) are accepted when their value is a plain
// number and otherwise ignored. A and I are required; anything malformed
// (a letter given twice, a value out of range, a stray character) means no
// card.
#pragma once
#include <optional>

#include "platform/host/pc/dsp.h"

namespace host::pc {

std::optional<DspConfig> parse_blaster(const char* blaster);

}  // namespace host::pc
