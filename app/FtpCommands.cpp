// The FTP command and the two FTP thread messages of the application.
#include "app/FtpCommands.h"

#include <memory>
#include <utility>

#include "app/FtpAppActions.h"
#include "app/FtpMessageText.h"
#include "document/FtpLocation.h"
#include "document/VelmoraDoc.h"
#include "platform/base/GlobalMemory.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/user/Messages.h"
#include "platform/user/Sleep.h"

namespace {

// How long a requested dialog waits before it runs.
constexpr DWORD kDialogRequestDelayMs = 60;

// The origin exists only while one received file is handled: whatever way
// the handling ends, none is left behind. A file handled inside another's
// handling (a message dispatched by a modal loop the open runs) starts with
// no origin and gives the outer one back when it ends.
class CFtpOriginScope {
public:
    explicit CFtpOriginScope(std::unique_ptr<CFtpLocation>& origin)
        : m_origin(origin)
        , m_pOuter(std::move(origin))
    {
    }
    ~CFtpOriginScope() { m_origin = std::move(m_pOuter); }
    CFtpOriginScope(const CFtpOriginScope&) = delete;
    CFtpOriginScope& operator=(const CFtpOriginScope&) = delete;

private:
    std::unique_ptr<CFtpLocation>& m_origin;
    std::unique_ptr<CFtpLocation> m_pOuter;
};

bool IsNativeExtension(const CString& strExtension)
{
    for (LPCTSTR psz : {"TVD", "TVT", "TVW", "TVL", "TVX"})
        if (strExtension == psz)
            return true;
    return false;
}

// The text after the last '.', upper-cased (A-Z only); empty without a '.'.
CString UpperExtension(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    if (nDot < 0)
        return CString();
    CString strExtension = strPath.Mid(nDot + 1);
    strExtension.MakeUpper();
    return strExtension;
}

}  // namespace

int PictureKindOfExtension(const CString& strExtension)
{
    static const struct {
        LPCTSTR pszExtension;
        int nKind;
    } kinds[] = {{"BMP", 1}, {"WMF", 2}, {"EMF", 3}, {"JPG", 4}, {"GIF", 4}, {"PCT", 5}, {"PNG", 9}};
    for (const auto& kind : kinds)
        if (strExtension == kind.pszExtension)
            return kind.nKind;
    return 0;
}

BOOL PostFtpFileReceived(const CString& strLocalPath, const CFtpLocation& origin)
{
    CFtpMessageText text;
    text.m_strFields[0] = strLocalPath;
    text.m_strFields[1] = origin.m_strConnection1;
    text.m_strFields[2] = origin.m_strConnection2;
    text.m_strFields[3] = origin.m_strConnection3;
    text.m_strRest = origin.m_strConnection4;
    HGLOBAL hText = MakeFtpMessageBlock(text);
    if (hText == nullptr)
        return FALSE;
    if (!::PostThreadMessage(::GetCurrentThreadId(), WM_FTP_FILE_RECEIVED, 0,
                             reinterpret_cast<LPARAM>(hText))) {
        GlobalFree(hText);
        return FALSE;
    }
    return TRUE;
}

INT_PTR CFtpCommands::RunDialog(CFarlinkDlg& dlg)
{
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK && dlg.GetMode() == CFarlinkDlg::modeReceive) {
        CFtpLocation origin;
        origin.m_strConnection1 = dlg.m_strConnection1;
        origin.m_strConnection2 = dlg.m_strConnection2;
        origin.m_strConnection3 = dlg.m_strConnection3;
        origin.m_strConnection4 = dlg.m_strConnection4;
        PostFtpFileReceived(dlg.GetLocalPath(), origin);
    }
    return nResult;
}

void CFtpCommands::OnOpenFromFtp()
{
    CFarlinkDlg dlg(m_app.GetMainWindow(), CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
    RunDialog(dlg);
}

void CFtpCommands::OnFtpDialogRequest(WPARAM wParam, LPARAM lParam)
{
    const CFtpMessageText text = SplitFtpMessageText(TakeFtpMessageText(reinterpret_cast<HGLOBAL>(lParam)));
    // Mode 0 sends the local file list; several files come one a line (CR LF
    // between them) and ask for flag 1.
    const bool bSend = wParam == 0;
    const int nFlag = bSend && text.m_strRest.Find('\r') >= 0 ? 1 : 0;
    CFarlinkDlg dlg(m_app.GetMainWindow(), bSend ? CFarlinkDlg::modeSend : static_cast<int>(wParam),
                    bSend ? static_cast<LPCTSTR>(text.m_strRest) : nullptr, nullptr, nFlag);
    dlg.m_strConnection1 = text.m_strFields[0];
    dlg.m_strConnection2 = text.m_strFields[1];
    dlg.m_strConnection3 = text.m_strFields[2];
    dlg.m_strConnection4 = text.m_strFields[3];
    Sleep(kDialogRequestDelayMs);
    RunDialog(dlg);
}

void CFtpCommands::OnFtpFileReceived(WPARAM /*wParam*/, LPARAM lParam)
{
    const CFtpMessageText text = SplitFtpMessageText(TakeFtpMessageText(reinterpret_cast<HGLOBAL>(lParam)));
    const CString& strPath = text.m_strFields[0];
    if (strPath.IsEmpty())
        return;
    std::unique_ptr<CFtpLocation>& pOrigin = m_app.FtpOrigin();
    const CFtpOriginScope originScope(pOrigin);
    if (!text.m_strFields[1].IsEmpty()) {
        if (!pOrigin)
            pOrigin = std::make_unique<CFtpLocation>();
        pOrigin->m_strConnection1 = text.m_strFields[1];
        pOrigin->m_strConnection2 = text.m_strFields[2];
        pOrigin->m_strConnection3 = text.m_strFields[3];
        pOrigin->m_strConnection4 = text.m_strRest;
    }

    const CString strExtension = UpperExtension(strPath);
    CVelmoraDoc* pDoc = nullptr;
    if (IsNativeExtension(strExtension)) {
        pDoc = m_app.OpenFileByType(strPath);
    } else if (const int nKind = PictureKindOfExtension(strExtension); nKind != 0) {
        pDoc = m_app.NewDocument();
        if (pDoc != nullptr)
            m_app.InsertPictureFile(*pDoc, strPath, nKind);
    } else if (strExtension == "TXT") {
        // The import gives its last document the origin itself.
        m_app.ImportOutlineFile(strPath);
    }
    if (pDoc != nullptr && pOrigin)
        pDoc->SetFtpLocation(*pOrigin);
}

BOOL CFtpCommands::HandleThreadMessage(const MSG& msg)
{
    if (msg.hwnd != nullptr)
        return FALSE;
    if (msg.message == WM_FTP_FILE_RECEIVED) {
        OnFtpFileReceived(msg.wParam, msg.lParam);
        return TRUE;
    }
    if (msg.message == WM_FTP_DIALOG_REQUEST) {
        OnFtpDialogRequest(msg.wParam, msg.lParam);
        return TRUE;
    }
    return FALSE;
}
