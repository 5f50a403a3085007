// The two registered messages between the toolbars, their frames and the
// popups the frames open for popup buttons.
//
// "Popup toolbar": a toolbar asks its owner frame to open the popup of a
// popup button. wParam: the button's command; lParam: a RECT* (screen
// coordinates) of the button, valid during the call. The frame answers 0
// when it opened something for the command, -1 when the command is none of
// its popups.
//
// "Close popup": a popup list tells its owner (else its parent) that it is
// closing. wParam 0; lParam: the CPopupList*. Answer 0.
#pragma once

#include "platform/base/WinTypes.h"

UINT PopupToolbarMessage();
UINT ClosePopupMessage();
