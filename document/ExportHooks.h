// CExportHooks: what the document's exports hand to parts of the program
// that come later: the XML writer and the view's picture insertion. A hook
// left empty is reported as not available and nothing is written.
#pragma once

#include <functional>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewBase;
class CVelmoraDoc;

struct CExportHooks {
    // Writes the document as XML at the path; TRUE when written, on failure
    // it has told the user why.
    // FIXME(later: XML): the XML writer installs itself here.
    std::function<BOOL(CVelmoraDoc& doc, const CString& strPath)> xmlWriter;
    // Inserts the picture file (kind: the file opening's picture code) in
    // the middle of the view's page.
    // FIXME(later: picture insertion): the map view installs this.
    std::function<BOOL(CMapViewBase& view, const CString& strPath, int nKind)> insertPicture;
};

// The process's hooks.
CExportHooks& GetExportHooks();
// Removes every hook (tests).
void ResetExportHooks();
