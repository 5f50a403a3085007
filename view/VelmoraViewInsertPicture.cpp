// CVelmoraView: picture files put on the page. Every kind is read by the
// readers the central-theme chooser uses (maps/PictureFile.h), straight
// into a shape set up on the page's root; a PICT file becomes a group of
// editable shapes. A file that gives nothing changes nothing: no shape, no
// id, no undo step.
#include <cmath>
#include <memory>
#include <utility>

#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/ExportHooks.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Transform.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictConverter.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/PictureChooser.h"
#include "maps/PictureFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"
#include "view/InsertPictureHook.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

// The kind InsertPictureFile builds a group of shapes for.
constexpr int kPicturePict = 5;

// The update flags a group placed on a PICT frame is left to settle with.
constexpr int32_t kPictFrameFlags = 0x19E4C9 | 0x200000;

bool IsInsertableKind(int nKind)
{
    switch (nKind) {
    case kPictureBmp:
    case kPictureWmf:
    case kPictureEmf:
    case kPictureJpgGif:
    case kPicturePict:
    case kPicturePng:
        return true;
    default:
        return false;
    }
}

using view_support::LoadText;

HWND MessageOwner(const CWnd* pWnd)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        return pMain->GetSafeHwnd();
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// The entries the conversion appended to the drawing's font table after its
// first nBefore ones.
void CopyAddedFonts(const CFontTable& fonts, int nBefore, CFontTable& added)
{
    for (int n = nBefore; n < fonts.GetSize(); ++n)
        if (const CFontEntry* pEntry = fonts.GetAt(n))
            added.AppendEntry(pEntry->GetID(), pEntry->GetFace());
}

// The document's picture insertion, for File/Open, Import Graphic and the
// exports: the point is in page units, taken into the root's.
BOOL InsertPictureForDocument(CMapViewBase& base, const CString& strPath, int nKind, CDPoint ptAt)
{
    auto* pView = dynamic_cast<CVelmoraView*>(&base);
    if (pView == nullptr)
        return FALSE;
    if (CGroup* pRoot = pView->GetPageGroup())
        ptAt = pRoot->PageToLocal(ptAt);
    return pView->InsertPictureFile(strPath, nKind, &ptAt);
}

const bool s_bInstalled = (GetExportHooks().insertPicture = &InsertPictureForDocument, true);

}  // namespace

void InstallInsertPictureHook()
{
    GetExportHooks().insertPicture = &InsertPictureForDocument;
}

BOOL CVelmoraView::CheckPictureKind(const CString& strPath, int nKind, const CWnd* pOwner)
{
    if (IsInsertableKind(nKind))
        return TRUE;
    ::MessageBox(MessageOwner(pOwner), LoadText(IDS_CHOOSER_CANNOT_OPEN) + " " + strPath + ".",
                 LoadText(IDS_CHOOSER_INSERT_PICTURE), MB_OK | MB_ICONWARNING);
    return FALSE;
}

BOOL CVelmoraView::InsertPictureFile(CString strPath, int nKind, const CDPoint* pPosition)
{
    if (!CheckPictureKind(strPath, nKind, this))
        return FALSE;
    if (m_pPageGroup == nullptr || m_pContext == nullptr || GetDocument() == nullptr)
        return FALSE;

    CWaitCursor wait;
    CGroup* pRoot = m_pPageGroup;
    const CTransform transform = pRoot->GetLocalToPageTransform();
    const CDPoint position = pPosition != nullptr ? *pPosition : GetClientCenterInRoot();

    std::unique_ptr<CPaint> pObject;
    BOOL bCancelled = FALSE;
    if (nKind == kPicturePict) {
        CPictConverter converter(m_pContext->GetDrawingScale());
        if (IsRegularPictureFile(strPath) && converter.ReadFile(strPath) == 0)
            pObject = ConvertPictToGroup(&converter, transform, position, bCancelled);
    } else {
        CViewContext* pContext = m_pContext.get();
        const CPictureTarget target{[pContext, pRoot, &transform](CPaint& shape) {
                                        shape.SetViewContext(pContext);
                                        shape.SetParent(pRoot);
                                        shape.SetParentTransform(transform);
                                    },
                                    position};
        pObject = ReadPictureFile(strPath, nKind, target);
        // The id only for a picture that came: a failed file takes none.
        if (pObject != nullptr)
            pObject->AllocateID();
        if (pObject != nullptr && dynamic_cast<CRasterPicture*>(pObject.get()) != nullptr) {
            pObject->MakeRelativeToParentA();
            pObject->MakeRelativeToParentB();
        }
    }
    if (pObject == nullptr) {
        wait.Restore();
        // A cancel is the user's own answer.
        if (!bCancelled)
            ReportPictureFailure();
        return FALSE;
    }
    AddInsertedObject(std::move(pObject), GetConnectionPartner(FALSE));
    return TRUE;
}

