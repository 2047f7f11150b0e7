// The entry DOS calls on vector 0x24 when a file operation meets a disk
// error. DOS enters it on its own stack with its own segments and interrupts
// disabled: AH holds the error's flags, AL the drive, DI the error code.
// Compiled code assumes CS = DS = ES = SS, a clear direction flag and the
// high half of ESP zero, so the entry saves every register (32-bit ones
// included), loads the program's segment into DS, ES and SS, switches to a
// stack of its own, and asks critical_error_answer(AX) for the action code.
// It returns the code in AL with iret; every other register, AH included,
// goes back as DOS left it.

  .code16

  .section .text.critical_error_entry,"ax",@progbits
  .globl critical_error_entry
critical_error_entry:
  pushal
  push %ds
  push %es
  push %fs
  push %gs
  mov %cs, %bx                // a .COM: the code segment is the program's
  mov %bx, %ds
  cmpb $0, critical_busy
  jne .Lagain
  movb $1, critical_busy
  mov %ss, dos_ss
  movl %esp, dos_esp
  mov %bx, %ss                // no interrupt comes between these two
  movl $critical_stack_top, %esp
  mov %bx, %es
  cld
  movzwl %ax, %eax
  pushl %eax
  calll critical_error_answer
  addl $4, %esp
  cli                         // the handler enabled interrupts
  mov dos_ss, %ss
  movl dos_esp, %esp
  movb $0, critical_busy
.Lanswer:
  mov %sp, %bx
  movb %al, %ss:36(%bx)       // AL of the saved EAX: 4 segment words, then EDI..EAX
  pop %gs
  pop %fs
  pop %es
  pop %ds
  popal
  iret
.Lagain:                      // a disk error while the handler runs: fail it
  mov $3, %al
  jmp .Lanswer

  .section .data.critical_busy,"aw",@progbits
critical_busy:
  .byte 0

  .section .bss.critical_stack,"aw",@nobits
  .balign 4
dos_esp:
  .skip 4
dos_ss:
  .skip 2
  // The dialog used under 500 bytes of it (-O0, in DOSBox); the rest is room
  // for the interrupt handlers of the BIOS and of resident programs, which
  // run on it too.
  .balign 4
critical_stack:
  .skip 2048
critical_stack_top:
