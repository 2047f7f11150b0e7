// The groups of checks of the DOS-side test program.
#pragma once

namespace calls_test {

void memory_checks();
void file_checks();
void screen_checks();

}  // namespace calls_test
