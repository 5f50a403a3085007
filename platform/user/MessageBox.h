// Message boxes: the type flags and answers of the platform's message box and
// the class library's AfxMessageBox. The window manager will show them as
// modal dialogs; until it does, and in headless tests, an installed handler
// answers them (the test driver installs one that takes the answers a test
// registered and fails on a box nobody expected).
#pragma once

#include <functional>

#include "platform/base/String.h"

// Buttons (the low four bits of the type).
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu

// Icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u

// Default button.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u

// Modality and placement.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// Answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Shows a message box and returns the button chosen (IDOK...IDNO).
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

// The class library's message box: the application object's DoMessageBox
// (platform/mfc/WinApp.h) shows it with the application's name as caption;
// without an application object it has no caption. The help id is kept for
// the help viewer; the string-resource form uses the prompt's id as help id
// when given -1.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace platform {

// Answers message boxes until the window manager shows real ones: the handler
// receives the text, the caption and the type and returns the answer. Without
// a handler a box is written to stderr and gets its safe answer: IDNO for
// Yes/No, IDCANCEL where there is a Cancel button, IDABORT for
// Abort/Retry/Ignore, otherwise IDOK. An empty function removes the handler.
// Returns the previous handler.
using MessageBoxHandler = std::function<int(const CString& text, const CString& caption, UINT type)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer a box of this type gets when nobody is there to answer it.
int SafeMessageBoxAnswer(UINT type);

// Installs a handler for the lifetime of the guard and restores the previous
// one afterwards (tests that expect a box).
class ScopedMessageBoxHandler {
public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
    ~ScopedMessageBoxHandler();
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

private:
    MessageBoxHandler m_previous;
};

}  // namespace platform
