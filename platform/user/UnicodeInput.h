// Text an input method commits, and the composition it shows meanwhile.
// Committed characters go to the focus window as WM_UNICHAR when it answers
// TRUE to WM_UNICHAR with UNICODE_NOCHAR, else as WM_CHAR in the process's
// code page (a character the code page lacks is dropped with a beep). The
// composition (preedit) goes to the focus window as WM_PREEDIT; a window that
// does not take it shows none.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/Messages.h"

// The focus window's composition changed. wParam: the caret's index in the
// text; lParam: a const std::u16string* (empty: the composition ended), valid
// during the call. Answer TRUE to take it.
#define WM_PREEDIT 0x03FDu

namespace platform {

// Committed text (UTF-8), queued after the input already waiting.
void QueueUnicodeText(std::string_view utf8);

// The composition in progress (UTF-8, the caret at nCursor characters),
// queued; empty ends it.
void QueuePreedit(std::string_view utf8, int nCursor);

// Whether the window takes Unicode characters (its answer to UNICODE_NOCHAR).
bool TakesUnicodeChars(HWND hwnd);

}  // namespace platform

// SendMessage with UTF-16 text, for the messages that carry one in lParam:
// EM_REPLACESEL to a rich-edit control goes in as UTF-16 (its wide form);
// EM_REPLACESEL and WM_SETTEXT to any other window are converted to the
// process's code page ('?' for what it lacks). Every other message is sent as
// it is: only those without text belong here.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
