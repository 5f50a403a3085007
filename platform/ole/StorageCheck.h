// The structural check a compound file passes before libgsf reads it: the
// header's sizes, the sector chains (inside the file, ending, without
// loops), the directory (links in range, no cycles, bounded depth) and every
// stream's length against its chain. libgsf follows these links as the file
// gives them; a file failing here never reaches it.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace platform::storage {

// True when the bytes (which begin with the signature) hold a sound
// compound file structure. Allocates at most what the file's size bounds.
bool CheckCompoundStructure(const BYTE* pData, size_t nSize);

}  // namespace platform::storage
