// A map held by a shape of another map, active in place in the program's
// main frame through its item's verbs: the map's view over the shape, the
// in-place toolbars in the program's frame with their own ids (shown only
// with the user interface), resizing through the resize bar reaching the
// item and, once the object goes, the shape as one undo step; Esc taking
// the tools away, a second object closing the first, no object activated
// inside a map active in place, the container closed with its object
// active, and an object of a class marked inside-out hidden with its tools
// and refreshed in one step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/InPlaceFrame.h"
#include "app/MainFrame.h"
#include "app/VelmoraTemplateServer.h"
#include "document/UndoHistory.h"
#include "document/VelmSrvrItem.h"
#include "engine/shapes/OleObj.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/ole/OleResizeBar.h"
#include "platform/ole/OleTemplateServer.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "resources/KestravIds.h"
#include "tests/app/EmbeddedMapFixture.h"

namespace apptest {
namespace {

constexpr LONG kVerbUIActivate = -4;
constexpr LONG kVerbInPlace = -5;
constexpr DWORD kMiscInsideOut = 0x80;

// A container item that notes the rectangles the resize bar asks for.
class CRecordingItem : public CVelmCntrItem {
public:
    using CVelmCntrItem::CVelmCntrItem;
    BOOL OnChangeItemPosition(const CRect& rectPos) override
    {
        m_asked.push_back(rectPos);
        return CVelmCntrItem::OnChangeItemPosition(rectPos);
    }
    std::vector<CRect> m_asked;
};

class EmbeddedMapInPlaceTest : public EmbeddedMapTest {
protected:
    void SetUp() override
    {
        EmbeddedMapTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pContainer = NewMap();
        ASSERT_NE(m_pContainer, nullptr);
        m_pView = ViewOf(m_pContainer);
        ASSERT_NE(m_pView, nullptr);
        m_hMenuBefore = ::GetMenu(MainFrame()->m_hWnd);
    }
    void TearDown() override
    {
        if (m_pContainer != nullptr) {
            m_pContainer->SetModifiedFlag(FALSE);
            m_pContainer->OnCloseDocument();
            m_driver.RunUntilIdle();
        }
        EmbeddedMapTest::TearDown();
    }
    // A new map object held by a shape at (x, y) of the container's page.
    COleObj* NewObject(double x = 1000.0, double y = 800.0, CVelmCntrItem* pItem = nullptr)
    {
        if (pItem == nullptr) {
            pItem = NewMapItem(m_pContainer);
            if (pItem == nullptr)
                return nullptr;
        } else if (!pItem->CreateNewItem(kMapClassId)) {
            return nullptr;
        }
        COleObj* pShape = PlaceObject(m_pContainer, pItem);
        if (pShape == nullptr)
            return nullptr;
        pShape->GetTransformCells()->PinX.SetValue(x);
        pShape->GetTransformCells()->PinY.SetValue(y);
        pShape->UpdateBounds();
        m_pView->Invalidate();
        m_driver.RunUntilIdle();
        return pShape;
    }
    static CVelmCntrItem* ItemOf(COleObj* pShape)
    {
        return dynamic_cast<CVelmCntrItem*>(pShape->GetClientItem());
    }
    static CInPlaceFrame* InPlaceFrameOf(CVelmCntrItem* pItem)
    {
        COleServerDoc* pServer = pItem->GetServerDoc();
        return pServer != nullptr ? dynamic_cast<CInPlaceFrame*>(pServer->GetInPlaceFrame()) : nullptr;
    }
    // The map's view inside the in-place frame, in the container view's
    // client coordinates.
    CRect PaneInView(CInPlaceFrame* pFrame)
    {
        CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
        if (pPane == nullptr)
            return CRect();
        CRect rect;
        pPane->GetWindowRect(&rect);
        m_pView->ScreenToClient(&rect);
        return rect;
    }
    // The program's loop: each message through the application's
    // pre-translation (the key walk) before it is dispatched.
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!App().PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        m_driver.RunUntilIdle();
    }
    CUndoHistory& History() { return *m_pContainer->GetDrawing()->GetUndoHistory(); }
    // The item's toolbars in the program's frame, visible.
    bool ToolsShown()
    {
        CControlBar* pBar = MainFrame()->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD);
        return pBar != nullptr && pBar->IsVisible();
    }

