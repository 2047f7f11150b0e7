// The DOS call library: general file, memory, string, keyboard, screen and
// timer routines over DOS, the BIOS and the PC hardware.
#pragma once

#include "doscalls/files.h"
#include "setup/memory.h"
#include "doscalls/memory.h"
#include "doscalls/screen.h"
