// CMapTipWnd: the text a request shows, its size and place on the screen,
// the delay before it shows and its painting.
#include "view/MapTipWnd.h"

#include <algorithm>

#include "platform/base/Exceptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"

namespace {

constexpr char kTipClassName[] = "VelmoraTipWnd";
// 8 points in the dialog face; the platform maps the face to an installed
// one of the same metrics.
constexpr int kTipPointSize = 80;
constexpr char kTipFace[] = "MS Sans Serif";
// What the measured text is grown by: a multi-line text by 4 each way, a
// single line by 4 across and 6 down.
constexpr int kMultiLineGrow = 4;
constexpr int kSingleLineGrowX = 4;
constexpr int kSingleLineGrowY = 6;
// A line break in the text: CR LF; the text shows no more than this many
// in a row.
constexpr int kMaxBreaksInRow = 2;
// Where a tip over the requested point goes instead: this far left of or
// above it, beyond its own size.
constexpr int kClearance = 20;

// The class is registered with the first tip, and again after the window
// manager was reset (as between tests).
void RegisterTipClass()
{
    WNDCLASS wc;
    if (::GetClassInfo(nullptr, kTipClassName, &wc))
        return;
    wc = WNDCLASS();
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kTipClassName;
    if (!::RegisterClass(&wc))
        AfxThrowResourceException();
}

}  // namespace

