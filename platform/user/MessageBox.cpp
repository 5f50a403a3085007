// Message boxes (see MessageBox.h): the answering handler that stands in for
// the window manager's modal box, and the string-resource form of the class
// library's AfxMessageBox.
#include "platform/user/MessageBox.h"

#include <cstdio>

namespace {

platform::MessageBoxHandler& Handler()
{
    static platform::MessageBoxHandler handler;
    return handler;
}

}  // namespace

namespace platform {

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int SafeMessageBoxAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : m_previous(SetMessageBoxHandler(std::move(handler)))
{
}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler()
{
    SetMessageBoxHandler(std::move(m_previous));
}

}  // namespace platform

int MessageBox(HWND /*hWnd*/, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    const CString text(lpText);
    const CString caption(lpCaption);
    // FIXME: the window manager will show a modal box owned by hWnd here.
    if (Handler())
        return Handler()(text, caption, uType);
    std::fprintf(stderr, "%s: %s\n", caption.IsEmpty() ? "Message" : static_cast<LPCTSTR>(caption),
                 static_cast<LPCTSTR>(text));
    return platform::SafeMessageBoxAnswer(uType);
}

// The text form lives with the application object (platform/mfc/WinApp.cpp),
// whose DoMessageBox gives the box its caption.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(prompt, nType, nIDHelp);
}
