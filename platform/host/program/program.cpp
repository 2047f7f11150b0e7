// The program as DOS loads it: environment block, program segment prefix
// and free memory, in the emulated PC's conventional memory.
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/doscalls_services.h"
#include "platform/host/program/blocks.h"
#include "platform/host/program/program.h"
#include "platform/host/program/farcopy.h"

extern char** environ;

namespace host::program {
namespace {

using platform::machine::FarPtr;

constexpr uint32_t kEnvironmentBytes = (kPspSegment - kEnvironmentSegment) * 16u;
constexpr size_t kVariableBytes = 1024;
constexpr size_t kLongestDirectory = platform::doscalls_services::kDirectoryBytes - 1;
constexpr size_t kLongestProgramPath = 127;
constexpr uint16_t kCommandTail = 0x80;
constexpr size_t kLongestTail = 126;  // count byte, text, carriage return
// INT 20h at PSP:0000, which is also how a re-powered (cleared) machine is told.
constexpr uint8_t kPspMark[2] = {0xCD, 0x20};

Program& loaded() {
  static Program program = this_process();
  return program;
}
bool started = false;

// "C:\DIR\NAME" for the program file, or "" when DOS could not name it.
std::string dos_program_path(const std::string& host_path) {
  if (host_path.empty()) return "";
  std::filesystem::path file(host_path);
  std::string directory;
  if (!dos_directory(file.parent_path().string(), &directory)) return "";
  std::string name = file.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string path = "C:\\" + directory + (directory.empty() ? "" : "\\") + name;
  return path.size() <= kLongestProgramPath ? path : "";
}

// The strings, as many as fit, then the empty string; then, when the path
// is known, a count of 1 and the path.
std::vector<uint8_t> environment_block(const Program& program) {
  std::string path = dos_program_path(program.host_path);
  // The variables get an environment space of 1 KiB, as a command shell
  // started with /E:1024 gives its programs; what does not fit is left out,
  // as on DOS when the space is full. A typical Unix environment is larger,
  // and the program's path must stay where a scan of the variables finds it.
  size_t room = kVariableBytes - 1;
  std::vector<uint8_t> block;
  for (const std::string& variable : program.environment) {
    if (variable.empty() || block.size() + variable.size() + 1 > room) continue;
    block.insert(block.end(), variable.begin(), variable.end());
    block.push_back(0);
  }
  block.push_back(0);
  if (!path.empty()) {
    block.push_back(1);
    block.push_back(0);
    block.insert(block.end(), path.begin(), path.end());
    block.push_back(0);
  }
  block.resize(kEnvironmentBytes, 0);
  return block;
}

std::vector<uint8_t> program_segment_prefix(const std::string& tail) {
  std::vector<uint8_t> psp(0x100, 0);
  psp[0] = kPspMark[0];
  psp[1] = kPspMark[1];
  psp[platform::doscalls_services::kEnvironmentWord] = kEnvironmentSegment & 0xFF;
  psp[platform::doscalls_services::kEnvironmentWord + 1] = kEnvironmentSegment >> 8;
  std::string text = tail.substr(0, kLongestTail);
  psp[kCommandTail] = static_cast<uint8_t>(text.size());
  std::memcpy(psp.data() + kCommandTail + 1, text.data(), text.size());
  psp[kCommandTail + 1 + text.size()] = '\r';
  return psp;
}

bool machine_holds_program() {
  uint8_t mark[2];
  copy_from_far(mark, FarPtr{0, kPspSegment}, sizeof mark);
  return started && std::memcmp(mark, kPspMark, sizeof mark) == 0;
}

}  // namespace

Program this_process() {
  Program program;
  for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
    program.environment.emplace_back(*variable);
  }
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) program.host_path = self.string();
  return program;
}

void start(const Program& program) {
  if (&program != &loaded()) loaded() = program;
  std::vector<uint8_t> environment = environment_block(program);
  copy_to_far(FarPtr{0, kEnvironmentSegment}, environment.data(), environment.size());
  std::vector<uint8_t> psp = program_segment_prefix(program.command_tail);
  copy_to_far(FarPtr{0, kPspSegment}, psp.data(), psp.size());
  reset_blocks(kFreeMemorySegment, kMemoryEndSegment);
  started = true;
}

void ensure_started() {
  if (!machine_holds_program()) start(loaded());
}

bool dos_directory(const std::string& host_directory, std::string* dos_form) {
  std::string form;
  for (char c : host_directory) {
    if (c == '/') {
      if (!form.empty() && form.back() != '\\') form += '\\';
      continue;
    }
    form += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!form.empty() && form.back() == '\\') form.pop_back();
  if (form.size() > kLongestDirectory) return false;
  *dos_form = form;
  return true;
}

}  // namespace host::program

namespace platform::doscalls_services {

uint16_t PSP_SEGMENT() {
  host::program::ensure_started();
  return host::program::kPspSegment;
}

FarPtr DTA() {
  host::program::ensure_started();
  return {0x80, host::program::kPspSegment};
}

}  // namespace platform::doscalls_services
