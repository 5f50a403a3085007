// CVelmoraView's construction and destruction, its window's life (creation,
// size, focus, characters and keys), the small notification handlers and
// the accessors the other parts of the view share.
#include "view/VelmoraView.h"

#include <new>

#include "dialogs/FontCombo.h"
#include "document/AppServices.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShellServices.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BranchSymbols.h"
#include "maps/MapBranches.h"
#include "maps/MapTrees.h"
#include "maps/ShapeDeletion.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "view/MapViewServices.h"
#include "view/SelectionObject.h"

IMPLEMENT_DYNCREATE(CVelmoraView, CView)

namespace {

constexpr char kViewClassName[] = "VelmoraView";
// The text commands Ctrl+key runs while a text is edited in place.
constexpr UINT kCmdBold = 1176;
constexpr UINT kCmdUnderline = 1178;
constexpr UINT kCmdAlignLeft = 1179;
constexpr UINT kCmdAlignCenter = 1180;
constexpr UINT kCmdAlignRight = 1181;
constexpr UINT kCmdAddBranch = 1237;

// The view's window class: registered with the first view, and again
// after the window manager was reset (as in a test run of many views).
void RegisterViewClass()
{
    WNDCLASS wc;
    if (::GetClassInfo(nullptr, kViewClassName, &wc))
        return;
    wc = WNDCLASS();
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kViewClassName;
    if (!::RegisterClass(&wc))
        AfxThrowResourceException();
}

bool IsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

}  // namespace

CVelmoraView::CVelmoraView()
{
    // A failed allocation leaves the member null; OnCreate then refuses the
    // window, so no later call meets it.
    m_pContext.reset(new (std::nothrow) CViewContext);
    m_pPolyPoints.reset(new (std::nothrow) CDPoint[kPolyPoints]);
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    RegisterViewClass();
    m_pTextEdit = std::make_unique<CTextEditCtrl>();
}

CVelmoraView::~CVelmoraView()
{
    ReleasePageRoots();
    if (m_dcMem.GetSafeHdc() != nullptr && m_hOldBitmap != nullptr)
        ::SelectObject(m_dcMem.GetSafeHdc(), m_hOldBitmap);
    m_hOldBitmap = nullptr;
    m_pTextEdit.reset();
    m_pPolyPoints.reset();
    m_selection.clear();
    DeleteTemporaryShapes();
    for (CPaint* pShape : m_dropShapes)
        delete pShape;
    m_dropShapes.clear();
    m_pageStates.clear();
    m_keyMoveShapes.clear();
    m_handleDrags.clear();
    m_dragAngles.clear();
    m_dragStartAngles.clear();
    ReleaseSelectionObject();
    m_pContext.reset();
    if (CMapViewServices* pServices = GetMapViewServices()) {
        CTextNoteLink* pNoteBar = pServices->GetTextNoteBar();
        if (pNoteBar != nullptr && pNoteBar->IsShown() && pNoteBar->IsBoundTo(this))
            pNoteBar->Unbind();
    }
}

void CVelmoraView::ReleasePageRoots()
{
    // The other views give their own contexts back to the page roots this
    // view's context may still be bound to; a root no other view takes
    // over lets go of this context, which is about to go (the page's
    // objects still reach their context when they are deleted).
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || m_pContext == nullptr)
        return;
    pDoc->RebindOtherViews(this);
    CDrawing* pDrawing = pDoc->GetDrawing();
    for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
        CGroup* pRoot = pDrawing->GetPage(i)->GetRootGroup();
        if (pRoot != nullptr && pRoot->GetViewContext() == m_pContext.get())
            pRoot->SetViewContext(nullptr);
    }
}

