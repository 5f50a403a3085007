// CExportHooks: what the document's exports hand to parts of the program
// that come later: the XML writer and the view's picture insertion. A hook
// left empty writes nothing, and the user is told.
#pragma once

#include <functional>

#include "document/EpsExportInfo.h"
#include "engine/cells/DRect.h"
#include "engine/render/ImageExportInfo.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewBase;
class CProgressSink;
class CVelmoraDoc;

// One write that Export to picture chose: the type ("BMP", "JPEG", "GIF",
// "PNG", "EMF", "EPS", "HTML"), the whole path and the options it hands the
// writer.
struct CExportWrite {
    CString strType;
    CString strPath;
    CImageExportInfo image;
    int nQuality = 0;
    CString strDescription;              // EMF
    CProgressSink* pProgress = nullptr;  // GIF
    CEpsExportInfo eps;
};

struct CExportHooks {
    // Writes the document as XML at the path; TRUE when written, on failure
    // it has told the user why. The xml library installs it as it loads.
    std::function<BOOL(CVelmoraDoc& doc, const CString& strPath)> xmlWriter;
    // Inserts the picture file (kind: the file opening's picture code: 1
    // BMP, 2 WMF, 3 EMF, 4 JPEG or GIF, 5 PICT, 9 PNG) at ptAt (page units)
    // on the view's page; TRUE when a picture was placed. A picture it
    // cannot read it reports itself. The map view installs it as it loads.
    std::function<BOOL(CMapViewBase& view, const CString& strPath, int nKind, CDPoint ptAt)> insertPicture;
    // Tests: while set, Export to picture hands each write to this instead
    // of the writer; its result stands for the writer's.
    std::function<BOOL(const CExportWrite& write)> writerForTests;
};

// The process's hooks.
CExportHooks& GetExportHooks();
// Removes every hook (tests).
void ResetExportHooks();
