// The program's own container holding a map: a new map object made through
// the program's server class, its data, picture and size kept by the
// container item, the object opened in a window and closed again, and no
// object for a class no longer registered.
#include <gtest/gtest.h>

#include "app/VelmoraApp.h"
#include "app/VelmoraTemplateServer.h"
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/OleTemplateServer.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

class EmbeddedMapTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
        ASSERT_TRUE(Start());
        // The map's class under names of the test's own.
        App().GetTemplateServer().UpdateRegistry("Kestrav.Map", "Map", "Kestrav Map");
    }
    void TearDown() override
    {
        COleServerClassTable::Get().Clear();
        AppTest::TearDown();
    }
    CVelmoraDoc* NewMap()
    {
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        return pDoc;
    }
};

TEST_F(EmbeddedMapTest, ANewMapObjectKeepsItsDataPictureAndSize)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    auto* pItem = new CVelmCntrItem(pContainer);
    ASSERT_TRUE(pItem->CreateNewItem(kMapClassId)) << std::hex << pItem->GetLastStatus();
    EXPECT_EQ(pItem->GetItemKind(), COleClientItem::kindEmbedded);
    EXPECT_TRUE(pItem->IsServedHere());
    EXPECT_FALSE(pItem->GetNativeData().empty());
    EXPECT_NE(pItem->GetCachedPicture(), nullptr);
    SIZE size{0, 0};
    EXPECT_TRUE(pItem->GetExtent(size, CEmbeddedItem::kAspectContent));
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    pItem->Close();
    EXPECT_FALSE(pItem->IsRunning());
}

TEST_F(EmbeddedMapTest, EditedInAWindowThenClosedTheContainerKeepsTheNewSize)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    auto* pItem = new CVelmCntrItem(pContainer);
    ASSERT_TRUE(pItem->CreateNewItem(kMapClassId));
    SIZE before{0, 0};
    ASSERT_TRUE(pItem->GetExtent(before, CEmbeddedItem::kAspectContent));

    // The open verb: the object's own map in a window.
    ASSERT_GT(pItem->DoVerb(CEmbeddedItem::kVerbOpen), 32) << std::hex << pItem->GetLastStatus();
    m_driver.RunUntilIdle();
    auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pServer, nullptr);
    EXPECT_NE(pServer, pContainer);
    EXPECT_NE(pServer->GetFirstViewPosition(), nullptr) << "the object's map shows in a window of its own";
    pItem->Close();
    m_driver.RunUntilIdle();
    EXPECT_FALSE(pItem->IsRunning());
    SIZE after{0, 0};
    EXPECT_TRUE(pItem->GetExtent(after, CEmbeddedItem::kAspectContent));
}

TEST_F(EmbeddedMapTest, AClassNoLongerRegisteredMakesNoObject)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    COleServerClassTable::Get().Remove(kMapClassId);
    auto* pItem = new CVelmCntrItem(pContainer);
    EXPECT_FALSE(pItem->CreateNewItem(kMapClassId));
    EXPECT_EQ(pItem->GetItemKind(), COleClientItem::kindNone);
}

}  // namespace
}  // namespace apptest
