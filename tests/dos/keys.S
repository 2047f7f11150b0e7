# KEYS.COM: puts keys into the BIOS keyboard buffer, so that the next
# program finds them waiting, as if they had been typed.
#
#   KEYS 5000 1C0D 011B
#
# Each word is four hexadecimal digits, the scan code then the character,
# as INT 16h hands a key over (5000 Down, 1C0D Enter, 011B ESC). Exit status
# 0 when every key went in, 1 when the buffer was full (it holds 15 keys),
# 2 when a word is not four hexadecimal digits.
        .intel_syntax noprefix
        .code16
        .text
        .globl _start
_start:
        cld
        mov si, 0x81                # the command tail, ended by 0Dh
next_word:
        lodsb
        cmp al, ' '
        je next_word
        cmp al, 0x0D
        je done
        dec si
        xor cx, cx
        mov bx, 4                   # four digits make one key
digit:
        lodsb
        call hex_value
        jc bad_word
        shl cx, 4
        or cl, al
        dec bx
        jnz digit
        mov al, [si]                # a word ends at a blank or the tail's end
        cmp al, ' '
        je push_key
        cmp al, 0x0D
        jne bad_word
push_key:
        mov ah, 0x05                # BIOS: store CX in the keyboard buffer
        int 0x16
        or al, al
        jz next_word
        mov dx, offset full_text
        mov al, 1
        jmp fail

bad_word:
        mov dx, offset bad_text
        mov al, 2
fail:
        push ax
        mov ah, 0x09
        int 0x21
        pop ax
        mov ah, 0x4C
        int 0x21

done:
        mov ax, 0x4C00
        int 0x21

# AL: an ASCII character. Out: AL its value 0-15, or CF set.
hex_value:
        sub al, '0'
        jb not_hex
        cmp al, 9
        jbe is_hex
        and al, 0xDF                # lower case letters as upper case
        sub al, 'A' - '0'
        jb not_hex
        cmp al, 5
        ja not_hex
        add al, 10
is_hex:
        clc
        ret
not_hex:
        stc
        ret

full_text:
        .ascii "KEYS: the keyboard buffer is full\r\n$"
bad_text:
        .ascii "KEYS: a key is four hexadecimal digits, as 1C0D\r\n$"
