// TranslateMessage: where key messages become character messages, through a
// fixed US keyboard layout. WM_KEYDOWN posts WM_CHAR and WM_SYSKEYDOWN posts
// WM_SYSCHAR, with the key message's lParam; the shift, caps-lock and control
// state is the key state as the key message left it. A host with an input
// method gives a key's characters with the key, and those are posted instead;
// characters typed without a key arrive as character events.
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/UserInternal.h"

namespace {

struct Punctuation {
    UINT vk;
    char plain;
    char shifted;
};

constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},    {VK_SPACE, ' ', ' '},
    {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'},  {VK_DIVIDE, '/', '/'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

bool Down(UINT vk)
{
    return GetKeyState(static_cast<int>(vk)) < 0;
}

// The character a key makes, or 0 for none.
int CharacterOf(UINT vk)
{
    const bool bShift = Down(VK_SHIFT);
    if (Down(VK_CONTROL)) {
        // Control characters; Control with Alt types nothing on this layout.
        if (Down(VK_MENU))
            return 0;
        if (vk >= 'A' && vk <= 'Z')
            return static_cast<int>(vk - 'A' + 1);
        switch (vk) {
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_5:
            return 0x1C;
        case VK_OEM_6:
            return 0x1D;
        case VK_RETURN:
            return 0x0A;
        case VK_BACK:
            return 0x7F;
        case VK_ESCAPE:
        case VK_SPACE:
            return static_cast<int>(vk);
        default:
            return 0;
        }
    }
    if (vk >= 'A' && vk <= 'Z') {
        const bool bCaps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        return static_cast<int>(bShift != bCaps ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9')
        return bShift ? kShiftedDigits[vk - '0'] : static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return (GetKeyState(VK_NUMLOCK) & 1) ? static_cast<int>(vk - VK_NUMPAD0 + '0') : 0;
    if (vk == VK_DECIMAL)
        return (GetKeyState(VK_NUMLOCK) & 1) ? '.' : 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE)
        return static_cast<int>(vk);
    for (const Punctuation& key : kPunctuation) {
        if (key.vk == vk)
            return bShift ? key.shifted : key.plain;
    }
    return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    const UINT message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    BOOL bTranslated = FALSE;
    if (platform::wm::TranslateHostText(*lpMsg, message, bTranslated))
        return bTranslated;
    const int ch = CharacterOf(static_cast<UINT>(lpMsg->wParam));
    if (ch == 0)
        return FALSE;
    PostMessage(lpMsg->hwnd, message, static_cast<WPARAM>(static_cast<BYTE>(ch)), lpMsg->lParam);
    return TRUE;
}
