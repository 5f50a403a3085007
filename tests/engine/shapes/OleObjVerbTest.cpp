// The embedded-object shape's verbs and locks: the primary verb, or open
// with Ctrl, run by the item; an object whose data could not be read says
// so once and runs nothing; rotation locks are ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/OleObj.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Document.h"
#include "tests/engine/shapes/PictureArchive.h"
#include "tests/support/render/TestEmbeddedItem.h"

namespace {

using picturetest::kVersion;

// A document that keeps the tests' items.
class CVerbDocument : public CDocument, public CEmbeddedItemHost {
public:
    CEmbeddedItem* CreateItemFromData(CArchive& ar) override { return m_Items.CreateItemFromData(ar); }
    BOOL BeginItemUndoStep() override { return FALSE; }
    void EndItemUndoStep() override {}

    CTestItemHost m_Items;
};

TEST(OleObjVerb, TheItemRunsThePrimaryVerbOrOpenWithCtrl)
{
    CTestItemHost host;
    CTestEmbeddedItem* pItem = host.NewItem(CString("bytes"), SIZE{600, 400});
    COleObj object;
    object.SetClientItem(pItem);
    EXPECT_GT(object.RunVerb(false), 32);
    EXPECT_GT(object.RunVerb(true), 32);
    EXPECT_NE(pItem->Calls().find("verb 0; verb -2"), std::string::npos) << pItem->Calls();
}

TEST(OleObjVerb, AnObjectWhoseDataCannotBeReadSaysSo)
{
    // Written with an item, read back by a document that cannot read it.
    CVerbDocument source;
    COleObj written;
    written.SetClientItem(source.m_Items.NewItem(CString("bytes"), SIZE{600, 400}));
    const std::string bytes = picturetest::Store(written, kVersion, picturetest::Form::kEngine, &source);
    CVerbDocument target;
    target.m_Items.m_bFailCreate = true;
    COleObj damaged;
    picturetest::Load(damaged, bytes, kVersion, picturetest::Form::kEngine, &target);
    ASSERT_EQ(damaged.GetClientItem(), nullptr);
    ASSERT_FALSE(damaged.GetUnreadableData().empty());

    std::vector<std::string> boxes;
    platform::CTestDriver driver;
    driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        return IDOK;
    });
    EXPECT_EQ(damaged.RunVerb(false), 0);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_NE(boxes[0].find("damaged"), std::string::npos) << boxes[0];

    // A shape that never had an item has nothing to say.
    COleObj bare;
    EXPECT_EQ(bare.RunVerb(true), 0);
    EXPECT_EQ(boxes.size(), 1U);
    driver.AnswerEveryMessageBox({});
}

TEST(OleObjVerb, RotationLocksAreIgnored)
{
    COleObj object;
    object.SetLockRotate(TRUE);
    EXPECT_FALSE(object.GetLockRotate());
}

}  // namespace
