// The header of a driver file on disk, for the commands that read or change
// one file by its path. The layout is the catalogue's (setup/catalogue.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tools/driver_image.h"

namespace tools {

// The first kHeaderBytes bytes of a driver file, as read.
struct Header {
  std::string bytes;

  std::string description() const;  // up to its first NUL, at most 40 bytes
  DriverWords words() const;
};

// Why a file could not be taken as a driver, or nothing when it was.
// `error` holds a readable reason ("not a driver: ...", or the system's).
struct HeaderResult {
  bool ok = false;
  std::string error;
};

// Reads the header of `path` into `header`; refuses a file that cannot be
// read, is shorter than the header, or lacks the signature.
HeaderResult read_header(const std::string& path, Header& header);

// The words `set` changes; the others keep what the file holds.
struct WordChanges {
  std::optional<uint16_t> base, irq, other;
};

// Changes the given words of `path` with one write of the six word bytes,
// after reading the header from the same open file: a file that is not a
// driver is refused and nothing is written. No other byte of the file changes.
HeaderResult change_words(const std::string& path, const WordChanges& changes);

}  // namespace tools
