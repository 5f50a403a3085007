// CPanWnd: the small round window a plain middle press shows over a window
// that scrolls (the map view, the print preview, the library bar). While it
// holds the mouse the owner scrolls every 10 ms towards where the pointer
// has gone from where panning began, the faster the farther; any button,
// any key or the loss of the focus ends it. It deletes itself when its
// window goes, so whoever started it keeps no pointer to it. The owner
// takes part through CPanOwner (PanOwner.h).
#pragma once

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"

// Starts panning over pOwner in the directions allowed; FALSE (and nothing
// shown) when neither is allowed or the window cannot be made.
BOOL PanWnd_Start(CWnd* pOwner, BOOL bVert, BOOL bHorz);

class CPanWnd : public CWnd {
public:
    static constexpr UINT_PTR kTimerId = 1968;
    static constexpr UINT kTimerPeriod = 10;
    // The window's side; its round shape is the ellipse kRegionInset
    // pixels inside each edge but the far ones.
    static constexpr int kSide = 30;
    static constexpr int kRegionInset = 2;
    // The pointer is put this far up and left of the press at the start,
    // and back at the end.
    static constexpr int kWarp = 15;
    // An offset below kDeadZone pixels does not scroll; the rest scrolls
    // by the offset divided by kSpeedDivisor each tick.
    static constexpr int kDeadZone = 5;
    static constexpr int kSpeedDivisor = 8;
    // The symbols of bitmap 387, side by side.
    static constexpr int kImageSide = 26;
    static constexpr int kImageBoth = 0;
    static constexpr int kImageHorz = 26;
    static constexpr int kImageVert = 52;

    // The cursor shown for a tick's scroll step (its signs), or for rest
    // with the directions allowed.
    static UINT CursorFor(int dx, int dy, BOOL bVert, BOOL bHorz);
    // One tick's step for an offset of the pointer from the start.
    static CSize StepFor(CSize offset, BOOL bVert, BOOL bHorz);
    // The window class: save-bits, no cursor, brush or icon.
    static LPCTSTR ClassName();

    CPanWnd() = default;

    // Shows the window round the pointer, takes the focus and the mouse and
    // starts the timer. FALSE when neither direction is allowed or the
    // window cannot be made; the object is deleted then.
    BOOL Create(CWnd* pOwner, BOOL bVert, BOOL bHorz);

    // What tests and the ticks read.
    CPoint GetStart() const { return m_ptStart; }
    int GetImageOffset() const { return m_nImageOffset; }
    UINT GetCursorId() const { return m_nCursorId; }
    BOOL IsWarped() const { return m_bWarped; }
    HWND GetOwnerHwnd() const { return m_hWndOwner; }

protected:
    // Scrolls the owner through its role; FALSE when it has none (any more)
    // or did not move.
    BOOL ScrollOwner(int dx, int dy);
    void SetPanCursor(UINT nId);
    // Destroys the window once, whichever ending comes first.
    void End();

    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    // The owner's window object while its window lives, else null.
    CWnd* Owner() const;

    HWND m_hWndOwner = nullptr;
    CWnd* m_pOwner = nullptr;  // compared, never used unless Owner() finds it
    CPoint m_ptStart;          // owner's client coordinates
    CBitmap m_bmpPan;
    int m_nImageOffset = kImageHorz;
    UINT_PTR m_nTimerID = 0;
    BOOL m_bNoVert = TRUE;
    BOOL m_bNoHorz = TRUE;
    BOOL m_bWarped = FALSE;
    BOOL m_bEnding = FALSE;
    bool* m_pbDeleted = nullptr;  // set while Create waits on CreateEx
    UINT m_nCursorId = 0;
};
