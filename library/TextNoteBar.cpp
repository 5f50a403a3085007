// CTextNoteBar: creation, the placement, showing and hiding, binding, the
// commit of a changed note with undo, focus and keys.
#include "library/TextNoteBar.h"

#include <memory>
#include <new>

#include "dialogs/Control.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Paint.h"
#include "library/TextNoteEdit.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "view/VelmoraView.h"

IMPLEMENT_DYNAMIC(CTextNoteBar, CControlBar)

BEGIN_MESSAGE_MAP(CTextNoteBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SIZE()
ON_WM_KILLFOCUS()
ON_WM_WINDOWPOSCHANGED()
ON_WM_DESTROY()
ON_MESSAGE(CTextNoteBar::WM_SAVENOTESTATE, OnSaveNoteState)
END_MESSAGE_MAP()

CTextNoteBar::CTextNoteBar() = default;

CTextNoteBar::~CTextNoteBar()
{
    // Deleted with a live window: the window goes first, without deleting
    // the bar a second time.
    m_bAutoDelete = FALSE;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CTextNoteBar::Create(LPCTSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::Create(lpszClass, lpszTitle, dwStyle & (WS_CHILD | WS_VISIBLE), CRect(0, 0, 0, 0), pParentWnd,
                      nID))
        return FALSE;
    EnableToolTips(TRUE);
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    m_bCreated = TRUE;
    return TRUE;
}

BOOL CTextNoteBar::CreateNoteEdit()
{
    try {
        m_pEdit = std::make_unique<CTextNoteEdit>(this);
        if (!m_pEdit->CreateNoteEdit(this, kEditID))
            throw std::bad_alloc();
        m_pEditWrapper = std::make_unique<CControl>(this, kEditID, ctlEdit);
    } catch (const std::bad_alloc&) {
        m_pEditWrapper.reset();
        m_pEdit.reset();
        CString strMessage;
        strMessage.LoadString(IDS_DLG_NOT_ENOUGH_MEMORY);
        AfxMessageBox(strMessage, MB_OK | MB_ICONSTOP);
        DestroyWindow();
        return FALSE;
    }
    SetBorders(1, 1, 1, 1);
    NONCLIENTMETRICS ncm;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)
        && m_captionFont.GetSafeHandle() == nullptr && m_captionFont.CreateFontIndirect(&ncm.lfSmCaptionFont))
        SetFont(&m_captionFont, FALSE);
    if (m_editFont.GetSafeHandle() == nullptr && m_editFont.CreatePointFont(100, "MS Sans Serif"))
        m_pEdit->SetFont(&m_editFont, FALSE);
    if (!m_placement.Read())
        m_placement = CTextNotePlacement();
    m_pEditWrapper->SetControlFontFamily();
    m_pEdit->EnableWindow(FALSE);
    m_pEdit->SetWindowText(m_strNote);
    m_pEdit->CaretToEnd();
    m_pEdit->SetFocus();
    PlaceEdit();
    return TRUE;
}

CFrameWnd* CTextNoteBar::Frame() const
{
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    return dynamic_cast<CFrameWnd*>(GetParent());
}

void CTextNoteBar::ShowBar()
{
    if (m_pEdit != nullptr)
        m_pEdit->SetWindowText(m_strNote);
    m_bShown = TRUE;
    CFrameWnd* pFrame = Frame();
    if (m_pDockContext == nullptr || pFrame == nullptr)
        return;
    // Placing the bar shows it on the way; the placement is taken once it
    // stands where it goes.
    m_bStarted = FALSE;
    if (m_placement.m_bDocked) {
        const auto dwStyle = static_cast<DWORD>(m_placement.m_dwStyle);
        UINT nDockBar = AFX_IDW_DOCKBAR_BOTTOM;
        if (dwStyle & CBRS_ALIGN_LEFT)
            nDockBar = AFX_IDW_DOCKBAR_LEFT;
        else if (dwStyle & CBRS_ALIGN_RIGHT)
            nDockBar = AFX_IDW_DOCKBAR_RIGHT;
        else if (dwStyle & CBRS_ALIGN_TOP)
            nDockBar = AFX_IDW_DOCKBAR_TOP;
        pFrame->DockControlBar(this, nDockBar);
    } else {
        pFrame->FloatControlBar(this, CPoint(m_placement.m_nFloatX, m_placement.m_nFloatY), CBRS_ALIGN_TOP);
    }
    pFrame->ShowControlBar(this, TRUE, FALSE);
    pFrame->RecalcLayout();
    InvalidateRect(GetCaptionRect(), FALSE);
    m_bStarted = TRUE;
    SaveState();
}

