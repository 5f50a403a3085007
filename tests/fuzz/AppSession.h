// The application started once in a fuzz target's process, as the program
// starts, on the headless host and in folders of its own (no start dialog,
// new maps plain, the mind-map libraries the build drew), and ended as the
// program ends so that what is left at the exit is what an input leaked.
// Every message box is answered OK.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "tests/support/AppFolders.h"

namespace fuzz_app {

class CAppSession {
public:
    // pszName names the session's folder under /tmp.
    explicit CAppSession(const char* pszName)
    {
        std::string pattern = std::string("/tmp/kestrav-") + pszName + "-XXXXXX";
        m_strDir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
        const std::string program = testenv::MakeAppFolders(m_strDir);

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
