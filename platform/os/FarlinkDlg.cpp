// The FTP dialog's stand-in and its service: the default one only says that
// transfers with an FTP server are not available.
#include "platform/os/FarlinkDlg.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"

namespace {

class CNoFtpService : public IFtpService {
public:
    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        CString strText;
        strText.LoadString(IDS_FTP_NOT_AVAILABLE);
        // Owned by the window the request came from: the caller's dialog is
        // usually the active one and the main window is disabled under it.
        HWND hOwner = dlg.GetParentWnd() != nullptr ? dlg.GetParentWnd()->GetSafeHwnd() : ::GetActiveWindow();
        ::MessageBox(hOwner, strText, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
};

IFtpService*& InstalledService()
{
    static IFtpService* pService = nullptr;
    return pService;
}

}  // namespace

CFarlinkDlg::CFarlinkDlg(CWnd* pParent, int nMode, LPCTSTR pLocalPath, LPCTSTR pRemotePath, int nFlag)
    : m_nMode(nMode)
    , m_strLocalPath(pLocalPath != nullptr ? pLocalPath : "")
    , m_strRemotePath(pRemotePath != nullptr ? pRemotePath : "")
    , m_nFlag(nFlag)
{
    m_pParentWnd = pParent;
}

CFarlinkDlg::~CFarlinkDlg() = default;

INT_PTR CFarlinkDlg::DoModal()
{
    if (IFtpService* pService = InstalledService())
        return pService->Transfer(*this);
    CNoFtpService service;
    return service.Transfer(*this);
}

namespace platform {

IFtpService* SetFtpService(IFtpService* pService)
{
    IFtpService* pPrevious = InstalledService();
    InstalledService() = pService;
    return pPrevious;
}

}  // namespace platform
