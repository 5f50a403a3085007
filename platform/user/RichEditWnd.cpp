// The rich-edit window class's declaration and window procedure: the window
// owns its CRichEditControl from WM_NCCREATE to WM_NCDESTROY, and each
// message goes to the member that handles it.
#include "platform/user/RichEdit.h"

#include "platform/user/ControlInternal.h"
#include "platform/user/Cursor.h"
#include "platform/user/Paint.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/SystemClass.h"
#include "platform/user/UnicodeInput.h"
#include "platform/user/Window.h"

namespace platform::richedit {

namespace {

// Registers both rich-edit class names with one window procedure during static initialization,
// then turns each window's messages into calls on its control. Message unpacks wParam and lParam
// into the types its members take and hands unknown messages to DefWindowProc. Simple queries are
// answered straight from m_model, m_hFont and m_dwEventMask, while painting obtains a DC and a
// rectangle here before Paint draws.
BOOL Declare(LPCTSTR lpszClassName)
{
    WNDCLASSEX wc;
    // Without CS_DBLCLKS a second quick click would arrive as another WM_LBUTTONDOWN, and
    // OnDoubleClick would never run.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = platform::wm::ObjectControlProc<CRichEditControl>;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = lpszClassName;
    return platform::DeclareSystemClass(wc);
}

// The constant exists so that its initializer runs Declare. The && stops at a failure, so the
// second name is not declared if the first one fails.
const bool s_bRichEditDeclared = Declare(RICHEDIT_CLASS10A) != FALSE && Declare(RICHEDIT_CLASSA) != FALSE;

POINT PointOf(LPARAM lParam)
{
    // The SHORT casts keep the sign: with the mouse captured, a point left of or above the client
    // area is negative, and a low word of 0xFFFB has to give -5, not 65531.
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

// Each case returns from inside the switch, with the handler's result where the message defines
// one and 0 otherwise. A new case has to return too, or it falls through into the next one.
LRESULT CRichEditControl::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_GETDLGCODE:
        // The dialog manager may send this without a key message, so lParam can be null here.
        return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_ERASEBKGND:
        // A nonzero result reports the background as erased, which avoids a separate fill, and its
        // flicker, before Paint.
        return 1;  // WM_PAINT fills everything
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // A caller may pass its own DC in wParam. Then the whole client area is painted into it,
        // and the window's update region stays as it was, since BeginPaint is not called.
        HDC hdc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(m_hwnd, &ps);
        if (hdc != nullptr) {
            RECT rcPaint{};
            if (wParam == 0)
                rcPaint = ps.rcPaint;
            else
                GetClientRect(m_hwnd, &rcPaint);
            Paint(hdc, rcPaint);
        }
        // EndPaint is paired only with a BeginPaint that returned a DC; a DC passed by the caller
        // remains the caller's.
        if (wParam == 0 && hdc != nullptr)
            EndPaint(m_hwnd, &ps);
        return 0;
    }

    // Text and selection.
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return OnGetTextLength();
    case EM_REPLACESEL:
        OnReplaceSel(wParam != 0, reinterpret_cast<LPCSTR>(lParam));
        return 0;
    case kReplaceSelWide:
        OnReplaceSelWide(wParam != 0, reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    case EM_EXGETSEL:
        OnExGetSel(reinterpret_cast<CHARRANGE*>(lParam));
        return 0;
    case EM_EXSETSEL:
        return OnExSetSel(reinterpret_cast<const CHARRANGE*>(lParam));
    case EM_SELECTIONTYPE:
        return OnSelectionType();
    case EM_HIDESELECTION:
        OnHideSelection(wParam != 0);
        return 0;
    case EM_GETSELTEXT:
        return OnGetSelText(reinterpret_cast<LPSTR>(lParam));
    case EM_EXLIMITTEXT:
        OnExLimitText(lParam);
        return 0;
    case EM_GETLIMITTEXT:
        return m_model.Limit();
    case EM_CANUNDO:
        return m_model.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return OnUndo();
    case EM_EMPTYUNDOBUFFER:
        OnEmptyUndoBuffer();
        return 0;
    case EM_GETMODIFY:
        return m_model.IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_model.SetModified(wParam != 0);
        return 0;
    case EM_EXLINEFROMCHAR:
        return OnExLineFromChar(lParam);

    // Formats.
    case EM_GETCHARFORMAT:
        return OnGetCharFormat(wParam, reinterpret_cast<CHARFORMAT*>(lParam));
    case EM_SETCHARFORMAT:
        return OnSetCharFormat(wParam, reinterpret_cast<const CHARFORMAT*>(lParam));
    case EM_GETPARAFORMAT:
        return OnGetParaFormat(reinterpret_cast<PARAFORMAT*>(lParam));
    case EM_SETPARAFORMAT:
        return OnSetParaFormat(reinterpret_cast<const PARAFORMAT*>(lParam));
    case EM_GETEVENTMASK:
        return static_cast<LRESULT>(m_dwEventMask);
    case EM_SETEVENTMASK: {
        // The old mask is read before it is overwritten, so the caller can put it back later.
        const DWORD dwOld = m_dwEventMask;
        m_dwEventMask = static_cast<DWORD>(lParam);
        return static_cast<LRESULT>(dwOld);
    }

    // Geometry.
    case EM_GETRECT:
        OnGetRect(reinterpret_cast<RECT*>(lParam));
        return 0;
    case EM_SETRECT:
        OnSetRect(reinterpret_cast<const RECT*>(lParam));
        return 0;
    case EM_SETBKGNDCOLOR:
        return OnSetBkgndColor(wParam != 0, static_cast<COLORREF>(lParam));
    case EM_POSFROMCHAR:
        // The parameters are in the rich-edit order: wParam points to the POINTL to fill and
        // lParam is the character index. A plain edit control takes the index in wParam.
        return OnPosFromChar(reinterpret_cast<POINTL*>(wParam), lParam);
    case EM_REQUESTRESIZE:
        SendRequestResize();
        return 0;

    // Keys, characters and the input method.
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_UNICHAR:
        return OnUniChar(wParam, lParam);
    case WM_PREEDIT:
        // lParam is a pointer to a string object, so this message has to be sent within the
        // process, not posted, with the string alive until the call returns.
        return OnPreedit(static_cast<int>(wParam), reinterpret_cast<const std::u16string*>(lParam));

    // The mouse.
    case WM_LBUTTONDOWN:
        OnButtonDown(PointOf(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged();
        return 0;
    case WM_TIMER:
        // Other timer ids are dropped: they return 0 without reaching DefWindowProc.
        if (wParam == kAutoScrollTimer)
            OnAutoScrollTimer();
        return 0;

    // The clipboard.
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::richedit
