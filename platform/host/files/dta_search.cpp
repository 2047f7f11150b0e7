// DOS functions 4Eh and 4Fh: directory search with its record in the disk
// transfer area, in the layout DOS gives it there.
#include <cstring>

#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "platform/host/program/farcopy.h"

namespace platform::doscalls_services {
namespace {

using platform::dos::ffblk;

// The record starts from what is already in the DTA, so the search state held in its leading
// reserved bytes reaches FINDNEXT between calls.
ffblk record_from_dta() {
  uint8_t bytes[kDtaSearchBytes];
  host::program::copy_from_far(bytes, DTA(), sizeof bytes);
  ffblk record;
  std::memcpy(record.ff_reserved, bytes, sizeof record.ff_reserved);
  record.ff_attrib = bytes[kDtaAttribute];
  std::memcpy(&record.ff_ftime, bytes + kDtaTime, 2);
  std::memcpy(&record.ff_fdate, bytes + kDtaDate, 2);
  std::memcpy(&record.ff_fsize, bytes + kDtaSize, 4);
  std::memcpy(record.ff_name, bytes + kDtaName, sizeof record.ff_name);
  return record;
}

void record_to_dta(const ffblk& record) {
  uint8_t bytes[kDtaSearchBytes];
  std::memcpy(bytes, record.ff_reserved, sizeof record.ff_reserved);
  bytes[kDtaAttribute] = record.ff_attrib;
  std::memcpy(bytes + kDtaTime, &record.ff_ftime, 2);
  std::memcpy(bytes + kDtaDate, &record.ff_fdate, 2);
  std::memcpy(bytes + kDtaSize, &record.ff_fsize, 4);
  std::memcpy(bytes + kDtaName, record.ff_name, sizeof record.ff_name);
  // The whole 43-byte search area is written back, reserved bytes included.
  host::program::copy_to_far(DTA(), bytes, sizeof bytes);
}

}  // namespace

// The record is written back whatever the result, so a failed search still leaves FINDFIRST's
// changes in the DTA.
int16_t FIND_FIRST(const char* pattern, uint16_t attrib) {
  ffblk record = record_from_dta();
  int16_t result = platform::dos::FINDFIRST(pattern, &record, static_cast<int16_t>(attrib));
  record_to_dta(record);
  return result;
}

// Continues from whatever the DTA holds; if the program moved or overwrote it since FIND_FIRST,
// FINDNEXT gets that other content.
int16_t FIND_NEXT() {
  ffblk record = record_from_dta();
  int16_t result = platform::dos::FINDNEXT(&record);
  record_to_dta(record);
  return result;
}

}  // namespace platform::doscalls_services
