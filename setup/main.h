#pragma once
#include <cstdint>

namespace setup {

// The whole setup run. Only `argc` is looked at: 1 (no arguments) runs the
// card detection first.
void MAIN(int16_t argc, char** argv);

}  // namespace setup
