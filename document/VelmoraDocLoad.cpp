// The step every load of a CVelmoraDoc ends with: the base folder of relative
// links, the pages' free shape ids, and page 0 shown in the first view under
// a progress dialog that also goes when the user cancels.
#include "document/VelmoraDoc.h"

#include "document/AppServices.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/cells/PathUtil.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/View.h"
#include "resources/DocumentIds.h"

void CVelmoraDoc::RememberDocumentFolder()
{
    const CString strPath = GetPathName();
    if (!strPath.IsEmpty())
        SetLinkBaseFolder(GetFolderPart(strPath));
}

void CVelmoraDoc::PrepareLoadedDocument(int bOpened)
{
    RememberDocumentFolder();
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        CPage* pPage = m_Drawing.GetPage(i);
        if (CGroup* pRoot = pPage->GetRootGroup())
            pRoot->SetParent(nullptr);
        pPage->RebuildFreeShapeIDs();
    }

    CMapViewBase* pView = GetViewCount() > 0 ? GetMapView(0) : nullptr;
    CPage* pFirst = m_Drawing.GetPage(0);
    if (pView != nullptr && pFirst != nullptr) {
        // The view takes over the grid, snap and glue settings read with
        // the file before it chooses its first zoom.
        pView->ApplySavedViewSettings();
        pView->AttachPage(0);
        CGroup* pRoot = pFirst->GetRootGroup();
        pView->SetRootShape(pRoot);
        int nShapes = 0;
        if (pRoot != nullptr)
            pRoot->CountShapes(nShapes);

        CAppServices* pApp = GetAppServices();
        CProgressSink* pProgress = pApp != nullptr ? pApp->CreateProgress(pView->GetViewWindow()) : nullptr;
        m_Drawing.SetProgressDlg(pProgress);
        if (pProgress != nullptr) {
            pProgress->SetRange(0, nShapes);
            CString strText;
            if (bOpened == 1)
                strText.LoadString(IDS_OPEN_DOCUMENT);
            pProgress->SetText(strText + GetTitle());
        }
        try {
            // Showing the page recalculates its shapes, stepping the dialog.
            pView->ShowPage(0);
            CViewContext* pContext = pRoot != nullptr ? pRoot->GetViewContext() : nullptr;
            for (int i = 1; i < m_Drawing.GetPageCount(); ++i)
                if (CGroup* pOther = m_Drawing.GetPage(i)->GetRootGroup())
                    pOther->SetViewContext(pContext);
        } catch (...) {
            // Cancel in the dialog (or any failure) leaves no dialog behind.
            DestroyLoadProgress();
            throw;
        }
    }
    DestroyLoadProgress();
}

void CVelmoraDoc::DestroyLoadProgress()
{
    CProgressSink* pProgress = m_Drawing.GetProgressDlg();
    if (pProgress == nullptr)
        return;
    m_Drawing.SetProgressDlg(nullptr);
    if (CAppServices* pApp = GetAppServices())
        pApp->DestroyProgress(pProgress);
}
