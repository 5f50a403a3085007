// The HyperLink dialog as the map view runs it for Insert/Edit HyperLink,
// registered as this library loads and installed when the program starts.
#include "library/HyperLinkDlgRole.h"

#include <new>

#include "app/AppHooks.h"
#include "library/HyperLinkDlg.h"
#include "view/LinkServices.h"

namespace {

class CViewHyperLinkDlg : public CMapHyperlinkDialog {
public:
    explicit CViewHyperLinkDlg(CWnd* pParent)
        : m_dlg(pParent)
    {
    }

    INT_PTR DoModal() override
    {
        m_dlg.m_nKind = m_nKind;
        m_dlg.m_strAddress = m_strAddress;
        m_dlg.m_bUrlAutoParse = m_bUrlAutoParse;
        m_dlg.m_strBrowser = m_strBrowser;
        // No search address set: the dialog's own.
        if (!m_strSearchAddress.IsEmpty())
            m_dlg.m_strSearchAddress = m_strSearchAddress;
        m_dlg.m_strStartFolder = m_strFolder;
        m_dlg.m_bGoTo = 0;
        const INT_PTR nResult = m_dlg.DoModal();
        if (nResult == IDOK) {
            m_nKind = m_dlg.m_nKind;
            m_strAddress = m_dlg.m_strAddress;
            m_bUrlAutoParse = m_dlg.m_bUrlAutoParse;
            m_bGoTo = m_dlg.m_bGoTo;
        }
        return nResult;
    }

private:
    CHyperLinkDlg m_dlg;
};

void InstallHyperLinkDlg(CAppHooks&)
{
    SetMapHyperlinkDialogMaker(MakeMapHyperLinkDlg);
}

const bool s_bHyperLinkDlgInstalled = (AddAppHooksInstaller(InstallHyperLinkDlg), true);

}  // namespace

std::unique_ptr<CMapHyperlinkDialog> MakeMapHyperLinkDlg(CWnd* pParent)
{
    return std::unique_ptr<CMapHyperlinkDialog>(new (std::nothrow) CViewHyperLinkDlg(pParent));
}
