// File > Save to FTP Server against a local FTP server, on the document's
// real frames: the server receives the file the document saved, Cancel in
// the prompt of a modified document sends the file as last saved, the
// location kept after a send fills the dialog the next time and works
// there, and a failed send changes nothing on either side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/FtpLocation.h"
#include "document/VelmoraDoc.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/os/FtpTransfer.h"
#include "resources/DocumentIds.h"
#include "tests/document/DocFixture.h"
#include "tests/support/FtpServer.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace doctest {

namespace {

using testftp::FtpFields;

class DocFtpServer : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        if (HasFatalFailure())
            return;
        REQUIRE_OR_SKIP(m_server.Prepare("doc-ftp"), testftp::kServerNeed);
        // Short limits keep the failing cases to seconds.
        m_previousTimeouts = platform::SetFtpTimeouts({2000, 2, 1});
        m_bTimeoutsSet = true;
        m_strLocal = m_server.Dir() + "/local";
        std::filesystem::create_directories(m_strLocal);
        std::filesystem::create_directories(m_server.HomePath("maps"));
        StartServer();
    }
    void TearDown() override
    {
        m_server.Stop();
        if (m_bTimeoutsSet)
            platform::SetFtpTimeouts(m_previousTimeouts);
        DocFixture::TearDown();
    }

    void StartServer(long dropAfter = -1)
    {
        std::string error;
        ASSERT_TRUE(m_server.Start(error, dropAfter)) << error;
    }

    FtpFields Fields(const std::string& folder) const
    {
        FtpFields fields;
        fields.server = m_server.Name();
        fields.folder = folder;
        return fields;
    }

    // A document in its frame, saved to local/name by the document itself.
    CVelmoraDoc* NewSavedDoc(const std::string& name)
    {
        CVelmoraDoc* pDoc = NewDoc();
        if (pDoc == nullptr)
            return nullptr;
        pDoc->SetPathName((m_strLocal + "/" + name).c_str(), FALSE);
        pDoc->SetModifiedFlag(TRUE);
        EXPECT_TRUE(pDoc->DoFileSave());
        EXPECT_FALSE(pDoc->IsModified());
        return pDoc;
    }

    // Answers the next FTP dialog: records the fields it opened with, types
    // these (none: keeps what it shows) and presses OK.
    void AnswerDialog(const FtpFields* pTyped, FtpFields* pShown = nullptr)
    {
        const FtpFields typed = pTyped != nullptr ? *pTyped : FtpFields();
        const bool bType = pTyped != nullptr;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, typed, bType, pShown](HWND hDlg) {
            if (pShown != nullptr)
                *pShown = testftp::ReadFtpFields(hDlg);
            if (bType)
                testftp::TypeFtpFields(hDlg, typed);
            testftp::PressButton(m_driver, hDlg, IDOK);
        });
    }

    // Answers the save prompt of a modified document with nPrompt (0: no
    // prompt expected) and records every other box.
    void AnswerBoxes(int nPrompt)
    {
        m_nPrompts = 0;
        m_boxes.clear();
        m_driver.AnswerEveryMessageBox([this, nPrompt](const CString& text, const CString& caption, UINT) {
            if (caption == "Save to FTP Server" && text.Find("Save changes to") == 0) {
                ++m_nPrompts;
                return nPrompt != 0 ? nPrompt : IDCANCEL;
            }
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
    }

    static std::string Location(const CVelmoraDoc* pDoc)
    {
        const CFtpLocation* pLocation = pDoc->GetFtpLocation();
        if (pLocation == nullptr)
            return "-";
        return std::string(pLocation->m_strConnection1) + "|" + std::string(pLocation->m_strConnection2) + "|"
            + std::string(pLocation->m_strConnection3) + "|" + std::string(pLocation->m_strConnection4);
    }
    std::string Strings(const std::string& folder) const
    {
        return m_server.Name() + "|" + testftp::kUser + "|" + testftp::kPassword + "|" + folder;
    }
    static std::string Strings(const FtpFields& fields)
    {
        return fields.server + "|" + fields.user + "|" + fields.password + "|" + fields.folder;
    }

    testftp::CLocalFtpServer m_server;
    platform::FtpTimeouts m_previousTimeouts;
    bool m_bTimeoutsSet = false;
    std::string m_strLocal;
    int m_nPrompts = 0;
    std::vector<std::string> m_boxes;
};

TEST_F(DocFtpServer, TheServerReceivesTheSavedFileAndTheFolderIsRememberedForTheNextSend)
{
    CVelmoraDoc* pDoc = NewSavedDoc("plan.tvd");
    ASSERT_NE(pDoc, nullptr);
    // What the document wrote, whatever its format; the server's older copy
    // differs from it.
    const std::string strSaved = testenv::ReadFile(m_strLocal + "/plan.tvd");
    testenv::WriteFile(m_server.HomePath("maps/plan.tvd"), "server copy " + strSaved);
    AnswerBoxes(0);

    FtpFields shown;
    const FtpFields typed = Fields("maps/");
    AnswerDialog(&typed, &shown);
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_TO_FTP_SERVER));
    EXPECT_EQ(Strings(shown), "|||") << "no location yet";
    EXPECT_EQ(m_nPrompts, 0);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(m_server.HomePath("maps/plan.tvd")), strSaved);
    EXPECT_EQ(m_server.HomeTree(), (std::vector<std::string>{"maps/", "maps/plan.tvd"}));
    // The dialog named the file sent; the document keeps the folder.
    EXPECT_EQ(Location(pDoc), Strings("maps/"));

    // The next send opens with the remembered strings, and OK with them as
    // they are sends into the same folder, replacing the server's copy.
    testenv::WriteFile(m_server.HomePath("maps/plan.tvd"), "server copy");
    AnswerDialog(nullptr, &shown);
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_TO_FTP_SERVER));
    EXPECT_EQ(Strings(shown), Strings("maps/"));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(m_server.HomePath("maps/plan.tvd")), strSaved);
    EXPECT_EQ(m_server.HomeTree(), (std::vector<std::string>{"maps/", "maps/plan.tvd"}));
    EXPECT_EQ(Location(pDoc), Strings("maps/"));
}

