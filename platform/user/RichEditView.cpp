// The rich-edit control's layout in its window: laying out after edits with
// the changed lines repainted, the caret, and scrolling it into view.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

void CRichEditControl::LayoutAll()
{
}

void CRichEditControl::Relayout(const ChangedRange& /*change*/)
{
}

void CRichEditControl::InvalidateRange(int /*nStart*/, int /*nEnd*/)
{
}

void CRichEditControl::UpdateCaret()
{
}

bool CRichEditControl::ScrollToCaret()
{
    return false;
}

}  // namespace platform::richedit
