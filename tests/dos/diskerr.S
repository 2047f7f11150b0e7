# DISKERR.COM: runs a program, lets one of its DOS calls meet a disk
# failure, enters the program's critical-error handler (INT 24h) for it the
# way DOS does, and records what the handler did.
#
#   DISKERR FF NN KK AA PROGRAM [ARGUMENTS]  e.g.  DISKERR 3F 01 02 38 SETUP.COM X
#
# FF: the INT 21h function (two hexadecimal digits: 3F read, 40 write); NN:
# which of its calls (01 the first) meets the error; KK: how many times in a
# row that call meets it before DOS lets it through (errors left when the
# call is failed go to the next calls of the function, so two calls in a
# row can fail); AA: the answers DOS
# allows, as the bits of AH (08 fail, 10 retry, 20 ignore; 38 all three).
# Answers, as DOS takes them: 1 retry (the error comes again while KK lasts,
# then the call goes to DOS), 3 fail (the call returns carry set and error
# 53h), 0 ignore (the call returns success and AX = CX), 2 terminate
# (recorded; the call then fails as for 3).
#
# How DOS enters the handler, as this program does it: on a stack that is
# not the program's (here DISKERR's own), with DS and ES not the program's,
# interrupts disabled; AH the error's flags (bit 0 write, bits 1-2 the area:
# data, bits 3-5 the answers allowed, AA), AL
# the drive (2, C:), DI 0002h (drive not ready), BP:SI a block device
# header; on the stack the caller's AX BX CX DX SI DI BP DS ES and the
# caller's return address and flags. BX, CX and DX hold marks. The handler
# must give every register back but AL.
#
# Once the program has ended DISKERR.BIN is written in the current
# directory (words little-endian):
#   at 0 "DISKERR1", 8 EXEC error (0: it ran)  10 the exit word (4Dh: status,
#   kind)  12 handler entries  14 calls of function FF seen  16 entries
#   after which a register other than AL had changed  18 answers recorded
#   20 INT 21h calls made inside the handler  22 of these not recorded
#   24 the most bytes of DOS's stack the handler used below its entry
#   32 the answers (AL), one byte each, up to 32
#   64 the functions (AH) called inside the handler, up to 64
#   128 the current directory of the current drive (47h), 64 bytes
#   192 the text screen (B800:0000), 4000 bytes
# Exit status: 0, 2 on a bad command line, 3 when the program could not be
# run or the file not written.
        .intel_syntax noprefix
        .code16

        MAX_ANSWERS = 32
        MAX_INSIDE = 64
        STACK_BYTES = 1024
        DOS_STACK_BYTES = 512
        MARK_BX = 0xB0B0
        MARK_CX = 0xC1C1
        MARK_DX = 0xD2D2
        DATA_AREA = 0x06
        STACK_MARK = 0xA5
        FAIL_CODE = 0x53              # DOS: the critical error was failed

        .text
        .globl _start
_start:
        cld
        mov sp, offset stack_top
        call keep_image
        jc no_memory

        mov si, 0x81
        call read_hex_word
        jc usage
        mov [target_function], al
        call read_hex_word
        jc usage
        mov [target_call], ax
        call read_hex_word
        jc usage
        mov [error_times], al
        call read_hex_word
        jc usage
        and al, 0x38
        mov [allowed_answers], al
        call split_program
        cmp byte ptr [program_name], 0
        je usage

        mov al, 0x21
        mov dx, offset int21_hook
        mov di, offset old21
        call hook_vector
        call run_program
        mov al, 0x21
        mov di, offset old21
        call unhook_vector
        mov ah, 0x47                    # the current directory now
        xor dl, dl
        mov si, offset directory
        int 0x21
        mov di, offset screen
        call copy_screen
        call write_result
        jc write_failed
        cmp word ptr [exec_error], 0
        jne exec_failed
        mov ax, 0x4C00
        int 0x21

no_memory:
exec_failed:
write_failed:
        mov dx, offset failed_text
        mov al, 3
        jmp exit_saying
usage:
        mov dx, offset usage_text
        mov al, 2
        jmp exit_saying

