// The user's folders the desktop names in user-dirs.dirs: downloads, where
// files received from a server are offered to be saved, and documents.
#pragma once

#include "platform/base/String.h"

namespace platform {

// XDG_DOWNLOAD_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (else
// ~/.config), read as xdg-user-dir reads it: a quoted "$HOME/..." or
// absolute path. When it is not set, names no existing folder or cannot be
// held in the code page: $HOME. Empty when there is no home either.
CString GetDownloadFolder();
// The same for the documents folder (XDG_DOCUMENTS_DIR), and for any
// setting of that file.
CString GetDocumentsFolder();
CString GetUserDirFolder(const char* pszSetting);

}  // namespace platform
