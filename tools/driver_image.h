// The bytes of a driver file: the header the setup program reads, followed
// by a tiny real-mode program that prints the description and the three
// hardware words when DOS runs it. Host code, shared by tonark-driver and
// the tests that build driver directories.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/catalogue.h"

namespace tools {

// The header's layout is the catalogue's.
inline constexpr std::string_view kSignature(setup::kSignature, sizeof setup::kSignature);
inline constexpr std::size_t kSignatureOffset = setup::kSignatureOffset;
inline constexpr std::size_t kDescriptionOffset = setup::kDescriptionOffset;
inline constexpr std::size_t kDescriptionLength = setup::kDescriptionBytes - 1;
inline constexpr std::size_t kWordsOffset = setup::kWordsOffset;
inline constexpr std::size_t kHeaderBytes = kWordsOffset + 6;
inline constexpr uint16_t kNoSetting = 0xFFFF;

struct DriverWords {
  uint16_t base = kNoSetting;
  uint16_t irq = kNoSetting;
  uint16_t other = kNoSetting;
};

// The program after the header, loaded at 100h + 268 = 20Ch:
//  20C  mov si,010Ch     ; the description (100h + 12)
//  20F  mov cx,40
//  212  lodsb            ; print it up to its NUL, at most 40 bytes
//  213  or al,al
//  215  jz 21F
//  217  mov dl,al
//  219  mov ah,02h       ; DOS: character output
//  21B  int 21h
//  21D  loop 212
//  21F  mov dx,026Bh     ; "\r\nBase address: $"
//  222  mov ax,[0206h]   ; base address word (100h + 262)
//  225  call 246
//  228  mov dx,027Ch     ; "  IRQ: $"
//  22B  mov ax,[0208h]
//  22E  call 246
//  231  mov dx,0284h     ; "  Extra: $"
//  234  mov ax,[020Ah]
//  237  call 246
//  23A  mov dx,028Eh     ; "\r\n$"
//  23D  mov ah,09h       ; DOS: string output
//  23F  int 21h
//  241  mov ax,4C00h     ; DOS: end with code 0
//  244  int 21h
//  246  mov bx,ax        ; prints the text at DX, then AX as four hex digits
//  248  mov ah,09h
//  24A  int 21h
//  24C  mov ch,4
//  24E  mov cl,4
//  250  rol bx,cl
//  252  mov dl,bl
//  254  and dl,0Fh
//  257  add dl,'0'
//  25A  cmp dl,'9'
//  25D  jbe 262
//  25F  add dl,7
//  262  mov ah,02h
//  264  int 21h
//  266  dec ch
//  268  jnz 24E
//  26A  ret
//  26B  the texts
inline constexpr std::array<uint8_t, 134> kProgram = {
    0xbe, 0x0c, 0x01, 0xb9, 0x28, 0x00, 0xac, 0x08, 0xc0, 0x74, 0x08, 0x88, 0xc2, 0xb4, 0x02, 0xcd,
    0x21, 0xe2, 0xf3, 0xba, 0x6b, 0x02, 0xa1, 0x06, 0x02, 0xe8, 0x1e, 0x00, 0xba, 0x7c, 0x02, 0xa1,
    0x08, 0x02, 0xe8, 0x15, 0x00, 0xba, 0x84, 0x02, 0xa1, 0x0a, 0x02, 0xe8, 0x0c, 0x00, 0xba, 0x8e,
    0x02, 0xb4, 0x09, 0xcd, 0x21, 0xb8, 0x00, 0x4c, 0xcd, 0x21, 0x89, 0xc3, 0xb4, 0x09, 0xcd, 0x21,
    0xb5, 0x04, 0xb1, 0x04, 0xd3, 0xc3, 0x88, 0xda, 0x80, 0xe2, 0x0f, 0x80, 0xc2, 0x30, 0x80, 0xfa,
    0x39, 0x76, 0x03, 0x80, 0xc2, 0x07, 0xb4, 0x02, 0xcd, 0x21, 0xfe, 0xcd, 0x75, 0xe4, 0xc3,
    // "\r\nBase address: $", "  IRQ: $", "  Extra: $", "\r\n$"
    0x0d, 0x0a, 0x42, 0x61, 0x73, 0x65, 0x20, 0x61, 0x64, 0x64, 0x72, 0x65, 0x73, 0x73, 0x3a, 0x20,
    0x24, 0x20, 0x20, 0x49, 0x52, 0x51, 0x3a, 0x20, 0x24, 0x20, 0x20, 0x45, 0x78, 0x74, 0x72, 0x61,
    0x3a, 0x20, 0x24, 0x0d, 0x0a, 0x24};

inline void put_word(std::string& image, std::size_t at, uint16_t word) {
  image[at] = static_cast<char>(word & 0xFF);
  image[at + 1] = static_cast<char>(word >> 8);
}

// A driver file. The description holds at most 40 bytes; a shorter one is
// ended by NULs in the header.
inline std::string driver_image(std::string_view description, DriverWords words) {
  std::string image(kHeaderBytes, '\0');
  image[0] = static_cast<char>(0xE9);  // jmp near 010Ch: over the header
  put_word(image, 1, kHeaderBytes - 3);
  image.replace(kSignatureOffset, kSignature.size(), kSignature);
  image.replace(kDescriptionOffset, description.substr(0, kDescriptionLength).size(),
                description.substr(0, kDescriptionLength));
  put_word(image, kWordsOffset, words.base);
  put_word(image, kWordsOffset + 2, words.irq);
  put_word(image, kWordsOffset + 4, words.other);
  image.append(kProgram.begin(), kProgram.end());
  return image;
}

}  // namespace tools