    CVelmoraDoc* m_pContainer = nullptr;
    CView* m_pView = nullptr;
    HMENU m_hMenuBefore = nullptr;
};

TEST_F(EmbeddedMapInPlaceTest, VerbsInPlacePutTheMapOverItsShapeWithTheToolsInTheProgramsFrame)
{
    struct Case {
        const char* id;
        LONG nVerb;
        COleClientItem::ItemState state;
        bool bTools;
    } const cases[] = {
        {"verb -4: with its user interface", kVerbUIActivate, COleClientItem::activeUIState, true},
        {"verb -5: in place without it", kVerbInPlace, COleClientItem::activeState, false},
    };
    CMainFrame* pMain = MainFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COleObj* pShape = NewObject();
        ASSERT_NE(pShape, nullptr);
        CVelmCntrItem* pItem = ItemOf(pShape);
        ASSERT_GT(pItem->DoVerb(c.nVerb), 32) << std::hex << pItem->GetLastStatus();
        m_driver.RunUntilIdle();
        EXPECT_EQ(pItem->GetItemState(), c.state);
        EXPECT_EQ(pItem->COleClientItem::GetActiveView(), m_pView);
        CInPlaceFrame* pFrame = InPlaceFrameOf(pItem);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(::GetParent(pFrame->m_hWnd), m_pView->m_hWnd);
        EXPECT_TRUE(pFrame->IsWindowVisible());
        // The map's own view where the shape is.
        EXPECT_EQ(PaneInView(pFrame), CRect(pShape->GetDeviceFrame()));

        // The tools come with the user interface only, in the program's
        // frame under their own ids; so does the merged menu.
        struct Bar {
            CToolBarEx* pBar;
            UINT nID;
            bool bShown;
        } const bars[] = {
            {pFrame->GetStandardToolBar(), ID_INPLACE_TOOLBAR_STANDARD, c.bTools},
            {pFrame->GetDrawingToolBar(), ID_INPLACE_TOOLBAR_DRAWING, c.bTools},
            {pFrame->GetTextToolBar(), ID_INPLACE_TOOLBAR_TEXT, false},
        };
        for (const Bar& bar : bars) {
            SCOPED_TRACE(bar.nID);
            if (bar.pBar->GetSafeHwnd() == nullptr) {
                EXPECT_FALSE(bar.bShown);
                continue;
            }
            EXPECT_EQ(bar.pBar->GetParent(), pMain);
            EXPECT_EQ(pMain->GetControlBar(bar.nID), bar.pBar);
            EXPECT_EQ(bar.pBar->IsVisible() != FALSE, bar.bShown);
        }
        EXPECT_EQ(ToolsShown(), c.bTools);
        EXPECT_EQ(::GetMenu(pMain->m_hWnd) != m_hMenuBefore, c.bTools);

        const HWND hFrame = pFrame->m_hWnd;
        pItem->Deactivate();
        m_driver.RunUntilIdle();
        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_FALSE(pItem->IsInPlaceActive());
        EXPECT_EQ(pMain->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), nullptr);
        EXPECT_EQ(::GetMenu(pMain->m_hWnd), m_hMenuBefore);
        pItem->Close();
    }
}