void CTextNoteBar::HideBar()
{
    m_bShown = FALSE;
    m_placement.m_bVisible = FALSE;
    if (CFrameWnd* pFrame = Frame()) {
        pFrame->ShowControlBar(this, FALSE, FALSE);
        pFrame->RecalcLayout();
    }
    m_bStarted = TRUE;
}

void CTextNoteBar::StartAsLastShown()
{
    if (m_placement.m_bVisible)
        ShowBar();
    else
        HideBar();
}

void CTextNoteBar::SaveState()
{
    // The bar's own visibility: a frame not shown yet (at start-up) does
    // not hide the bar's state.
    m_bShown = (GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
    m_placement.m_bVisible = m_bShown;
    if (!m_bShown)
        return;
    if (IsFloating() || !m_bDockedCaption) {
        m_placement.m_bDocked = 0;
        TakeFloatingPlace();
    } else {
        m_placement.m_bDocked = 1;
        m_placement.m_dwStyle = static_cast<int32_t>(GetBarStyle());
    }
}

void CTextNoteBar::TakeFloatingPlace()
{
    CRect rect;
    GetWindowRect(&rect);
    // Floating, the place is the floating frame's own corner, where
    // FloatControlBar puts it again: the bar's offset inside that frame
    // depends on its borders. Docked without a caption, the bar's own.
    CFrameWnd* pFloatFrame = IsFloating() ? AfxGetParentFrame(this) : nullptr;
    if (pFloatFrame != nullptr && pFloatFrame != Frame()) {
        pFloatFrame->GetWindowRect(&rect);
        m_placement.m_nFloatX = rect.left;
        m_placement.m_nFloatY = rect.top;
        return;
    }
    m_placement.m_nFloatX = rect.left - 2;
    m_placement.m_nFloatY = rect.top - GetSystemMetrics(SM_CYSMCAPTION) - 2;
}

void CTextNoteBar::BindShape(CVelmoraView* pView, CPaint* pShape, const CString* pText, BOOL bFocus)
{
    m_pView = pView;
    m_pShape = pShape;
    m_strNote = pText != nullptr ? MakeCrLf(*pText) : CString();
    if (m_pEdit == nullptr)
        return;
    m_pEdit->SetWindowText(m_strNote);
    m_pEdit->SetModify(FALSE);
    m_pEdit->EnableWindow(TRUE);
    if (bFocus) {
        FocusEdit();
    } else if (HWND hActive = ::GetActiveWindow()) {
        ::SetFocus(hActive);
    }
}

void CTextNoteBar::Unbind()
{
    m_strNote.Empty();
    if (m_pEdit != nullptr) {
        m_pEdit->SetWindowText("");
        m_pEdit->SetModify(FALSE);
        m_pEdit->EnableWindow(FALSE);
    }
    m_pView = nullptr;
    m_pShape = nullptr;
}

CString CTextNoteBar::MakeCrLf(const CString& strText)
{
    CString strResult;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i) {
        const char ch = strText[i];
        if (ch == '\n' && (i == 0 || strText[i - 1] != '\r'))
            strResult += '\r';
        strResult += ch;
        if (ch == '\r' && (i + 1 == nLength || strText[i + 1] != '\n'))
            strResult += '\n';
    }
    return strResult;
}

