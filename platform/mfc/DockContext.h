// CDockContext: how a control bar is dragged between its frame's sides and
// floating. StartDrag (a press on the bar's gripper or empty part, or on a
// mini-frame's caption) runs a tracking loop with the mouse captured that
// draws the outline where the bar would go: docked where the outline
// touches a side that both the bar and the frame allow, else floating; Ctrl
// keeps it floating, Esc (or losing the capture) cancels, the release puts
// the bar there. ToggleDocking (a double-click) floats a docked bar at its
// last floating place or docks a floating one at its last docked place. The
// MRU members hold those places; the workspace file reads and writes them.
#pragma once

#include "platform/mfc/Geometry.h"
#include "platform/user/DragOutline.h"
#include "platform/user/WindowTypes.h"

class CControlBar;
class CDC;
class CDockBar;
class CFrameWnd;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // --- Drag (DockContext.cpp, DockContextTrack.cpp) -------------------------
    // pt: the press, in screen coordinates. Bars that drag differently
    // (sizable bars, the library bar) override it: InitLoop, their own four
    // drag rectangles (each holding pt), then Track.
    virtual void StartDrag(CPoint pt);
    // Moves the outline with the pointer (screen point).
    void Move(CPoint pt);
    // Puts the bar where the outline is: docked on the side under it, else
    // floating at the floating outline's top-left corner.
    void EndDrag();
    // Floats a docked bar or docks a floating one at its MRU place.
    void ToggleDocking();
    // Records where the bar is docked now as its MRU dock place (nothing
    // when it floats or is not docked on a side of its frame).
    void RememberDockedPlace();

    // --- The bar and its frame -------------------------------------------------
    CControlBar* m_pBar = nullptr;     // not owned
    CFrameWnd* m_pDockSite = nullptr;  // not owned
    DWORD m_dwDockStyle = 0;           // the sides the bar may dock on
    DWORD m_dwOverDockStyle = 0;       // the side under the outline now (0: floating)
    DWORD m_dwStyle = 0;               // the bar's style when the drag began

    // --- The MRU places (read and written by the workspace file) -------------
    // Kept whenever the bar leaves a side or floats, by a drag, a toggle or
    // CFrameWnd::FloatControlBar.
    UINT m_uMRUDockID = 0;        // the dock bar it was last docked on (0: none yet)
    CRect m_rectMRUDockPos;       // its last docked rectangle (that dock bar's client coordinates)
    DWORD m_dwMRUFloatStyle = 0;  // CBRS_ALIGN_* it last floated with (none: it never floated)
    CPoint m_ptMRUFloatPos;       // its mini-frame's last top-left (screen)

    // --- Tracking state -----------------------------------------------------------
    CPoint m_ptLast;   // the pointer at the last move
    CRect m_rectLast;  // the outline drawn now
    CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;  // the outline drawn is the floating (thick) one
    CRect m_rectDragHorz;        // the docked outlines, horizontal and vertical
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;  // the floating outlines
    CRect m_rectFrameDragVert;
    BOOL m_bFlip = FALSE;        // Shift turns the floating outline
    BOOL m_bForceFrame = FALSE;  // Ctrl keeps the bar floating
    BOOL m_bDragging = FALSE;
    BOOL m_bMoved = FALSE;  // the pointer left the press point
    CPoint m_ptStart;       // the press

    // The outline on the screen (platform::CDragOutline).
    platform::CDragOutline m_outline;

protected:
    // The loop, with the bar holding the capture: TRUE when the release
    // ended it (EndDrag has put the bar), FALSE on Esc, a right press or a
    // lost capture (the bar stays where it was).
    BOOL Track();
    // The state a drag starts from: the bar's frame and styles, Ctrl and
    // Shift as they are now, pt (screen) as the last pointer place.
    void InitLoop(CPoint pt);
    // Takes the outline away and gives the capture back.
    void CancelLoop();
    // Moves rect so that it holds pt (leaving it where it is when it does).
    static void AdjustRectangle(CRect& rect, CPoint pt);
    // The floating outline is the horizontal one (dynamic bars always).
    BOOL IsFloatHorz() const;
    // The side under the outline, among m_dwDockStyle; 0 floating.
    DWORD CanDock();
    CDockBar* GetDockBar(DWORD dwOverDockStyle);
    void UpdateState(BOOL* pFlag, BOOL bNewValue);
    // Draws (or with bRemoveRect takes away) the outline.
    void DrawFocusRect(BOOL bRemoveRect = FALSE);
};
