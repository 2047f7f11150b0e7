// The BLASTER variable: which card it describes, and no card (never a
// crash) for anything malformed.
#include <gtest/gtest.h>

#include <optional>

#include "platform/host/pc/blaster.h"

namespace {

struct Card {
  uint16_t base;
  int irq;
  uint8_t major;
  uint8_t minor;
};

struct Case {
  const char* blaster;
  std::optional<Card> card;
};

TEST(Blaster, DescribesTheCardOrNone) {
  const Case cases[] = {
      {"A220 I5 D1 T6", Card{0x220, 5, 4, 5}},
      {"A240 I7 D1 T1", Card{0x240, 7, 1, 5}},
      {"A260 I10 D1 H5 T2", Card{0x260, 10, 3, 0}},
      {"A220 I2 T3", Card{0x220, 2, 2, 1}},
      {"A220 I5 T4", Card{0x220, 5, 3, 2}},
      {"A220 I5 T5", Card{0x220, 5, 3, 2}},
      {"A220 I5", Card{0x220, 5, 1, 5}},  // without a type: the first card
      {"  a2a0\tI15  P330 M220 E620 ", Card{0x2A0, 15, 1, 5}},
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"I5 D1 T6", std::nullopt},    // no base
      {"A220 D1 T6", std::nullopt},  // no IRQ
      {"A22G I5", std::nullopt},     // not hexadecimal
      {"A220 I5A", std::nullopt},    // not decimal
      {"A I5", std::nullopt},        // letter without value
      {"A220I5", std::nullopt},      // fields run together
      {"A220,I5", std::nullopt},
      {"A220 I5 T0", std::nullopt},
      {"A220 I5 T7", std::nullopt},
      {"A220 I0", std::nullopt},  // motherboard lines, not on the bus
      {"A220 I8", std::nullopt},
      {"A220 I13", std::nullopt},
      {"A220 I16", std::nullopt},
      {"A220 I99999999999999999999", std::nullopt},
      {"A20 I5", std::nullopt},    // a motherboard port
      {"AFFF1 I5", std::nullopt},  // the DSP's ports would pass 0xFFFF
      {"A10000 I5", std::nullopt},
      {"A220 I5 A240", std::nullopt},  // given twice
      {"A220 I5 Dx", std::nullopt},
      {"A220 I5 -", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blaster ? c.blaster : "(unset)");
    const auto config = host::pc::parse_blaster(c.blaster);
    ASSERT_EQ(config.has_value(), c.card.has_value());
    if (!config) continue;
    EXPECT_EQ(config->base, c.card->base);
    EXPECT_EQ(config->irq, c.card->irq);
    EXPECT_EQ(config->major, c.card->major);
    EXPECT_EQ(config->minor, c.card->minor);
  }
}

}  // namespace
