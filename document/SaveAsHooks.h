// CSaveAsHooks: the writers that Save As and Save As Template hand the
// formats the document does not write itself (workspaces, templates,
// outlines, pictures and HTML pages). The parts of the program that own
// those formats install them; a format whose writer is missing is reported
// as not available and nothing is written.
#pragma once

#include <functional>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewBase;
class CVelmoraDoc;

struct CSaveAsHooks {
    // Each writer answers TRUE when it wrote the file; on failure it has
    // told the user why.
    using DocWriter = std::function<BOOL(CVelmoraDoc& doc, const CString& strPath)>;
    using OutlineWriter = std::function<BOOL(CMapViewBase* pView, const CString& strPath)>;

    // The workspace (.tvw) and template (.tvt) writers: the application's.
    DocWriter workspace;
    DocWriter templateFile;
    // Save As Template: asks for the template's name (strPath comes in with
    // the suggested name and goes out with the chosen path) and writes it;
    // FALSE when the user cancelled or the write failed.
    std::function<BOOL(CVelmoraDoc& doc, CString& strPath)> saveAsTemplate;
    // The outline writers (text, RTF, HTML), each with its options step. A
    // written outline is then opened with the desktop's application.
    OutlineWriter outlineText;
    OutlineWriter outlineRtf;
    OutlineWriter outlineHtml;
    // Pictures (by the path's extension) and the HTML page with image maps.
    DocWriter picture;
};

// The process's hooks, installed by the application at start.
CSaveAsHooks& GetSaveAsHooks();
// Removes every hook (tests).
void ResetSaveAsHooks();
