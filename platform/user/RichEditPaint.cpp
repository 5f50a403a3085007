// The rich-edit control's painting: the background, each line's runs in
// their fonts and effects, the selection and the input method's composition.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

void CRichEditControl::Paint(HDC /*hdc*/, const RECT& /*rcPaint*/)
{
}

}  // namespace platform::richedit
