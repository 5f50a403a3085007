// The JPEG library's error handling for the image layer (private to
// engine/render): a fatal library error formats its message and jumps back
// to the setjmp of the call that started the library work, never throwing
// through the library's C frames; warnings are kept quiet.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace jpegerr {

// The library's error record first, the jump buffer directly after it: the
// exit routine reaches the buffer from the record's address.
struct Manager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Installs the standard manager with our exit and quiet output; returns the
// record for cinfo.err.
jpeg_error_mgr* Install(Manager& manager);

// The most memory one decompression may ask of the library (bytes): large
// enough for any picture the image layer allows.
constexpr long kMaxLibraryMemory = 1024L * 1024 * 1024;

}  // namespace jpegerr
