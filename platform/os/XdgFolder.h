// The desktop's base folders for a user's files: the folder an XDG variable
// names, or the usual one below the home folder; and the folders that a file
// below them needs made.
#pragma once

#include <string>

namespace platform {

// The value of pszVariable (e.g. "XDG_CONFIG_HOME") when it is an absolute
// path, else $HOME + "/" + pszUnderHome (e.g. ".config") when HOME is one;
// empty when neither names a place. File-system bytes, not a program path.
std::string XdgBaseFolder(const char* pszVariable, const char* pszUnderHome);

// Makes the folders above fsPath (file-system bytes) that are missing, for
// their owner only; 0, or errno of the first that cannot be made.
int MakeParentFolders(const std::string& fsPath);

}  // namespace platform
