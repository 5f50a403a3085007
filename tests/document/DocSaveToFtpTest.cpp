// File > Save to FTP Server on a document, with an FTP service that plays the
// dialog: the save prompt of a modified document (OK saves first, Cancel
// sends the file as last saved), the dialog's arguments, the location
// remembered after OK with its remote path cut to the folder and fed back
// the next time, Cancel leaving it alone, and a refused save ending the
// command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "platform/host/TestDriver.h"
#include "platform/os/FarlinkDlg.h"
#include "resources/DocumentIds.h"
#include "tests/support/TestEnv.h"

namespace {

// Plays the FTP dialog: records what each run was given (and the bytes of
// the local file then), and answers with the strings and result set.
class CFakeFtpService : public IFtpService {
public:
    struct CRun {
        CWnd* pParent = nullptr;
        int nMode = -1;
        CString strLocal;
        CString strRemote;
        int nFlag = -1;
        CString in[4];
        std::string strFileBytes;
    };

    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        CRun run;
        run.pParent = dlg.GetParentWnd();
        run.nMode = dlg.GetMode();
        run.strLocal = dlg.GetLocalPath();
        run.strRemote = dlg.GetRemotePath();
        run.nFlag = dlg.GetFlag();
        run.in[0] = dlg.m_strConnection1;
        run.in[1] = dlg.m_strConnection2;
        run.in[2] = dlg.m_strConnection3;
        run.in[3] = dlg.m_strConnection4;
        run.strFileBytes = testenv::ReadFile(std::string(dlg.GetLocalPath()));
        m_Runs.push_back(run);
        // The dialog's members change whatever the answer.
        dlg.m_strConnection1 = m_Out[0];
        dlg.m_strConnection2 = m_Out[1];
        dlg.m_strConnection3 = m_Out[2];
        dlg.m_strConnection4 = m_Out[3];
        return m_nAnswer;
    }

    INT_PTR m_nAnswer = IDOK;
    CString m_Out[4] = {"ftp.example.org", "mapper", "secret", "/pub/maps/a.tvd"};
    std::vector<CRun> m_Runs;
};

class DocSaveToFtp : public ::testing::Test {
protected:
    DocSaveToFtp()
    {
        m_pPrevious = platform::SetFtpService(&m_Ftp);
        m_strFolder = testenv::MakeTempDir("ftp-save");
        m_strPath = m_strFolder + "/a.tvd";
        testenv::WriteFile(m_strPath, "saved before");
        m_pDoc = std::make_unique<CVelmoraDoc>();
        m_pDoc->SetPathName(m_strPath.c_str(), FALSE);
    }
    ~DocSaveToFtp() override
    {
        m_pDoc.reset();
        platform::SetFtpService(m_pPrevious);
    }

    // The remembered location's four strings, "-" without one.
    std::string Location() const
    {
        const CFtpLocation* pLocation = m_pDoc->GetFtpLocation();
        if (pLocation == nullptr)
            return "-";
        return std::string(pLocation->m_strConnection1) + "|" + std::string(pLocation->m_strConnection2) + "|"
            + std::string(pLocation->m_strConnection3) + "|" + std::string(pLocation->m_strConnection4);
    }

    platform::CTestDriver m_Driver;
    CFakeFtpService m_Ftp;
    IFtpService* m_pPrevious = nullptr;
    std::string m_strFolder;
    std::string m_strPath;
    std::unique_ptr<CVelmoraDoc> m_pDoc;
};

TEST_F(DocSaveToFtp, ModifiedDocumentAsksFirstAndSendsTheFileAsLastSaved)
{
    const struct {
        const char* id;
        bool bModified;
        int nPromptAnswer;  // 0: no prompt expected
        bool bSaved;
    } cases[] = {
        {"unmodified-no-prompt", false, 0, false},
        {"modified-ok-saves", true, IDOK, true},
        {"modified-cancel-sends-saved-file", true, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        testenv::WriteFile(m_strPath, "saved before");
        m_Ftp.m_Runs.clear();
        m_pDoc->SetModifiedFlag(c.bModified ? TRUE : FALSE);
        int nPrompts = 0;
        if (c.nPromptAnswer != 0) {
            m_Driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT type) {
                ++nPrompts;
                EXPECT_EQ(std::string(text), "Save changes to  a.tvd?");
                EXPECT_EQ(std::string(caption), "Save to FTP Server");
                EXPECT_EQ(type, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OKCANCEL));
                return c.nPromptAnswer;
            });
        }

        m_pDoc->OnFileSaveToFtpServer();

        EXPECT_EQ(nPrompts, c.nPromptAnswer != 0 ? 1 : 0);
        EXPECT_EQ(m_pDoc->IsModified(), c.bModified && !c.bSaved ? TRUE : FALSE);
        const std::string strOnDisk = testenv::ReadFile(m_strPath);
        EXPECT_EQ(strOnDisk != "saved before", c.bSaved) << "the file was written only after OK";
        ASSERT_EQ(m_Ftp.m_Runs.size(), 1u) << "the dialog runs in each case";
        const CFakeFtpService::CRun& run = m_Ftp.m_Runs[0];
        EXPECT_EQ(run.nMode, CFarlinkDlg::modeSend);
        EXPECT_EQ(std::string(run.strLocal), m_strPath);
        EXPECT_EQ(std::string(run.strRemote), "");
        EXPECT_EQ(run.nFlag, 0);
        EXPECT_EQ(run.strFileBytes, strOnDisk) << "the dialog sends the file as it is on disk";
    }
}

