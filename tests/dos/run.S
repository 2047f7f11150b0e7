# RUN.COM: runs a program and records what it saw and asked of DOS.
#
#   RUN PROGRAM [ARGUMENTS]      e.g.  RUN D:\SETUP.COM X
#
# Before the program starts the screen is blanked (light grey on black) and
# the cursor put at the top left, so every run starts from the same screen.
# While it runs:
# - each key it reads through INT 16h (functions 00h and 10h, which DOS's
#   console input uses) first copies the text screen: the capture shows the
#   screen the user saw when pressing that key. A read that finds the
#   keyboard buffer empty is counted and answered with ESC, so a key script
#   that is too short ends the program instead of hanging it;
# - each INT 21h call is recorded with its registers before and after and,
#   for calls that name a file, the names.
# When it has ended the screen is copied once more, and two files are
# written in the current directory, or on the rig's scratch drive E: when
# they cannot be made there (a write-protected drive); all words
# little-endian:
#   RIGCAP.BIN  one 4096-byte record per key read, then one for the end:
#               4000 bytes of screen, the BIOS cursor position word
#               (column, row) and the BIOS cursor shape word (end, start).
#   RIGLOG.BIN  a 128-byte header, then one 128-byte record per call.
# Header: 0 "RIGLOG1" and a NUL, 8 EXEC error (0: it ran), 10 the program's
# exit word (function 4Dh: status, kind), 12 key reads, 14 key captures,
# 16 calls recorded, 18 calls not recorded (the log was full), 20 key reads
# that found no key waiting.
# Call record: 0 AX BX CX DX in, 8 AX BX CX DX out, 16 flags out, 18 1 when
# the call returned, 32 the name at DS:DX (after the call for 5Ah, which
# appends the name it made), 80 the second name: ES:DI for 56h, the found
# name for 4Eh/4Fh.
# Exit status: 0, or 3 when the program could not be run or the files not
# written, 2 on a bad command line.
        .intel_syntax noprefix
        .code16

        MAX_CAPTURES = 48           # the last is kept for the end screen
        CAPTURE_PARAS = 256         # 4096 bytes
        MAX_CALLS = 1000
        RECORD_PARAS = 8            # 128 bytes: each call record starts a paragraph
        LOG_PARAS = MAX_CALLS * RECORD_PARAS
        CHUNK_RECORDS = 256         # records written to the file at once
        STACK_BYTES = 1024

        .text
        .globl _start
_start:
        cld
        mov sp, offset stack_top
        call keep_image
        jc no_memory
        mov bx, MAX_CAPTURES * CAPTURE_PARAS
        mov ah, 0x48
        int 0x21
        jc no_memory
        mov [capture_seg], ax
        mov bx, LOG_PARAS
        mov ah, 0x48
        int 0x21
        jc no_memory
        mov [log_seg], ax

        mov si, 0x81
        call split_program
        cmp byte ptr [program_name], 0
        je usage

        call blank_screen
        call hook_vectors
        call run_program
        call unhook_vectors
        mov bx, [captures]
        call capture_screen             # the screen the program left
        call write_captures
        jc write_failed
        call write_log
        jc write_failed
        cmp word ptr [exec_error], 0
        jne exec_failed
        mov ax, 0x4C00
        int 0x21

no_memory:
        mov dx, offset memory_text
        jmp fail3
exec_failed:
        mov dx, offset exec_text
        jmp fail3
write_failed:
        mov dx, offset write_text
fail3:
        mov al, 3
        jmp exit_saying
usage:
        mov dx, offset usage_text
        mov al, 2
        jmp exit_saying

blank_screen:
        push es
        mov ax, 0xB800
        mov es, ax
        xor di, di
        mov ax, 0x0720
        mov cx, 2000
        rep stosw
        pop es
        mov ah, 0x02                    # BIOS: cursor of page 0 to the top left
        xor bx, bx
        xor dx, dx
        int 0x10
        ret

hook_vectors:
        mov al, 0x16
        mov dx, offset int16_hook
        mov di, offset old16
        call hook_vector
        mov al, 0x21
        mov dx, offset int21_hook
        mov di, offset old21
        jmp hook_vector

