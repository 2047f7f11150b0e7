// The host side of the DOS call library's services (platform/doscalls_services.h):
// the program as DOS would have loaded it into the emulated PC's
// conventional memory, and what tests may look at.
//
//   0070:0000  environment block: the strings, an empty one, a count word
//              of 1 and the program's full path (C:\DIR\NAME)
//   0800:0000  program segment prefix (the program's handlers live at
//              0800:0100 on, as in a .COM), disk transfer area at 0800:0080
//   1800:0000  free conventional memory for DOS blocks, up to A000:0000
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host::program {

inline constexpr uint16_t kEnvironmentSegment = 0x0070;
inline constexpr uint16_t kPspSegment = 0x0800;
inline constexpr uint16_t kFreeMemorySegment = 0x1800;
inline constexpr uint16_t kMemoryEndSegment = 0xA000;

struct Program {
  std::vector<std::string> environment;  // "NAME=value", in order
  std::string host_path;                 // the program file; empty: none told
  std::string command_tail;              // the arguments as one line
};

// The program as this process is: its environment and executable, no
// arguments.
Program this_process();

// Loads `program` into the machine: environment block and program segment
// prefix written, every memory block free. The services do this themselves
// with this_process() (or the program last loaded) whenever they find the
// machine re-powered.
void start(const Program& program);

// The DOS form of a host directory, "C:\" for the root: "/work/main" gives
// "WORK\MAIN" (no drive, no leading backslash), upper case. False when the
// result would not fit the 63 characters DOS allows.
bool dos_directory(const std::string& host_directory, std::string* dos_form);

// The sizes of the transfers READ_FAR and WRITE_FAR were asked for, in order.
std::vector<uint16_t> transfers();
void clear_transfers();

}  // namespace host::program
