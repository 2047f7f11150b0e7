// File routines of the DOS call library: handles with 32-bit sizes and
// positions, whole-file loading, names, directory search, the current
// directory and the program's own directory. Names and buffers are far
// pointers; 32-bit quantities pass as low and high words.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace doscalls {

using platform::machine::FarPtr;

// Low byte of FTYPE 0 creates (or cuts) the file, else opens it for reading
// and writing; stores its size at RSIZE unless both halves of RSIZE are 0.
// The handle, or 0.
uint16_t MFOPEN(FarPtr FNAME, FarPtr RSIZE, uint16_t FTYPE);
uint16_t MFCLOSE(uint16_t FHAND);  // 1 / 0
// The current position; 0xFFFFFFFF for a handle DOS rejects.
uint32_t MFPOS(uint16_t FHAND);
// Moves to FPOSH:FPOSL from the start: the new position, or 0.
uint32_t MFSEEK(uint16_t FHAND, uint16_t FPOSL, uint16_t FPOSH);

// SIZEH:SIZEL bytes in chunks of at most 32768; 1 when all were moved.
uint16_t MFREAD(FarPtr READADR, uint16_t SIZEL, uint16_t SIZEH, uint16_t FHAND);
uint16_t MFWRITE(FarPtr WADR, uint16_t SIZEL, uint16_t SIZEH, uint16_t FHAND);

// The whole file in a block from setup::MEMALLOC (setup/memory.h); its size at RSIZE
// unless the offset of RSIZE is 0. The block, or 0000:0000 (a block whose
// reading failed is given back with MEMFREE).
FarPtr FLOAD(FarPtr FNAME, FarPtr RSIZE);
// The same with the data on a paragraph boundary, whose segment goes to
// SEGRET. The block as allocated (for MEMFREE), or 0000:0000.
FarPtr FLOADPARA(FarPtr FNAME, FarPtr RSIZE, FarPtr SEGRET);

uint16_t MDELETE(FarPtr FNAME);                  // 1 / 0
uint16_t IFEXISTS(FarPtr FNAME);                 // 1 when it opens for reading
uint16_t MRENAME(FarPtr FNAME, FarPtr NEWNAME);  // 1 / 0; never replaces a file

// A SPEC with both halves 0 continues the last search. The 13-byte name
// field of the search record goes to DEST in any case. 1 when found.
uint16_t FINDFILE(FarPtr SPEC, FarPtr DEST);

// "C:\" and the current directory (STRING holds 67 bytes): the length; 0 and
// an empty string when the directory cannot be told.
uint16_t CURRENTPATH(FarPtr STRING);
// The directory the program was started from (STRING holds 68 bytes), else
// CURRENTPATH: the length.
uint16_t LOADPATH(FarPtr STRING);
// "D:DIR", "D:" or "DIR": 1 when drive and directory were changed, else 0.
uint16_t CHANGEDIRECTORY(FarPtr STRING);

}  // namespace doscalls
