// The mnemonic of a text, shared by the dialog keyboard and the menus so
// that "&&" and case are treated alike everywhere.
#include "platform/user/Mnemonic.h"

namespace platform {

char FoldAscii(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

char MnemonicOf(const CString& text)
{
    const int n = text.GetLength();
    for (int i = 0; i + 1 < n; ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return FoldAscii(text[i + 1]);
    }
    return 0;
}

}  // namespace platform
