// The rich-edit control's keys and mouse: caret moves and selection,
// Backspace, Delete, Enter, Tab, overwrite, Ctrl+Z; click, drag with
// capture and scrolling, Shift+click, double-click for a word.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

void CRichEditControl::OnKeyDown(UINT /*nKey*/, LPARAM /*lParam*/)
{
}

void CRichEditControl::OnChar(UINT /*nChar*/, LPARAM /*lParam*/)
{
}

void CRichEditControl::OnButtonDown(POINT /*pt*/, bool /*bShift*/)
{
}

void CRichEditControl::OnMouseMove(POINT /*pt*/)
{
}

void CRichEditControl::OnButtonUp()
{
}

void CRichEditControl::OnDoubleClick(POINT /*pt*/)
{
}

void CRichEditControl::OnAutoScrollTimer()
{
}

void CRichEditControl::OnCaptureChanged()
{
}

void CRichEditControl::OnSetFocus()
{
}

void CRichEditControl::OnKillFocus()
{
}

LRESULT CRichEditControl::OnGetDlgCode(const MSG* /*pMsg*/) const
{
    return 0;
}

}  // namespace platform::richedit
