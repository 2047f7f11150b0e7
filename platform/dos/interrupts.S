// Hardware interrupt entries of the program. Each of the eight stubs (8
// bytes apart, as interrupts.cpp counts them) pushes its slot number and joins the common entry, which makes the processor
// state what compiled code assumes: it saves every register (32-bit ones
// included, since g++ -m16 code uses them), loads the program's segment into
// DS and ES, switches to a stack of its own inside the program's segment
// (the interrupt may come on any stack: DOS's, the BIOS's, a TSR's; compiled
// code assumes SS = DS), clears the direction flag and calls
// interrupt_dispatch(slot). It then puts back the interrupted stack and
// every register and returns with iret, which restores the flags.
//
// The entries run with interrupts disabled, as the processor entered them;
// the handlers must not enable them. Should one be entered while another
// runs all the same, it stays on the stack it finds (already ours) rather
// than start the interrupt stack over.

  .code16

  .section .text.interrupt_stubs,"ax",@progbits
  .globl interrupt_stubs

  .balign 8
interrupt_stubs:
  .irp slot, 0, 1, 2, 3, 4, 5, 6, 7
  .balign 8
  pushw $\slot
  jmp interrupt_common
  .endr

interrupt_common:
  pushal
  push %ds
  push %es
  push %fs
  push %gs
  mov %cs, %ax                // a .COM: the code segment is the program's
  mov %ax, %ds
  mov %sp, %bp
  movzwl %ss:40(%bp), %ebx    // the slot, above 4 segment words and EDI..EAX
  mov %ss, %dx                // the interrupted stack
  movl %esp, %ecx
  cmpb $0, interrupt_depth
  jne .Lstay                  // already on our stack
  mov %ax, %ss                // no interrupt comes between these two
  movl $interrupt_stack_top, %esp
.Lstay:
  incb interrupt_depth
  pushl %ecx
  push %dx
  mov %ax, %es
  cld
  pushl %ebx
  calll interrupt_dispatch
  addl $4, %esp
  pop %dx
  popl %ecx
  decb interrupt_depth
  mov %dx, %ss
  movl %ecx, %esp
  pop %gs
  pop %fs
  pop %es
  pop %ds
  popal
  add $2, %sp                 // the slot; iret puts back the flags
  iret

// The handlers only touch a few ports (DETTEST.COM measures how much of the
// stack a probe interrupt uses, at -Os and at -O0).
  .section .bss.interrupt_stack,"aw",@nobits
  .globl interrupt_stack
  .globl interrupt_stack_top
interrupt_depth:
  .skip 1
  .balign 4
interrupt_stack:
  .skip 512
interrupt_stack_top:
