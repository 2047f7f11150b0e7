// A small printf-style formatter and its "%x" reader, for the core.
//
// Integers are those of the 16-bit machine: %d %i %u %x %X %c take an int and
// use its low 16 bits (so -1 prints as FFFF with %X); the l prefix (%ld, %lX)
// takes a 32-bit long. Also %s, %%, the flags '-' and '0', and a width
// (digits or '*').
#pragma once
#include <cstdarg>
#include <cstdint>

namespace platform::text {

// Writes at most `capacity` - 1 characters and a terminator; returns the
// number of characters written.
int16_t vformat(char* out, uint16_t capacity, const char* format, va_list args);
int16_t format(char* out, uint16_t capacity, const char* format, ...);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int16_t hex_digit(char c);

// Reads a hexadecimal number as "%x" does: leading blanks skipped, digits
// until the first other character, the value kept to 16 bits. No digit: 0.
uint16_t scan_hex(const char* text);

}  // namespace platform::text
