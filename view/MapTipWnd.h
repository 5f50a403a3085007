// CMapTipWnd: the small pop-up beside the pointer over the map that shows a
// control's comment, a symbol's name, a text note or a link's address. The
// view owns one; what it shows and where is the view's hover logic
// (VelmoraViewTips.cpp). A request shows after half a second and stays,
// put back on top every half second, until it is hidden.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"

struct MSG;

class CMapTipWnd : public CWnd {
public:
    // The show delay, and the distance right of and below the requested
    // point at which the tip shows.
    static constexpr UINT kShowDelay = 500;
    static constexpr int kOffset = 10;
    // A longer text shows its first kMaxChars characters and "...".
    static constexpr int kMaxChars = 1000;
    static constexpr UINT_PTR kShowTimer = 1;

    // Registers the window class "VelmoraTipWnd" when the process has none
    // (CResourceException when that fails); no window yet.
    CMapTipWnd();
    ~CMapTipWnd() override;

    // A hidden pop-up owned by the parent; nonzero on success.
    BOOL Create(CWnd* pParent);
    // Asks for the tip with the text at the screen point: it shows after
    // kShowDelay. The same text, form and point again change nothing (the
    // delay goes on); anything else hides the tip first. A text with a line
    // break is always laid out as lines.
    void ShowTip(const CString& strText, int x, int y, BOOL bMultiLine);
    // Stops the delay, hides the window and forgets the text.
    void Hide();
    // A key or a left or right button press hides the tip; the message is
    // never consumed.
    void RelayEvent(const MSG* pMsg);

    // The text shown for a request: at most kMaxChars characters of it are
    // read, a run of CR LF pairs shows as at most two (one empty line), and
    // "..." follows a cut text. bMultiLine is set when the part read holds
    // a CR or LF (the character just past the limit completes a CR LF).
    static CString PrepareText(const CString& strText, BOOL& bMultiLine);

    // The state tests and the view read.
    const CString& GetText() const { return m_strText; }
    BOOL IsMultiLine() const { return m_bMultiLine; }
    // The screen position before the display offset, and the tip's size.
    CPoint GetTipPoint() const { return m_ptTip; }
    CSize GetTipSize() const { return CSize(m_rcText.Width(), m_rcText.Height()); }
    CFont* GetTipFont() { return &m_font; }
    // The DrawText formats of the two forms (tests draw with them).
    static UINT MultiLineFormat();
    static UINT SingleLineFormat();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    // m_rcText from the text in m_font, measured on the screen's DC.
    void MeasureText();
    // m_ptTip moved onto the screen and off the requested point.
    void FitToScreen(int x, int y);

    CString m_strText;
    COLORREF m_clrBack = 0;
    CFont m_font;
    CRect m_rcText{0, 0, 0, 0};
    CPoint m_ptTip{-1, -1};
    CPoint m_ptRequest{-1, -1};
    UINT_PTR m_nTimerID = static_cast<UINT_PTR>(-1);
    BOOL m_bMultiLine = FALSE;
};
