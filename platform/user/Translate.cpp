// TranslateMessage: where key messages become character messages. Typed text
// arrives as character events from the host, so a key message makes no
// character here yet.
#include "platform/user/Messages.h"

BOOL TranslateMessage(const MSG* lpMsg)
{
    // FIXME: WM_KEYDOWN of a character key posts WM_CHAR (and WM_SYSKEYDOWN
    // WM_SYSCHAR) once the keyboard state and layout exist.
    (void)lpMsg;
    return FALSE;
}