unhook_vectors:
        mov al, 0x16
        mov di, offset old16
        call unhook_vector
        mov al, 0x21
        mov di, offset old21
        jmp unhook_vector

# BX: capture number. Copies the screen and the BIOS cursor into it.
capture_screen:
        push ds
        push es
        mov ax, bx
        shl ax, 8                       # CAPTURE_PARAS
        add ax, cs:[capture_seg]
        mov es, ax
        xor di, di
        call copy_screen
        mov ax, 0x40
        mov ds, ax
        mov ax, [0x50]                  # cursor of page 0: column, row
        stosw
        mov ax, [0x60]                  # cursor shape: end line, start line
        stosw
        pop es
        pop ds
        ret

int16_hook:
        cmp byte ptr cs:[active], 0
        je chain16
        cmp ah, 0x00
        je key_read
        cmp ah, 0x10
        je key_read
chain16:
        jmp dword ptr cs:[old16]
key_read:
        push ax
        push bx
        push cx
        push si
        push di
        push ds
        push es
        cld
        inc word ptr cs:[key_reads]
        mov bx, cs:[captures]
        cmp bx, MAX_CAPTURES - 1
        jae 1f
        inc word ptr cs:[captures]
        call capture_screen
1:      mov ax, 0x40
        mov ds, ax
        mov ax, [0x1A]                  # buffer head and tail: empty when equal
        cmp ax, [0x1C]
        jne 2f
        inc word ptr cs:[runouts]
        mov ah, 0x05
        mov cx, 0x011B                  # ESC
        pushf
        call dword ptr cs:[old16]
2:      pop es
        pop ds
        pop di
        pop si
        pop cx
        pop bx
        pop ax
        jmp chain16

int21_hook:
        cmp byte ptr cs:[active], 0
        jne 1f
        jmp dword ptr cs:[old21]
1:      push bp
        mov bp, sp                      # [bp+2] IP, [bp+4] CS, [bp+6] flags
        push es                         # [bp-2]
        push di                         # [bp-4]
        mov di, cs:[calls]
        cmp di, MAX_CALLS
        jb 2f
        inc word ptr cs:[dropped]
        pop di
        pop es
        pop bp
        jmp dword ptr cs:[old21]
2:      inc word ptr cs:[calls]
        push di                         # [bp-6] record number
        call record_address
        mov es:[di], ax
        mov es:[di + 2], bx
        mov es:[di + 4], cx
        mov es:[di + 6], dx
        mov word ptr es:[di + 18], 0
        call names_before
        mov es, [bp - 2]
        mov di, [bp - 4]
        push word ptr [bp + 6]          # as INT 21h would: flags, far return
        call dword ptr cs:[old21]
        pushf                           # [bp-8] flags out
        push es                         # [bp-10]
        push di                         # [bp-12]
        mov di, [bp - 6]
        call record_address
        mov es:[di + 8], ax
        mov es:[di + 10], bx
        mov es:[di + 12], cx
        mov es:[di + 14], dx
        push ax
        mov ax, [bp - 8]
        mov es:[di + 16], ax
        mov [bp + 6], ax                # the caller gets DOS's flags back
        mov word ptr es:[di + 18], 1
        pop ax
        call names_after
        pop di
        pop es
        mov sp, bp
        pop bp
        iret

# DI: a record number. Out: ES:DI the record (DI 0).
record_address:
        shl di, 3                       # RECORD_PARAS
        add di, cs:[log_seg]
        mov es, di
        xor di, di
        ret

# ES:DI the record, AH the function, DS:DX and [bp-2]:[bp-4] the caller's.
names_before:
        pushf
        push si
        cmp ah, 0x56
        jne 1f
        push ds
        mov si, [bp - 4]
        mov ds, [bp - 2]
        add di, 80
        call copy_name
        sub di, 80
        pop ds
        jmp 2f
1:      push di
        mov di, offset path_functions
        call in_list
        pop di
        jne 3f
2:      mov si, dx
        add di, 32
        call copy_name
        sub di, 32
3:      pop si
        popf
        ret