BEGIN_MESSAGE_MAP(CMapTipWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CMapTipWnd::CMapTipWnd()
{
    RegisterTipClass();
    m_clrBack = ::GetSysColor(COLOR_INFOBK);
    m_font.CreatePointFont(kTipPointSize, kTipFace);
}

CMapTipWnd::~CMapTipWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CMapTipWnd::Create(CWnd* pParent)
{
    if (!CreateEx(0, kTipClassName, "", WS_POPUP, 0, 0, 10, 10,
                  pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    SetOwner(pParent);
    return TRUE;
}

int CMapTipWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

UINT CMapTipWnd::MultiLineFormat()
{
    // Unlike the text of a menu or a label, a note's '&' is a character of
    // its own, never a mnemonic.
    return DT_EXPANDTABS | DT_NOPREFIX;
}

UINT CMapTipWnd::SingleLineFormat()
{
    return DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
}

CString CMapTipWnd::PrepareText(const CString& strText, BOOL& bMultiLine)
{
    // Only the characters shown are read: a long note costs no more than a
    // short one, at every move of the pointer over it.
    const int nLength = strText.GetLength();
    const int nLimit = std::min(nLength, kMaxChars);
    const char* p = strText;
    std::string out;
    out.reserve(static_cast<size_t>(nLimit) + 3);
    int nBreaks = 0;
    for (int i = 0; i < nLimit; ++i) {
        const char c = p[i];
        if (c == '\r' || c == '\n')
            bMultiLine = TRUE;
        // The LF of a pair may be the first character past the limit.
        if (c == '\r' && i + 1 < nLength && p[i + 1] == '\n') {
            if (nBreaks < kMaxBreaksInRow) {
                ++nBreaks;
                out += "\r\n";
            }
            ++i;
            continue;
        }
        out += c;
        nBreaks = 0;
    }
    if (nLength > kMaxChars)
        out += "...";
    return CString(out.data(), static_cast<int>(out.size()));
}

void CMapTipWnd::ShowTip(const CString& strText, int x, int y, BOOL bMultiLine)
{
    BOOL bLines = bMultiLine ? TRUE : FALSE;
    const CString strShown = PrepareText(strText, bLines);
    if (strShown == m_strText && bLines == m_bMultiLine && m_ptRequest == CPoint(x, y))
        return;
    Hide();
    m_bMultiLine = bLines;
    m_strText = strShown;
    MeasureText();
    m_ptRequest = CPoint(x, y);
    FitToScreen(x, y);
    if (m_nTimerID != static_cast<UINT_PTR>(-1))
        KillTimer(m_nTimerID);
    // A failed timer leaves the tip asked for but never shown until the
    // next request.
    m_nTimerID = GetSafeHwnd() != nullptr ? SetTimer(kShowTimer, kShowDelay) : 0;
}

void CMapTipWnd::MeasureText()
{
    const HDC hScreen = ::GetDC(nullptr);
    {
        CDC dc;
        dc.Attach(hScreen);
        CFont* pOld = dc.SelectObject(&m_font);
        if (m_bMultiLine) {
            m_rcText.SetRectEmpty();
            dc.DrawText(m_strText, &m_rcText, DT_CALCRECT | MultiLineFormat());
            m_rcText.right += kMultiLineGrow;
            m_rcText.bottom += kMultiLineGrow;
        } else {
            const CSize size = dc.GetTextExtent(m_strText);
            m_rcText.SetRect(0, 0, size.cx + kSingleLineGrowX, size.cy + kSingleLineGrowY);
        }
        dc.SelectObject(pOld);
        dc.Detach();
    }
    ::ReleaseDC(nullptr, hScreen);
}

void CMapTipWnd::FitToScreen(int x, int y)
{
    const HDC hScreen = ::GetDC(nullptr);
    const int cxScreen = ::GetDeviceCaps(hScreen, HORZRES);
    const int cyScreen = ::GetDeviceCaps(hScreen, VERTRES);
    ::ReleaseDC(nullptr, hScreen);
    const int w = m_rcText.Width();
    const int h = m_rcText.Height();
    m_ptTip = CPoint(x, y);
    // Shown kOffset further on, a moved tip ends at the screen's edge.
    if (m_ptTip.x + w >= cxScreen - kOffset)
        m_ptTip.x = std::max(0, cxScreen - kOffset - w);
    if (m_ptTip.y + h >= cyScreen - kOffset)
        m_ptTip.y = std::max(0, cyScreen - kOffset - h);
    // A tip that the fit pushed over the point goes above it or left of it,
    // whichever moves it less far from the screen's origin.
    if (x > m_ptTip.x && x <= m_ptTip.x + w && y > m_ptTip.y && y <= m_ptTip.y + h) {
        const int a = x - w - kClearance;
        const int b = y - h - kClearance;
        if (a < b)
            m_ptTip.y = b;
        else
            m_ptTip.x = a;
    }
    // Never left of or above the screen, whatever the point or the size.
    m_ptTip.x = std::max(0, m_ptTip.x);
    m_ptTip.y = std::max(0, m_ptTip.y);
}

void CMapTipWnd::Hide()
{
    if (m_nTimerID != static_cast<UINT_PTR>(-1) && GetSafeHwnd() != nullptr)
        KillTimer(m_nTimerID);
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        ShowWindow(SW_HIDE);
    m_strText.Empty();
}

void CMapTipWnd::RelayEvent(const MSG* pMsg)
{
    if (pMsg == nullptr)
        return;
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN)
        Hide();
}

void CMapTipWnd::OnTimer(UINT_PTR)
{
    // The timer goes on: while the tip stays it is put back on top and
    // shown again at each tick, until Hide.
    SetWindowPos(nullptr /* the top of the z-order */, m_ptTip.x + kOffset, m_ptTip.y + kOffset,
                 m_rcText.Width(), m_rcText.Height(), SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CMapTipWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (!m_strText.IsEmpty()) {
        CDC dc;
        dc.Attach(hdc);
        CRect rcClient;
        GetClientRect(&rcClient);
        // The fill in the tip colour, framed by the DC's own black pen.
        CBrush brush(m_clrBack);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        dc.Rectangle(&rcClient);
        dc.SelectObject(pOldBrush);
        CFont* pOldFont = dc.SelectObject(&m_font);
        dc.SetBkMode(TRANSPARENT);
        if (m_bMultiLine) {
            CRect rc = m_rcText;
            rc.DeflateRect(2, 2);
            dc.DrawText(m_strText, &rc, MultiLineFormat());
        } else {
            CRect rc = m_rcText;
            dc.DrawText(m_strText, &rc, SingleLineFormat());
        }
        dc.SelectObject(pOldFont);
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}
