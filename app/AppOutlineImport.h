// The application's side of the outline import: new documents from the
// application, their map views, the main window's frames and the pending
// FTP origin. ImportOutlineFile (maps/) drives it.
#pragma once

#include "maps/OutlineImportFile.h"

class CFrameWnd;
class CVelmoraApp;
class CVelmoraDoc;

class CAppOutlineImportHost : public COutlineImportHost {
public:
    explicit CAppOutlineImportHost(CVelmoraApp& app)
        : m_app(app)
    {
    }

    bool NewMap() override;
    void SetMapTitle(const CString& strTitle) override;
    void BuildMap(std::string_view text) override;
    void CloseMap() override;
    void RememberFirstFrame() override;
    void BringFirstFrameToTop() override;
    void GiveFtpOrigin() override;
    void Report(const CString& strText) override;

private:
    CVelmoraApp& m_app;
    CVelmoraDoc* m_pDoc = nullptr;       // the map under construction, or the last made
    CFrameWnd* m_pFirstFrame = nullptr;  // the first map's frame
};

// Imports an outline file into new documents (File/Import/Outline, File/Open
// for ".txt", files from the FTP tool).
void ImportAppOutlineFile(CVelmoraApp& app, const CString& strPath);
