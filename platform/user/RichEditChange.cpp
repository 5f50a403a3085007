// The rich-edit control's change pipeline and its notifications to the
// parent: EN_PROTECTED before, EN_REQUESTRESIZE, EN_SELCHANGE and EN_CHANGE
// after.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

bool CRichEditControl::ApplyChange(const Change& /*change*/)
{
    return false;
}

void CRichEditControl::MoveSelection(int /*nAnchor*/, int /*nCaret*/)
{
}

bool CRichEditControl::SendProtected(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, int /*nStart*/,
                                     int /*nEnd*/)
{
    return false;
}

void CRichEditControl::SendSelChange()
{
}

void CRichEditControl::SendRequestResize()
{
}

void CRichEditControl::SendCommand(UINT /*nCode*/)
{
}

}  // namespace platform::richedit