# SI in the command tail: skips blanks, reads two hexadecimal digits into
# AX. Carry set when they are not there.
read_hex_word:
1:      lodsb
        cmp al, ' '
        je 1b
        call hex_digit
        jc 2f
        mov ah, al
        lodsb
        call hex_digit
        jc 2f
        shl ah, 4
        or al, ah
        xor ah, ah
        clc
2:      ret

# AL a character: its value as a hexadecimal digit, carry set when it is none.
hex_digit:
        cmp al, '0'
        jb 3f
        cmp al, '9'
        jbe 1f
        or al, 0x20
        cmp al, 'a'
        jb 3f
        cmp al, 'f'
        ja 3f
        sub al, 'a' - 10
        clc
        ret
1:      sub al, '0'
        clc
        ret
3:      stc
        ret

# Carry set when DISKERR.BIN could not be written whole.
write_result:
        mov dx, offset result_name
        call create_file
        jc 1f
        mov dx, offset result
        mov cx, RESULT_BYTES
        call write_bytes
        jmp close_file
1:      ret

int21_hook:
        cmp byte ptr cs:[inside], 0
        jne record_inside
        cmp byte ptr cs:[active], 0
        je chain
        cmp ah, cs:[target_function]
        jne chain
        inc word ptr cs:[calls_seen]
        push ax
        mov ax, cs:[calls_seen]
        cmp ax, cs:[target_call]
        pop ax
        jne raise                       # errors left from a failed call, if any
        push ax
        mov al, cs:[error_times]
        mov cs:[errors_left], al
        pop ax
raise:
        cmp byte ptr cs:[errors_left], 0
        je chain
        dec byte ptr cs:[errors_left]
        call enter_handler
        cmp byte ptr cs:[answer], 1
        je raise
        cmp byte ptr cs:[answer], 0
        je ignored
        mov ax, FAIL_CODE               # fail (and terminate, recorded)
        push bp
        mov bp, sp
        or word ptr [bp + 6], 1         # the caller's carry flag
        pop bp
        iret
ignored:
        mov ax, cx
        push bp
        mov bp, sp
        and word ptr [bp + 6], 0xFFFE
        pop bp
        iret
chain:
        jmp dword ptr cs:[old21]

record_inside:
        push di
        mov di, cs:[inside_calls]
        cmp di, MAX_INSIDE
        jb 1f
        inc word ptr cs:[inside_dropped]
        jmp 2f
1:      mov cs:[inside_functions + di], ah
        inc word ptr cs:[inside_calls]
2:      pop di
        jmp dword ptr cs:[old21]

# Called from the hook with the caller's registers and, at SS:SP+2, the
# caller's IRET frame. Enters the handler as DOS would and leaves its
# answer in [answer]; every register as it was.
enter_handler:
        mov cs:[caller_ax], ax
        mov cs:[caller_bx], bx
        mov cs:[caller_cx], cx
        mov cs:[caller_dx], dx
        mov cs:[caller_si], si
        mov cs:[caller_di], di
        mov cs:[caller_bp], bp
        mov cs:[caller_ds], ds
        mov cs:[caller_es], es
        mov cs:[caller_ss], ss
        mov cs:[caller_sp], sp
        mov bp, sp
        mov si, [bp + 2]                # the caller's IP, CS and flags
        mov di, [bp + 4]
        mov bp, [bp + 6]
        cli
        mov ax, cs
        mov ss, ax
        mov sp, offset dos_stack_top
        push bp                         # the frame DOS leaves under the entry
        push di
        push si
        push cs:[caller_es]
        push cs:[caller_ds]
        push cs:[caller_bp]
        push cs:[caller_di]
        push cs:[caller_si]
        push cs:[caller_dx]
        push cs:[caller_cx]
        push cs:[caller_bx]
        push cs:[caller_ax]
        mov ds, ax                      # DOS's segments, not the program's
        mov es, ax
        mov di, offset dos_stack        # marked, to see how much is used
        mov cx, sp
        sub cx, di
        mov al, STACK_MARK
        cld
        rep stosb
        mov ah, cs:[allowed_answers]
        or ah, DATA_AREA
        cmp byte ptr cs:[target_function], 0x40
        jne 1f
        or ah, 1                        # a write
