// The structural check a compound file passes before libgsf reads it: the
// header's sizes, the sector chains (inside the file, ending, without
// loops), the directory (links in range, no cycles, bounded depth, a root
// without siblings) and every stream's length against its chain. libgsf
// follows these links as the file gives them; a file failing here never
// reaches it.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace platform::storage {

// True when the file open on fd, nSize bytes long and beginning with the
// signature, holds a sound compound file structure. Reads the header, the
// allocation tables and the directory (never the streams' data); allocates
// at most what the file's size bounds.
bool CheckCompoundStructure(int fd, size_t nSize);

}  // namespace platform::storage
