// The text console: a current window, text attribute and cursor over the
// 80 x 25 screen. Positions are 1-based, column first. Written once, in
// portable code, over the device of video.h.
#pragma once
#include <cstdint>

namespace platform::console {

struct text_info {
  uint8_t winleft;
  uint8_t wintop;
  uint8_t winright;
  uint8_t winbottom;
  uint8_t attribute;
  uint8_t normattr;
  uint8_t currmode;
  uint8_t screenheight;
  uint8_t screenwidth;
  uint8_t curx;  // relative to the window
  uint8_t cury;
};

// 1 normally; 0 lets the bottom-right cell of the window be written without
// scrolling (the frame of a full-screen window needs that).
extern int16_t _WSCROLL;

// Puts the console in its start state: whole screen, attribute 0x07,
// _WSCROLL 1. The cursor is wherever the hardware cursor is.
void CONSOLE_INIT();

void WINDOW(int16_t left, int16_t top, int16_t right, int16_t bottom);
void CLRSCR();
void GOTOXY(int16_t x, int16_t y);
int16_t WHEREX();
int16_t WHEREY();
void TEXTCOLOR(int16_t color);
void TEXTBACKGROUND(int16_t color);
void TEXTATTR(int16_t attribute);
void PUTCH(int16_t ch);
void CPUTS(const char* text);
// Writes `text` (up to its NUL) as CPUTS does, but every byte as its glyph
// of the PC character set: CR, LF, BS, BEL and the other control bytes show
// as characters and never move the cursor, so text from a file cannot
// disturb the screen around it.
void CPUTGLYPHS(const char* text);
int16_t CPRINTF(const char* format, ...);
int16_t GETCH();
int16_t GETTEXT(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer);
int16_t PUTTEXT(int16_t left, int16_t top, int16_t right, int16_t bottom, const void* buffer);
void GETTEXTINFO(text_info* info);
void _SETCURSORTYPE(int16_t type);

}  // namespace platform::console
