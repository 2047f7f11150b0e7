// The three entry pages of the configuration dialog. Each writes into the
// text window that CONFIGDRIVER has set up inside its frame.
#include "platform/console.h"
#include "platform/format.h"
#include "setup/config.h"
#include "setup/globals.h"
#include "setup/hexfield.h"

namespace setup {

namespace {

namespace con = platform::console;

struct Page {
  bool clears;          // every page but the first starts on a blank window
  const char* current;  // the current-value line, "%4X"
  const char* prompt;   // the field follows it on the same row
  const char* const* explanation;
  int16_t lines;
  const char* detected;  // the detected-value line, "%X"; null: none
};

constexpr const char* kBaseExplanation[] = {
    "\r\n\n\nThe Base Address of a sound device is the location\r\n",
    "where data is sent and recieved.  If there is a\r\n",
    "conflict with another device, you may experience\r\n",
    "problems with one of the devices, consequently\r\n",
    "a new location will need to be found for\r\n",
    "either device.",
};

constexpr const char* kIrqExplanation[] = {
    "\r\n\n\n\n\nThe IRQ or Interrupt ReQuest line is used to let\r\n",
    "the sound device know that data is ready.\r\n",
    "There are only about 7 of these lines available,\r\n",
    "so there is a lot of potential for conflict.  As\r\n",
    "with the Base Address, if two devices use the same\r\n",
    "IRQ line, one will have to be changed.",
};

// The last string has no line end, so the window does not scroll.
constexpr const char* kOtherExplanation[] = {
    "\r\n\n\n\n\n\n\n\n\n\nThis value is different depending on the sound\r\n",
    "device.  Check your users manual before changing\r\n",
    "the value of this entry.",
};

constexpr Page kBasePage = {
    false,
    "Current Base Address: %4X (hex)\r\n\n",
    "Enter new Base Address: ",
    kBaseExplanation,
    6,
    "\r\nSoundBlaster or compatible device detected at \r\nbase address: %X\r\n",
};

constexpr Page kIrqPage = {
    true,
    "Current IRQ: %4X (hex)\r\n\n",
    "Enter new IRQ: ",
    kIrqExplanation,
    6,
    "\r\nSoundBlaster or compatible detected at IRQ: %X.\r\n",
};

constexpr Page kOtherPage = {
    true,
    "Current Extra value: %4X (hex)\r\n\n",
    "Enter new Extra value: ",
    kOtherExplanation,
    3,
    nullptr,
};

// The empty field in white on blue, then back to the page's colours.
void DRAWFIELD(const con::text_info& ti) {
  con::TEXTCOLOR(15);
  con::TEXTBACKGROUND(1);
  con::CPUTS("    ");
  con::TEXTATTR(ti.attribute);
  con::CPUTS("  (hex)");
}

// What this run's detection found, white on red; nothing without a card.
void SHOWDETECTED(const char* format, int16_t value) {
  if (SOUNDBLASTER == 0) return;
  con::TEXTCOLOR(15);
  con::TEXTBACKGROUND(4);
  platform::text::format(SCRATCH, sizeof SCRATCH, format, value);
  con::CPUTS(SCRATCH);
}

// 0 when a value was stored in *word, -1 when it was left as it was.
int16_t RUNPAGE(const Page& page, int16_t* word, int16_t detectedvalue) {
  if (page.clears) con::CLRSCR();
  con::text_info ti;
  con::GETTEXTINFO(&ti);
  con::CPRINTF(page.current, *word);
  con::CPUTS(page.prompt);
  const int16_t ix = con::WHEREX();
  const int16_t iy = con::WHEREY();
  DRAWFIELD(ti);
  for (int16_t i = 0; i < page.lines; ++i) con::CPUTS(page.explanation[i]);
  if (page.detected != nullptr) SHOWDETECTED(page.detected, detectedvalue);
  con::TEXTCOLOR(15);
  con::TEXTBACKGROUND(1);
  const int16_t t = GETHEX(ix, iy, *word);
  con::TEXTATTR(ti.attribute);
  if (t == -1) return -1;
  *word = t;
  return 0;
}

}  // namespace

int16_t GETBASEADDR(int16_t driver) {
  return RUNPAGE(kBasePage, &BASEADDR[driver], SOUNDBLASTERBASEADDRESS);
}

int16_t GETIRQ(int16_t driver) { return RUNPAGE(kIrqPage, &IRQ[driver], SOUNDBLASTERIRQ); }

int16_t GETOTHER(int16_t driver) { return RUNPAGE(kOtherPage, &OTHER[driver], 0); }

}  // namespace setup