std::unique_ptr<CGroup> CVelmoraView::ConvertPictToGroup(CPictConverter* pConverter,
                                                         const CTransform& transform, CDPoint position,
                                                         BOOL& bCancelled)
{
    bCancelled = FALSE;
    CVelmoraDoc* pDoc = GetDocument();
    if (pConverter == nullptr || pDoc == nullptr || m_pPageGroup == nullptr)
        return nullptr;
    CFontTable* pFonts = pDoc->GetDrawing()->GetFontTable();
    const int nFontsBefore = pFonts != nullptr ? pFonts->GetSize() : 0;

    auto pGroup = std::make_unique<CGroup>();
    pGroup->SetViewContext(m_pContext.get());
    pGroup->SetParent(m_pPageGroup);
    pGroup->AllocateID();
    pGroup->SetLayer(m_pContext->GetDrawing() != nullptr ? m_pContext->GetDrawing()->GetActiveLayer() : 0);

    int nResult = 1;
    {
        CAppServices* pApp = GetAppServices();
        CProgressSink* pProgress = pApp != nullptr ? pApp->CreateProgress(this) : nullptr;
        nResult = pConverter->ConvertToShapes(pGroup.get(), pProgress);
        if (pProgress != nullptr)
            pApp->DestroyProgress(pProgress);
    }
    if (nResult != 0) {
        bCancelled = pConverter->IsCancelled() ? TRUE : FALSE;
        // The ids go back to the page with the shapes.
        pGroup->ReleaseID();
        return nullptr;
    }

    CTransformCells& cells = *pGroup->GetTransformCells();
    const CDRect& frame = pConverter->GetBounds();
    pGroup->SetParentTransform(transform);
    if (frame.IsEmpty()) {
        pGroup->ResetTransformFormulas();
        cells.PinX.SetValue(position.x);
        cells.PinY.SetValue(position.y);
    } else {
        cells.Angle.SetValue(0.0);
        cells.Width.SetValue(std::fabs(frame.right - frame.left));
        cells.Height.SetValue(std::fabs(frame.bottom - frame.top));
        cells.LocPinX.SetRelative(&cells.Width, 0.5);
        cells.LocPinY.SetRelative(&cells.Height, 0.5);
        cells.PinX.SetValue(position.x);
        cells.PinY.SetValue(position.y);
        pGroup->EvalLocPin();
        pGroup->ResetHandles();
        pGroup->AddFlags(kPictFrameFlags);
    }
    pGroup->SetLocPinCache(0.0 - cells.LocPinX.GetValue(), 0.0 - cells.LocPinY.GetValue());
    pGroup->SetParentTransform(transform);
    pGroup->MakeRelativeToParentA();
    pGroup->MakeRelativeToParentB();
    // The members were built before the group had its place: their rows
    // and bounds follow it now, and the group's bounds theirs.
    pGroup->InitFromMembers();
    pGroup->SetFlags(0);

    // The toolbar's font box lists the faces the picture brought.
    if (pFonts != nullptr && pFonts->GetSize() > nFontsBefore) {
        CFontTable added;
        CopyAddedFonts(*pFonts, nFontsBefore, added);
        pDoc->AddFontsToFontCombo(added);
    }
    return pGroup;
}

void CVelmoraView::AddInsertedObject(std::unique_ptr<CPaint> pObject, CPaint* pPartner)
{
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    CPaint* pNew = pObject.get();
    pNew->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);

    DeselectAll(-1);
    m_pPageGroup->AddChild(std::move(pObject));
    SelectShape(pNew, TRUE);

    pDoc->BeginUndoTransaction();
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pNew,
                                                      std::make_unique<CUndoShapeRef>(m_pPageGroup)));
    if (pPartner != nullptr)
        ConnectShapes({pPartner, pNew}, m_pContext->GetConnectMode() == CViewContext::kConnectDirect, TRUE);
    pDoc->EndUndoTransaction();

    m_pContext->SetShapesChanged(1);
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews();
}

CDPoint CVelmoraView::GetClientCenterInRoot() const
{
    CPoint center;
    GetClientCenter(&center);
    CDPoint point(center.x, center.y);
    m_pContext->DeviceToPagePoint(point);
    return m_pPageGroup->PageToLocal(point);
}

void CVelmoraView::ReportPictureFailure() const
{
    AfxMessageBox(IDS_CHOOSER_INSERT_FAILED, MB_OK);
}
