// DOSTEST.COM: checks the DOS machine itself in DOSBox and writes one line
// per case to RESULTS.TXT (see report.h). Arguments name the groups to run
// (screen, keys, files, memory, heap); without any, all but keys run.
#include "tests/dos/dostest/cases.h"
#include "tests/dos/dostest/report.h"

namespace {

bool same_text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

struct Group {
  const char* name;
  void (*run)();
  bool by_default;
};

const Group kGroups[] = {
    {"screen", dostest::screen_cases, true}, {"keys", dostest::key_cases, false},
    {"files", dostest::file_cases, true},    {"memory", dostest::memory_cases, true},
    {"heap", dostest::heap_cases, true},
};

}  // namespace

int main(int argc, char** argv) {
  if (!dostest::open_results()) return 3;
  for (const Group& group : kGroups) {
    bool wanted = argc == 1 && group.by_default;
    for (int i = 1; i < argc; ++i) wanted = wanted || same_text(argv[i], group.name);
    if (wanted) group.run();
  }
  dostest::close_results();
  return 0;
}
