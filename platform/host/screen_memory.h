// The host's screen memory as plain bytes: the emulated PC's memory at
// B800:0000, 4000 bytes row by row (character, attribute). Only host code
// and host tests see it; the core goes through the cell calls of video.h.
#pragma once
#include <cstdint>

#include "platform/video.h"

namespace platform::video {

uint8_t* screen_cells();

}  // namespace platform::video
