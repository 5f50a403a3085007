// OpenItemData: how the verbs of an embedded object whose program is not at
// hand (a package, an item drawn from data) show it: its bytes go to the
// desktop's default application for their kind through a file of their own.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The verbs' way out: writes the data into a new file (owner-only, not
// executable) named with the extension (letters and digits only, else none)
// in the cache folder, $XDG_CACHE_HOME/kestrav/objects or
// $HOME/.cache/kestrav/objects, and hands that file to the desktop's default
// application through the platform opener. The file stays for the
// application to read. Answers the opener's result, or SE_ERR_FNF when the
// file could not be written.
int OpenItemData(const void* pData, size_t nBytes, const CString& strExtension);

namespace platform::ole {

// The program's folder pszLeaf under the user's cache folder
// ($XDG_CACHE_HOME/kestrav/pszLeaf or $HOME/.cache/kestrav/pszLeaf), made
// owner-only as needed; empty when no place is named or it cannot be made.
std::string PrivateCacheFolder(const char* pszLeaf);

// An extension as a file name suffix: ".ext" for up to 16 letters and
// digits, nothing for anything else (no separator or dot can slip in).
std::string SafeFileSuffix(const CString& strExtension);

}  // namespace platform::ole
