// DETTEST.COM: the card detection of SETUP.COM on the DOS machine, and what
// it must leave as it found it. RESULTS.TXT (see dostest/report.h) gets
//   INFO found BASE IRQ        the card found (hexadecimal), or INFO found none
//   PASS/FAIL kept             the five probed vectors, vector 71h (IRQ 9,
//                              left to the BIOS) and both interrupt masks
//                              are as before, after every run
//   PASS/FAIL enabled          interrupts are enabled after every run
//   PASS/FAIL same             every run found the same as the first
//   INFO ticks RUNS TICKS      the BIOS timer ticks (18.2 a second) the runs took
//   INFO stack USED SIZE       bytes of the interrupt entries' stack ever used
//   PASS/FAIL stack            at most half of that stack was used
//   PASS/FAIL entry            a handler reached through vector 60h finds
//                              DS = SS = CS, its own stack, DF and IF clear
//   PASS/FAIL registers        and the interrupted code gets back every
//                              register (32-bit ones, DS, ES, FS, GS, ESP)
//                              and its flags, the direction flag included
// Arguments: "unmask" first unmasks IRQ 5 and IRQ 10, as another device's
// driver would have; they must stay unmasked. A number runs the detection
// that many times (default 1), for timing.
#include "detect/sbdetect.h"
#include "platform/machine.h"
#include "tests/dos/dostest/report.h"

extern "C" {
extern char interrupt_stack[];  // the interrupt entries' stack (interrupts.S)
extern char interrupt_stack_top[];

// What regcheck.S loads before INT 60h and finds after it.
struct Registers32 {
  uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
  uint16_t ds, es, fs, gs;
};
extern Registers32 regs_in;
extern Registers32 regs_out;
extern uint32_t esp_before;
extern uint32_t esp_after;
extern uint32_t flags_after;
void call_vector_60h();
}
static_assert(sizeof(Registers32) == 36, "the layout regcheck.S uses");