TEST_F(DocFtpServer, CancelInThePromptSendsTheFileAsLastSaved)
{
    CVelmoraDoc* pDoc = NewSavedDoc("plan.tvd");
    ASSERT_NE(pDoc, nullptr);
    // The file as last saved differs from what the document would write now.
    testenv::WriteFile(m_strLocal + "/plan.tvd", "as last saved");
    pDoc->SetModifiedFlag(TRUE);
    AnswerBoxes(IDCANCEL);

    const FtpFields typed = Fields("maps");
    AnswerDialog(&typed);
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_TO_FTP_SERVER));
    EXPECT_EQ(m_nPrompts, 1);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(m_server.HomePath("maps/plan.tvd")), "as last saved");
    EXPECT_EQ(testenv::ReadFile(m_strLocal + "/plan.tvd"), "as last saved") << "Cancel did not save";
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(Location(pDoc), Strings("maps/"));
}

TEST_F(DocFtpServer, AFailedSendChangesNothingOnEitherSide)
{
    struct Case {
        const char* id;
        enum { WrongPassword, Stopped, Dropped } failure;
    };
    const Case cases[] = {
        {"refused login", Case::WrongPassword},
        {"server stopped", Case::Stopped},
        {"connection lost during the upload", Case::Dropped},
    };
    CVelmoraDoc* pDoc = NewSavedDoc("plan.tvd");
    ASSERT_NE(pDoc, nullptr);
    const std::string strSaved = testenv::ReadFile(m_strLocal + "/plan.tvd");
    // Large enough that the dropped session breaks in the middle of it.
    const std::string strLastSaved = strSaved + std::string(300000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_server.Stop();
        StartServer(c.failure == Case::Dropped ? 1000 : -1);
        const std::string strRemembered = Strings("maps/");
        testenv::WriteFile(m_server.HomePath("maps/plan.tvd"), "server copy");
        testenv::WriteFile(m_strLocal + "/plan.tvd", strLastSaved);
        CFtpLocation remembered;
        remembered.m_strConnection1 = m_server.Name().c_str();
        remembered.m_strConnection2 = testftp::kUser;
        remembered.m_strConnection3 = testftp::kPassword;
        remembered.m_strConnection4 = "maps/";
        pDoc->SetFtpLocation(remembered);
        pDoc->SetModifiedFlag(TRUE);
        AnswerBoxes(IDCANCEL);
        FtpFields typed = Fields("maps/");
        if (c.failure == Case::WrongPassword)
            typed.password = "wrong";
        if (c.failure == Case::Stopped)
            m_server.Stop();
        AnswerDialog(&typed);

        EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_TO_FTP_SERVER));

        EXPECT_EQ(m_nPrompts, 1);
        ASSERT_EQ(m_boxes.size(), 1u) << "the failure was shown once";
        EXPECT_NE(m_boxes[0].find("127.0.0.1"), std::string::npos) << m_boxes[0];
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_EQ(std::string(pDoc->GetPathName()), m_strLocal + "/plan.tvd");
        EXPECT_EQ(testenv::ReadFile(m_strLocal + "/plan.tvd"), strLastSaved);
        EXPECT_EQ(Location(pDoc), strRemembered) << "the remembered location stays";
        EXPECT_EQ(testenv::ReadFile(m_server.HomePath("maps/plan.tvd")), "server copy");
        EXPECT_EQ(m_server.HomeTree(), (std::vector<std::string>{"maps/", "maps/plan.tvd"}))
            << "no partial or temporary file stays";
    }
}

}  // namespace

}  // namespace doctest
