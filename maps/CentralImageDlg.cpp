// The "Central Theme" dialog.
#include "maps/CentralImageDlg.h"

#include "dialogs/DialogCommon.h"
#include "maps/MapHelp.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/ControlCodes.h"
#include "resources/MapsIds.h"

namespace {

// Passes the dialog's data exchange, set-up and control events on to the picture chooser member,
// which does the work and holds the picked image. The dialog itself adds only the help, where the
// button and the help key open the same topic.
constexpr const char* kCentralImageHelpTopic = "::/HelpHtml/Central.html#ModifyIm";

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CCentralImageDlg, CParentDlg)
    ON_WM_HELPINFO()
    ON_CBN_SELCHANGE(IDC_CI_SETS, OnSelchangeTopicalSet)
    ON_STN_CLICKED(IDC_CI_GRID, OnPickImage)
    ON_BN_CLICKED(IDC_CI_ADD_SET, OnAddTopicalSet)
    ON_BN_CLICKED(IDC_CI_REMOVE_SET, OnRemoveTopicalSet)
    ON_BN_CLICKED(IDC_CI_BROWSE, OnBrowseImage)
    ON_BN_CLICKED(ID_HELP, OnHelpButton)
END_MESSAGE_MAP()
// clang-format on

CCentralImageDlg::CCentralImageDlg(CWnd* pParent, CVelmoraDoc* pDoc)
    : CParentDlg(IDD_CENTRAL_IMAGE, pParent)
    , m_chooser(*this, pDoc, TRUE)
{
}

CCentralImageDlg::~CCentralImageDlg() = default;

// Ownership passes to the caller, who must call this while the dialog object still exists, since
// the chooser is a member and dies with it.
CPaint* CCentralImageDlg::TakeImage()
{
    return m_chooser.TakeCandidate();
}

UINT CCentralImageDlg::GetHelpTopic() const
{
    return 0;  // the dialog's help page goes by name
}

void CCentralImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
    m_chooser.DoDataExchange(pDX);
}

// The base class goes first, so the chooser starts after the dialog's own set-up. TRUE leaves the
// initial focus to the system.
BOOL CCentralImageDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    m_chooser.OnInitDialog();
    return TRUE;
}

void CCentralImageDlg::OnSelchangeTopicalSet()
{
    m_chooser.OnSelchangeTopicalSet();
}

void CCentralImageDlg::OnPickImage()
{
    m_chooser.OnPickImage();
}

void CCentralImageDlg::OnAddTopicalSet()
{
    m_chooser.OnAddTopicalSet();
}

void CCentralImageDlg::OnRemoveTopicalSet()
{
    m_chooser.OnRemoveTopicalSet();
}

void CCentralImageDlg::OnBrowseImage()
{
    m_chooser.OnBrowseImage();
}

void CCentralImageDlg::OnHelpButton()
{
    ShowMapHelpTopic(kCentralImageHelpTopic);
}

// With modifier keys held, the message goes to default processing and its result is returned;
// otherwise the topic is shown and TRUE marks the message as handled.
BOOL CCentralImageDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    if (HelpKeysModified())
        return static_cast<BOOL>(Default());
    ShowMapHelpTopic(kCentralImageHelpTopic);
    return TRUE;
}
