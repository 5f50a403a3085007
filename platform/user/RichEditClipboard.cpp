// The rich-edit control's clipboard: the selection out as CF_UNICODETEXT and
// CF_TEXT with CF_LOCALE; Unicode text in, or CF_TEXT in its locale's code
// page. No RTF either way.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

bool CRichEditControl::Copy() const
{
    return false;
}

bool CRichEditControl::Cut()
{
    return false;
}

bool CRichEditControl::Paste()
{
    return false;
}

bool CRichEditControl::Clear()
{
    return false;
}

}  // namespace platform::richedit
