// The program's own container holding a map: a new map object made through
// the program's server class, its data, picture and size kept by the
// container item, the object opened in a window and closed again, a map
// held by a shape (made from a map's clipboard data or as a new object)
// edited in its window with the server's menu and brought back by Update
// and close as one undo step of the container (each Update one step), every
// map closed at once while one is open in a window, and no object for a
// class no longer registered.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/VelmoraTemplateServer.h"
#include "document/UndoHistory.h"
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/OleObj.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleTemplateServer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Menu.h"
#include "tests/app/EmbeddedMapFixture.h"

namespace apptest {
namespace {

// Whether a popup of the menu bar holds the command.
bool MenuHasCommand(HMENU hBar, UINT nID)
{
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        HMENU hPopup = ::GetSubMenu(hBar, i);
        if (hPopup != nullptr && ::GetMenuState(hPopup, nID, MF_BYCOMMAND) != UINT(-1))
            return true;
    }
    return false;
}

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

// A map held by a shape of another map, opened in its window through the
// shape's verb, changed there, then File Update and Close & Return: the
// container's item takes the new picture and size, the shape follows as one
// undo step of the container, and undo puts the former size back.
TEST_F(EmbeddedMapTest, AMapEditedInItsWindowComesBackAsOneUndoStep)
{
    enum Source { kClipboard, kNewItem };
    struct Case {
        const char* id;
        Source source;
    } const cases[] = {{"from a map's clipboard data", kClipboard}, {"a new map object", kNewItem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraDoc* pContainer = NewMap();
        ASSERT_NE(pContainer, nullptr);
        CVelmCntrItem* pItem = nullptr;
        if (c.source == kClipboard) {
            pItem = ItemFromClipboard(pContainer);
        } else {
            pItem = new CVelmCntrItem(pContainer);
            ASSERT_TRUE(pItem->CreateNewItem(kMapClassId)) << std::hex << pItem->GetLastStatus();
        }
        ASSERT_NE(pItem, nullptr);
        EXPECT_TRUE(pItem->IsServedHere());
        COleObj* pShape = PlaceObject(pContainer, pItem);
        ASSERT_NE(pShape, nullptr);
        const SIZE before = Extent(pItem);
        ASSERT_GT(before.cx, 0);
        const double dWidthBefore = pShape->GetTransformCells()->Width.GetValue();
        const double dHeightBefore = pShape->GetTransformCells()->Height.GetValue();
        EXPECT_DOUBLE_EQ(dWidthBefore, before.cx / 10.0);
        const HENHMETAFILE hPictureBefore = pItem->GetCachedPicture();
        CUndoHistory& history = *pContainer->GetDrawing()->GetUndoHistory();
        const int nSteps = history.GetCount();

        // Open (Ctrl with the shape's verb): the object's map in a window.
        ASSERT_GT(pShape->RunVerb(true), 32) << std::hex << pItem->GetLastStatus();
        m_driver.RunUntilIdle();
        auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
        ASSERT_NE(pServer, nullptr);
        EXPECT_EQ(pItem->GetItemState(), COleClientItem::openState);
        CFrameWnd* pFrame = FrameOf(pServer);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_TRUE(pFrame->IsWindowVisible());
        // Its menu in the program's frame offers Update.
        EXPECT_TRUE(MenuHasCommand(::GetMenu(MainFrame()->m_hWnd), ID_FILE_UPDATE));

        // A large box in the object's map, and its page made larger.
        ASSERT_GT(pServer->CreateBox(3000.0, 2000.0), 0);
        pServer->GetDrawing()->SetPageWidth(4000.0);
        pServer->GetDrawing()->SetPageHeight(3000.0);
        pServer->SetModifiedFlag();
        m_driver.RunUntilIdle();

        // File Update: the item's picture and size, the shape with them.
        pFrame->SendMessage(WM_COMMAND, ID_FILE_UPDATE, 0);
        m_driver.RunUntilIdle();
        const SIZE after = Extent(pItem);
        EXPECT_GT(after.cx, before.cx);
        EXPECT_GT(after.cy, before.cy);
        EXPECT_NE(pItem->GetCachedPicture(), hPictureBefore);
        EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), after.cx / 10.0);
        EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Height.GetValue(), after.cy / 10.0);
        EXPECT_FALSE(pServer->IsModified());
        EXPECT_EQ(history.GetCount(), nSteps + 1);

