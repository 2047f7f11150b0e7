// One constant of a header, used from both files of ONENAME.COM. C++ gives
// it one address in the whole program; a link that resolves one file's
// reference elsewhere (to 0, say) breaks every constant shared this way.
#pragma once

inline constexpr char kName[] = "ONENAME";

// kName as the other file of the program sees it.
const char* name_in_other_file();