# ES:DI the record (its AX in at [di]); flags out at [bp-8].
names_after:
        pushf
        push ax
        push bx
        push si
        test word ptr [bp - 8], 1       # failed calls name nothing new
        jnz 3f
        mov ah, es:[di + 1]
        cmp ah, 0x5A
        jne 1f
        mov si, dx
        add di, 32
        call copy_name
        sub di, 32
        jmp 3f
1:      cmp ah, 0x4E
        je 2f
        cmp ah, 0x4F
        jne 3f
2:      push ds
        push es
        mov ah, 0x2F                    # the DTA, where DOS put the name
        pushf
        call dword ptr cs:[old21]
        push es
        pop ds
        lea si, [bx + 30]
        pop es
        add di, 80
        call copy_name
        sub di, 80
        pop ds
3:      pop si
        pop bx
        pop ax
        popf
        ret

# DS:SI to ES:DI, at most 47 bytes and a NUL. Keeps DI.
copy_name:
        pushf
        push ax
        push cx
        push di
        cld
        mov cx, 47
1:      lodsb
        stosb
        or al, al
        jz 2f
        loop 1b
        mov byte ptr es:[di], 0
2:      pop di
        pop cx
        pop ax
        popf
        ret

# AH in the zero-ended list at CS:DI? ZF set when it is.
in_list:
        push ax
1:      mov al, cs:[di]
        or al, al
        jz 2f
        inc di
        cmp al, ah
        jne 1b
        pop ax
        ret                             # ZF set by the compare
2:      inc al                          # clears ZF
        pop ax
        ret

write_captures:
        mov dx, offset capture_file
        call create_file
        jnc 0f
        mov dx, offset scratch_capture_file
        call create_file
        jc 2f
0:
        xor si, si                      # capture number
1:      push ds
        mov ax, si
        shl ax, 8
        add ax, [capture_seg]
        mov ds, ax
        xor dx, dx
        mov cx, CAPTURE_PARAS * 16
        call write_bytes
        pop ds
        jc 3f
        inc si
        cmp si, [captures]
        jbe 1b                          # the end screen too
        clc
3:      jmp close_file
2:      ret

write_log:
        mov dx, offset log_file
        call create_file
        jnc 0f
        mov dx, offset scratch_log_file
        call create_file
        jc 2f
0:
        mov dx, offset log_header
        mov cx, 128
        call write_bytes
        jc 3f
        mov si, [calls]                 # records still to write
        mov di, [log_seg]
1:      mov cx, si
        cmp cx, CHUNK_RECORDS
        jbe 4f
        mov cx, CHUNK_RECORDS
4:      sub si, cx
        shl cx, 7
        jz 5f
        push ds
        mov ds, di
        xor dx, dx
        call write_bytes
        pop ds
        jc 3f
        add di, CHUNK_RECORDS * RECORD_PARAS
        jmp 1b
5:      clc
3:      jmp close_file
2:      ret

        .include "child.inc"

path_functions:
        .byte 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x41, 0x43, 0x4B, 0x4E, 0x5B, 0x6C, 0
capture_file:
        .asciz "RIGCAP.BIN"
log_file:
        .asciz "RIGLOG.BIN"
scratch_capture_file:
        .asciz "E:\\RIGCAP.BIN"
scratch_log_file:
        .asciz "E:\\RIGLOG.BIN"
usage_text:
        .ascii "usage: RUN PROGRAM [ARGUMENTS]\r\n$"
memory_text:
        .ascii "RUN: not enough memory\r\n$"
exec_text:
        .ascii "RUN: the program could not be started\r\n$"
write_text:
        .ascii "RUN: cannot write RIGCAP.BIN or RIGLOG.BIN\r\n$"

        .balign 2
log_header:
        .ascii "RIGLOG1\0"
exec_error:     .word 0
exit_word:      .word 0
key_reads:      .word 0
captures:       .word 0
calls:          .word 0
dropped:        .word 0
runouts:        .word 0
        .fill 128 - 22, 1, 0
old16:          .long 0
capture_seg:    .word 0
log_seg:        .word 0
        .balign 16
stack:
        .fill STACK_BYTES, 1, 0
stack_top:
image_end:
