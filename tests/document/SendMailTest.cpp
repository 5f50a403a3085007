// Send: a saved map goes at once; a modified or never-saved one asks first
// ("Save changes to  <title>?" under "Send") and is saved before it goes;
// an embedded map sends a copy the user names, or falls back to the
// question; the attachment is always the whole path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/mfc/FileDialog.h"
#include "platform/os/Mail.h"
#include "resources/DocumentIds.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocPages.h"
#include "tests/document/PathExists.h"
#include "tests/support/TestEnv.h"

namespace doctest {
namespace {

class SendMail : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_strDir = testenv::MakeTempDir("send-mail");
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT nType) {
            if ((nType & 0x0F) == MB_YESNO)
                return IDYES;
            m_Boxes.push_back(caption.str() + "|" + text.str());
            m_BoxTypes.push_back(nType);
            return m_nAnswer;
        });
        platform::SetMailerForTests([this](const std::vector<std::string>& argv) {
            m_Sent.push_back(argv.size() == 3 ? argv[2] : std::string("?"));
            EXPECT_EQ(argv.size(), 3u);
            return 0;
        });
    }

    void TearDown() override
    {
        platform::SetMailerForTests({});
        m_driver.AnswerEveryMessageBox({});
        DocFixture::TearDown();
    }

    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    // The next file dialog types the path and presses OK (empty: Cancel).
    void AnswerFileDialog(const std::string& strPath)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath](HWND hDlg) {
            ++m_nDialogs;
            if (strPath.empty()) {
                ClickItem(hDlg, IDCANCEL);
                return;
            }
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ClickItem(hDlg, IDOK);
        });
    }

    CVelmoraDoc* NewMap()
    {
        CVelmoraDoc* pDoc = NewDoc();
        if (pDoc != nullptr && pDoc->GetDrawing()->GetPageCount() == 0)
            AddPage(*pDoc);
        return pDoc;
    }

    std::string Path(const char* name) const { return m_strDir + "/" + name; }

    std::string m_strDir;
    std::vector<std::string> m_Boxes;
    std::vector<UINT> m_BoxTypes;
    std::vector<std::string> m_Sent;
    int m_nAnswer = IDOK;
    int m_nDialogs = 0;
};

TEST_F(SendMail, SavedMapGoesWithoutAQuestion)
{
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    const std::string strPath = Path("plan.tvd");
    ASSERT_TRUE(pDoc->OnSaveDocument(strPath.c_str()));
    ASSERT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SEND));
    Pump();
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(m_Sent, std::vector<std::string>{strPath});
    EXPECT_TRUE(UpdateCommand(pDoc, ID_FILE_SEND).bEnabled);
}

// The question's text and buttons; Cancel sends nothing; OK saves (asking
// for a name when there is none) and sends the saved file; a cancelled name
// sends nothing.
TEST_F(SendMail, UnsavedMapAsksAndSavesFirst)
{
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetTitle("Plan B");

    m_nAnswer = IDCANCEL;
    pDoc->OnFileSend();
    Pump();
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"Send|Save changes to  Plan B?"});
    EXPECT_EQ(m_BoxTypes[0], static_cast<UINT>(MB_ICONEXCLAMATION | MB_OKCANCEL));
    EXPECT_EQ(m_nDialogs, 0);
    EXPECT_TRUE(m_Sent.empty());

    m_nAnswer = IDOK;
    AnswerFileDialog("");
    pDoc->OnFileSend();
    Pump();
    EXPECT_EQ(m_nDialogs, 1);
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());

    const std::string strPath = Path("plan b.tvd");
    AnswerFileDialog(strPath);
    pDoc->OnFileSend();
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_TRUE(Exists(strPath));
    EXPECT_EQ(pDoc->GetPathName().str(), strPath);
    EXPECT_EQ(m_Sent, std::vector<std::string>{strPath});

    // Modified after its save: asked again, saved in place, sent.
    m_Boxes.clear();
    m_Sent.clear();
    pDoc->SetModifiedFlag(TRUE);
    pDoc->OnFileSend();
    Pump();
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(m_Sent, std::vector<std::string>{strPath});
}

// An embedded map sends the copy the user writes and stays as it was; a
// cancelled copy goes on with the question of a map without a file.
TEST_F(SendMail, EmbeddedMapSendsACopy)
{
    CProbeDoc doc;
    AddPage(doc);
    doc.SetEmbeddedDoc(TRUE);
    doc.SetTitle("Inside");
    doc.SetModifiedFlag(TRUE);

    const std::string strCopy = Path("copy.tvd");
    AnswerFileDialog(strCopy);
    doc.OnFileSend();
    Pump();
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_TRUE(Exists(strCopy));
    EXPECT_EQ(m_Sent, std::vector<std::string>{strCopy});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());

    m_Sent.clear();
    m_nAnswer = IDCANCEL;
    AnswerFileDialog("");
    doc.OnFileSend();
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"Send|Save changes to  Inside?"});
    EXPECT_TRUE(m_Sent.empty());
}

// A path far beyond 259 characters goes whole.
TEST_F(SendMail, WholePathGoes)
{
    std::string strFolder = m_strDir;
    for (int i = 0; i < 6; ++i) {
        strFolder += "/" + std::string(60, static_cast<char>('a' + i));
        ASSERT_EQ(::mkdir(strFolder.c_str(), 0777), 0);
    }
    const std::string strPath = strFolder + "/map.tvd";
    ASSERT_GT(strPath.size(), 300u);
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OnSaveDocument(strPath.c_str()));
    pDoc->OnFileSend();
    Pump();
    EXPECT_EQ(m_Sent, std::vector<std::string>{strPath});
}

}  // namespace
}  // namespace doctest
