// The map view tests' application, services and fakes.
#include "tests/view/ViewTestApp.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/ComboEx.h"
#include "platform/user/ControlStyles.h"
#include "resources/EngineIds.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace viewtest {

CViewTestApp::CViewTestApp()
    : CWinApp("View tests")
{
}

CViewTestApp::~CViewTestApp() = default;

void CViewTestApp::AddOpenDocument(CVelmoraDoc* pDoc)
{
    if (std::find(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc) == m_OpenDocs.end())
        m_OpenDocs.push_back(pDoc);
}

void CViewTestApp::RemoveOpenDocument(CVelmoraDoc* pDoc)
{
    m_OpenDocs.erase(std::remove(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc), m_OpenDocs.end());
}

// --- The editor --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFakeEditor::CEditorWnd, CWnd)
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CFakeEditor::CEditorWnd::OnChar(UINT nChar, UINT, UINT)
{
    m_strTyped += static_cast<char>(nChar);
}

void CFakeEditor::CEditorWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_keyDowns.push_back({nChar, nRepCnt, nFlags});
}

CFakeEditor::CFakeEditor(CViewTestServices* pServices)
    : m_pServices(pServices)
{
    m_pServices->m_Editors.push_back(this);
}

CFakeEditor::~CFakeEditor()
{
    Log("editor deleted");
    auto& editors = m_pServices->m_Editors;
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
    if (m_wnd.GetSafeHwnd() != nullptr)
        m_wnd.DestroyWindow();
}

BOOL CFakeEditor::CreateEditorWindow(CWnd* pParent, UINT nID)
{
    Log("editor create " + std::to_string(nID));
    if (m_bFailCreate)
        return FALSE;
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    m_wnd.m_dwCreateStyle = WS_CHILD | ES_WANTRETURN | ES_NOHIDESEL | ES_MULTILINE;
    return m_wnd.Create(lpszClass, nullptr, m_wnd.m_dwCreateStyle, CRect(0, 0, 10, 10), pParent, nID);
}

void CFakeEditor::GetSelection(long& nStart, long& nEnd) const
{
    nStart = m_nSelStart;
    nEnd = m_nSelEnd;
}

void CFakeEditor::SetSelection(long nStart, long nEnd)
{
    Log("editor select " + std::to_string(nStart) + " " + std::to_string(nEnd));
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
}

void CFakeEditor::ClearSelection()
{
    const long nSize = static_cast<long>(m_strText.size());
    const long nStart = std::clamp(std::min(m_nSelStart, m_nSelEnd), 0L, nSize);
    const long nEnd = std::clamp(std::max(m_nSelStart, m_nSelEnd), 0L, nSize);
    Log("editor clear " + std::to_string(nStart) + " " + std::to_string(nEnd));
    m_strText.erase(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart));
    m_nSelStart = m_nSelEnd = nStart;
    if (nEnd > nStart)
        m_bModified = TRUE;
}

void CFakeEditor::SetCaretFormat(const CHARFORMAT& cf)
{
    char szMask[16] = {};
    std::snprintf(szMask, sizeof(szMask), "%08x", static_cast<unsigned>(cf.dwMask));
    Log(std::string("editor caret format ") + szMask);
    m_caretFormat = cf;
}

void CFakeEditor::SetModified(BOOL bModified)
{
    Log("editor modified " + std::to_string(bModified != FALSE ? 1 : 0));
    m_bModified = bModified;
}

void CFakeEditor::OffsetRememberedPlace(int dy)
{
    Log("editor offset " + std::to_string(dy));
}

void CFakeEditor::Log(std::string strCall)
{
    m_pServices->m_Log.push_back(std::move(strCall));
}

// --- The text-note bar -------------------------------------------------------

void CFakeTextNoteBar::Unbind()
{
    m_pLog->push_back("note unbind");
    m_pBound = nullptr;
    m_pShape = nullptr;
}

void CFakeTextNoteBar::ShowBar()
{
    m_pLog->push_back("note show");
    m_bShown = TRUE;
}

