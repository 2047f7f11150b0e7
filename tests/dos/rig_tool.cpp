// tonark-rig: the host side of the DOSBox rig. Reads what RUN.COM recorded
// (the screen at each key read, the program's DOS calls), compares screens
// cell for cell, and makes the same screen records from a headless run of
// the setup on this machine.
//
//   tonark-rig header RIGLOG.BIN          the run: exit word, counts
//   tonark-rig calls RIGLOG.BIN           one line per DOS call
//   tonark-rig screen RIGCAP.BIN N        capture N as 25 rows of text
//   tonark-rig compare A.BIN B.BIN        cell by cell; status 1 on a difference
//   tonark-rig host-run OUT.BIN KEYS [ARG]...
//       runs the setup headless in the current directory with KEYS (BIOS key
//       words as KEYS.COM takes them, separated by blanks) on the PC the host
//       program would have (the card of BLASTER, else of DOSBox's
//       configuration) and writes the screen records as RUN.COM does
//
// The record layouts are written down in run.S.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/headless.h"
#include "platform/host/pc/dosbox_conf.h"
#include "platform/host/pc/pc.h"
#include "platform/host/screen_memory.h"
#include "platform/video.h"
#include "setup/main.h"

namespace {

constexpr std::size_t kCaptureBytes = 4096;
constexpr std::size_t kScreenBytes = 4000;
constexpr std::size_t kRecordBytes = 128;
// The BIOS cursor shape words (start line, end line) of the host's hidden,
// solid and normal cursor, as SETUP.COM sets them: start line bit 5 hides it.
constexpr uint16_t kShapeWords[] = {0x2000, 0x0007, 0x0607};

using Bytes = std::vector<uint8_t>;

bool read_file(const char* name, Bytes* bytes) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tonark-rig: cannot read %s\n", name);
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

uint16_t word_at(const Bytes& bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string text_at(const Bytes& bytes, std::size_t at, std::size_t size) {
  std::string text;
  for (std::size_t i = at; i < at + size && bytes[i] != 0; ++i) text += static_cast<char>(bytes[i]);
  return text;
}

bool valid_log(const Bytes& log, const char* name) {
  if (log.size() >= kRecordBytes && std::memcmp(log.data(), "RIGLOG1", 8) == 0 &&
      log.size() == kRecordBytes * (1 + word_at(log, 16)))
    return true;
  std::fprintf(stderr, "tonark-rig: %s is not a whole call log\n", name);
  return false;
}

int header(const char* name) {
  Bytes log;
  if (!read_file(name, &log) || !valid_log(log, name)) return 2;
  std::printf(
      "exec_error=%u exit_status=%u exit_kind=%u key_reads=%u captures=%u calls=%u dropped=%u "
      "runouts=%u\n",
      word_at(log, 8), log[10], log[11], word_at(log, 12), word_at(log, 14), word_at(log, 16),
      word_at(log, 18), word_at(log, 20));
  return 0;
}

// AH=57 AL=01 BX=0005 CX=20A3 DX=2A43 -> AX=0000 BX=0005 CX=20A3 DX=2A43 CF=0 "NAME" "NAME"
int calls(const char* name) {
  Bytes log;
  if (!read_file(name, &log) || !valid_log(log, name)) return 2;
  for (std::size_t at = kRecordBytes; at < log.size(); at += kRecordBytes) {
    std::printf("AH=%02X AL=%02X BX=%04X CX=%04X DX=%04X", log[at + 1], log[at],
                word_at(log, at + 2), word_at(log, at + 4), word_at(log, at + 6));
    if (word_at(log, at + 18) == 1) {
      std::printf(" -> AX=%04X BX=%04X CX=%04X DX=%04X CF=%u", word_at(log, at + 8),
                  word_at(log, at + 10), word_at(log, at + 12), word_at(log, at + 14),
                  word_at(log, at + 16) & 1);
    } else {
      std::printf(" -> (no return)");
    }
    std::printf(" \"%s\" \"%s\"\n", text_at(log, at + 32, 48).c_str(),
                text_at(log, at + 80, 48).c_str());
  }
  return 0;
}

bool valid_captures(const Bytes& captures, const char* name) {
  if (!captures.empty() && captures.size() % kCaptureBytes == 0) return true;
  std::fprintf(stderr, "tonark-rig: %s is not a whole set of screen records\n", name);
  return false;
}

// Text rows as a user reads them: printable ASCII as it is, other codes as '.'.
int screen(const char* name, const char* number) {
  Bytes captures;
  if (!read_file(name, &captures) || !valid_captures(captures, name)) return 2;
  const std::size_t index = std::strtoul(number, nullptr, 10);
  if (index >= captures.size() / kCaptureBytes) {
    std::fprintf(stderr, "tonark-rig: %s holds no screen %zu\n", name, index);
    return 2;
  }
  const uint8_t* cells = captures.data() + index * kCaptureBytes;
  for (int row = 0; row < 25; ++row) {
    std::string line;
    for (int column = 0; column < 80; ++column) {
      const uint8_t ch = cells[(row * 80 + column) * 2];
      line += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.';
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

// Reports up to a few differing cells per screen, and cursor differences.
int compare(const char* first_name, const char* second_name) {
  Bytes first;
  Bytes second;
  if (!read_file(first_name, &first) || !valid_captures(first, first_name) ||
      !read_file(second_name, &second) || !valid_captures(second, second_name))
    return 2;
  int differences = 0;
  if (first.size() != second.size()) {
    std::printf("%s holds %zu screens, %s %zu\n", first_name, first.size() / kCaptureBytes,
                second_name, second.size() / kCaptureBytes);
    ++differences;
  }
  const std::size_t count = std::min(first.size(), second.size()) / kCaptureBytes;
  for (std::size_t index = 0; index < count; ++index) {
    const uint8_t* a = first.data() + index * kCaptureBytes;
    const uint8_t* b = second.data() + index * kCaptureBytes;
    int shown = 0;
    for (std::size_t cell = 0; cell < kScreenBytes / 2; ++cell) {
      if (a[cell * 2] == b[cell * 2] && a[cell * 2 + 1] == b[cell * 2 + 1]) continue;
      ++differences;
      if (++shown <= 8)
        std::printf("screen %zu column %zu row %zu: %02X/%02X against %02X/%02X\n", index,
                    cell % 80 + 1, cell / 80 + 1, a[cell * 2], a[cell * 2 + 1], b[cell * 2],
                    b[cell * 2 + 1]);
    }
    const uint16_t a_cursor = static_cast<uint16_t>(a[kScreenBytes] | a[kScreenBytes + 1] << 8);
    const uint16_t b_cursor = static_cast<uint16_t>(b[kScreenBytes] | b[kScreenBytes + 1] << 8);
    const uint16_t a_shape = static_cast<uint16_t>(a[kScreenBytes + 2] | a[kScreenBytes + 3] << 8);
    const uint16_t b_shape = static_cast<uint16_t>(b[kScreenBytes + 2] | b[kScreenBytes + 3] << 8);
    if (a_cursor != b_cursor) {
      ++differences;
      std::printf("screen %zu cursor: column %u row %u against column %u row %u\n", index,
                  (a_cursor & 0xFF) + 1, (a_cursor >> 8) + 1, (b_cursor & 0xFF) + 1,
                  (b_cursor >> 8) + 1);
    }
    if (a_shape != b_shape) {
      ++differences;
      std::printf("screen %zu cursor shape: %04X against %04X\n", index, a_shape, b_shape);
    }
  }
  return differences == 0 ? 0 : 1;
}

// A BIOS key word as GETCH delivers it: the character, or, for an extended
// key (character 0 or E0h), 256 + the scan code.
int key_code(unsigned long word) {
  const int character = static_cast<int>(word & 0xFF);
  if (character == 0 || character == 0xE0) return 256 + static_cast<int>(word >> 8 & 0xFF);
  return character;
}

void capture_screen(Bytes* captures) {
  const uint8_t* cells = platform::video::screen_cells();
  const std::size_t at = captures->size();
  captures->resize(at + kCaptureBytes, 0);
  std::memcpy(captures->data() + at, cells, kScreenBytes);
  const uint16_t cursor =
      static_cast<uint16_t>(platform::video::cursor_column() | platform::video::cursor_row() << 8);
  const int kind = host::headless::cursor_shape();
  const uint16_t shape = kind >= 0 && kind < 3 ? kShapeWords[kind] : 0xFFFF;  // FFFF: unknown
  (*captures)[at + kScreenBytes] = static_cast<uint8_t>(cursor & 0xFF);
  (*captures)[at + kScreenBytes + 1] = static_cast<uint8_t>(cursor >> 8);
  (*captures)[at + kScreenBytes + 2] = static_cast<uint8_t>(shape & 0xFF);
  (*captures)[at + kScreenBytes + 3] = static_cast<uint8_t>(shape >> 8);
}

int host_run(const char* out_name, const char* keys, int argc, char** argv) {
  // The card the host program would have here: BLASTER, else DOSBox's configuration.
  host::pc::boot(host::pc::emulated_blaster(std::getenv("BLASTER"), std::getenv("HOME")).c_str());
  host::headless::reset();  // a blank screen, the cursor at the top left, as RUN.COM leaves it
  std::istringstream words(keys);
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 16);
    if (word.size() != 4 || *end != '\0') {
      std::fprintf(stderr, "tonark-rig: a key is four hexadecimal digits, as 1C0D: %s\n",
                   word.c_str());
      return 2;
    }
    host::headless::push_keys({key_code(value)});
  }
  Bytes captures;
  host::headless::on_key([&](int) { capture_screen(&captures); });
  // The program's name, then the arguments, as DOS gives them.
  std::vector<char*> arguments{const_cast<char*>("SETUP.COM")};
  arguments.insert(arguments.end(), argv, argv + argc);
  arguments.push_back(nullptr);
  setup::MAIN(static_cast<int16_t>(argc + 1), arguments.data());
  host::headless::on_key(nullptr);
  capture_screen(&captures);
  std::ofstream out(out_name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(captures.data()),
            static_cast<std::streamsize>(captures.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "tonark-rig: cannot write %s\n", out_name);
    return 2;
  }
  return 0;
}

int usage() {
  std::fputs(
      "usage: tonark-rig header RIGLOG.BIN | calls RIGLOG.BIN | screen RIGCAP.BIN N\n"
      "       tonark-rig compare A.BIN B.BIN | host-run OUT.BIN KEYS [ARG]...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "header" && argc == 3) return header(argv[2]);
  if (command == "calls" && argc == 3) return calls(argv[2]);
  if (command == "screen" && argc == 4) return screen(argv[2], argv[3]);
  if (command == "compare" && argc == 4) return compare(argv[2], argv[3]);
  if (command == "host-run" && argc >= 4) return host_run(argv[2], argv[3], argc - 4, argv + 4);
  return usage();
}
