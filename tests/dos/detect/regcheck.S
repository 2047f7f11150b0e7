// Calls vector 60h with every register the interrupted code may hold set to
// a known value, the direction flag set and DS not the program's, and keeps
// what the registers hold after the return, for DETTEST.COM to compare:
//   extern "C" void call_vector_60h();
// Inputs: regs_in (EAX, EBX, ECX, EDX, ESI, EDI, EBP; then DS, ES, FS, GS
// as words). Outputs: regs_out in the same layout, then ESP before and after
// and EFLAGS after. Everything of the caller is put back before the return.

  .code16

  .section .text.call_vector_60h,"ax",@progbits
  .globl call_vector_60h
call_vector_60h:
  pushal
  push %ds
  push %es
  push %fs
  push %gs
  pushfl
  mov regs_in + 30, %es
  mov regs_in + 32, %fs
  mov regs_in + 34, %gs
  movl regs_in + 0, %eax
  movl regs_in + 4, %ebx
  movl regs_in + 8, %ecx
  movl regs_in + 12, %edx
  movl regs_in + 16, %esi
  movl regs_in + 20, %edi
  movl regs_in + 24, %ebp
  movl %esp, %cs:esp_before
  std
  mov %cs:regs_in + 28, %ds
  int $0x60
  movl %esp, %cs:esp_after
  pushfl
  popl %cs:flags_after
  movl %eax, %cs:regs_out + 0
  movl %ebx, %cs:regs_out + 4
  movl %ecx, %cs:regs_out + 8
  movl %edx, %cs:regs_out + 12
  movl %esi, %cs:regs_out + 16
  movl %edi, %cs:regs_out + 20
  movl %ebp, %cs:regs_out + 24
  mov %ds, %cs:regs_out + 28
  mov %es, %cs:regs_out + 30
  mov %fs, %cs:regs_out + 32
  mov %gs, %cs:regs_out + 34
  popfl
  pop %gs
  pop %fs
  pop %es
  pop %ds
  popal
  retl

  .section .bss.regcheck,"aw",@nobits
  .balign 4
  .globl regs_in
  .globl regs_out
  .globl esp_before
  .globl esp_after
  .globl flags_after
regs_in:
  .skip 36
regs_out:
  .skip 36
esp_before:
  .skip 4
esp_after:
  .skip 4
flags_after:
  .skip 4
