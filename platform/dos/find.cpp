// FINDFIRST and FINDNEXT: DOS fills the caller's record directly, which has
// DOS's own layout. The disk transfer area points there only during the
// call, so other users of the area (the command tail, the call library's
// search) find it where they left it.
#include "platform/dos_services.h"
#include "platform/dos/doscall.h"

namespace platform::dos {
namespace {

struct Dta {
  uint16_t segment;
  uint16_t offset;
};

// 2Fh answers in ES:BX; ES is ours again afterwards.
Dta current_dta() {
  uint16_t ax = 0x2F00;
  uint16_t bx;
  uint16_t segment;
  asm volatile("push %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpop %%es"
               : "+a"(ax), "=b"(bx), "=r"(segment)
               :
               : "cc", "memory");
  return Dta{segment, bx};
}

// 1Ah takes DS:DX.
void set_dta(Dta dta) {
  uint16_t ax = 0x1A00;
  asm volatile("push %%ds\n\tmovw %w2, %%ds\n\tint $0x21\n\tpop %%ds"
               : "+a"(ax)
               : "d"(dta.offset), "r"(dta.segment)
               : "cc", "memory");
}

uint16_t our_segment() {
  uint16_t ds;
  asm("movw %%ds, %w0" : "=r"(ds));
  return ds;
}

int16_t search(ffblk* block, dos_machine::Registers& r) {
  const Dta saved = current_dta();
  set_dta(Dta{our_segment(), dos_machine::near_offset(block)});
  const bool found = dos_machine::dos_call(r);
  set_dta(saved);
  return found ? 0 : -1;
}

}  // namespace

int16_t FINDFIRST(const char* pattern, ffblk* block, int16_t attrib) {
  dos_machine::Registers r;
  r.ax = 0x4E00;
  r.cx = static_cast<uint16_t>(attrib);
  r.dx = dos_machine::near_offset(pattern);
  return search(block, r);
}

int16_t FINDNEXT(ffblk* block) {
  dos_machine::Registers r;
  r.ax = 0x4F00;
  return search(block, r);
}

}  // namespace platform::dos
