// FINDFIRST and FINDNEXT: DOS fills the caller's record directly, which has
// DOS's own layout. The disk transfer area points there only during the
// call, so other users of the area (the command tail, the call library's
// search) find it where they left it.
#include "platform/dos.h"
#include "platform/dos/doscall.h"

namespace platform::dos {
namespace {

uint16_t current_dta() {  // 2Fh; ES is ours
  uint16_t ax = 0x2F00;
  uint16_t bx;
  asm volatile("int $0x21" : "+a"(ax), "=b"(bx) : : "cc", "memory");
  return bx;
}

void set_dta(uint16_t offset) {  // 1Ah
  dos_machine::Registers r;
  r.ax = 0x1A00;
  r.dx = offset;
  dos_machine::int21(r);
}

int16_t search(ffblk* block, dos_machine::Registers& r) {
  const uint16_t saved = current_dta();
  set_dta(dos_machine::near_offset(block));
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
