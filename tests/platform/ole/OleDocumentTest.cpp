// The reduced OLE documents: items joining and leaving the document's list
// with fresh numbers, the items deleted with the contents, the embedded item
// made once, and the save prompt asked only when the document is not
// embedded.
#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleServerItem.h"
#include "platform/user/MessageBox.h"

namespace {

class CTestServerItem : public COleServerItem {
public:
    BOOL OnDraw(CDC*, CSize& rSize) override
    {
        rSize = CSize(0, 0);
        return TRUE;
    }
};

class CTestServerDoc : public COleServerDoc {
public:
    int m_nMade = 0;
    COleServerItem* OnGetEmbeddedItem() override
    {
        ++m_nMade;
        return new CTestServerItem;
    }
};

class OleDocumentTest : public testing::Test {
protected:
    void SetUp() override { platform::ResetClassLibrary(); }
    void TearDown() override { platform::ResetClassLibrary(); }
    platform::CTestDriver m_driver;
};

TEST_F(OleDocumentTest, ItemsJoinLeaveAndGoWithTheContents)
{
    CTestServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    auto* pFirst = new COleClientItem(&doc);
    auto* pSecond = new COleClientItem(&doc);
    EXPECT_EQ(doc.GetItemCount(), 2);
    POSITION pos = doc.GetStartPosition();
    EXPECT_EQ(doc.GetNextClientItem(pos), pFirst);
    EXPECT_EQ(doc.GetNextClientItem(pos), pSecond);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(doc.GetNewItemNumber(), 1u);
    EXPECT_EQ(doc.GetNewItemNumber(), 2u);

    delete pFirst;
    EXPECT_EQ(doc.GetItemCount(), 1);
    // The rest goes with the contents (the sanitizer build sees a leak).
    doc.DeleteContents();
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetRootStorage(), nullptr);
    new COleClientItem(&doc);  // deleted with the document
}

TEST_F(OleDocumentTest, EmbeddedItemIsMadeOnce)
{
    CTestServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    COleServerItem* pItem = doc.GetEmbeddedItem();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(doc.GetEmbeddedItem(), pItem);
    EXPECT_EQ(doc.m_nMade, 1);
}

TEST_F(OleDocumentTest, SavePromptOnlyWhenNotEmbedded)
{
    struct Case {
        const char* id;
        BOOL embedded;
        int boxes;
    };
    const Case cases[] = {
        {"not embedded", FALSE, 1},
        {"embedded", TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestServerDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_bEmbedded = c.embedded;
        doc.SetModifiedFlag();
        int nBoxes = 0;
        if (c.boxes > 0) {
            m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
                ++nBoxes;
                return IDNO;
            });
        }
        EXPECT_TRUE(doc.SaveModified());
        EXPECT_EQ(nBoxes, c.boxes);
        EXPECT_EQ(doc.IsEmbedded(), c.embedded);
    }
}

}  // namespace
