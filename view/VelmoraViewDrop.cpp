// The map view as a drop target: a drag entering the view is read into
// temporary objects (VelmoraViewDropRead*.cpp), which follow the pointer
// (VelmoraViewDropFeedback*.cpp) until the drop puts them on the page
// (VelmoraViewDropCommit.cpp) or the leave discards them. The main frame's
// drag bookkeeping tells the program's own drag where it came from; a drag
// back over the view and page it started from is refused, so that its
// source resumes the move in the view.
#include "document/ShapeDragState.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Paint.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "view/TransferLimits.h"
#include "view/VelmoraView.h"

namespace {

// The program's own effects beside the standard ones: shapes copied,
// shapes moved, a library item placed.
constexpr DWORD kEffectShapesCopied = 0x10;
constexpr DWORD kEffectShapesMoved = 0x20;
constexpr DWORD kEffectLibraryItem = 0x40;

// The guard of the hover's work: set for the scope, back as it was after.
class CBusyScope {
public:
    explicit CBusyScope(int& nFlag)
        : m_nFlag(nFlag)
        , m_nWas(nFlag)
    {
        m_nFlag = 1;
    }
    ~CBusyScope() { m_nFlag = m_nWas; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    int& m_nFlag;
    int m_nWas;
};

}  // namespace

DWORD CVelmoraView::ComputeDropEffect(DWORD dwKeyState)
{
    DWORD effect = DROPEFFECT_NONE;
    int nCursor = 0;
    switch (m_nDropKind) {
    case 0:
        return DROPEFFECT_NONE;
    case 1:
        if ((dwKeyState & MK_CONTROL) != 0) {
            effect = kEffectShapesCopied;
            nCursor = IDC_CUR_COPY;
        } else {
            effect = kEffectShapesMoved;
            nCursor = IDC_CUR_MOVE;
        }
        break;
    case 5:
        effect = kEffectLibraryItem;
        nCursor = IDC_CUR_MOVE;
        break;
    default:
        if ((dwKeyState & MK_SHIFT) != 0)
            effect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_LINK : DROPEFFECT_MOVE;
        else
            effect = DROPEFFECT_COPY;
        break;
    }
    if (nCursor != 0)
        InstallCursor(nCursor, TRUE);
    m_dwDropEffect = effect;
    return effect;
}

DWORD CVelmoraView::OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    // A call from inside the hover's own work takes nothing.
    if (m_bDragBusy)
        return DROPEFFECT_NONE;
    // An enter without the leave of the last one: that hover ends first.
    if (m_bDropHover)
        AbandonDrop();
    CBusyScope busy(m_bDragBusy);
    DeleteDropObjects();
    m_nTrackCount = 0;
    m_nDropKind = 0;
    m_bDropHover = 1;

    if (CShapeDragState* pState = CShapeDragState::Get()) {
        pState->m_pDropView = this;
        pState->m_pDropPage = GetRootShape();
        // The program's own drag back over its start: its source takes the
        // move back into the view.
        if (pState->IsOverStart())
            return DROPEFFECT_NONE;
    }
    if (pData == nullptr || !m_pContext || m_pPageGroup == nullptr || GetDocument() == nullptr)
        return DROPEFFECT_NONE;
    if (PrepareDrop(pData, point.x, point.y) == 0)
        return DROPEFFECT_NONE;
    // Data the platform cannot embed is refused at the enter; the moves
    // that follow answer for the kind.
    if (!COleClientItem::CanCreateFromData(pData))
        return DROPEFFECT_NONE;
    return ComputeDropEffect(dwKeyState);
}

int CVelmoraView::PrepareDrop(COleDataObject* pData, int x, int y)
{
    m_nDropKind = 0;
    m_nTrackCount = 0;
    const auto cfDrawing = static_cast<CLIPFORMAT>(CVelmoraDoc::GetDrawingClipboardFormat());
    const auto cfLibrary = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Library Object"));
    int nKind = 0;
    // A list of more files than the platform takes from the desktop is
    // refused whole, whatever else the drag offers.
    if (IsFileListTooLong(pData))
        return 0;
    try {
        if (pData->IsDataAvailable(cfDrawing)) {
            nKind = ReadNativeDropData(pData, x, y, cfDrawing);
        } else if (pData->IsDataAvailable(cfLibrary)) {
            nKind = ReadNativeDropData(pData, x, y, cfLibrary);
        } else if (pData->IsDataAvailable(CF_BITMAP)) {
            nKind = ReadBitmapDropData(pData, x, y);
            if (nKind == 0)
                nKind = ReadOleObjectDropData(pData, x, y);
        } else if (pData->IsDataAvailable(CF_METAFILEPICT) || pData->IsDataAvailable(CF_ENHMETAFILE)) {
            // A metafile no page holds is refused, as a picture and as an
            // embedded one.
            if (!IsMetafileFrameTooLarge(pData, m_pContext->GetDrawingScale())) {
                nKind = ReadMetafileDropData(pData, x, y);
                if (nKind == 0)
                    nKind = ReadOleObjectDropData(pData, x, y);
            }
        } else {
            nKind = ReadOleObjectDropData(pData, x, y);
            // The paths a file manager offers as text beside its file list
            // are no text to drop: a list the platform refuses stays
            // refused.
            if (nKind == 0 && !pData->IsDataAvailable(CF_HDROP))
                nKind = ReadTextDropData(pData, x, y);
        }
    } catch (...) {
        // A reader that failed half-way leaves nothing behind.
        nKind = 0;
    }
    if (nKind == 0) {
        m_pContext->EndUndoGroup();
        DeleteDropObjects();
        m_nTrackCount = 0;
        return 0;
    }
    m_nDropKind = nKind;

    for (CPaint* pShape : m_dropShapes)
        pShape->UpdateBounds();
    // The tracking state of a press at the point.
    m_ptMouseDev = CPoint(x, y);
    m_ptMouseDevPrev = m_ptMouseDev;
    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCur = m_ptCurRaw = pt;
    m_ptDown = m_ptDownRaw = pt;
    m_ptPrev = m_ptPrevRaw = pt;
    m_pContext->SetInteractionMode(0);
    // Nothing is on the window until the first step draws it.
    m_bOutlinesDrawn = 0;
    m_bMoved = 0;
    m_bFeedbackShown = 0;
    m_nAttachKind = 2;
    m_pAttachTarget = nullptr;
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();
    return m_nDropKind;
}