void CFakeTextNoteBar::HideBar()
{
    m_pLog->push_back("note hide");
    m_bShown = FALSE;
}

void CFakeTextNoteBar::BindShape(CVelmoraView* pView, CPaint* pShape, const CString* pText, BOOL bFocus)
{
    m_pLog->push_back("note bind");
    m_pBound = pView;
    m_pShape = pShape;
    m_strText = pText != nullptr ? std::string(pText->view()) : std::string();
    m_bFocus = bFocus;
}

void CFakeTextNoteBar::CommitAndHide()
{
    CommitNote();
    HideBar();
}

// --- The services --------------------------------------------------------------

CViewTestServices::CViewTestServices()
    : m_NoteBar(&m_Log)
{
}

CViewTestServices::~CViewTestServices()
{
    DestroyZoomCombo();
}

void CViewTestServices::SetActiveTextEditor(CWnd* pEditor)
{
    m_Log.push_back(pEditor != nullptr ? "active editor set" : "active editor cleared");
    m_pActiveEditor = pEditor;
}

std::unique_ptr<CInPlaceEditor> CViewTestServices::CreateTextEditor()
{
    m_Log.push_back("create editor");
    if (!m_bMakeEditors)
        return nullptr;
    return std::make_unique<CFakeEditor>(this);
}

BOOL CViewTestServices::ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta)
{
    m_Log.push_back("library wheel " + std::to_string(ptScreen.x) + "," + std::to_string(ptScreen.y) + " "
                    + std::to_string(zDelta));
    return m_bLibraryTakesWheel;
}

void CViewTestServices::SetMeasurementTexts(const CString& strSize, const CString& strMouse)
{
    ++m_nStatusRefreshes;
    m_strMeasureSize = static_cast<LPCTSTR>(strSize);
    m_strMeasureMouse = static_cast<LPCTSTR>(strMouse);
}

CComboEx* CViewTestServices::MakeZoomCombo(CWnd* pParent)
{
    DestroyZoomCombo();
    auto* pCombo = new CComboEx;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL
        | CBS_HASSTRINGS;
    if (!pCombo->CComboBox::Create(dwStyle, CRect(0, 0, 90, 185), pParent, CVelmoraView::kZoomComboId)) {
        delete pCombo;
        return nullptr;
    }
    pCombo->LimitText(5);
    for (const char* psz : {"400%", "200%", "150%", "125%", "100%", "75%", "50%"})
        pCombo->AddString(psz);
    for (UINT nID :
         {UINT(IDS_ZOOM_LAST), UINT(IDS_PAGE_DEFAULT_NAME), UINT(IDS_ZOOM_WIDTH), UINT(IDS_ZOOM_MAP)}) {
        CString str;
        str.LoadString(nID);
        pCombo->AddString(str);
    }
    pCombo->SetCurSel(4);
    m_pZoomCombo = pCombo;
    return pCombo;
}

void CViewTestServices::DestroyZoomCombo()
{
    if (m_pZoomCombo == nullptr)
        return;
    if (m_pZoomCombo->GetSafeHwnd() != nullptr)
        m_pZoomCombo->DestroyWindow();
    delete m_pZoomCombo;
    m_pZoomCombo = nullptr;
}

std::vector<std::string> CViewTestServices::ZoomComboItems() const
{
    std::vector<std::string> items;
    if (m_pZoomCombo == nullptr)
        return items;
    for (int i = 0; i < m_pZoomCombo->GetCount(); ++i) {
        CString str;
        m_pZoomCombo->GetLBText(i, str);
        items.emplace_back(static_cast<LPCTSTR>(str));
    }
    return items;
}

std::string CViewTestServices::ZoomComboText() const
{
    if (m_pZoomCombo == nullptr)
        return "";
    CString str;
    m_pZoomCombo->GetWindowText(str);
    return static_cast<LPCTSTR>(str);
}

}  // namespace viewtest