TEST_F(EmbeddedMapInPlaceTest, ResizingThroughTheBarReachesTheItemThenTheShapeAsOneStep)
{
    auto* pItem = new CRecordingItem(m_pContainer);
    COleObj* pShape = NewObject(1000.0, 800.0, pItem);
    ASSERT_NE(pShape, nullptr);
    const double dWidthBefore = pShape->GetTransformCells()->Width.GetValue();
    const double dHeightBefore = pShape->GetTransformCells()->Height.GetValue();
    const int nSteps = History().GetCount();
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    CInPlaceFrame* pFrame = InPlaceFrameOf(pItem);
    ASSERT_NE(pFrame, nullptr);
    const CRect before = pFrame->GetPositionRect();

    // The bottom right handle 40 pixels right and 30 down.
    COleResizeBar& bar = pFrame->GetResizeBar();
    const CPoint ptHandle = bar.GetHandleRect(4).CenterPoint();
    m_driver.Drag(bar.m_hWnd, ptHandle, CPoint(ptHandle.x + 40, ptHandle.y + 30));
    m_driver.RunUntilIdle();
    const CRect expected(before.left, before.top, before.right + 40, before.bottom + 30);
    ASSERT_EQ(pItem->m_asked.size(), 1u);
    EXPECT_EQ(pItem->m_asked[0], expected);
    EXPECT_EQ(pFrame->GetPositionRect(), expected);
    EXPECT_EQ(PaneInView(pFrame), expected);
    // The map's extent follows the object's new place (HIMETRIC).
    auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pServer, nullptr);
    auto* pServerItem = dynamic_cast<CVelmSrvrItem*>(pServer->GetEmbeddedItem());
    ASSERT_NE(pServerItem, nullptr);
    const CRect extent = pServerItem->GetExtentRect();
    EXPECT_GT(extent.Width(), 0);
    EXPECT_EQ(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore)
        << "the shape waits for the object";

    // The object goes: the shape takes its new size, one step to undo.
    pItem->Deactivate();
    m_driver.RunUntilIdle();
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), (extent.Width() + 1000) / 10.0);
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Height.GetValue(), (extent.Height() + 1000) / 10.0);
    EXPECT_GT(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_FALSE(History().IsTransactionOpen());
    ASSERT_TRUE(m_pContainer->OnEditUndo());
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore);
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Height.GetValue(), dHeightBefore);
    pItem->Close();
}

TEST_F(EmbeddedMapInPlaceTest, EscTakesTheToolsAwayAndLeavesTheObjectInPlace)
{
    COleObj* pShape = NewObject();
    ASSERT_NE(pShape, nullptr);
    CVelmCntrItem* pItem = ItemOf(pShape);
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    CInPlaceFrame* pFrame = InPlaceFrameOf(pItem);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(ToolsShown());
    CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pPane, nullptr);
    pPane->SetFocus();
    const int nSteps = History().GetCount();

    m_driver.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeState);
    EXPECT_EQ(InPlaceFrameOf(pItem), pFrame) << "a map is not inside-out: it stays in place";
    EXPECT_FALSE(ToolsShown());
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), m_hMenuBefore);
    EXPECT_EQ(History().GetCount(), nSteps) << "nothing changed: nothing to undo";
    EXPECT_FALSE(History().IsTransactionOpen());

    // Verb -4 again brings the tools back.
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeUIState);
    EXPECT_TRUE(ToolsShown());
    pItem->Deactivate();
    pItem->Close();
}

TEST_F(EmbeddedMapInPlaceTest, ActivatingASecondObjectClosesTheFirst)
{
    COleObj* pFirstShape = NewObject(700.0, 800.0);
    COleObj* pSecondShape = NewObject(1900.0, 800.0);
    ASSERT_NE(pFirstShape, nullptr);
    ASSERT_NE(pSecondShape, nullptr);
    CVelmCntrItem* pFirst = ItemOf(pFirstShape);
    CVelmCntrItem* pSecond = ItemOf(pSecondShape);
    pFirst->Close();
    pSecond->Close();
    ASSERT_GT(pFirst->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    CInPlaceFrame* pFirstFrame = InPlaceFrameOf(pFirst);
    ASSERT_NE(pFirstFrame, nullptr);
    const HWND hFirst = pFirstFrame->m_hWnd;

    ASSERT_GT(pSecond->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_FALSE(pFirst->IsInPlaceActive());
    EXPECT_FALSE(pFirst->IsRunning()) << "the first object is closed";
    EXPECT_EQ(pSecond->GetItemState(), COleClientItem::activeUIState);
    CInPlaceFrame* pSecondFrame = InPlaceFrameOf(pSecond);
    ASSERT_NE(pSecondFrame, nullptr);
    EXPECT_EQ(PaneInView(pSecondFrame), CRect(pSecondShape->GetDeviceFrame()));
    // One set of tools in the program's frame: the second object's.
    EXPECT_EQ(MainFrame()->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), pSecondFrame->GetStandardToolBar());
    EXPECT_TRUE(ToolsShown());
    pSecond->Deactivate();
    pSecond->Close();
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), m_hMenuBefore);
}

