// The popup messages, registered once per run.
#include "app/PopupMessages.h"

#include "platform/user/Messages.h"

UINT PopupToolbarMessage()
{
    static const UINT nMessage = ::RegisterWindowMessage("Popup toolbar");
    return nMessage;
}

UINT ClosePopupMessage()
{
    static const UINT nMessage = ::RegisterWindowMessage("Close popup");
    return nMessage;
}