1:      mov al, 2                       # drive C:
        mov bx, MARK_BX
        mov cx, MARK_CX
        mov dx, MARK_DX
        mov di, 0x0002                  # drive not ready
        mov bp, cs
        mov si, offset device_header
        mov cs:[entry_ax], ax
        mov cs:[entry_sp], sp
        inc word ptr cs:[entries]
        mov byte ptr cs:[inside], 1
        int 0x24
        mov byte ptr cs:[inside], 0
        cli
        mov cs:[answer], al
        # Everything but AL must come back as it went in.
        cmp ah, byte ptr cs:[entry_ax + 1]
        jne 2f
        cmp bx, MARK_BX
        jne 2f
        cmp cx, MARK_CX
        jne 2f
        cmp dx, MARK_DX
        jne 2f
        cmp di, 0x0002
        jne 2f
        cmp si, offset device_header
        jne 2f
        cmp sp, cs:[entry_sp]
        jne 2f
        mov ax, cs
        cmp bp, ax
        jne 2f
        mov bx, ds
        cmp bx, ax
        jne 2f
        mov bx, es
        cmp bx, ax
        jne 2f
        mov bx, ss
        cmp bx, ax
        je 3f
2:      inc word ptr cs:[registers_changed]
3:      mov al, cs:[answer]
        mov bx, cs:[answers_recorded]
        cmp bx, MAX_ANSWERS
        jae 4f
        mov cs:[answers + bx], al
        inc word ptr cs:[answers_recorded]
4:      mov si, offset dos_stack        # the lowest byte the handler changed
5:      cmp byte ptr cs:[si], STACK_MARK
        jne 6f
        inc si
        cmp si, cs:[entry_sp]
        jb 5b
6:      mov ax, cs:[entry_sp]
        sub ax, si
        cmp ax, cs:[dos_stack_used]
        jbe 7f
        mov cs:[dos_stack_used], ax
7:      mov ss, cs:[caller_ss]
        mov ax, cs:[caller_ax]
        mov sp, cs:[caller_sp]
        mov bx, cs:[caller_bx]
        mov cx, cs:[caller_cx]
        mov dx, cs:[caller_dx]
        mov si, cs:[caller_si]
        mov di, cs:[caller_di]
        mov bp, cs:[caller_bp]
        mov ds, cs:[caller_ds]
        mov es, cs:[caller_es]
        sti
        ret

        .include "child.inc"

        .data
usage_text:
        .ascii "usage: DISKERR FF NN KK AA PROGRAM [ARGUMENTS]\r\n$"
failed_text:
        .ascii "DISKERR: the program could not be run or DISKERR.BIN not written\r\n$"
result_name:
        .asciz "DISKERR.BIN"
# A block device's header: next pointer, attribute word (bit 15 clear).
device_header:
        .word 0xFFFF, 0xFFFF, 0x0000, 0, 0
        .byte 1
        .ascii "       "
target_function: .byte 0
error_times:    .byte 0
allowed_answers: .byte 0
errors_left:    .byte 0
inside:         .byte 0
answer:         .byte 0
target_call:    .word 0
caller_ax:      .word 0
caller_bx:      .word 0
caller_cx:      .word 0
caller_dx:      .word 0
caller_si:      .word 0
caller_di:      .word 0
caller_bp:      .word 0
caller_ds:      .word 0
caller_es:      .word 0
caller_ss:      .word 0
caller_sp:      .word 0
entry_ax:       .word 0
entry_sp:       .word 0

result:
        .ascii "DISKERR1"
exec_error:        .word 0
exit_word:         .word 0
entries:           .word 0
calls_seen:        .word 0
registers_changed: .word 0
answers_recorded:  .word 0
inside_calls:      .word 0
inside_dropped:    .word 0
dos_stack_used:    .word 0
        .fill 6, 1, 0
answers:           .fill MAX_ANSWERS, 1, 0
inside_functions:  .fill MAX_INSIDE, 1, 0
directory:         .fill 64, 1, 0
screen:            .fill 4000, 1, 0
result_end:
        RESULT_BYTES = result_end - result

        .balign 16
dos_stack:
        .fill DOS_STACK_BYTES, 1, 0
dos_stack_top:
        .fill STACK_BYTES, 1, 0
stack_top:
image_end:
