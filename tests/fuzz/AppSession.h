// The application started once in a fuzz target's process, as the program
// starts, on the headless host and in folders of its own (no start dialog,
// new maps plain, the mind-map libraries the build drew), and ended as the
// program ends so that what is left at the exit is what an input leaked.
// Every message box is answered OK.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/MessageBox.h"

namespace fuzz_app {

// The mind-map libraries the build drew, which the application's start
// loads: the first "app/MindData" above the program.
inline std::filesystem::path BuildMindData()
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path dir = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "app" / "MindData"))
            return dir / "app" / "MindData";
    }
    return {};
}

class CAppSession {
public:
    // pszName names the session's folder under /tmp.
    explicit CAppSession(const char* pszName)
    {
        namespace fs = std::filesystem;
        std::string pattern = std::string("/tmp/kestrav-") + pszName + "-XXXXXX";
        m_strDir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
        const std::string program = m_strDir + "/program";
        for (const char* folder : {"Libraries", "Help", "MindData", "Central Themes"})
            fs::create_directories(program + "/" + folder);
        for (const char* folder : {"home/Documents", "config/kestrav", "data", "run", "state"})
            fs::create_directories(m_strDir + "/" + folder);
        ::chmod((m_strDir + "/run").c_str(), 0700);
        std::ofstream(m_strDir + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
        ::setenv("HOME", (m_strDir + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_strDir + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_strDir + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_strDir + "/run").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (m_strDir + "/state").c_str(), 1);
        CProfileFile profile;
        profile.Set("Default values", "ShowStartDlg", "0");
        profile.Set("Default values", "StartUsingTemplate", "0");
        profile.Save((m_strDir + "/config/kestrav/kestrav.ini").c_str());
        const fs::path mindData = BuildMindData();
        std::error_code error;
        for (const char* file : {"Branches.tvl", "Codes.tvl", "Special.tvl", "0.tvl"}) {
            if (!mindData.empty())
                fs::copy_file(mindData / file, program + "/MindData/" + file, error);
        }

        m_driver.AnswerEveryMessageBox([](const CString&, const CString&, UINT) { return IDOK; });
        platform::ResetClassLibrary();
        m_pApp = new CVelmoraApp;
        m_pApp->m_pszExeName = strdup("kestrav");
        m_pApp->m_strProgramFolder = program.c_str();
        platform::SetCommandLineArguments({"kestrav"});
        if (!m_pApp->InitApplication() || !m_pApp->InitInstance()) {
            std::fprintf(stderr, "%s: the application did not start\n", pszName);
            std::abort();
        }
        m_driver.RunUntilIdle();
        m_pApp->CloseAllDocuments(TRUE);
        m_driver.RunUntilIdle();
    }

    ~CAppSession()
    {
        m_pApp->CloseAllDocuments(TRUE);
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
            m_pApp->m_pMainWnd->DestroyWindow();
        m_driver.RunUntilIdle();
        m_pApp->ExitInstance();
        delete m_pApp;
    }
    CAppSession(const CAppSession&) = delete;
    CAppSession& operator=(const CAppSession&) = delete;

    CVelmoraApp& App() { return *m_pApp; }
    platform::CTestDriver& Driver() { return m_driver; }
    // The documents open, of every template.
    std::vector<CVelmoraDoc*> Documents()
    {
        std::vector<CVelmoraDoc*> docs;
        POSITION posTemplate = m_pApp->GetFirstDocTemplatePosition();
        while (posTemplate != nullptr) {
            CDocTemplate* pTemplate = m_pApp->GetNextDocTemplate(posTemplate);
            POSITION pos = pTemplate->GetFirstDocPosition();
            while (pos != nullptr) {
                if (auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->GetNextDoc(pos)))
                    docs.push_back(pDoc);
            }
        }
        return docs;
    }
    // The session's own folder.
    const std::string& Dir() const { return m_strDir; }

private:
    platform::CTestDriver m_driver;
    CVelmoraApp* m_pApp = nullptr;
    std::string m_strDir;
};

}  // namespace fuzz_app