void CTextNoteBar::CommitNote()
{
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr || !m_pEdit->GetModify()
        || m_pView == nullptr)
        return;
    if (m_pShape == nullptr || !::IsWindow(m_pView->GetSafeHwnd()))
        return;
    CString strText;
    m_pEdit->GetWindowText(strText);
    strText = MakeCrLf(strText);
    const CString strOld = m_pShape->GetDesc();
    if (MakeCrLf(strOld) == strText)
        return;
    CVelmoraDoc* pDoc = m_pView->GetDocument();
    if (pDoc == nullptr)
        return;
    // FIXME: a pending keyboard nudge of the view's selection is to be
    // committed here, before this step is recorded, once the view keeps
    // one.
    pDoc->BeginUndoTransaction();
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(
        UNDO_KIND_INFO_TEXTS, m_pShape, std::make_unique<CUndoTextPair>(m_pShape->GetName(), strOld)));
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(
        UNDO_KIND_NAME, nullptr, strOld.IsEmpty() ? IDS_ACTION_ADD_TEXT_NOTE : IDS_ACTION_EDIT_TEXT_NOTE));
    // An emptied note takes its mark away: the old extent is redrawn.
    if (strText.IsEmpty())
        m_pShape->Invalidate();
    m_pShape->SetDesc(strText);
    m_pShape->Invalidate();
    pDoc->EndUndoTransaction();
    m_pView->InvalidateView();
    Unbind();
}

void CTextNoteBar::CommitAndHide()
{
    CommitNote();
    HideBar();
}

void CTextNoteBar::FocusEdit()
{
    SetFocus();
    if (m_pEdit != nullptr) {
        m_pEdit->SetFocus();
        m_pEdit->CaretToEnd();
    }
}

void CTextNoteBar::FocusLeft(CWnd* pNewWnd)
{
    const HWND hNew = pNewWnd != nullptr ? pNewWnd->GetSafeHwnd() : nullptr;
    if (hNew != nullptr && (hNew == GetSafeHwnd() || (m_pEdit != nullptr && hNew == m_pEdit->GetSafeHwnd())))
        return;
    CommitNote();
}

void CTextNoteBar::OnKillFocus(CWnd* pNewWnd)
{
    CControlBar::OnKillFocus(pNewWnd);
    FocusLeft(pNewWnd);
}

void CTextNoteBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    // The frame's toggle shows and hides the bar without ShowBar: the
    // placement follows what is seen. A hide is taken once the queue
    // comes round, so the one that ends the window's life (the placement
    // is written then) is not taken for the user's.
    if (m_bStarted && (lpwndpos->flags & SWP_SHOWWINDOW))
        SaveState();
    else if (m_bStarted && (lpwndpos->flags & SWP_HIDEWINDOW))
        ::PostMessage(GetSafeHwnd(), WM_SAVENOTESTATE, 0, 0);
    if (!m_bShown)
        return;
    CommitNote();
    if (IsFloating()) {
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->DelayRecalcLayout();
    }
}

LRESULT CTextNoteBar::OnSaveNoteState(WPARAM, LPARAM)
{
    SaveState();
    return 0;
}

void CTextNoteBar::OnDestroy()
{
    // A bar never started keeps what was read.
    if (m_bStarted)
        m_placement.m_bVisible = m_bShown;
    m_placement.Write();
    // The edit's focus going with it commits nothing now.
    m_pView = nullptr;
    m_pShape = nullptr;
    m_bCreated = FALSE;
    m_bShown = FALSE;
    CControlBar::OnDestroy();
}

void CTextNoteBar::PostNcDestroy()
{
    // The edit's window goes with the bar's, and its object only after
    // it: an object deleted earlier would leave the edit control's own
    // procedure without its last message, and its state behind.
    m_pEditWrapper.reset();
    m_pEdit.reset();
    CControlBar::PostNcDestroy();
}

void CTextNoteBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

BOOL CTextNoteBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_pEdit != nullptr && pMsg->hwnd == m_pEdit->GetSafeHwnd()) {
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (m_pEdit->HandleNoteKey(static_cast<UINT>(pMsg->wParam), bShift, bCtrl))
            return TRUE;
    }
    return CControlBar::PreTranslateMessage(pMsg);
}

CControlBar* CreateTextNoteBar(CFrameWnd& frame)
{
    CString strTitle;
    strTitle.LoadString(ID_VIEW_TEXT_NOTE);
    const int nNewLine = strTitle.Find('\n');
    strTitle = nNewLine >= 0 ? strTitle.Mid(nNewLine + 1) : CString();
    auto* pBar = new CTextNoteBar;
    if (!pBar->Create(strTitle, &frame, CTextNoteBar::kBarID,
                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) {
        delete pBar;
        return nullptr;
    }
    // The edit failing destroyed the window already.
    if (!pBar->CreateNoteEdit()) {
        delete pBar;
        return nullptr;
    }
    pBar->m_bAutoDelete = TRUE;
    return pBar;
}