BOOL CVelmoraView::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID, CCreateContext* pContext)
{
    m_pScrollFrame = pParentWnd;
    return CreateEx(0, kViewClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

int CVelmoraView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Every later call uses the context and the point buffer.
    if (m_pContext == nullptr || m_pPolyPoints == nullptr) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The off-screen picture, compatible with the screen, never 0 wide or
    // high.
    CRect rc;
    GetClientRect(&rc);
    const HDC hScreen = ::GetDC(nullptr);
    CDC* pScreen = CDC::FromHandle(hScreen);
    m_dcMem.CreateCompatibleDC(pScreen);
    const int cx = rc.Width() != 0 ? abs(rc.Width()) : 10;
    const int cy = rc.Height() != 0 ? abs(rc.Height()) : 10;
    m_bmpMem.CreateCompatibleBitmap(pScreen, cx, cy);
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_dcMem.GetSafeHdc(), m_bmpMem.GetSafeHandle()));
    ::ReleaseDC(nullptr, hScreen);

    // The in-place editor's window, hidden until an edit begins; the view
    // hears of every change, size request and caret move it makes.
    if (m_pTextEdit != nullptr
        && m_pTextEdit->Create(WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL, CRect(0, 0, 0, 0),
                               this, kEditorId))
        m_pTextEdit->SetEventMask(ENM_CHANGE | ENM_REQUESTRESIZE | ENM_SELCHANGE | ENM_PROTECTED);
    // The tooltip, hidden until the pointer rests on something with a tip.
    m_tipWnd.Create(this);

    return m_dropTarget.Register(this) ? 0 : -1;
}

void CVelmoraView::OnInitialUpdate()
{
    m_bInPlace = IsInPlaceFrameParent() ? 1 : 0;
    AttachPage(0);
    CView::OnInitialUpdate();
}

void CVelmoraView::OnSize(UINT nType, int cx, int cy)
{
    CRect rc;
    GetClientRect(&rc);
    m_pContext->SetDeviceRect(rc);
    if (CVelmoraDoc* pDoc = GetDocument())
        m_pContext->SetDocument(pDoc->GetDrawing());
    if (!m_bInPlace)
        PlacePage();
    else
        *m_pContext->GetScrollOffset() = CDPoint(0, 0);
    // A running edit's editor follows its text box.
    if (CTextBlock* pText = GetEditedTextBlock())
        PlaceTextEditor(pText, nullptr, 0);
    CView::OnSize(nType, cx, cy);

    // The fitted presets follow the window's size.
    if (cx > 0 && cy > 0 && m_pScrollFrame != nullptr && m_bNoAutoFit == 0) {
        CScrollBar* pHorz = m_pScrollFrame->GetScrollBarCtrl(SB_HORZ);
        CScrollBar* pVert = m_pScrollFrame->GetScrollBarCtrl(SB_VERT);
        if (pHorz != nullptr && pVert != nullptr && pHorz->IsWindow() && pVert->IsWindow()) {
            if (m_nZoomPreset == 8)
                OnZoomWholePage();
            else if (m_nZoomPreset == 7)
                OnZoomPageWidth();
            else if (m_nZoomPreset == 9)
                OnZoomWholeMap();
        }
    }

    // The picture follows the client size, at least 11 pixels each way
    // below which 10 are kept.
    if (m_dcMem.GetSafeHdc() != nullptr) {
        if (m_hOldBitmap != nullptr)
            ::SelectObject(m_dcMem.GetSafeHdc(), m_hOldBitmap);
        m_bmpMem.DeleteObject();
        const HDC hScreen = ::GetDC(nullptr);
        m_bmpMem.CreateCompatibleBitmap(CDC::FromHandle(hScreen), rc.Width() <= 10 ? 10 : rc.Width(),
                                        rc.Height() <= 10 ? 10 : rc.Height());
        ::ReleaseDC(nullptr, hScreen);
        ::SelectObject(m_dcMem.GetSafeHdc(), m_bmpMem.GetSafeHandle());
    }
}

BOOL CVelmoraView::OnEraseBkgnd(CDC*)
{
    // The view paints every pixel itself.
    return TRUE;
}

void CVelmoraView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    UpdateZoomCombo();
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr)
        if (CWnd* pEditor = m_pTextEdit->GetEditorWindow())
            pEditor->SetFocus();
}

void CVelmoraView::OnDestroy()
{
    // A gesture under way ends with its transaction closed and the capture
    // released before the window goes.
    FinishDragOnDeactivate();
    // A step still being typed is kept before its editor goes.
    if (IsTextModified())
        CommitTextEdit(FALSE, TRUE);
    m_pTextEditShape = nullptr;
    if (m_pTextEdit != nullptr)
        if (CWnd* pEditor = m_pTextEdit->GetEditorWindow())
            pEditor->DestroyWindow();
    if (m_tipWnd.GetSafeHwnd() != nullptr)
        m_tipWnd.DestroyWindow();
    // A drag hovering over the window never tells it of its end: its
    // timers stop and its objects go now.
    AbandonDrop();
    m_dropTarget.Revoke();
    // The document may go with this view before the view is deleted.
    ReleasePageRoots();
    CView::OnDestroy();
}

