// The rich-edit control's character sets: ANSI text in and out in each
// character's code page, the charset a typed or pasted character takes, the
// announcement of a new one, and Unicode input.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

std::u16string CRichEditControl::AnsiToText(std::string_view /*text*/, BYTE /*nCharSet*/) const
{
    return {};
}

std::string CRichEditControl::TextToAnsi(int /*nStart*/, int /*nEnd*/) const
{
    return {};
}

bool CRichEditControl::CharsetFor(WCHAR /*ch*/, const CharFormat& /*insertion*/, BYTE& nCharSet) const
{
    nCharSet = ANSI_CHARSET;
    return false;
}

bool CRichEditControl::InsertUnicode(std::u16string_view /*text*/, UINT /*msg*/, WPARAM /*wParam*/,
                                     LPARAM /*lParam*/, bool /*bTyped*/)
{
    return false;
}

bool CRichEditControl::InsertTypedAnsi(char /*ch*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return false;
}

void CRichEditControl::Announce(BYTE /*nCharSet*/)
{
}

LRESULT CRichEditControl::OnUniChar(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return FALSE;
}

LRESULT CRichEditControl::OnPreedit(int /*nCursor*/, const std::u16string* /*pText*/)
{
    return FALSE;
}

}  // namespace platform::richedit
