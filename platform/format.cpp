/*
 * vformat walks the format string once, copying plain characters through Output and handing each %
 * to read_spec, which gathers flags, width and the l prefix into a Conversion. Numbers go through
 * put_number: it takes a 16- or 32-bit argument and strips the sign for %d and %i, then digits_of
 * yields the digits in reverse for put_field to lay out with sign and padding. Output never stores
 * past capacity - 1, so a cut-off result still ends in a NUL, and the returned count is what fit,
 * not what was asked for.
 */
#include "platform/format.h"

namespace platform::text {
namespace {

class Output {
 public:
  Output(char* out, uint16_t capacity) : out_(out), capacity_(capacity) {}
  // The last slot is kept for the terminator, so with a capacity of 0 or 1 every character is
  // dropped.
  void put(char c) {
    if (written_ + 1 < capacity_) out_[written_++] = c;
  }
  void pad(char c, int count) {
    for (int i = 0; i < count; ++i) put(c);
  }
  int16_t finish() {
    // written_ never exceeds capacity_ - 1, so the NUL always lands inside the buffer; with
    // capacity 0 nothing is touched and 0 comes back.
    if (capacity_ > 0) out_[written_] = '\0';
    return static_cast<int16_t>(written_);
  }

 private:
  char* out_;
  uint16_t capacity_;
  uint16_t written_ = 0;
};

struct Conversion {
  bool left = false;
  bool zero = false;
  int width = 0;
  bool wide = false;  // l: a 32-bit argument
};

// Digits of `value` in `base`, least significant first; returns the count.
int digits_of(uint32_t value, uint32_t base, bool upper_case, char* digits) {
  const char* set = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  int n = 0;
  // A do-while, so a value of 0 still yields the one digit "0".
  do {
    digits[n++] = set[value % base];
    value /= base;
  } while (value != 0);
  return n;
}

void put_field(Output& out, const Conversion& spec, const char* text, int length, bool negative,
               const char* reversed_digits, int digit_count) {
  const int total = length + digit_count + (negative ? 1 : 0);
  // For %-6d of -42: total is 3 (two digits and the sign), padding 3, giving "-42" and three
  // blanks.
  const int padding = spec.width > total ? spec.width - total : 0;
  if (!spec.left && !spec.zero) out.pad(' ', padding);
  if (negative) out.put('-');
  // Zeros go after the sign: %05d of -42 prints "-0042".
  if (!spec.left && spec.zero) out.pad('0', padding);
  for (int i = 0; i < length; ++i) out.put(text[i]);
  for (int i = digit_count - 1; i >= 0; --i) out.put(reversed_digits[i]);
  if (spec.left) out.pad(' ', padding);
}

void put_number(Output& out, const Conversion& spec, char conversion, va_list& args) {
  // Without l the int is cut to its low 16 bits, which is why -1 becomes 0xFFFF.
  uint32_t bits = spec.wide ? static_cast<uint32_t>(va_arg(args, long))
                            : static_cast<uint16_t>(va_arg(args, int));
  bool negative = false;
  if (conversion == 'd' || conversion == 'i') {
    const uint32_t sign = spec.wide ? 0x80000000u : 0x8000u;
    if (bits & sign) {
      negative = true;
      // The magnitude within the chosen width: 16-bit 0xFFD6 gives 0x10000 - 0xFFD6 = 0x2A, so
      // "-42"; 0x8000 stays 0x8000 and prints "-32768".
      bits = spec.wide ? 0u - bits : static_cast<uint16_t>(0x10000u - bits);
    }
  }
  const bool hex = conversion == 'x' || conversion == 'X';
  // Twelve bytes hold the longest case, the ten decimal digits of a 32-bit value.
  char digits[12];
  int count = digits_of(bits, hex ? 16 : 10, conversion == 'X', digits);
  put_field(out, spec, "", 0, negative, digits, count);
}

const char* read_spec(const char* p, Conversion& spec, va_list& args) {
  for (;; ++p) {
    if (*p == '-') {
      spec.left = true;
    } else if (*p == '0') {
      spec.zero = true;
    } else {
      break;
    }
  }
  // Digits that follow '*' keep building on its value: "*5" with an argument of 2 gives width 25.
  if (*p == '*') {
    spec.width = va_arg(args, int);
    ++p;
  }
  while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
  if (*p == 'l') {
    spec.wide = true;
    ++p;
  }
  return p;
}

}  // namespace

int16_t vformat(char* out_buffer, uint16_t capacity, const char* format, va_list args) {
  Output out(out_buffer, capacity);
  va_list rest;
  // The copy lets the helpers advance it through va_list& while the caller's args stay where they
  // were.
  va_copy(rest, args);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out.put(*p);
      continue;
    }
    Conversion spec;
    p = read_spec(p + 1, spec, rest);
    switch (*p) {
      case '\0':
        // Stepping back keeps the loop's ++p from going past the terminator.
        --p;  // a lone % at the end prints nothing
        break;
      case 's': {
        const char* s = va_arg(rest, const char*);
        if (s == nullptr) s = "(null)";
        int n = 0;
        while (s[n] != '\0') ++n;
        // '0' applies only to numbers; strings and characters are always padded with blanks.
        spec.zero = false;
        put_field(out, spec, s, n, false, "", 0);
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(rest, int));
        spec.zero = false;
        put_field(out, spec, &c, 1, false, "", 0);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X': put_number(out, spec, *p, rest); break;
      default:
        out.put(*p);  // %% and unknown conversions print the character
        break;
    }
  }
  va_end(rest);
  return out.finish();
}

int16_t format(char* out, uint16_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int16_t n = vformat(out, capacity, format, args);
  va_end(args);
  return n;
}

int16_t hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint16_t scan_hex(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  uint16_t value = 0;
  for (; hex_digit(*text) >= 0; ++text) {
    // Only the last four digits survive: "12345" reads as 0x2345.
    value = static_cast<uint16_t>((value << 4) | hex_digit(*text));
  }
  return value;
}

}  // namespace platform::text
