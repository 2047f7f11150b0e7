# The DOS-side test program's watchers, entered from outside the compiled
# code (DS may be anything): they keep their state in the code segment,
# which in a .COM is the program's own.
#
# transfer_hook, on INT 21h: records the count (CX) of every read (3Fh) and
# write (40h) and can make one of them fail: with an error code, or, for a
# write, short (half the count goes to DOS, as on a full disk).
# tick_hook, on INT 8: counts the timer's ticks and goes on to the old
# handler.
        .intel_syntax noprefix
        .code16

        MAX_TRANSFERS = 16

        .section .text.hooks,"ax",@progbits
        .globl transfer_hook
transfer_hook:
        cmp ah, 0x3F
        je 1f
        cmp ah, 0x40
        je 1f
chain:  jmp dword ptr cs:[hook_old21]
1:      push bx
        mov bx, cs:[hook_transfer_count]
        inc word ptr cs:[hook_transfer_count]
        cmp bx, MAX_TRANSFERS
        jae 2f
        shl bx, 1
        mov cs:[hook_transfer_sizes + bx], cx
        shr bx, 1
2:      inc bx
        cmp bx, cs:[hook_fail_at]
        pop bx
        jne chain
        push bp
        mov bp, sp                      # [bp+2] IP, [bp+4] CS, [bp+6] flags
        cmp byte ptr cs:[hook_fail_short], 0
        jne 3f
        mov ax, cs:[hook_fail_error]
        or word ptr [bp + 6], 1
        pop bp
        iret
3:      push cx
        shr cx, 1
        pushf
        call dword ptr cs:[hook_old21]
        pop cx
        jc 4f
        and word ptr [bp + 6], 0xFFFE
        pop bp
        iret
4:      or word ptr [bp + 6], 1
        pop bp
        iret

        .globl tick_hook
tick_hook:
        inc word ptr cs:[hook_ticks]
        jmp dword ptr cs:[hook_old8]

        .section .data.hooks,"aw",@progbits
        .globl hook_old21, hook_transfer_count, hook_transfer_sizes
        .globl hook_fail_at, hook_fail_short, hook_fail_error
        .globl hook_old8, hook_ticks
hook_old21:          .word 0, 0
hook_transfer_count: .word 0
hook_transfer_sizes: .fill MAX_TRANSFERS, 2, 0
hook_fail_at:        .word 0
hook_fail_error:     .word 0
hook_fail_short:     .byte 0
        .balign 2
hook_old8:           .word 0, 0
hook_ticks:          .word 0
