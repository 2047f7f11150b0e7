// The groups of DOS-side test cases; each records its cases with check().
#pragma once

namespace dostest {

void screen_cases();  // screen cells, the cursor, the teletype, the console
void key_cases();     // keys typed before the start: a, Down, Enter, ESC
void file_cases();    // search, names, time stamps, errors, streams, temp files
void memory_cases();  // DOS memory blocks and far transfers
void heap_cases();    // the near heap growing and failing

}  // namespace dostest
