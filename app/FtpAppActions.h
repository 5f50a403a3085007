// CFtpAppActions: what the FTP commands and thread messages ask of the
// application object: its main window, the open dispatcher, new documents,
// picture insertion, the outline import and the origin of the file being
// opened. The application object implements it; tests play it.
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

class CFtpLocation;
class CVelmoraDoc;
class CWnd;

class CFtpAppActions {
public:
    virtual ~CFtpAppActions() = default;

    // The parent of the FTP dialog (may be null).
    virtual CWnd* GetMainWindow() = 0;
    // Opens a file by its extension with no target page: the document
    // opened or activated, or null.
    virtual CVelmoraDoc* OpenFileByType(LPCTSTR pszPath) = 0;
    // A new empty map document, or null.
    virtual CVelmoraDoc* NewDocument() = 0;
    // Places the picture file of the given kind on the document's page.
    virtual void InsertPictureFile(CVelmoraDoc& doc, LPCTSTR pszPath, int nKind) = 0;
    // Imports an outline text file into new documents; the last one it
    // creates takes a copy of the FTP origin itself.
    virtual void ImportOutlineFile(LPCTSTR pszPath) = 0;
    // Where the file being opened came from (the application's
    // m_pFtpOrigin): null except while a received file is handled.
    virtual std::unique_ptr<CFtpLocation>& FtpOrigin() = 0;
};
