// Message boxes: the type flags and answers of the platform's message box and
// the class library's AfxMessageBox, and MessageBeep. A box is a modal dialog
// built from a template in memory (icon, wrapped text, a row of buttons),
// running its own ModalKind::MessageBox loop with its owner disabled; tests
// answer it through the test driver like any modal window.
#pragma once

#include "platform/base/String.h"
#include "platform/user/WindowTypes.h"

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
// The Help button of a property sheet (and of boxes that have one).
#define IDHELP 9

// The beep that MessageBeep plays for a box without an icon.
#define MB_OK_BEEP 0xFFFFFFFFu

// Shows a message box owned by hWnd's top-level window (disabled while the
// box runs, when it was enabled; with a null hWnd the active window, unless
// the box is task-modal) and returns the button chosen (IDOK...IDNO),
// or 0 when the box could not be shown or ended without an answer (its
// window destroyed, or WM_QUIT, which stays queued for the loop outside). A
// null caption shows "Error". Esc and the close box answer IDCANCEL when the
// box has a Cancel button and IDOK when OK is its only button; a Yes/No or
// Abort/Retry/Ignore box has no close box and ignores Esc.
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

// Plays the sound of a box type (MB_ICONHAND... or MB_OK, MB_OK_BEEP). The
// host plays it; the headless host records it (CHeadlessHost::GetBeeps).
BOOL MessageBeep(UINT uType);

// The class library's message box: the application object's DoMessageBox
// (platform/mfc/WinApp.h) shows it with the application's name as caption,
// owned by the main window's last active popup (a modal dialog running over
// it) or the main window itself; without an application object it has the
// default caption. With no main window the active window owns it. The string-resource form loads the prompt
// and uses the prompt's id as help id when given -1.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace platform {

// MessageBox with a help id: F1 in the box sends the owner WM_HELP with a
// HELPINFO whose dwContextId is the help id (nothing happens for id 0).
int MessageBoxWithHelp(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType, DWORD dwHelpId);

// What a running box shows, for the test driver and hosts: false when hwnd
// is not a message box that is running.
struct MessageBoxInfo {
    CString text;
    CString caption;
    UINT type = 0;
    DWORD helpId = 0;
    HWND hwndOwner = nullptr;
};
bool GetMessageBoxInfo(HWND hwnd, MessageBoxInfo& info);

}  // namespace platform
