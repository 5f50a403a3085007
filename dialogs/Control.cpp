// CControl: the operations by kind, each one message to the control.
#include "dialogs/Control.h"

#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"

// Drives a child window through messages picked by the kind given at construction. Both
// constructors end in PrepareCtrl, which stores the window handle that the other operations then
// use. Nothing compares the kind with the window's real class, so the caller must pass the
// matching one: the kind alone decides which messages are sent and how values are packed. The
// object caches no text, selection or check state; getters ask the control each time.
CControl::CControl(CWnd* pParent, UINT nID, controls kind)
    : m_nID(nID)
    , m_kind(kind)
    , m_pParent(pParent)
{
    PrepareCtrl();
}

CControl::CControl(CDialog* pParent, UINT nID, controls kind)
    : CControl(static_cast<CWnd*>(pParent), nID, kind)
{
}

CControl::~CControl() = default;

void CControl::PrepareCtrl()
{
    // A null parent, a parent whose window does not exist yet and an unknown id all end in the
    // same exception, so a wrapper can be built only after the parent's window and its children
    // are created.
    HWND hParent = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    m_hWnd = hParent != nullptr ? ::GetDlgItem(hParent, static_cast<int>(m_nID)) : nullptr;
    if (m_hWnd == nullptr)
        AfxThrowNotSupportedException();
}

LRESULT CControl::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CControl::GetWindowRect(RECT* lpRect) const
{
    return ::GetWindowRect(m_hWnd, lpRect);
}

BOOL CControl::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CControl::Enable()
{
    // Does nothing for kinds other than edit fields, which makes the call harmless here and in
    // Disable.
    SetReadOnly(FALSE);
    ::SetWindowLong(m_hWnd, GWL_STYLE,
                    ::GetWindowLong(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_DISABLED));
    // Changing the style bit through SetWindowLong does not repaint the control, so the new look
    // needs this redraw.
    Redraw();
    return TRUE;
}

BOOL CControl::Disable()
{
    SetReadOnly(TRUE);
    ::SetWindowLong(m_hWnd, GWL_STYLE, ::GetWindowLong(m_hWnd, GWL_STYLE) | WS_DISABLED);
    Redraw();
    return TRUE;
}

void CControl::Show()
{
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, SW_SHOW);
}

