// tonark-driver as its users run it: the driver files it makes (header and a
// program that really prints its settings), its listing of a directory, its
// refusals, and the bundled sample set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_test.h"
#include "tools/driver_image.h"

namespace {

namespace fs = std::filesystem;
using tonark::testing::HeadlessTest;

// Without TONARK_BIN, the tool is looked for in the working directory.
std::string tool() {
  const char* bin = std::getenv("TONARK_BIN");
  return std::string(bin != nullptr ? bin : ".") + "/tonark-driver";
}

// Three parent_path steps go from this file, through tests/unit, to the source root.
std::string source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

struct ToolRun {
  int status;
  std::string out;
};

// The arguments are pasted into a shell command, so the quoting in the test strings is shell
// quoting. stderr is discarded, and prefix can wrap the tool in another command. A run that is not
// a normal exit reports status -1.
ToolRun run(const std::string& arguments, const std::string& prefix = "") {
  const std::string command = prefix + tool() + " " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char chunk[512];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Just enough of an 8086 running a .COM under DOS to follow a made driver:
// the instructions it uses, and int 21h functions 02h, 09h and 4Ch.
class Com {
 public:
  // The image is loaded at offset 0x100 of a zeroed 64 KiB memory, where a .COM program starts.
  explicit Com(const std::string& image) {
    std::copy(image.begin(), image.end(), memory_.begin() + 0x100);
  }

  // What the program prints; fails the test on anything it does not know.
  std::string run() {
    ip_ = 0x100;
    sp_ = 0xFFFE;
    // The step cap stops a program that never reaches int 21h/4Ch; the EXPECT after the loop then
    // fails the test.
    for (int steps = 0; steps < 100000 && !ended_; ++steps) step();
    EXPECT_TRUE(ended_) << "no end through int 21h/4Ch";
    return out_;
  }

 private:
  uint8_t byte() { return memory_[ip_++]; }
  // The low byte is read first on its own line, so the order of the two fetches is fixed.
  uint16_t word() {
    const uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
  }
  uint16_t peekw(uint16_t at) { return static_cast<uint16_t>(memory_[at] | memory_[at + 1] << 8); }
  uint8_t& dl() { return lo(dx_); }
  // lo and hi return references to a register's halves, so instructions can write AL, AH, CL, CH
  // or DL in place.
  static uint8_t& lo(uint16_t& r) { return reinterpret_cast<uint8_t*>(&r)[0]; }
  static uint8_t& hi(uint16_t& r) { return reinterpret_cast<uint8_t*>(&r)[1]; }
  // The signed 8-bit displacement is always consumed, so the next instruction is found whether or
  // not the jump is taken; it counts from the byte after it.
  void jump_if(bool taken) {
    const auto offset = static_cast<int8_t>(byte());
    if (taken) ip_ = static_cast<uint16_t>(ip_ + offset);
  }

  // AH selects the function. 02h prints DL, 09h prints from DX up to '$', and 4Ch ends the run.
  // Any other function fails the test and stops it.
  void dos() {
    switch (hi(ax_)) {
      case 0x02: out_ += static_cast<char>(dl()); break;
      case 0x09:
        for (uint16_t at = dx_; memory_[at] != '$'; ++at) out_ += static_cast<char>(memory_[at]);
        break;
      case 0x4C: ended_ = true; break;
      default: ADD_FAILURE() << "int 21h function " << int(hi(ax_)); ended_ = true;
    }
  }

  // The 16-bit displacement of E9 and E8 counts from the byte after the operand. For example, E9
  // with displacement 265 at 0x100 goes to 0x103 + 265 = 0x20C, which is file offset 268.
  void step() {
    const uint8_t op = byte();
    switch (op) {
      case 0xE9: {
        const uint16_t d = word();
        ip_ = static_cast<uint16_t>(ip_ + d);
        break;
      }
      // The return address pushed is the one after the operand, low byte at the lower address; C3
      // pops it back.
      case 0xE8: {
        const uint16_t d = word();
        sp_ -= 2;
        memory_[sp_] = ip_ & 0xFF;
        memory_[sp_ + 1] = ip_ >> 8;
        ip_ = static_cast<uint16_t>(ip_ + d);
        break;
      }
      case 0xC3:
        ip_ = peekw(sp_);
        sp_ += 2;
        break;
      case 0xB8: ax_ = word(); break;
      case 0xB9: cx_ = word(); break;
      case 0xBA: dx_ = word(); break;
      case 0xBE: si_ = word(); break;
      case 0xA1: ax_ = peekw(word()); break;
      case 0xB1: lo(cx_) = byte(); break;
      case 0xB4: hi(ax_) = byte(); break;
      case 0xB5: hi(cx_) = byte(); break;
      case 0xAC: lo(ax_) = memory_[si_++]; break;
      // LOOP decrements CX and jumps while it is not zero.
      case 0xE2:
        --cx_;
        jump_if(cx_ != 0);
        break;
      case 0x74: jump_if(zero_); break;
      case 0x75: jump_if(!zero_); break;
      case 0x76: jump_if(below_or_equal_); break;
      // Any interrupt other than 21h ends the run without output.
      case 0xCD:
        if (byte() == 0x21)
          dos();
        else
          ended_ = true;
        break;
      // Any other first byte is decoded together with the byte after it.
      default: two_byte(op);
    }
  }

  // The two bytes form one key; for example, 08 C0 becomes 0x08C0. Only the zero and
  // below-or-equal flags exist, and only these cases set them.
  void two_byte(uint8_t op) {
    const uint16_t code = static_cast<uint16_t>(op << 8 | byte());
    switch (code) {
      case 0x08C0: zero_ = lo(ax_) == 0; break;  // or al,al
      case 0x88C2: dl() = lo(ax_); break;        // mov dl,al
      case 0x88DA: dl() = lo(bx_); break;        // mov dl,bl
      case 0x89C3: bx_ = ax_; break;             // mov bx,ax
      // Rotating left by CL modulo 16; for example, BX 0x1234 with CL 4 becomes 0x2341. A count of
      // 0 leaves BX as it was.
      case 0xD3C3: {                             // rol bx,cl
        const int n = lo(cx_) % 16;
        bx_ = static_cast<uint16_t>(bx_ << n | bx_ >> (16 - n));
        break;
      }
      case 0x80E2:
        dl() &= byte();
        zero_ = dl() == 0;
        break;  // and dl,imm
      case 0x80C2:
        dl() += byte();
        zero_ = dl() == 0;
        break;        // add dl,imm
      case 0x80FA: {  // cmp dl,imm
        const uint8_t imm = byte();
        zero_ = dl() == imm;
        // The comparison is unsigned, as the 8086's JBE uses it.
        below_or_equal_ = dl() <= imm;
        break;
      }
      case 0xFECD:
        --hi(cx_);
        zero_ = hi(cx_) == 0;
        break;  // dec ch
      default:
        // No operand has been read in this case, so ip_ - 2 is where the instruction started.
        ADD_FAILURE() << std::hex << "unknown instruction " << code << " at " << ip_ - 2;
        ended_ = true;
    }
  }

  std::array<uint8_t, 0x10000> memory_{};
  uint16_t ax_ = 0, bx_ = 0, cx_ = 0, dx_ = 0, si_ = 0, sp_ = 0, ip_ = 0;
  bool zero_ = false, below_or_equal_ = false, ended_ = false;
  std::string out_;
};

// The tests write bare file names and then check dir(), so they depend on the fixture working
// inside dir().
class DriverTool : public HeadlessTest {};

TEST_F(DriverTool, MakesTheHeaderTheSetupReads) {
  // Numbers are taken as hexadecimal, so --irq a is 0x000A. The six bytes at 262 hold base, IRQ
  // and extra as little-endian words, with FFFF for a word not given. The description fills 40
  // bytes from offset 12, padded with NUL.
  ASSERT_EQ(run("make CARD.COM --desc 'Some card' --base 220 --irq a").status, 0);
  const std::string image = read_file("CARD.COM");
  ASSERT_GT(image.size(), 268u);
  EXPECT_EQ(image.substr(3, 6), "TONARK");
  EXPECT_EQ(image.substr(12, 40), "Some card" + std::string(31, '\0'));
  EXPECT_EQ(image.substr(262, 6), std::string("\x20\x02\x0A\x00\xFF\xFF", 6));
  // The first instruction jumps to the byte after the header.
  ASSERT_EQ(static_cast<uint8_t>(image[0]), 0xE9);
  // E9's displacement counts from the end of its 3-byte instruction, so 3 + displacement is the
  // file offset where the code begins, just past the header.
  EXPECT_EQ(3 + (static_cast<uint8_t>(image[1]) | static_cast<uint8_t>(image[2]) << 8), 268);
}

TEST_F(DriverTool, MadeDriverPrintsItsDescriptionAndWordsWhenRun) {
  struct Case {
    const char* arguments;
    const char* printed;
  };
  // These cases show that hex input in either case is printed as four uppercase digits with CRLF
  // line ends, that a 40-character description is accepted, and that an empty description prints
  // only CRLF.
  const Case cases[] = {
      {"--desc 'FM card' --base 388", "FM card\r\nBase address: 0388  IRQ: FFFF  Extra: FFFF\r\n"},
      {"--desc 'Forty characters of description text, ok' --base 220 --irq 5 --other 1",
       "Forty characters of description text, ok\r\n"
       "Base address: 0220  IRQ: 0005  Extra: 0001\r\n"},
      {"--desc '' --other bEEf", "\r\nBase address: FFFF  IRQ: FFFF  Extra: BEEF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ASSERT_EQ(run(std::string("make RUN.COM ") + c.arguments).status, 0);
    EXPECT_EQ(Com(read_file("RUN.COM")).run(), c.printed);
  }
}

TEST_F(DriverTool, RefusesBadArgumentsAndWritesNothing) {
  const char* bad[] = {
      "",
      "make",
      "make X.COM",  // no description
      "make X.COM --desc 'forty-one characters of text, one too many'",
      "make X.COM --desc a --base 12345",
      "make X.COM --desc a --irq 1G",
      "make X.COM --desc a --irq",
      "make X.COM --desc a --dma 1",
      "list a b",
      "frobnicate",
  };
  // Usage errors exit with 2. None of them may leave a file behind, which the next line checks.
  for (const char* arguments : bad) {
    EXPECT_EQ(run(arguments).status, 2) << arguments;
  }
  EXPECT_TRUE(fs::is_empty(dir()));
  // A target that cannot be written is status 1, not 2.
  EXPECT_EQ(run("make NO/SUCH/X.COM --desc a").status, 1);
  // Not a file to write a driver into: refused without waiting for a reader
  // or writing to a device.
  ASSERT_EQ(::mkfifo("PIPE.COM", 0600), 0);
  fs::create_directory("DIR.COM");
  for (const char* target : {"PIPE.COM", "DIR.COM", "/dev/null"}) {
    // timeout kills a run that blocks on opening the FIFO; such a run would not give status 1.
    EXPECT_EQ(run(std::string("make ") + target + " --desc a", "timeout -k 5 60 ").status, 1)
        << target;
  }
  // The FIFO must not have been replaced by a regular file.
  EXPECT_EQ(fs::status("PIPE.COM").type(), fs::file_type::fifo);
  EXPECT_EQ(run("list NO-SUCH-DIR").status, 1);
}

TEST_F(DriverTool, ListsADirectoryAsTheSetupCataloguesIt) {
  ASSERT_EQ(run("make B.COM --desc 'Beta card' --base 220 --irq 5 --other 1").status, 0);
  ASSERT_EQ(run("make a.com --desc 'Alpha card' --base 388").status, 0);
  write_file("Q.COM", tools::driver_image("Quote \" tab\t high \xE9", {}));
  ASSERT_EQ(run("make AUDIOSEL.COM --desc 'Alpha card'").status, 0);
  write_file("NOTADRV.COM", std::string(300, 'x'));
  fs::create_directory("sub");
  ASSERT_EQ(run("make sub/S.COM --desc 'Elsewhere'").status, 0);

  const ToolRun listed = run("list");
  EXPECT_EQ(listed.status, 0);
  // Names are uppercased and sorted. The quote, tab and high byte are shown as \x escapes.
  // AUDIOSEL.COM and NOTADRV.COM are left out, and the subdirectory is not entered.
  EXPECT_EQ(listed.out,
            "A.COM         \"Alpha card\"                                0388 FFFF FFFF\n"
            "B.COM         \"Beta card\"                                 0220 0005 0001\n"
            "Q.COM         \"Quote \\x22 tab\\x09 high \\xE9\"              FFFF FFFF FFFF\n");
  EXPECT_EQ(run("list sub").out,
            "S.COM         \"Elsewhere\"                                 FFFF FFFF FFFF\n");
}

TEST_F(DriverTool, SampleSetCoversEveryKindOfEntry) {
  const std::string script = source_dir() + "/scripts/make-samples.sh";
  const std::string bin = fs::path(tool()).parent_path();
  // The script builds the sample drivers with the tool's own directory as its first argument.
  ASSERT_EQ(std::system((script + " " + bin + " " + dir() + "/samples").c_str()), 0);
  const ToolRun listed = run("list " + dir() + "/samples");
  ASSERT_EQ(listed.status, 0);
  std::istringstream lines(listed.out);
  std::vector<std::string> names, descriptions, words;
  for (std::string line; std::getline(lines, line);) {
    names.push_back(line.substr(0, line.find(' ')));
    descriptions.push_back(line.substr(line.find('"'), line.rfind('"') - line.find('"') + 1));
    // The last 14 characters are the three 4-digit words and the two spaces between them.
    words.push_back(line.substr(line.size() - 14));
  }
  ASSERT_GE(names.size(), 9u);
  auto has = [&](auto pick) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (pick(i)) return true;
    }
    return false;
  };
  EXPECT_TRUE(
      has([&](size_t i) { return names[i] == "SPKRBGND.COM" && words[i] == "FFFF FFFF FFFF"; }));
  EXPECT_TRUE(
      has([&](size_t i) { return words[i].substr(4) == " FFFF FFFF" && words[i][0] != 'F'; }));
  EXPECT_TRUE(has([&](size_t i) {
    // The first 9 characters hold base and IRQ, so this picks an entry with those two set and
    // extra unset.
    return words[i].substr(9) == " FFFF" && words[i].substr(0, 9).find("FFFF") == std::string::npos;
  }));
  EXPECT_TRUE(has([&](size_t i) { return words[i].find("FFFF") == std::string::npos; }));
  // 42 is 40 characters plus the two quotes, which is a description of full length with no
  // escapes.
  EXPECT_TRUE(has([&](size_t i) { return descriptions[i].size() == 42; }));
  // The listing is sorted by name, so this looks for two neighbouring drivers that share a
  // description.
  EXPECT_TRUE(has([&](size_t i) { return i > 0 && descriptions[i] == descriptions[i - 1]; }));
}

}  // namespace