// A map active in place holds an object of its own: that one is not
// activated in place inside it, and the outer object stays as it was.
TEST_F(EmbeddedMapInPlaceTest, NoActivationInsideAMapActiveInPlace)
{
    COleObj* pShape = NewObject();
    ASSERT_NE(pShape, nullptr);
    CVelmCntrItem* pItem = ItemOf(pShape);
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    auto* pServer = dynamic_cast<CVelmoraDoc*>(pItem->GetServerDoc());
    ASSERT_NE(pServer, nullptr);
    CInPlaceFrame* pFrame = InPlaceFrameOf(pItem);
    ASSERT_NE(pFrame, nullptr);

    CVelmCntrItem* pInner = NewMapItem(pServer);
    ASSERT_NE(pInner, nullptr);
    pInner->Close();
    EXPECT_FALSE(pInner->CanActivate());
    auto* pInnerView = dynamic_cast<CView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(pInnerView, nullptr);
    EXPECT_FALSE(pInner->Activate(kVerbUIActivate, pInnerView));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(pInner->IsInPlaceActive());
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeUIState);
    EXPECT_EQ(InPlaceFrameOf(pItem), pFrame);
    pInner->Close();
    pItem->Deactivate();
    pItem->Close();
}

// The container map closed while its object is active in place: the
// object is deactivated and closed before the view that holds its frame
// goes.
TEST_F(EmbeddedMapInPlaceTest, ClosingTheContainerEndsTheObjectActiveInIt)
{
    COleObj* pShape = NewObject();
    ASSERT_NE(pShape, nullptr);
    CVelmCntrItem* pItem = ItemOf(pShape);
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    ASSERT_NE(InPlaceFrameOf(pItem), nullptr);
    ASSERT_TRUE(ToolsShown());

    m_pContainer->SetModifiedFlag(FALSE);
    m_pContainer->OnCloseDocument();
    m_pContainer = nullptr;
    m_driver.RunUntilIdle();
    EXPECT_EQ(MainFrame()->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), nullptr);
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), m_hMenuBefore);
}

TEST_F(EmbeddedMapInPlaceTest, AnInsideOutObjectHidesWithItsToolsAndIsRefreshedInOneStep)
{
    // The map's class again, its objects marked inside-out.
    const COleServerClass* pEntry = COleServerClassTable::Get().Find(kMapClassId);
    ASSERT_NE(pEntry, nullptr);
    COleServerClass entry = *pEntry;
    entry.dwMiscStatus |= kMiscInsideOut;
    COleServerClassTable::Get().Register(entry);

    COleObj* pShape = NewObject();
    ASSERT_NE(pShape, nullptr);
    CVelmCntrItem* pItem = ItemOf(pShape);
    ASSERT_GT(pItem->DoVerb(kVerbUIActivate), 32);
    m_driver.RunUntilIdle();
    CInPlaceFrame* pFrame = InPlaceFrameOf(pItem);
    ASSERT_NE(pFrame, nullptr);
    const HWND hFrame = pFrame->m_hWnd;
    const double dWidthBefore = pShape->GetTransformCells()->Width.GetValue();
    const int nSteps = History().GetCount();
    // The object made larger while it is active.
    COleResizeBar& bar = pFrame->GetResizeBar();
    const CPoint ptHandle = bar.GetHandleRect(3).CenterPoint();
    m_driver.Drag(bar.m_hWnd, ptHandle, CPoint(ptHandle.x + 50, ptHandle.y));
    m_driver.RunUntilIdle();
    CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pPane, nullptr);
    pPane->SetFocus();

    // Esc: the tools go and so does the object, its new size kept by the
    // shape as one step.
    m_driver.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(pItem->IsInPlaceActive()) << "hidden";
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(InPlaceFrameOf(pItem), nullptr);
    EXPECT_EQ(pItem->COleClientItem::GetActiveView(), nullptr);
    EXPECT_EQ(MainFrame()->GetControlBar(ID_INPLACE_TOOLBAR_STANDARD), nullptr);
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), m_hMenuBefore);
    EXPECT_GT(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_FALSE(History().IsTransactionOpen());
    ASSERT_TRUE(m_pContainer->OnEditUndo());
    EXPECT_DOUBLE_EQ(pShape->GetTransformCells()->Width.GetValue(), dWidthBefore);
    // Nothing left open: the object closes as any other.
    pItem->Close();
    EXPECT_FALSE(pItem->IsRunning());
}

}  // namespace
}  // namespace apptest
