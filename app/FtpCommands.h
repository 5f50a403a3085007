// CFtpCommands: the application's FTP command and thread messages. "Open
// from FTP Server" runs the FTP dialog receiving; another program asks for
// the dialog with WM_FTP_DIALOG_REQUEST; a file that arrived from a server
// comes as WM_FTP_FILE_RECEIVED and is opened by its type, remembering where
// it came from so that the document can be sent back.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFarlinkDlg;
class CFtpAppActions;
class CFtpLocation;
struct MSG;

// Thread messages (no window); lParam is a block of global memory holding
// the text (FtpMessageText.h), which the receiver frees.
// A file arrived: wParam unused; the local path and the four connection
// strings.
constexpr UINT WM_FTP_FILE_RECEIVED = 0x0496;
// Run the FTP dialog: wParam the mode; the four connection strings and, for
// mode 0 (send), the local file list.
constexpr UINT WM_FTP_DIALOG_REQUEST = 0x0497;

// The picture kind InsertPictureFile takes for an upper-cased extension
// ("BMP" 1, "WMF" 2, "EMF" 3, "JPG" and "GIF" 4, "PCT" 5, "PNG" 9); 0 for
// any other.
int PictureKindOfExtension(const CString& strExtension);

// Posts WM_FTP_FILE_RECEIVED to this (the user-interface) thread; FALSE,
// nothing posted, when the text cannot be made (a "\n" in the path or in
// one of the first three strings, memory short) or the post failed.
BOOL PostFtpFileReceived(const CString& strLocalPath, const CFtpLocation& origin);

// FIXME(later: program start): the application object implements
// CFtpAppActions, routes ID_FILE_OPEN_FROM_FTP to OnOpenFromFtp, offers
// thread messages to HandleThreadMessage from its PreTranslateMessage, and
// carries WM_FTP_DIALOG_REQUEST from other programs over its single-instance
// socket.
class CFtpCommands {
public:
    explicit CFtpCommands(CFtpAppActions& app)
        : m_app(app)
    {
    }

    // Command ID_FILE_OPEN_FROM_FTP: the dialog receiving from the server,
    // owned by the main window.
    void OnOpenFromFtp();
    // WM_FTP_DIALOG_REQUEST: the dialog in the mode asked for, with the
    // connection strings given; mode 0 sends the listed files, flag 1 when
    // there are several (a CR in the list).
    void OnFtpDialogRequest(WPARAM wParam, LPARAM lParam);
    // WM_FTP_FILE_RECEIVED: opens the file by its extension; a document it
    // opened takes the origin as its FTP location. No origin is left behind.
    void OnFtpFileReceived(WPARAM wParam, LPARAM lParam);
    // For the application's PreTranslateMessage: handles the two messages
    // when they are thread messages; TRUE when it did.
    BOOL HandleThreadMessage(const MSG& msg);

private:
    // The modal run; a receive that succeeded hands the file to the program
    // as WM_FTP_FILE_RECEIVED.
    INT_PTR RunDialog(CFarlinkDlg& dlg);

    CFtpAppActions& m_app;
};