void CVelmoraView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool bOpensEditor = m_pContext->GetInteractionMode() == 0 && !m_selection.empty()
        && m_pTextEditShape == nullptr && nChar != 13 && nChar != 27 && nChar != 32 && nChar != 8;
    if (bOpensEditor) {
        // The typed character becomes the edit's first.
        if (BeginTextEdit(nullptr, nullptr, TRUE)) {
            if (CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr) {
                const MSG* pMsg = GetCurrentMessage();
                pEditor->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            }
        }
        return;
    }
    CView::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CVelmoraView::PreTranslateMessage(MSG* pMsg)
{
    // Keys and presses hide the tip; nothing is consumed here.
    m_tipWnd.RelayEvent(pMsg);
    const bool bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if ((bKeyDown && pMsg->wParam == VK_F10 && IsKeyDown(VK_SHIFT)) || pMsg->message == WM_CONTEXTMENU) {
        OnContextMenu(nullptr, GetContextMenuKeyPoint());
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && m_pTextEditShape != nullptr) {
        const bool bCtrl = IsKeyDown(VK_CONTROL);
        if (pMsg->wParam == VK_RETURN && (bCtrl || IsKeyDown(VK_SHIFT))) {
            // Add Branch ends the edit and adds a branch to the selected
            // object.
            OnCmdMsg(kCmdAddBranch, CN_COMMAND, nullptr, nullptr);
            return TRUE;
        }
        if (bCtrl) {
            UINT nCommand = 0;
            switch (pMsg->wParam) {
            case 'B':
                nCommand = kCmdBold;
                break;
            case 'U':
                nCommand = kCmdUnderline;
                break;
            case 'L':
                nCommand = kCmdAlignLeft;
                break;
            case 'E':
                nCommand = kCmdAlignCenter;
                break;
            case 'R':
                nCommand = kCmdAlignRight;
                break;
            case 'F': {
                // The format bar's font-name box takes the keyboard, its
                // list open.
                CAppServices* pApp = GetAppServices();
                if (CFontCombo* pCombo = pApp != nullptr ? pApp->GetFontNameCombo() : nullptr) {
                    pCombo->SetFocus();
                    pCombo->ShowDropDown(TRUE);
                }
                return TRUE;
            }
            default:
                break;
            }
            if (nCommand != 0) {
                // The text-format command works on the editor's selection.
                OnCmdMsg(nCommand, CN_COMMAND, nullptr, nullptr);
                return TRUE;
            }
        }
    }
    return CView::PreTranslateMessage(pMsg);
}

void CVelmoraView::OnBarReturn(NMHDR*, LRESULT*)
{
    // Enter in a bar's box returns to the map.
    SetFocus();
}

void CVelmoraView::OnEditorReturn(NMHDR*, LRESULT*)
{
    if (EndTextEdit(TRUE))
        InvalidateChanged();
}

// --- Accessors -------------------------------------------------------------------

CVelmoraDoc* CVelmoraView::GetDocument() const
{
    return dynamic_cast<CVelmoraDoc*>(m_pDocument);
}

CPoint* CVelmoraView::GetClientCenter(CPoint* pPoint) const
{
    CRect rc;
    GetClientRect(&rc);
    *pPoint = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return pPoint;
}

CPoint CVelmoraView::GetContextMenuKeyPoint() const
{
    CPoint pt(0, 0);
    ClientToScreen(&pt);
    return CPoint(pt.x + 5, pt.y + 5);
}

CWnd* CVelmoraView::GetActiveTextEditor() const
{
    CMapViewServices* pServices = GetMapViewServices();
    return pServices != nullptr ? pServices->GetActiveTextEditor() : nullptr;
}

void CVelmoraView::SetActiveTextEditor(CWnd* pEditor)
{
    if (CMapViewServices* pServices = GetMapViewServices())
        pServices->SetActiveTextEditor(pEditor);
}

