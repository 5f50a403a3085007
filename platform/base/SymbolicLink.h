// Symbolic links through the file API, program paths on both sides (the
// ANSI code page, '\' or '/' separators).
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

namespace platform {

// Makes linkPath a symbolic link to target. An existing link or file at
// linkPath is replaced; a folder never is. TRUE on success; on failure
// errno tells why and nothing at linkPath has changed.
BOOL CreateSymbolicLink(const CString& target, const CString& linkPath);

}  // namespace platform