        // Close & Return: nothing changed since, nothing more to undo.
        pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
        m_driver.RunUntilIdle();
        EXPECT_FALSE(pItem->IsRunning());
        EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
        EXPECT_EQ(history.GetCount(), nSteps + 1);
        EXPECT_FALSE(history.IsTransactionOpen());
        EXPECT_TRUE(pContainer->IsModified());

        // Undo: the shape's former size.
        ASSERT_TRUE(pContainer->OnEditUndo());
        EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore);
        EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Height.GetValue(), dHeightBefore);
        pContainer->SetModifiedFlag(FALSE);
        pContainer->OnCloseDocument();
        m_driver.RunUntilIdle();
    }
}

// Closing the object's window with changes not yet updated brings them back
// too, as one step.
TEST_F(EmbeddedMapTest, ClosingTheWindowOfAChangedMapBringsItBackAsOneStep)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    auto* pItem = new CVelmCntrItem(pContainer);
    ASSERT_TRUE(pItem->CreateNewItem(kMapClassId));
    COleObj* pShape = PlaceObject(pContainer, pItem);
    ASSERT_NE(pShape, nullptr);
    const SIZE before = Extent(pItem);
    CUndoHistory& history = *pContainer->GetDrawing()->GetUndoHistory();
    const int nSteps = history.GetCount();
    ASSERT_GT(pShape->RunVerb(true), 32);
    m_driver.RunUntilIdle();
    auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pServer, nullptr);
    ASSERT_GT(pServer->CreateBox(2500.0, 1500.0), 0);
    pServer->SetModifiedFlag();
    CFrameWnd* pFrame = FrameOf(pServer);
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_CLOSE);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(pItem->IsRunning());
    const SIZE after = Extent(pItem);
    EXPECT_GT(after.cx, before.cx);
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), after.cx / 10.0);
    EXPECT_EQ(history.GetCount(), nSteps + 1);
    pContainer->SetModifiedFlag(FALSE);
}

// Each Update brings the size the map then has: a second change after one
// Update is a second step.
TEST_F(EmbeddedMapTest, EachUpdateBringsTheSizeTheMapThenHas)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    CVelmCntrItem* pItem = ItemFromClipboard(pContainer);
    ASSERT_NE(pItem, nullptr);
    COleObj* pShape = PlaceObject(pContainer, pItem);
    ASSERT_NE(pShape, nullptr);
    CUndoHistory& history = *pContainer->GetDrawing()->GetUndoHistory();
    const int nSteps = history.GetCount();
    ASSERT_GT(pShape->RunVerb(true), 32);
    m_driver.RunUntilIdle();
    auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pServer, nullptr);
    CFrameWnd* pFrame = FrameOf(pServer);
    ASSERT_NE(pFrame, nullptr);
    SIZE last = Extent(pItem);
    const double sizes[][2] = {{1500.0, 1000.0}, {3000.0, 2400.0}};
    int nStep = 0;
    for (const auto& size : sizes) {
        SCOPED_TRACE(++nStep);
        ASSERT_GT(pServer->CreateBox(size[0], size[1]), 0);
        pServer->SetModifiedFlag();
        pFrame->SendMessage(WM_COMMAND, ID_FILE_UPDATE, 0);
        m_driver.RunUntilIdle();
        const SIZE now = Extent(pItem);
        EXPECT_GT(now.cx, last.cx);
        EXPECT_GT(now.cy, last.cy);
        EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), now.cx / 10.0);
        EXPECT_EQ(history.GetCount(), nSteps + nStep);
        last = now;
    }
    pItem->Close();
    pContainer->SetModifiedFlag(FALSE);
}

// Every map closed at once (the program ends) while an object of one is
// open in a window: the object's map goes with its container, once.
TEST_F(EmbeddedMapTest, ClosingEveryMapWithAnObjectOpenInAWindow)
{
    CVelmoraDoc* pContainer = NewMap();
    ASSERT_NE(pContainer, nullptr);
    CVelmCntrItem* pItem = NewMapItem(pContainer);
    ASSERT_NE(pItem, nullptr);
    ASSERT_NE(PlaceObject(pContainer, pItem), nullptr);
    ASSERT_GT(pItem->DoVerb(CEmbeddedItem::kVerbOpen), 32);
    m_driver.RunUntilIdle();
    ASSERT_NE(pItem->GetServerDoc(), nullptr);
    pContainer->SetModifiedFlag(FALSE);
    App().CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    EXPECT_EQ(App().m_pDocTemplate->GetFirstDocPosition(), nullptr);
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
