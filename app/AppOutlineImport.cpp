// The application's side of the outline import (see AppOutlineImport.h).
#include "app/AppOutlineImport.h"

#include <memory>

#include "app/VelmoraApp.h"
#include "document/FtpLocation.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "maps/MapViewRole.h"
#include "maps/MasterLibrary.h"
#include "maps/OutlineImport.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"

// Gives the outline import its documents, views and frames from the running application. NewMap
// puts a fresh document in m_pDoc, and the title, build, FTP and close steps act on that document,
// so NewMap has to come first; while the pointer is null they do nothing.
bool CAppOutlineImportHost::NewMap()
{
    m_pDoc = m_app.NewDocument();
    return m_pDoc != nullptr;
}

void CAppOutlineImportHost::SetMapTitle(const CString& strTitle)
{
    if (m_pDoc != nullptr)
        m_pDoc->SetTitle(strTitle);
}

void CAppOutlineImportHost::BuildMap(std::string_view text)
{
    auto* pView = m_pDoc != nullptr ? dynamic_cast<CMapViewRole*>(m_pDoc->GetActiveMapView()) : nullptr;
    if (pView == nullptr)
        return;
    COutlineMasters masters;
    // Stays in scope until ImportOutlineText returns, since the masters may belong to the library
    // it holds.
    std::unique_ptr<CMasterLibrary> pLibrary;
    const CString strFolder = m_app.GetProgramFolder() + "/MindData";
    if (!FindOutlineMasters(*pView, strFolder, masters, pLibrary)) {
        // Nothing to copy the map from: said, and nothing is made (the
        // import closes the new document and stops, as on a Cancel).
        CString strText;
        strText.LoadString(IDS_CANT_LOAD_LIBRARY);
        strText += " ";
        // A null theme master names 0.tvl in the message; with the theme found, Branches.tvl is
        // named instead.
        strText += masters.pTheme == nullptr ? strFolder + "/0.tvl" : strFolder + "/Branches.tvl";
        Report(strText);
        throw CCancelException();
    }
    ImportOutlineText(*pView, text, masters);
}

void CAppOutlineImportHost::CloseMap()
{
    if (m_pDoc != nullptr)
        m_pDoc->OnCloseDocument();
    // Cleared so that a later title or build call cannot reach the closed document.
    m_pDoc = nullptr;
}

void CAppOutlineImportHost::RememberFirstFrame()
{
    CWnd* pMain = AfxGetMainWnd();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMain);
    // An MDI main frame answers with its active child, or with itself when no child is open.
    m_pFirstFrame = pFrame != nullptr ? pFrame->GetActiveFrame() : nullptr;
}

void CAppOutlineImportHost::BringFirstFrameToTop()
{
    if (m_pFirstFrame != nullptr && ::IsWindow(m_pFirstFrame->GetSafeHwnd()))
        m_pFirstFrame->ActivateFrame();
}

void CAppOutlineImportHost::GiveFtpOrigin()
{
    const std::unique_ptr<CFtpLocation>& pOrigin = m_app.FtpOrigin();
    if (m_pDoc != nullptr && pOrigin != nullptr)
        m_pDoc->SetFtpLocation(*pOrigin);
}

void CAppOutlineImportHost::Report(const CString& strText)
{
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void ImportAppOutlineFile(CVelmoraApp& app, const CString& strPath)
{
    // A host for this run alone, so no document or frame pointer carries over into the next
    // import.
    CAppOutlineImportHost host(app);
    ImportOutlineFile(host, strPath);
}
