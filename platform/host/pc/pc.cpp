/*
 * Collects at most one card from the BLASTER string and powers on the board with it.
 */
#include "platform/host/pc/pc.h"

#include <vector>

#include "platform/host/pc/blaster.h"
#include "platform/host/pc/board.h"

namespace host::pc {

void boot(const char* blaster) {
  std::vector<DspConfig> cards;
  if (auto card = parse_blaster(blaster)) cards.push_back(*card);
  power_on(cards);
}

}  // namespace host::pc
