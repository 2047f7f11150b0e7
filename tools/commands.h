// The commands of tonark-driver, each given its parsed command line. They
// return the exit status: 0 done, 1 a file could not be used, 2 a usage
// error (the message is printed here, the usage by the caller).
#pragma once
#include "tools/options.h"

namespace tools {

inline constexpr int kFileError = 1;
inline constexpr int kUsageError = 2;

int make_command(const Options& options);
int list_command(const Options& options);
int show_command(const Options& options);
int set_command(const Options& options);

}  // namespace tools
