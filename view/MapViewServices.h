// What the map view asks of the windows and objects above it: the
// application (zoom combo, the active editor and the insert mode, library
// bar, text-note bar, status bar) and the child frame that holds it
// (rulers). Small interfaces that the shell implements and the tests
// play; until the application installs its services the view behaves as
// with no toolbar and no bars.
#pragma once

#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/Geometry.h"
#include "platform/user/MultimediaTimer.h"

class CComboEx;
class CPaint;
class CVelmoraView;
class CWnd;

// The main frame's text-note bar as the selection reaches it.
class CTextNoteLink {
public:
    virtual ~CTextNoteLink() = default;
    // The bar has been created and is shown.
    virtual BOOL IsShown() const = 0;
    // Writes the pending note text back into its object.
    virtual void CommitNote() = 0;
    // Binds the bar to no object.
    virtual void Unbind() = 0;
    // The bar is bound to an object of this view.
    virtual BOOL IsBoundTo(const CVelmoraView* pView) const = 0;
    // Shown where its placement says, or hidden (a pending note is not
    // written back).
    virtual void ShowBar() = 0;
    virtual void HideBar() = 0;
    // Binds the object of the view with the text to show; with bFocus the
    // text is selected and takes the keyboard, else the view keeps it.
    virtual void BindShape(CVelmoraView* pView, CPaint* pShape, const CString* pText, BOOL bFocus) = 0;
    // Writes a changed note back with undo, then hides the bar.
    virtual void CommitAndHide() = 0;
    // The bar's window is visible (docked or floating).
    virtual BOOL IsBarWindowVisible() const = 0;
    // Records the visibility and the placement to come back to.
    virtual void SaveState() = 0;
};

// The child frame of a map view: its two rulers (its scroll bars come
// through CWnd::GetScrollBarCtrl). The view finds it as its scroll frame.
class CMapViewFrame {
public:
    virtual ~CMapViewFrame() = default;
    // Null when the frame has no such ruler.
    virtual CWnd* GetHorzRuler() = 0;
    virtual CWnd* GetVertRuler() = 0;
};

// The application as the map view reaches it.
class CMapViewServices {
public:
    virtual ~CMapViewServices() = default;
    // The zoom toolbar's combo box (control 1171); null when there is none.
    virtual CComboEx* GetZoomCombo() = 0;
    // The application's current in-place editor window (the editor registers
    // itself while it is active).
    virtual CWnd* GetActiveTextEditor() = 0;
    virtual void SetActiveTextEditor(CWnd* pEditor) = 0;
    // The application's insert mode of typed text: TRUE insert, FALSE
    // overwrite. Insert unless the application says otherwise.
    virtual BOOL GetInsertMode() const { return TRUE; }
    // The settings of in-place editing: whether an edit of small text zooms
    // the view in, and the smallest size (points times zoom) that needs no
    // zoom-in. On and 7 unless the application says otherwise.
    virtual BOOL ZoomsSmallText() const { return TRUE; }
    virtual int GetMinTextSize() const { return 7; }
    // When the main frame's library bar is visible and the screen point
    // lies in it, the bar scrolls by the wheel delta: TRUE; else FALSE.
    virtual BOOL ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta) = 0;
    // The main frame's text-note bar; null while it does not exist.
    virtual CTextNoteLink* GetTextNoteBar() = 0;
    // The status bar's two measurement panes (size or angle, and the
    // pointer) get the view's texts.
    virtual void SetMeasurementTexts(const CString& strSize, const CString& strMouse) = 0;
    // Printing: the printer's metrics read again, the orientation and scale
    // a print asks for, the preview flag, and the Symbols Bar hidden during
    // a preview (shown again only when its setting is on). Nothing by
    // default: a view made alone has no printer of its own.
    virtual void UpdatePrinterMetrics() {}
    virtual void SetPrinterOrientationAndScale(short /*nOrientation*/, short /*nScale*/) {}
    virtual void SetPrintPreview(BOOL /*bOn*/) {}
    virtual void ShowSymbolsBarForPreview(BOOL /*bShow*/) {}
    // The add-pages switch: sheets are added for shapes outside the page.
    virtual void SetPrintOutsidePage(BOOL /*bAdd*/) {}
    // The settings "ViewSymbolsToolTips" and "ViewTextNotesToolTips": the
    // map shows symbols' names, and notes and link addresses, as tips. On
    // unless the application says otherwise.
    virtual BOOL ShowsSymbolTips() { return TRUE; }
    virtual BOOL ShowsNoteTips() { return TRUE; }
    // The main frame's drawing toolbar shows the tool command on the
    // drop-down button that holds it (a view was activated). Nothing by
    // default.
    virtual void ShowDrawingToolCommand(UINT /*nID*/) {}
    // The user's nick name ("NickName"), which opens a new note; empty by
    // default.
    virtual CString GetNickName() { return CString(); }
    // The application's callbacks of the two timers of a drag hovering
    // over a map view: the border scroll and the picture shown at rest.
    // None by default: a view made alone starts no such timers.
    virtual LPTIMECALLBACK GetDragScrollTimerProc() { return nullptr; }
    virtual LPTIMECALLBACK GetDragHoverTimerProc() { return nullptr; }
};

// The process's services (not owned; install null before destroying them).
// Null: no application, as in a view made alone.
void SetMapViewServices(CMapViewServices* pServices);
CMapViewServices* GetMapViewServices();