namespace {

using namespace platform::machine;
using dostest::Line;

constexpr uint16_t kMasterMask = 0x21;
constexpr uint16_t kSlaveMask = 0xA1;
constexpr int kVectors = 6;
constexpr uint8_t kProbedVectors[kVectors] = {0x0A, 0x0B, 0x0D, 0x0F, 0x72, 0x71};
constexpr FarPtr kBiosTicks = {0x006C, 0x0040};

// What the probe touches.
struct Snapshot {
  uint16_t offsets[kVectors];
  uint16_t segments[kVectors];
  uint8_t master_mask;
  uint8_t slave_mask;
};

Snapshot snapshot() {
  Snapshot s{};
  for (int i = 0; i < kVectors; ++i) {
    const auto entry = static_cast<uint16_t>(kProbedVectors[i] * 4);
    s.offsets[i] = PEEKW({entry, 0});
    s.segments[i] = PEEKW({static_cast<uint16_t>(entry + 2), 0});
  }
  s.master_mask = INPORTB(kMasterMask);
  s.slave_mask = INPORTB(kSlaveMask);
  return s;
}

bool same(const Snapshot& a, const Snapshot& b) {
  for (int i = 0; i < kVectors; ++i) {
    if (a.offsets[i] != b.offsets[i] || a.segments[i] != b.segments[i]) return false;
  }
  return a.master_mask == b.master_mask && a.slave_mask == b.slave_mask;
}

Line& describe(Line& line, const Snapshot& s) {
  for (int i = 0; i < kVectors; ++i) line.text(" ").hex(s.segments[i]).text(":").hex(s.offsets[i]);
  return line.text(" masks ").hex(static_cast<uint16_t>(s.master_mask << 8 | s.slave_mask));
}

bool interrupts_enabled() {
  uint32_t flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
  return (flags & 0x200) != 0;
}

bool same_text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// A plain decimal number, or 0.
uint16_t runs_in(const char* text) {
  uint16_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    value = static_cast<uint16_t>(value * 10 + *text - '0');
  return *text == '\0' ? value : 0;
}

constexpr char kUnused = static_cast<char>(0xA5);

// The stack grows down from its top: bytes still holding kUnused at its
// bottom were never reached.
void mark_interrupt_stack() {
  for (char* p = interrupt_stack; p != interrupt_stack_top; ++p) *p = kUnused;
}
uint16_t interrupt_stack_used() {
  const char* p = interrupt_stack;
  while (p != interrupt_stack_top && *p == kUnused) ++p;
  return static_cast<uint16_t>(interrupt_stack_top - p);
}

constexpr uint32_t kInterruptFlag = 0x200;
constexpr uint32_t kDirectionFlag = 0x400;
constexpr uint8_t kTestVector = 0x60;  // one of the vectors left to user programs

// What the handler found on entry.
struct Entry {
  bool ran;
  uint16_t ds, ss, cs;
  uint32_t esp, flags;
};
volatile Entry entry;

void entry_handler() {
  uint16_t ds, ss, cs;
  uint32_t esp, flags;
  asm volatile("mov %%ds, %0\n\tmov %%ss, %1\n\tmov %%cs, %2\n\tmovl %%esp, %3\n\tpushfl\n\tpopl %4"
               : "=r"(ds), "=r"(ss), "=r"(cs), "=r"(esp), "=r"(flags));
  entry.ran = true;
  entry.ds = ds;
  entry.ss = ss;
  entry.cs = cs;
  entry.esp = esp;
  entry.flags = flags;
  // What compiled code may leave behind in the registers it does not keep.
  asm volatile(
      "movl $0xDEADBEEF, %%eax\n\tmovl %%eax, %%ecx\n\tmovl %%eax, %%edx\n\t"
      "xorw %%ax, %%ax\n\tmovw %%ax, %%fs\n\tmovw %%ax, %%gs"
      :
      :
      : "eax", "ecx", "edx", "memory");
}

void set_vector(uint8_t vector, FarPtr to) {
  const auto at = static_cast<uint16_t>(vector * 4);
  DISABLE();
  POKEW({at, 0}, to.offset);
  POKEW({static_cast<uint16_t>(at + 2), 0}, to.segment);
  ENABLE();
}

FarPtr vector_of(uint8_t vector) {
  const auto at = static_cast<uint16_t>(vector * 4);
  return {PEEKW({at, 0}), PEEKW({static_cast<uint16_t>(at + 2), 0})};
}

bool same_registers(const Registers32& a, const Registers32& b) {
  return a.eax == b.eax && a.ebx == b.ebx && a.ecx == b.ecx && a.edx == b.edx && a.esi == b.esi &&
         a.edi == b.edi && a.ebp == b.ebp && a.ds == b.ds && a.es == b.es && a.fs == b.fs &&
         a.gs == b.gs;
}

// A handler behind the entries of interrupts.S, called as an interrupt would
// call it, from code whose every register holds something else.
void entry_cases() {
  const FarPtr saved = vector_of(kTestVector);
  set_vector(kTestVector, HANDLER_ADDRESS(entry_handler));
  regs_in = {0x89ABCDEF, 0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00, 0x0F1E2D3C,
             0x4B5A6978, 0x0040,     0x1111,     0x2222,     0x3333};
  call_vector_60h();
  set_vector(kTestVector, saved);

  const auto stack = reinterpret_cast<uintptr_t>(interrupt_stack);
  const auto stack_top = reinterpret_cast<uintptr_t>(interrupt_stack_top);
  Line found;
  found.text("ran ").number(entry.ran).text(" DS ").hex(entry.ds).text(" SS ").hex(entry.ss);
  found.text(" CS ").hex(entry.cs).text(" SP ").hex(static_cast<uint16_t>(entry.esp));
  found.text(" ESP high ").hex(static_cast<uint16_t>(entry.esp >> 16));
  found.text(" flags ").hex(static_cast<uint16_t>(entry.flags));
  dostest::check(entry.ran && entry.ds == entry.cs && entry.ss == entry.cs && entry.esp >= stack &&
                     entry.esp < stack_top &&
                     (entry.flags & (kDirectionFlag | kInterruptFlag)) == 0,
                 "entry", found);

  Line back;
  back.text("EAX ")
      .hex(static_cast<uint16_t>(regs_out.eax >> 16))
      .hex(static_cast<uint16_t>(regs_out.eax));
  back.text(" EBX ")
      .hex(static_cast<uint16_t>(regs_out.ebx))
      .text(" EBP ")
      .hex(static_cast<uint16_t>(regs_out.ebp));
  back.text(" DS ").hex(regs_out.ds).text(" ES ").hex(regs_out.es).text(" FS ").hex(regs_out.fs);
  back.text(" GS ").hex(regs_out.gs).text(" ESP ").hex(static_cast<uint16_t>(esp_after));
  back.text(" flags ").hex(static_cast<uint16_t>(flags_after));
  dostest::check(same_registers(regs_in, regs_out) && esp_after == esp_before &&
                     (flags_after & kDirectionFlag) != 0,
                 "registers", back);
}

struct Result {
  int16_t found;
  int16_t base;
  int16_t irq;
};

}  // namespace