TEST_F(DocSaveToFtp, LocationIsRememberedCutToItsFolderAndFedBack)
{
    EXPECT_EQ(Location(), "-");
    m_pDoc->OnFileSaveToFtpServer();
    ASSERT_EQ(m_Ftp.m_Runs.size(), 1u);
    for (const CString& strIn : m_Ftp.m_Runs[0].in)
        EXPECT_EQ(std::string(strIn), "") << "no location yet";
    EXPECT_EQ(Location(), "ftp.example.org|mapper|secret|/pub/maps/");

    // The next run starts from the remembered strings; Cancel keeps them
    // whatever the dialog's members hold then.
    m_Ftp.m_nAnswer = IDCANCEL;
    m_Ftp.m_Out[0] = "other.example.org";
    m_Ftp.m_Out[3] = "/elsewhere/b.tvd";
    m_pDoc->OnFileSaveToFtpServer();
    ASSERT_EQ(m_Ftp.m_Runs.size(), 2u);
    const CFakeFtpService::CRun& second = m_Ftp.m_Runs[1];
    EXPECT_EQ(std::string(second.in[0]), "ftp.example.org");
    EXPECT_EQ(std::string(second.in[1]), "mapper");
    EXPECT_EQ(std::string(second.in[2]), "secret");
    EXPECT_EQ(std::string(second.in[3]), "/pub/maps/");
    EXPECT_EQ(Location(), "ftp.example.org|mapper|secret|/pub/maps/");

    // OK again takes the new strings.
    m_Ftp.m_nAnswer = IDOK;
    m_pDoc->OnFileSaveToFtpServer();
    EXPECT_EQ(Location(), "other.example.org|mapper|secret|/elsewhere/");
}

TEST_F(DocSaveToFtp, RemotePathIsCutJustAfterItsLastSlash)
{
    const struct {
        const char* id;
        const char* pszRemote;
        const char* pszKept;
    } cases[] = {
        {"file-in-folder", "/pub/maps/a.tvd", "/pub/maps/"},
        {"folder", "/pub/maps/", "/pub/maps/"},
        {"root-file", "/a.tvd", "/"},
        {"no-slash", "a.tvd", "a.tvd"},
        {"empty", "", ""},
        {"relative", "maps/a.tvd", "maps/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_Ftp.m_Out[3] = c.pszRemote;
        m_pDoc->OnFileSaveToFtpServer();
        ASSERT_NE(m_pDoc->GetFtpLocation(), nullptr);
        EXPECT_EQ(std::string(m_pDoc->GetFtpLocation()->m_strConnection4), c.pszKept);
    }
}

TEST_F(DocSaveToFtp, RefusedSaveEndsTheCommand)
{
    // Never saved, and Save As cancelled: nothing is sent.
    CVelmoraDoc untitled;
    untitled.SetModifiedFlag(TRUE);
    m_Driver.AnswerModal(platform::ModalKind::Dialog,
                         [](HWND hDlg) { ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0); });
    untitled.OnFileSaveToFtpServer();
    EXPECT_TRUE(m_Ftp.m_Runs.empty());
    EXPECT_EQ(untitled.GetFtpLocation(), nullptr);

    // OK in the prompt, but the file cannot be written: the failure is
    // shown and nothing is sent.
    m_pDoc->SetPathName((m_strFolder + "/missing/a.tvd").c_str(), FALSE);
    m_pDoc->SetModifiedFlag(TRUE);
    m_Driver.AnswerMessageBox(IDOK);
    int nFailures = 0;
    m_Driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
        ++nFailures;
        return IDOK;
    });
    m_pDoc->OnFileSaveToFtpServer();
    m_Driver.AnswerEveryMessageBox({});
    EXPECT_GE(nFailures, 1) << "the failed save said why";
    EXPECT_TRUE(m_Ftp.m_Runs.empty());
    EXPECT_EQ(m_pDoc->GetFtpLocation(), nullptr);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(DocSaveToFtp, CommandReachesTheDocumentThroughItsMessageMap)
{
    EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_FILE_SAVE_TO_FTP_SERVER, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_Ftp.m_Runs.size(), 1u);
}

}  // namespace
