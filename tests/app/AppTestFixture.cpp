// The application tests' fixture: folders, environment, start and stop.
#include "tests/app/AppTestFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/DesktopRegistration.h"
#include "app/MainFrame.h"
#include "document/SaveAsHooks.h"
#include "platform/base/Resource.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/PlatformIds.h"
#include "tests/support/ProgramLoop.h"
#include "tests/support/TestEnv.h"

namespace apptest {

namespace {

// The profile section that SetSetting writes and Setting reads.
constexpr const char* kSection = "Default values";

}  // namespace

// Sets a variable for the test and notes how to undo it: the old value, or the bare name when it
// was not set. The old value is copied before setenv, which may invalidate the pointer getenv
// returned.
void AppTest::SetEnv(const char* name, const std::string& value)
{
    if (const char* pszOld = std::getenv(name))
        m_savedEnv.emplace_back(name, pszOld);
    else
        m_unsetEnv.emplace_back(name);
    ::setenv(name, value.c_str(), 1);
}

// Builds a private folder tree, points the environment at it and then writes the settings a start
// will read. It does not create the application; a test does that with Start, after any settings
// of its own.
void AppTest::SetUp()
{
    platform::ResetClassLibrary();
    ResetAppHooks();
    ResetSaveAsHooks();
    GetAppOptions() = CAppOptions();

    m_dir = testenv::MakeTempDir("app");
    m_programFolder = m_dir + "/program";
    m_homeFolder = m_dir + "/home";
    m_documentsFolder = m_homeFolder + "/Documents";
    for (const char* folder : {"Libraries", "Help", "MindData", "Central Themes"})
        std::filesystem::create_directories(m_programFolder + "/" + folder);
    std::filesystem::create_directories(m_documentsFolder);
    std::filesystem::create_directories(m_dir + "/config");
    std::filesystem::create_directories(m_dir + "/data");
    // The XDG rules want the runtime folder open to its owner alone, hence mode 0700.
    std::filesystem::create_directories(m_dir + "/run");
    ::chmod((m_dir + "/run").c_str(), 0700);
    // In this file $HOME stands for the home folder, which is set to m_homeFolder just below, so
    // the entry leads to m_documentsFolder.
    testenv::WriteFile(m_dir + "/config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");

    SetEnv("HOME", m_homeFolder);
    SetEnv("XDG_CONFIG_HOME", m_dir + "/config");
    SetEnv("XDG_DATA_HOME", m_dir + "/data");
    SetEnv("XDG_RUNTIME_DIR", m_dir + "/run");
    // Done only after the variables above are set, so that anything looked up through them leads
    // into the test's folder and not the user's.
    if (m_bRegisteredOnDesktop) {
        CString strTitle;
        // readlink does not terminate its result; the zeroed buffer and the byte held back do.
        char exe[4096] = {};
        if (AfxLoadString(AFX_IDS_APP_TITLE, strTitle)
            && ::readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
            CDesktopRegistration::ForUser(exe, static_cast<LPCTSTR>(strTitle)).Write();
    }

    // Tests see the start dialog only when they ask for it.
    SetSetting("ShowStartDlg", "0");
    // New maps start from the blank template beside the program, as in an
    // installed program: the build's copy when it was made, else none (new
    // maps then start plain).
    char exe[4096] = {};
    const ssize_t nExe = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // Two steps up from the test program, then into app: /b/tests/apptests leads to
    // /b/app/Libraries/Blank Drawing.tvt. The path stays empty when the link could not be read.
    const std::filesystem::path blank = nExe > 0
        ? std::filesystem::path(exe).parent_path().parent_path() / "app" / "Libraries" / "Blank Drawing.tvt"
        : std::filesystem::path();
    // With an error code, copy_file reports a missing source by returning false instead of
    // throwing, and the template setting is then switched off.
    std::error_code error;
    if (blank.empty()
        || !std::filesystem::copy_file(blank, m_programFolder + "/Libraries/Blank Drawing.tvt", error))
        SetSetting("StartUsingTemplate", "0");
    // The mind-map libraries the build drew, which the start loads.
    if (!blank.empty()) {
        // From /b/app/Libraries/Blank Drawing.tvt this gives /b/app/MindData. The copies' results
        // are not looked at, so a library that was not built is simply absent from the program
        // folder.
        const std::filesystem::path mindData = blank.parent_path().parent_path() / "MindData";
        for (const char* file : {"Branches.tvl", "Codes.tvl", "Special.tvl", "0.tvl"})
            std::filesystem::copy_file(mindData / file, m_programFolder + "/MindData/" + file, error);
    }
}

void AppTest::TearDown()
{
    // The application stops while the environment still points at the test's folders, so what it
    // does on its way out stays there. A test that has called Stop itself left m_pApp null.
    if (m_pApp != nullptr)
        Stop();
    for (const auto& [name, value] : m_savedEnv)
        ::setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : m_unsetEnv)
        ::unsetenv(name.c_str());
    m_savedEnv.clear();
    m_unsetEnv.clear();
    ResetAppHooks();
    ResetSaveAsHooks();
    GetAppOptions() = CAppOptions();
    platform::ResetClassLibrary();
}

std::string AppTest::ProfilePath() const
{
    // The folder is the one given as XDG_CONFIG_HOME, and the name agrees with the m_pszExeName
    // that Start sets; they must change together.
    return m_dir + "/config/kestrav/kestrav.ini";
}

// Loads the file, changes one key and saves it again, so keys set earlier survive. The load's
// result is ignored because the first call finds no file yet. A failed assertion leaves only this
// method, not its caller.
void AppTest::SetSetting(const char* key, const std::string& value)
{
    CProfileFile profile;
    profile.Load(ProfilePath().c_str());
    ASSERT_TRUE(profile.Set(kSection, key, value)) << key;
    ASSERT_TRUE(profile.Save(ProfilePath().c_str()));
}

// Reads the file afresh on each call, so it shows what the application has saved by then.
std::string AppTest::Setting(const char* key)
{
    CProfileFile profile;
    profile.Load(ProfilePath().c_str());
    std::string value;
    profile.Find(kSection, key, value);
    return value;
}

// Writes a file below the test's folder, making the folders on the way, and returns its full path:
// "home/a/b.txt" becomes m_dir + "/home/a/b.txt".
std::string AppTest::WriteFile(const std::string& relative, const std::string& bytes)
{
    const std::string path = m_dir + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testenv::WriteFile(path, bytes);
    return path;
}

// Runs the program's start without entering its main loop. When a step fails, m_pApp is kept, so
// that Stop or TearDown can still clean up.
BOOL AppTest::Start(const std::vector<std::string>& arguments)
{
    if (m_pApp == nullptr) {
        m_pApp = new CVelmoraApp;
        // The profile and the socket are named after the program, not after
        // the test program.
        m_pApp->m_pszExeName = strdup("kestrav");
        m_pApp->m_strProgramFolder = m_programFolder.c_str();
    }
    // The first argument is the program's own name, as in main: {"a.tvt"} becomes {"kestrav",
    // "a.tvt"}. The list must be in place before the application's start-up methods run.
    std::vector<std::string> argv = {"kestrav"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::SetCommandLineArguments(argv);
    if (!m_pApp->InitApplication())
        return FALSE;
    // A plain start makes a map from the blank template, whose central theme
    // opens the Branch Wizard: closed as a user who wants the map only
    // closes it. Tests of the wizard start it themselves.
    if (arguments.empty() && Setting("ShowStartDlg") == "0" && Setting("StartUsingTemplate") != "0")
        CloseBranchWizardWhenItOpens();
    const BOOL bStarted = m_pApp->InitInstance();
    m_driver.RunUntilIdle();
    return bStarted;
}

void AppTest::CloseBranchWizardWhenItOpens()
{
    // The first function closes the dialog with Esc. The second picks the dialog by its exact
    // caption, so another dialog does not use up this answer.
    m_driver.AnswerModal(
        platform::ModalKind::Dialog, [this](HWND) { m_driver.PressKey(VK_ESCAPE); },
        [](HWND hwnd) {
            char szCaption[64] = {};
            ::GetWindowText(hwnd, szCaption, sizeof szCaption);
            return std::string(szCaption) == "Branch Wizard";
        });
}

// Ends the application in order: documents, main window, ExitInstance, then the object itself.
// Returns the exit code, or -1 when no application exists.
int AppTest::Stop()
{
    if (m_pApp == nullptr)
        return -1;
    m_pApp->CloseAllDocuments(TRUE);
    // A test may already have closed the main window; its handle is then null and there is nothing
    // to destroy.
    if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pApp->m_pMainWnd->DestroyWindow();
    m_driver.RunUntilIdle();
    const int nExitCode = m_pApp->ExitInstance();
    delete m_pApp;
    m_pApp = nullptr;
    // The main window's end asked the loop to quit; the program's loop would
    // have taken that request, and a next start must not meet it.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    return nExitCode;
}

void AppTest::RunProgramLoop()
{
    // Valid only between Start and Stop, since it needs the application object.
    testenv::DispatchQueued(*m_pApp);
    m_driver.RunUntilIdle();
}

void AppTest::Click(HWND hItem)
{
    RECT rc{};
    ::GetClientRect(hItem, &rc);
    m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    m_driver.RunUntilIdle();
}

// The focus is set first because typed keys go to the window that has it.
void AppTest::Type(HWND hEdit, const char* text)
{
    ::SetFocus(hEdit);
    m_driver.TypeText(text);
    m_driver.RunUntilIdle();
}

CMainFrame* AppTest::MainFrame() const
{
    return m_pApp != nullptr ? m_pApp->GetMainFrame() : nullptr;
}

// Opens Format Map on the view, picks the theme by its exact name and presses OK. whileOpen, when
// given, runs before the choice, so it sees the dialog as it opened.
void AppTest::FormatMapWithTheme(HWND hView, const std::string& strTheme,
                                 const std::function<void()>& whileOpen)
{
    bool bChosen = false;
    // The answer is registered before the command is sent: SendMessage returns only after the
    // command is handled, so the modal dialog runs inside that call. The locals captured by
    // reference are still alive then.
    m_driver.AnswerModal(
        platform::ModalKind::Dialog,
        [&](HWND hDlg) {
            if (whileOpen)
                whileOpen();
            const HWND hThemes = m_driver.Get({.id = IDC_FM_THEME, .hwndParent = hDlg});
            // The search from -1 covers the whole list and returns CB_ERR, which is -1, when no
            // entry matches. OK is sent even then, so the dialog ends and the expectation at the
            // bottom reports the missing theme.
            const int nItem = static_cast<int>(
                ::SendMessage(hThemes, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(strTheme.c_str())));
            if (nItem >= 0) {
                // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notification is sent
                // by hand; without it the dialog would not hear of the choice.
                bChosen = true;
                ::SendMessage(hThemes, CB_SETCURSEL, nItem, 0);
                ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FM_THEME, CBN_SELCHANGE)),
                              reinterpret_cast<LPARAM>(hThemes));
                m_driver.RunUntilIdle();
            }
            ::SendMessage(hDlg, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
            m_driver.RunUntilIdle();
        },
        [](HWND hDlg) {
            char szTitle[64] = {};
            ::GetWindowText(hDlg, szTitle, sizeof(szTitle));
            return std::string(szTitle) == "Format Map";
        });
    ::SendMessage(hView, WM_COMMAND, ID_FORMAT_MAP, 0);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(bChosen) << "Format Map offers the theme " << strTheme;
}

}  // namespace apptest
