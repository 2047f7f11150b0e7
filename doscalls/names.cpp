// MDELETE, IFEXISTS, MRENAME and FINDFILE: files by name.
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "platform/dos_services.h"
#include "platform/doscalls_services.h"

namespace doscalls {
namespace {

namespace services = platform::doscalls_services;

// This is the DTA's name field: an 8.3 name, its dot and a NUL. It is always copied whole, so DEST
// needs 13 bytes.
constexpr uint16_t kNameFieldBytes = 13;
// With attribute 0 the search matches only ordinary files, not directories or hidden or system
// files.
constexpr uint16_t kOrdinaryFiles = 0;

}  // namespace

uint16_t MDELETE(FarPtr FNAME) {
  char name[farmem::kNameBytes];
  if (!farmem::read_name(FNAME, name)) return 0;
  return platform::dos::UNLINK(name) == 0 ? 1 : 0;
}

uint16_t IFEXISTS(FarPtr FNAME) {
  char name[farmem::kNameBytes];
  if (!farmem::read_name(FNAME, name)) return 0;
  // A file that exists but cannot be opened read-only is reported as absent.
  int16_t handle = platform::dos::_OPEN(name, platform::dos::kOpenReadOnly);
  if (handle < 0) return 0;
  (void)platform::dos::_CLOSE(handle);
  return 1;
}

uint16_t MRENAME(FarPtr FNAME, FarPtr NEWNAME) {
  char from[farmem::kNameBytes];
  char to[farmem::kNameBytes];
  // If either name cannot be read, nothing is renamed.
  if (!farmem::read_name(FNAME, from) || !farmem::read_name(NEWNAME, to)) return 0;
  return services::RENAME_FILE(from, to) == 0 ? 1 : 0;
}

uint16_t FINDFILE(FarPtr SPEC, FarPtr DEST) {
  int16_t result;
  // A null SPEC continues the search that the last FIND_FIRST began.
  if (farmem::is_null(SPEC)) {
    result = services::FIND_NEXT();
  } else {
    char pattern[farmem::kNameBytes];
    // An unreadable pattern becomes -1, so the call reports failure without searching.
    result = farmem::read_name(SPEC, pattern) ? services::FIND_FIRST(pattern, kOrdinaryFiles) : -1;
  }
  FarPtr name = farmem::step(services::DTA(), services::kDtaName);
  // The name field is copied even after a failed search, so DEST then holds whatever the DTA held.
  for (uint16_t i = 0; i < kNameFieldBytes; ++i) {
    platform::machine::POKEB(farmem::step(DEST, i),
                             platform::machine::PEEKB(farmem::step(name, i)));
  }
  return result == 0 ? 1 : 0;
}

}  // namespace doscalls