void CControl::Hide()
{
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CControl::Redraw()
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CControl::SetFocus()
{
    ::SetFocus(m_hWnd);
}

void CControl::GetText(CString& rText) const
{
    const int nSize = ::GetWindowTextLength(m_hWnd) + 1;
    // The size includes the terminator, and the zero fill makes the result empty when no text is
    // copied.
    std::vector<char> buffer(static_cast<size_t>(nSize), '\0');
    ::GetWindowText(m_hWnd, buffer.data(), nSize);
    rText = buffer.data();
}

void CControl::SetText(const CString& text)
{
    ::SetWindowText(m_hWnd, text);
}

LONG CControl::GetValue() const
{
    switch (m_kind) {
    case ctlEdit:
        // Both ends share one value, 16 bits each: a selection from 3 to 7 reads as 0x00070003.
        // SetValue turns that into EM_SETSEL with 7 and 3.
        return static_cast<LONG>(Send(EM_GETSEL));
    case ctlStatic:
        return ::GetWindowTextLength(m_hWnd);
    case ctlButton:
    case ctlOwnerDrawButton:
        return static_cast<LONG>(Send(BM_GETCHECK));
    case ctlComboBox:
        return static_cast<LONG>(Send(CB_GETCURSEL));
    case ctlSlider:
        return static_cast<LONG>(Send(TBM_GETPOS));
    case ctlListBox:
        return static_cast<LONG>(Send(LB_GETCARETINDEX));
    }
    return 0;
}

void CControl::SetValue(LONG nValue)
{
    switch (m_kind) {
    case ctlEdit:
        // The high word goes first: a value read by GetValue comes back with
        // its ends swapped, which selects the same range.
        Send(EM_SETSEL, HIWORD(nValue), LOWORD(nValue));
        break;
    case ctlButton:
        Send(BM_SETCHECK, static_cast<WPARAM>(nValue));
        break;
    case ctlComboBox:
        // The -1 that GetValue gives for no selection clears the selection when written back.
        Send(CB_SETCURSEL, static_cast<WPARAM>(nValue));
        break;
    case ctlSlider:
        Send(TBM_SETPOS, TRUE, nValue);
        break;
    case ctlListBox:
        Send(LB_SETCURSEL, static_cast<WPARAM>(nValue));
        break;
    default:
        break;
    }
}

void CControl::SetSelText(int nStart, int nEnd)
{
    // Each end has a parameter of its own, so positions above 65535 fit, unlike in SetValue.
    // Passing 0 and -1 selects the whole text.
    if (m_kind == ctlEdit)
        Send(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd);
}

BOOL CControl::SetReadOnly(BOOL bReadOnly)
{
    if (m_kind != ctlEdit)
        return FALSE;
    return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

BOOL CControl::GetModify() const
{
    return m_kind == ctlEdit ? static_cast<BOOL>(Send(EM_GETMODIFY)) : FALSE;
}

void CControl::SetModify(BOOL bModified)
{
    if (m_kind == ctlEdit)
        Send(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

int CControl::AddString(LPCTSTR lpszText, int)
{
    if (!IsListKind())
        return 0;
    // The control's answer, an index or an error code, is dropped: the 1 returned below says only
    // that the kind takes items.
    Send(m_kind == ctlComboBox ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText));
    return 1;
}

int CControl::InsertString(LPCTSTR lpszText, int nIndex)
{
    if (!IsListKind())
        return 0;
    // The insert messages read -1 as "append at the end"; raising it to 0 puts the item at the top
    // instead.
    if (nIndex < 0)
        nIndex = 0;
    Send(m_kind == ctlComboBox ? CB_INSERTSTRING : LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
         reinterpret_cast<LPARAM>(lpszText));
    return 1;
}

int CControl::DeleteString(int nIndex)
{
    if (!IsListKind())
        return 0;
    // An index outside the list gives -1 rather than a count.
    return static_cast<int>(
        Send(m_kind == ctlComboBox ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(nIndex)));
}

void CControl::Clear()
{
    if (IsListKind())
        Send(m_kind == ctlComboBox ? CB_RESETCONTENT : LB_RESETCONTENT);
}

int CControl::GetCount() const
{
    if (!IsListKind())
        return 0;
    return static_cast<int>(Send(m_kind == ctlComboBox ? CB_GETCOUNT : LB_GETCOUNT));
}

void CControl::GetString(int nIndex, CString& rText) const
{
    if (!IsListKind())
        return;
    const bool bCombo = m_kind == ctlComboBox;
    // The text messages take no buffer size, so the length has to be asked for first: a
    // 5-character item needs 6 bytes with its terminator. A negative answer means the index is
    // invalid and must not reach the allocation.
    const auto nLength =
        static_cast<int>(Send(bCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    if (nLength < 0) {
        rText.Empty();  // no such item
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1, '\0');
    Send(bCombo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(nIndex),
         reinterpret_cast<LPARAM>(buffer.data()));
    rText = buffer.data();
}

void CControl::GetLBText(int nIndex, CString& rText) const
{
    if (m_kind == ctlComboBox)
        GetString(nIndex, rText);
}

int CControl::SelectString(int nStart, LPCTSTR lpszText)
{
    if (m_kind != ctlComboBox)
        return -1;
    // CB_SELECTSTRING starts with the item after nStart and wraps round to the top, so -1 searches
    // from the first item and nStart itself is tried last.
    return static_cast<int>(
        Send(CB_SELECTSTRING, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(lpszText)));
}

int CControl::SelectString(LPCTSTR lpszText)
{
    return static_cast<int>(
        Send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(lpszText)));
}

void CControl::ShowDropDown(BOOL bShow)
{
    if (m_kind == ctlComboBox)
        ::PostMessage(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShow), 0);
}

int CControl::GetSelCount() const
{
    // A list box with single selection answers -1 to this message and to LB_GETSELITEMS.
    return m_kind == ctlListBox ? static_cast<int>(Send(LB_GETSELCOUNT)) : 0;
}

int CControl::GetSelItems(int nMaxItems, int* pItems) const
{
    if (m_kind != ctlListBox)
        return 0;
    // pItems must have room for nMaxItems indexes; the answer is the number written.
    return static_cast<int>(
        Send(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(pItems)));
}

void CControl::SetRange(int nMin, int nMax)
{
    if (m_kind != ctlSlider)
        return;
    Send(TBM_SETRANGEMIN, FALSE, nMin);
    Send(TBM_SETRANGEMAX, FALSE, nMax);
}

void CControl::SetTicFreq(int nFreq)
{
    if (m_kind == ctlSlider)
        Send(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}

void CControl::SetEnhMetaFile(HENHMETAFILE hMetaFile)
{
    // The message returns the handle of the previous image, which is dropped here, so a caller
    // that has to free an earlier metafile must keep its own handle.
    if (m_kind == ctlStatic)
        Send(STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(hMetaFile));
}

void CControl::SetChecked()
{
    if (!CarriesMark())
        return;
    CString text;
    GetText(text);
    // The empty test comes first because the index of the last character would otherwise be -1.
    // "Width" becomes "Width *", and a second call leaves it alone.
    if (text.IsEmpty() || text[text.GetLength() - 1] == '*')
        return;
    SetText(text + " *");
}

void CControl::SetUnChecked()
{
    if (!CarriesMark())
        return;
    CString text;
    GetText(text);
    if (text.IsEmpty() || text[text.GetLength() - 1] != '*')
        return;
    // "Width *" has 7 characters, so the first 5 are kept, giving "Width". Only the last character
    // was tested, so a caption that ends in '*' by itself counts as marked and loses two
    // characters too.
    SetText(text.Left(text.GetLength() - 2));
}

void CControl::SetControlFontFamily()
{
}

void CControl::UpdateComboBoxEncoding()
{
}
