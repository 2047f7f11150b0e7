// Start-up of a .COM program. DOS enters at CS:0100 with CS = DS = ES = SS
// = the PSP segment and SP near the top of the segment. Compiled code
// expects DS = SS = ES, a clear direction flag and ESP's high half clear;
// here the program also gives back the memory beyond its 64 KiB segment
// (so that DOS memory blocks can be had later), keeps Ctrl-C from ending
// it, zeroes its BSS and moves the stack to the top of the segment, then
// hands over to dos_start.
        .code16
        .section .text.start, "ax", @progbits
        .globl _start
_start:
        cld
        // The segment must be whole: the heap and the stack live in it.
        // PSP:0002 is the first paragraph beyond the memory DOS gave us.
        movw    %cs, %ax
        addw    $0x1000, %ax
        jc      no_memory
        cmpw    %ax, 0x0002
        jb      no_memory
        // Keep exactly the 64 KiB segment (4096 paragraphs); ES = PSP.
        movw    $0x1000, %bx
        movb    $0x4A, %ah
        int     $0x21
        jc      no_memory
        // Ctrl-C and Ctrl-Break do not end the program (INT 23h returns):
        // ended mid-way it would leave the user's screen and temporary
        // files behind. DOS puts the vector back when the program ends.
        movw    $0x2523, %ax
        movw    $ignore_break, %dx
        int     $0x21
        // The stack at the top of the segment, ESP's high half clear.
        movl    $__stack_top, %esp
        // Zero the BSS (it lies after the image, beyond what DOS loaded).
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        calll   dos_start
        // dos_start never returns; should it, end with status 1.
        movw    $0x4C01, %ax
        int     $0x21

ignore_break:
        iret

// Said on standard error, like every refusal: it still shows when the
// output goes to a file or NUL.
no_memory:
        movw    $0x4000, %ax
        movw    $2, %bx
        movw    $(no_memory_end - no_memory_text), %cx
        movw    $no_memory_text, %dx
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

        .section .rodata.start, "a", @progbits
no_memory_text:
        .ascii  "Not enough memory to run this program.\r\n"
no_memory_end:
