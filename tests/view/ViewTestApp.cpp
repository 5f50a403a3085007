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

// Gives the view and its document an application and services that run without the real main
// frame, keeping what they are told so that tests can inspect it. The services own one call log
// and hand its address to the fake note bar, so calls to either land in a single sequence. The
// zoom combo is a real control made on request; the services hold it by plain pointer and destroy
// it when it is replaced or when they go themselves.
CViewTestApp::CViewTestApp()
    : CWinApp("View tests")
{
}

CViewTestApp::~CViewTestApp() = default;

void CViewTestApp::AddOpenDocument(CVelmoraDoc* pDoc)
{
    // A document reported twice is listed once, and removing one that is not listed changes
    // nothing.
    if (std::find(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc) == m_OpenDocs.end())
        m_OpenDocs.push_back(pDoc);
}

void CViewTestApp::RemoveOpenDocument(CVelmoraDoc* pDoc)
{
    m_OpenDocs.erase(std::remove(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc), m_OpenDocs.end());
}

// --- The text-note bar -------------------------------------------------------

void CFakeTextNoteBar::Unbind()
{
    // The text and focus flag of the last binding are left as they were and can still be read
    // afterwards.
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
    // A null text is kept as an empty one, so the two cannot be told apart here.
    m_strText = pText != nullptr ? std::string(pText->view()) : std::string();
    m_bFocus = bFocus;
}

void CFakeTextNoteBar::CommitAndHide()
{
    // The log shows "note commit" before "note hide", which lets a test check that order.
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

BOOL CViewTestServices::ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta)
{
    // A wheel step of -120 at 10,20 is logged as "library wheel 10,20 -120".
    m_Log.push_back("library wheel " + std::to_string(ptScreen.x) + "," + std::to_string(ptScreen.y) + " "
                    + std::to_string(zDelta));
    return m_bLibraryTakesWheel;
}

void CViewTestServices::SetMeasurementTexts(const CString& strSize, const CString& strMouse)
{
    // Counts each call, even one that repeats the previous texts.
    ++m_nStatusRefreshes;
    m_strMeasureSize = static_cast<LPCTSTR>(strSize);
    m_strMeasureMouse = static_cast<LPCTSTR>(strMouse);
}

CComboEx* CViewTestServices::MakeZoomCombo(CWnd* pParent)
{
    // The earlier combo goes first, as both would use the same control ID. It also leaves the
    // member null if creation fails below.
    DestroyZoomCombo();
    auto* pCombo = new CComboEx;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL
        | CBS_HASSTRINGS;
    if (!pCombo->CComboBox::Create(dwStyle, CRect(0, 0, 90, 185), pParent, CVelmoraView::kZoomComboId)) {
        delete pCombo;
        return nullptr;
    }
    // Limits what can be typed into the field to five characters, enough for "400%".
    pCombo->LimitText(5);
    for (const char* psz : {"400%", "200%", "150%", "125%", "100%", "75%", "50%"})
        pCombo->AddString(psz);
    for (UINT nID :
         {UINT(IDS_ZOOM_LAST), UINT(IDS_PAGE_DEFAULT_NAME), UINT(IDS_ZOOM_WIDTH), UINT(IDS_ZOOM_MAP)}) {
        CString str;
        str.LoadString(nID);
        pCombo->AddString(str);
    }
    // The style has no CBS_SORT, so items stay in the order added and index 4 is "100%".
    pCombo->SetCurSel(4);
    m_pZoomCombo = pCombo;
    return pCombo;
}

void CViewTestServices::DestroyZoomCombo()
{
    if (m_pZoomCombo == nullptr)
        return;
    // The window may already be gone, for example with its parent. In that case only the object is
    // left to delete.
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
    // No combo and an empty field both give an empty text; GetZoomCombo tells them apart.
    if (m_pZoomCombo == nullptr)
        return "";
    CString str;
    m_pZoomCombo->GetWindowText(str);
    return static_cast<LPCTSTR>(str);
}

}  // namespace viewtest
