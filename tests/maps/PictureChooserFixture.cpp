// The picture chooser tests' folder, registry value and host dialog.
#include "tests/maps/PictureChooserFixture.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/shapes/Paint.h"
#include "library/Library.h"
#include "library/LibraryItem.h"
#include "maps/MasterLibrary.h"
#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/os/Registry.h"
#include "tests/support/DialogResources.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace choosertest {

namespace {

// Gives each chooser test a world of its own: a temporary folder, a registry store inside it,
// recorded message boxes and a dialog to host the chooser. SetUp must run before a chooser is
// made, since it redirects the folders and the registry that choosers use. The write helpers then
// put libraries and registry bytes in place, and the read helpers turn the outcome into plain
// strings. RunHost shows the dialog modally and runs the test's code inside its loop; the dialog
// passes data exchange and control messages on to its chooser.
constexpr UINT kIddHost = 23620;

using testdialog::Control;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const platform::DialogControlResource s_controls[] = {
    Control("ComboBox", "", IDC_TOPICAL_SETS, 7, 7, 150, 100,
            kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL),
    Control("Static", "", IDC_PICTURE_GRID, 7, 25, 150, 100, kChild | SS_NOTIFY | WS_BORDER),
    Control("Static", "", IDC_PICTURE_PREVIEW, 165, 25, 100, 75, kChild | WS_BORDER),
    Control("Button", "&Browse...", IDC_BROWSE_PICTURE, 165, 105, 50, 14, kChild | WS_TABSTOP),
    Control("Button", "&Add...", IDC_ADD_TOPICAL_SET, 7, 130, 50, 14, kChild | WS_TABSTOP),
    Control("Button", "&Remove", IDC_REMOVE_TOPICAL_SET, 62, 130, 50, 14, kChild | WS_TABSTOP),
};

const platform::DialogResource s_dialogs[] = {
    testdialog::Dialog(kIddHost, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Chooser", s_controls,
                       std::size(s_controls), 275, 150),
};

const platform::ResourceModule s_module = {"picture-chooser-tests", 3, nullptr, 0, s_dialogs,
                                           std::size(s_dialogs)};

}  // namespace

BEGIN_MESSAGE_MAP(CChooserHostDlg, CDialog)
ON_CBN_SELCHANGE(IDC_TOPICAL_SETS, OnSelchangeTopicalSet)
ON_STN_CLICKED(IDC_PICTURE_GRID, OnPickImage)
ON_BN_CLICKED(IDC_ADD_TOPICAL_SET, OnAddTopicalSet)
ON_BN_CLICKED(IDC_REMOVE_TOPICAL_SET, OnRemoveTopicalSet)
ON_BN_CLICKED(IDC_BROWSE_PICTURE, OnBrowseImage)
END_MESSAGE_MAP()

CChooserHostDlg::CChooserHostDlg(BOOL bPng)
    : CDialog(kIddHost)
    , m_chooser(*this, nullptr, bPng)
{
}

void CChooserHostDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_chooser.DoDataExchange(pDX);
}

BOOL CChooserHostDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call comes first so that, as in MFC, the data exchange has run before the chooser
    // starts working with its controls.
    m_chooser.OnInitDialog();
    return TRUE;
}

void ChooserTest::SetUp()
{
    m_dir = testenv::MakeTempDir("picturechooser");
    // The registry store of this test alone.
    ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    for (const char* folder : {"/MindData", "/Custom", "/Pictures", "/Libraries"})
        std::filesystem::create_directories(m_dir + folder);
    // The callbacks hold their own copy of the path, so they don't depend on the fixture object.
    const std::string strDir = m_dir;
    SetPictureChooserFolders({[strDir] { return CString((strDir + "/MindData").c_str()); },
                              [strDir] { return CString((strDir + "/Libraries").c_str()); }});
    // Each box is answered with OK at once, so none blocks a test, and its text is kept for the
    // test to check. The captions are ignored.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        m_boxes.emplace_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
}

void ChooserTest::TearDown()
{
    m_driver.AnswerEveryMessageBox({});
    // The folder callbacks are set through a free function, not on a chooser, so they are cleared
    // here to keep them from reaching into later tests.
    SetPictureChooserFolders({});
}

void ChooserTest::WriteSet(const std::string& strPath, const std::string& strName,
                           const std::vector<std::string>& items)
{
    CLibrary library;
    library.m_strName = strName.c_str();
    for (const std::string& strItem : items) {
        auto pItem = std::make_unique<CLibraryItem>();
        pItem->m_strName = strItem.c_str();
        pItem->SetShape(minddata::NewAssistantMaster(strItem.c_str()));
        library.AddItem(std::move(pItem));
    }
    // ASSERT leaves only this helper. The calling test is marked as failed but runs on.
    ASSERT_TRUE(minddata::WriteLibraryFile(library, strPath)) << strPath;
}

void ChooserTest::WriteCustomLibs(const std::string& bytes, DWORD nType)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kCustomLibsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // The bytes are stored exactly as given, with no ending zero added, so a test can save a value
    // that is cut short or of the wrong type.
    EXPECT_EQ(RegSetValueEx(hKey, kCustomLibsValue, 0, nType, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

std::string ChooserTest::ReadCustomLibs()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kCustomLibsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<none>";
    DWORD nType = REG_NONE;
    DWORD nSize = 0;
    std::string bytes = "<none>";
    if (RegQueryValueEx(hKey, kCustomLibsValue, nullptr, &nType, nullptr, &nSize) == ERROR_SUCCESS) {
        bytes.assign(nSize, '\0');
        if (nSize > 0)
            RegQueryValueEx(hKey, kCustomLibsValue, nullptr, &nType, reinterpret_cast<BYTE*>(bytes.data()),
                            &nSize);
    }
    RegCloseKey(hKey);
    return bytes;
}

std::vector<std::string> ChooserTest::SetNames(const CPictureChooser& chooser)
{
    std::vector<std::string> names;
    for (int i = 0; i < chooser.GetSetCount(); ++i) {
        // A set that is listed but couldn't be loaded is null and shows as <unread>, so it keeps
        // its place in the joined names.
        CMasterLibrary* pSet = chooser.GetSet(i);
        names.emplace_back(pSet != nullptr ? static_cast<LPCTSTR>(pSet->GetName()) : "<unread>");
    }
    return names;
}

void ChooserTest::RunHost(BOOL bPng, const std::function<void(CChooserHostDlg&)>& body)
{
    // The registrar comes before the dialog and outlives DoModal, because the dialog's template is
    // looked up in this module.
    platform::ResourceModuleRegistrar resources(s_module);
    CChooserHostDlg dlg(bPng);
    // The answer is registered before DoModal, which doesn't return until the dialog ends.
    // Capturing by reference is sound because the callback runs inside that call.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) {
        body(dlg);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace choosertest