BOOL CVelmoraView::IsAltDown()
{
    return IsKeyDown(VK_MENU) ? TRUE : FALSE;
}

int CVelmoraView::GetSelectionKind(BOOL bUseSelectionObject)
{
    CLibraryBarSelection* pLibrary = GetLibraryBarSelection();
    if (pLibrary != nullptr && pLibrary->HasSelection(TRUE) && pLibrary->HasSelectedMaster())
        return pLibrary->IsSelectedMaster2D() ? 2 : 1;
    if (bUseSelectionObject) {
        if (m_pSelectionObject == nullptr)
            return 0;
        return m_pSelectionObject->Is2D() ? 2 : 1;
    }
    int nFirst = -1;
    const int nCount = CountSelectedNonGuides(&nFirst);
    if (nCount == 0)
        return 0;
    if (nCount == 1) {
        if (nFirst < 0)
            return 0;
        const CPaint* pObject = m_selection[static_cast<size_t>(nFirst)]->m_pSubShape;
        return pObject != nullptr && pObject->Is2D() ? 2 : 1;
    }
    return 2;
}

int CVelmoraView::MakeSelectionObject()
{
    ReleaseSelectionObject();
    // A connector and one of the two objects it joins: the tools act on
    // that object.
    if (m_pContext->GetConnectMode() != 0 && m_selection.size() == 2) {
        CPaint* pFirst = m_selection[0]->m_pShape;
        const CPaint* pLine = m_selection[1]->m_pShape;
        if (m_selection[0]->m_pSubShape == pFirst && pLine != nullptr && !pLine->Is2D()
            && pLine->GetConnectBegin() != nullptr && pLine->GetConnectEnd() != nullptr
            && pLine->GetConnectTypeBegin() == 1 && pLine->GetConnectTypeEnd() == 1
            && (pLine->GetConnectBegin() == pFirst || pLine->GetConnectEnd() == pFirst)) {
            m_pSelectionObject = pFirst;
            return 1;
        }
    }
    int nFirst = -1;
    const int nCount = CountSelectedNonGuides(&nFirst);
    if (nCount == 0)
        return 0;
    if (nCount == 1) {
        if (nFirst < 0)
            return 0;
        m_pSelectionObject = m_selection[static_cast<size_t>(nFirst)]->m_pSubShape;
        return m_pSelectionObject != nullptr ? 1 : 0;
    }
    // Several objects: a group-like object lists the selected top objects
    // of the page in page order without owning them or becoming their
    // parent, so the page never changes.
    auto* pGroup = new (std::nothrow) CSelectionObject;
    if (pGroup == nullptr)
        return 0;
    for (int i = 0; m_pPageGroup != nullptr && i < m_pPageGroup->GetMemberCount(); ++i) {
        CPaint* pMember = m_pPageGroup->GetMember(i);
        if (pMember != nullptr && pMember->GetType() != SHAPE_GUIDE && IsSelected(pMember))
            pGroup->AddObject(pMember);
    }
    pGroup->UpdateSelectionBounds();
    m_pSelectionObject = pGroup;
    m_bSelectionObjectOwned = 1;
    return 1;
}

void CVelmoraView::ReleaseSelectionObject()
{
    if (m_bSelectionObjectOwned != 0)
        delete m_pSelectionObject;
    m_pSelectionObject = nullptr;
    m_bSelectionObjectOwned = 0;
}

void CVelmoraView::RefreshAll()
{
    UpdateScrollSizes();
    RedrawRulers();
    InvalidateView();
}

int CVelmoraView::CountSelectedNonGuides(int* pnFirst) const
{
    int nCount = 0;
    int nFirst = -1;
    for (size_t i = 0; i < m_selection.size(); ++i) {
        const CPaint* pObject = m_selection[i]->m_pShape;
        if (pObject == nullptr || pObject->GetType() == SHAPE_GUIDE)
            continue;
        if (nFirst < 0)
            nFirst = static_cast<int>(i);
        ++nCount;
    }
    if (pnFirst != nullptr)
        *pnFirst = nFirst;
    return nCount;
}

void CVelmoraView::DeleteTemporaryShapes()
{
    // The moved objects stay on the page; only their snapshots go, and the
    // snap index the move kept.
    m_tempShapes.clear();
    m_pMoveSnapIndex.reset();
}
