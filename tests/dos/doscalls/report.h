// The report of DOSCALLS.COM in DOSCALLS.TXT, as the rig's other DOS-side
// programs write theirs: one line per failed check,
//   FAIL group [case] what was seen
// and at the end
//   END passed failed
#pragma once
#include <cstdint>

namespace calls_test {

// Starts a group of checks (a routine or a behaviour) and a case within it.
void group(const char* name);
void case_name(const char* name);

// True when `ok`; otherwise the failure is written with `what`.
bool check(bool ok, const char* what);
bool check_equal(int32_t got, int32_t want, const char* what);

bool open_report();
void close_report();  // writes the counts

}  // namespace calls_test
