// CVelmoraDoc's life: construction with its defaults, destruction, a new
// document and its first page, the pages' reset, the font list from the
// application's combo, the accessors and the names the drawing keeps.
#include "document/VelmoraDoc.h"

#include <new>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "document/AppServices.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "engine/cells/Transform.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleInit.h"
#include "platform/ole/OleServerItem.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/EngineIds.h"

IMPLEMENT_DYNCREATE(CVelmoraDoc, COleServerDoc)

namespace {

// Registered by the first document, kept for the process.
UINT g_cfDrawing = 0;

// The selection marks' bitmaps, in the order of m_bmpMarks.
constexpr UINT kMarkBitmaps[3] = {IDB_HANDLES, IDB_NOTE_MARK, IDB_LINK_MARKS};

}  // namespace

UINT CVelmoraDoc::GetDrawingClipboardFormat()
{
    return g_cfDrawing;
}

CVelmoraDoc::CVelmoraDoc()
{
    EnableCompoundFile();
    AfxOleLockApp();
    if (g_cfDrawing == 0)
        g_cfDrawing = RegisterClipboardFormat("Tavolen Drawing");
    m_bContentLoaded = 0;
    m_bEmbeddedDoc = 0;
    m_bDrawingInProgress = false;
    InitDefaults();
}

CVelmoraDoc::~CVelmoraDoc()
{
    AfxOleUnlockApp();
    if (CAppServices* pApp = GetAppServices())
        pApp->RemoveOpenDocument(this);
    // The embedded item shows page 0's root: it goes while the page is
    // still there.
    delete m_pEmbeddedItem;
    m_pEmbeddedItem = nullptr;
    m_pOpeningItem = nullptr;
    m_pLoadedViewSettings.reset();
    for (const CKeptChunk& chunk : m_KeptChunks)
        GlobalFree(chunk.hData);
    m_KeptChunks.clear();
    m_pFtpLocation.reset();
    // The drawing's pages may still reach the document while they go.
}

void CVelmoraDoc::InitDefaults()
{
    CAppServices* pApp = GetAppServices();
    SetUnitsIndex(pApp != nullptr ? pApp->GetMeasureIndex() : 0);
    m_crPaper = RGB(255, 255, 255);
    m_bShowGrid = 1;
    m_bShowPageBreaks = m_Drawing.GetPrintSize() == 0 ? 1 : 0;
    m_pLoadedViewSettings.reset();
    m_Drawing.SetDocument(this);
    m_PrintPageOrder = 1;
    m_PrintAlign = 2;
    m_PrintMargin = 0;
    m_PrintCutMarks = 0;
    CPrinterMetrics printer;
    m_PrintScale = 100;
    if (pApp != nullptr && pApp->GetPrinterMetrics(printer) && printer.nScale > 0)
        m_PrintScale = static_cast<short>(printer.nScale);
    m_PrintOrientation = ChooseDefaultOrientation();
    m_pFtpLocation.reset();
}

BOOL CVelmoraDoc::OnNewDocument()
{
    if (!COleServerDoc::OnNewDocument())
        return FALSE;
    CAppServices* pApp = GetAppServices();
    if (pApp == nullptr || !pApp->IsLoadingDocument())
        CreateFirstPage();
    if (IsEmbedded()) {
        m_Drawing.SetPageWidth(1000.0);
        m_Drawing.SetPageHeight(1000.0);
    }
    if (pApp != nullptr)
        pApp->AddOpenDocument(this);
    m_Drawing.SetTitle(GetTitle());
    m_Drawing.SetDocumentNames(GetTitle(), GetPathName());
    return TRUE;
}

BOOL CVelmoraDoc::IsModified()
{
    return m_bModified;
}

void CVelmoraDoc::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

void CVelmoraDoc::SetTitle(LPCTSTR lpszTitle)
{
    COleServerDoc::SetTitle(lpszTitle);
    m_Drawing.SetDocumentNames(GetTitle(), GetPathName());
}

void CVelmoraDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    // The class library sets the title from the path (through SetTitle).
    COleServerDoc::SetPathName(lpszPathName, bAddToMRU);
    m_Drawing.SetDocumentNames(GetTitle(), GetPathName());
}

void CVelmoraDoc::ResetPages()
{
    m_Drawing.SetNextPageID(0);
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        CPage* pPage = m_Drawing.GetPage(i);
        if (CGroup* pRoot = pPage->GetRootGroup()) {
            pRoot->SetParent(nullptr);
            CTransformCells* pCells = pRoot->GetTransformCells();
            pCells->PinX.SetValue(0.0);
            pCells->PinY.SetValue(0.0);
            pCells->LocPinX.SetValue(0.0);
            pCells->LocPinY.SetValue(0.0);
            pRoot->SetLocPinCache(0.0, 0.0);
            pRoot->SetParentTransform(CTransform());
        }
        pPage->SetID(m_Drawing.NewPageID());
    }
    // A bitmap that is not found stays empty; the view draws without it.
    for (int i = 0; i < 3; ++i) {
        m_bmpMarks[i].DeleteObject();
        m_bmpMarks[i].LoadBitmap(kMarkBitmaps[i]);
    }
}

std::unique_ptr<CGroup> CVelmoraDoc::NewRootGroup()
{
    return std::make_unique<CGroup>();
}

void CVelmoraDoc::CreateFirstPage()
{
    if (m_Drawing.GetPageCount() > 0)
        return;
    // Both parts are made before anything of the drawing changes: running
    // out of memory leaves the document as it was, without a page.
    std::unique_ptr<CPage> pPage;
    try {
        pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(NewRootGroup());
    } catch (const std::bad_alloc&) {
        pPage.reset();
    } catch (const CMemoryException&) {
        pPage.reset();
    }
    if (pPage == nullptr || pPage->GetRootGroup() == nullptr) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pPage->SetID(m_Drawing.NewPageID());
    pPage->SetPageNumber(0);
    pPage->SetName(CString());
    pPage->SetInitialized(TRUE);
    m_Drawing.AddPage(std::move(pPage));
    ResetPages();
    m_Drawing.ResetColorPalette();
    if (CMapViewBase* pView = GetMapView(0))
        pView->AttachPage(0);
    FillFontListFromCombo();
    const int nArial = m_Drawing.FindFont("Arial", 0);
    m_Drawing.GetDefaultCharacter()->Font.SetValue(nArial >= 0 ? nArial : 0);
}

void CVelmoraDoc::FillFontListFromCombo()
{
    CAppServices* pApp = GetAppServices();
    CFontCombo* pCombo = pApp != nullptr ? pApp->GetFontNameCombo() : nullptr;
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    const int nCount = pCombo->GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strFace;
        pCombo->GetLBText(i, strFace);
        const CFontDesc* pDesc = pCombo->GetDesc(i);
        // A face the combo lists only for some document's text is not on
        // this machine: the list marks it so, as the font merges do.
        const BYTE nNotInstalled = pDesc != nullptr && (pDesc->m_dwFlags & CFontDesc::kNotInstalled) != 0 ? 1
                                                                                                          : 0;
        CFontFace face;
        face.Set(strFace, pDesc != nullptr ? pDesc->m_nCharSet : 0, nNotInstalled);
        m_Drawing.AppendFont(face);
    }
}

int CVelmoraDoc::GetUnitsIndex() const
{
    return m_Drawing.GetMeasureIndex();
}

void CVelmoraDoc::SetUnitsIndex(int nIndex)
{
    m_Drawing.SetMeasureIndex(nIndex);
}
