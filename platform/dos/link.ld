/* A .COM program: one flat image loaded at offset 0100h of its segment,
   after the program segment prefix. Code, data, BSS, heap and stack share
   the one 64 KiB segment:

     0000  PSP
     0100  start-up code, then the rest of the code, constant data, data
           BSS (zeroed by the start-up code, not stored in the file)
           heap (__heap_start .. __heap_end)
           stack (__stack_size bytes, growing down from __stack_top; the
           deepest call chain of the setup, an installation and its
           report, was measured at 1.15 KiB at -O0 (a painted stack), less
           at -Os; 2.5 KiB leaves more than as much again, and the
           interrupt entries switch to stacks of their own)

   The program is linked as an ELF file; `objcopy -O binary` makes the
   .COM image of its loaded sections, from 0100h to the end of .data.
*/
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

__stack_size = 0xA00;
__stack_top = 0xFFFC;

/* Fixed places in the program segment prefix. */
__environment_segment = 0x2C;
__command_tail = 0x80;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
  }
  .data : {
    *(.data .data.*)
  }
  /* No loader: nothing is relocated or looked up at run time. The ELF
     linker makes these tables for any program; here they must stay empty. */
  .rel.dyn : {
    *(.rel.*)
  }
  ASSERT(SIZEOF(.rel.dyn) == 0, "run-time relocations found: a .COM image has none")
  .got : {
    *(.got .got.plt .igot .igot.plt)
  }
  ASSERT(SIZEOF(.got) == 0, "a global offset table found: a .COM image has none")
  .plt : {
    *(.plt .iplt)
  }
  ASSERT(SIZEOF(.plt) == 0, "a procedure linkage table found: a .COM image has none")
  /* No start-up code runs static constructors: there must be none. */
  .init_array : {
    *(.init_array .init_array.* .ctors .ctors.*)
  }
  ASSERT(SIZEOF(.init_array) == 0, "static constructors found: this program runs none")
  .bss (NOLOAD) : {
    . = ALIGN(2);
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(2);
    __bss_end = .;
  }
  __heap_start = __bss_end;
  __heap_end = 0x10000 - __stack_size;
  ASSERT(__heap_start + 0x1000 <= __heap_end, "the program leaves less than 4 KiB of heap")

  /DISCARD/ : {
    *(.eh_frame .eh_frame.*)
    *(.comment)
    *(.note .note.*)
    *(.fini_array .fini_array.* .dtors .dtors.*)
  }
}
