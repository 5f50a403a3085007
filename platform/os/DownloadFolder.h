// The user's download folder, where files received from a server are
// offered to be saved: the desktop's XDG_DOWNLOAD_DIR setting, else home.
#pragma once

#include "platform/base/String.h"

namespace platform {

// XDG_DOWNLOAD_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (else
// ~/.config), read as xdg-user-dir reads it: a quoted "$HOME/..." or
// absolute path. When it is not set, names no existing folder or cannot be
// held in the code page: $HOME. Empty when there is no home either.
CString GetDownloadFolder();

}  // namespace platform