DWORD CVelmoraView::OnDragOver(COleDataObject* /*pData*/, DWORD dwKeyState, CPoint point)
{
    if (m_bDragBusy)
        return m_dwDropEffect;
    if (m_dropShapes.empty() || !m_bDropHover)
        return DROPEFFECT_NONE;
    if (point == m_ptMouseDev && m_bMoved)
        return ComputeDropEffect(dwKeyState);
    {
        CBusyScope busy(m_bDragBusy);
        StepDropFeedback(point);
    }
    m_bMoved = 1;
    return ComputeDropEffect(dwKeyState);
}

void CVelmoraView::OnDragLeave()
{
    if (!m_bDropHover)
        return;
    KillDropTimers();
    if (m_bFeedbackShown) {
        m_bFeedbackShown = 0;
        ShowDragPicture(FALSE);
    }
    if (m_bDragBusy)
        return;
    CBusyScope busy(m_bDragBusy);
    m_pDragPicture.reset();
    m_bPictureAllowed = 1;
    if (m_pContext)
        m_pContext->EndUndoGroup();
    m_dwDropEffect = 0;
    EraseDropFeedback();
    const bool bNative = m_nDropKind == 1 || m_nDropKind == 5;
    for (CPaint* pShape : m_dropShapes) {
        // The ids the native reader took go back, so that a later drop
        // gets them afresh.
        if (bNative)
            pShape->ReleaseID();
        pShape->DropCellReferences(0);
    }
    DeleteDropObjects();
    m_nTrackCount = 0;
    m_nDropKind = 0;
    m_bDropHover = 0;
}

BOOL CVelmoraView::OnDrop(COleDataObject* /*pData*/, DWORD /*dropEffect*/, CPoint point)
{
    if (!m_bDropHover || m_bDragBusy)
        return FALSE;
    KillDropTimers();
    // The picture is not taken off: the views are painted anew below.
    m_bFeedbackShown = 0;
    m_pDragPicture.reset();
    m_bPictureAllowed = 1;
    m_dwDropEffect = 0;
    if (m_dropShapes.empty()) {
        // Nothing was read: nothing is dropped.
        OnDragLeave();
        return FALSE;
    }
    BOOL bDropped = FALSE;
    {
        CBusyScope busy(m_bDragBusy);
        if (CFrameWnd* pFrame = GetParentFrame())
            ::BringWindowToTop(pFrame->GetSafeHwnd());
        // The effect asked for is not consulted: the objects go in every
        // time, and a move is completed by the source, which deletes what
        // it dragged.
        bDropped = CommitDrop(point.x, point.y);
        m_bDropHover = 0;
        m_nDropKind = 0;
        m_bOutlinesDrawn = 0;
        m_nAttachKind = 0;
        m_pAttachTarget = nullptr;
        m_rcGlueFeedback.SetRectEmpty();
        m_rcGlueFeedbackPrev.SetRectEmpty();
        if (CVelmoraDoc* pDoc = GetDocument())
            pDoc->RefreshAllViews();
        UpdateCursor(m_ptCur);
    }
    return bDropped;
}

DWORD CVelmoraView::OnDragScroll(DWORD /*dwKeyState*/, CPoint /*point*/)
{
    return DROPEFFECT_NONE;
}

void CVelmoraView::DeleteDropObjects()
{
    std::vector<CPaint*> shapes;
    shapes.swap(m_dropShapes);
    for (CPaint* pShape : shapes) {
        // An embedded object's item, made for the drag, goes with it.
        if (auto* pObject = dynamic_cast<COleObj*>(pShape)) {
            if (auto* pItem = dynamic_cast<COleClientItem*>(pObject->GetClientItem())) {
                pObject->SetClientItem(nullptr);
                pItem->Delete();
            }
        }
        delete pShape;
    }
}

void CVelmoraView::KillDropTimers()
{
    // While a drag hovers the two ids are the hover's multimedia timers;
    // otherwise they belong to the view's own gestures.
    if (!m_bDropHover)
        return;
    if (m_nHoverTimer != 0)
        ::timeKillEvent(static_cast<UINT>(m_nHoverTimer));
    m_nHoverTimer = 0;
    if (m_nAutoScrollTimer != 0)
        ::timeKillEvent(static_cast<UINT>(m_nAutoScrollTimer));
    m_nAutoScrollTimer = 0;
}

void CVelmoraView::AbandonDrop()
{
    if (m_bDropHover) {
        const int nWasBusy = m_bDragBusy;
        m_bDragBusy = 0;
        OnDragLeave();
        m_bDragBusy = nWasBusy;
    }
    // The bookkeeping names no view that is going.
    if (CShapeDragState* pState = CShapeDragState::Get(); pState != nullptr && pState->m_pDropView == this) {
        pState->m_pDropView = nullptr;
        pState->m_pDropPage = nullptr;
    }
}