int main(int argc, char** argv) {
  if (!dostest::open_results()) return 3;
  uint16_t runs = 1;
  const Snapshot system = snapshot();
  for (int i = 1; i < argc; ++i) {
    if (same_text(argv[i], "unmask")) {
      OUTPORTB(kMasterMask, static_cast<uint8_t>(INPORTB(kMasterMask) & ~0x20));
      OUTPORTB(kSlaveMask, static_cast<uint8_t>(INPORTB(kSlaveMask) & ~0x04));
    } else if (runs_in(argv[i]) != 0) {
      runs = runs_in(argv[i]);
    }
  }

  const Snapshot before = snapshot();
  Result first{};
  bool kept = true, enabled = true, repeated = true;
  Snapshot after = before;
  mark_interrupt_stack();
  const uint16_t start = PEEKW(kBiosTicks);
  for (uint16_t run = 0; run < runs; ++run) {
    Result r{0, 0, 0};
    r.found = detect::DETECTBLASTER(&r.base, &r.irq);
    after = snapshot();
    kept = kept && same(before, after);
    enabled = enabled && interrupts_enabled();
    if (run == 0) first = r;
    repeated = repeated && r.found == first.found && r.base == first.base && r.irq == first.irq;
  }
  const auto ticks = static_cast<uint16_t>(PEEKW(kBiosTicks) - start);

  Line found;
  found.text("found");
  if (first.found == 1) {
    found.text(" ")
        .hex(static_cast<uint16_t>(first.base))
        .text(" ")
        .hex(static_cast<uint16_t>(first.irq));
  } else {
    found.text(first.found == 0 ? " none" : " (bad result)");
  }
  dostest::info(found);
  Line changed;
  changed.text("before");
  describe(changed, before).text(" after");
  dostest::check(kept, "kept", describe(changed, after));
  dostest::check(enabled, "enabled");
  dostest::check(repeated, "same");
  Line timing;
  dostest::info(timing.text("ticks ").number(runs).text(" ").number(ticks));
  const uint16_t used = interrupt_stack_used();
  const auto size = static_cast<uint16_t>(interrupt_stack_top - interrupt_stack);
  Line stack;
  dostest::info(stack.text("stack ").number(used).text(" ").number(size));
  dostest::check(used <= size / 2, "stack", stack);

  entry_cases();

  OUTPORTB(kMasterMask, system.master_mask);
  OUTPORTB(kSlaveMask, system.slave_mask);
  dostest::close_results();
  return 0;
}
