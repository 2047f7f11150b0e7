#pragma once
#include <cstdint>

namespace setup {

// The "Configure Sound Driver" dialog for catalogue entry `driver`.
void CONFIGDRIVER(int16_t driver);

// The pages: 0 when a value was stored, -1 when the word was left unchanged.
int16_t GETBASEADDR(int16_t driver);
int16_t GETIRQ(int16_t driver);
int16_t GETOTHER(int16_t driver);

}  // namespace setup
