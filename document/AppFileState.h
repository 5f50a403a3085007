// CAppFileState: what the application keeps of the files that carry more
// than a map: a template's trailer and a workspace (the folder they were
// saved from, their library files, the separator form) and the library list
// stored after an embedded map.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/String.h"

class CAppFileState {
public:
    // Non-zero: the stored folders use ':' after the drive as separator.
    int32_t m_bAltFileForm = 0;
    CString m_SavedFolder;
    // The library files that belong to a template or a workspace.
    std::vector<CString> m_LibraryPathList;
    // The libraries stored after an embedded map's content.
    std::vector<CString> m_libraryPaths;
};
