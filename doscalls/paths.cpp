// CURRENTPATH and CHANGEDIRECTORY: drives and their current directories.
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "platform/dos_services.h"
#include "platform/doscalls_services.h"

namespace doscalls {
namespace {

namespace services = platform::doscalls_services;

constexpr uint8_t kCurrentDrive = 0;

// A to Z as 0 to 25, a to z as well; -1 for any other character.
int drive_number(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

}  // namespace

uint16_t CURRENTPATH(FarPtr STRING) {
  char text[3 + services::kDirectoryBytes];
  text[0] = static_cast<char>('A' + services::GET_DRIVE());
  text[1] = ':';
  text[2] = '\\';
  // The drive's root would be a false answer; say nothing instead.
  if (services::GET_CURRENT_DIRECTORY(kCurrentDrive, text + 3) != 0) text[0] = '\0';
  farmem::write_string(STRING, text);
  uint16_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

uint16_t CHANGEDIRECTORY(FarPtr STRING) {
  char path[farmem::kNameBytes];
  if (!farmem::read_name(STRING, path)) return 0;
  const char* directory = path;
  if (path[0] != '\0' && path[1] == ':') {
    int drive = drive_number(path[0]);
    if (drive < 0) return 0;
    services::SET_DRIVE(static_cast<uint8_t>(drive));
    // A drive that does not exist stays unchanged; its directory must not
    // be looked for on the current one.
    if (services::GET_DRIVE() != drive) return 0;
    directory = path + 2;
  }
  return platform::dos::CHDIR(directory) == 0 ? 1 : 0;
}

}  // namespace doscalls
