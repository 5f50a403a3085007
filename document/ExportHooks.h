// CExportHooks: what the document's exports hand to parts of the program
// that come later: the XML writer and the view's picture insertion. A hook
// left empty is reported as not available and nothing is written.
#pragma once

#include <functional>

#include "engine/cells/DRect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewBase;
class CVelmoraDoc;

struct CExportHooks {
    // Writes the document as XML at the path; TRUE when written, on failure
    // it has told the user why.
    // FIXME(later: XML): the XML writer installs itself here.
    std::function<BOOL(CVelmoraDoc& doc, const CString& strPath)> xmlWriter;
    // Inserts the picture file (kind: the file opening's picture code: 1
    // BMP, 2 WMF, 3 EMF, 4 JPEG or GIF, 5 PICT, 9 PNG) at ptAt (page units)
    // on the view's page; a picture it cannot read it reports itself.
    // FIXME(later: picture insertion): the map view installs this.
    std::function<BOOL(CMapViewBase& view, const CString& strPath, int nKind, CDPoint ptAt)> insertPicture;
};

// The process's hooks.
CExportHooks& GetExportHooks();
// Removes every hook (tests).
void ResetExportHooks();
