/*
 * Gives main.cpp kName's address as this second file sees it.
 */
#include "tests/dos/onename/name.h"

const char* name_in_other_file() { return kName; }
