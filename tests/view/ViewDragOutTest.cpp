// A move of objects that leaves the map view becomes a drag and drop of
// copies of them, through the headless driver with two views of one map
// side by side. The drop side is played by drop targets of the test's own
// that keep the main frame's bookkeeping as a map view's target does and
// answer the program's effects; a drop into the document adds a box in
// the drag's transaction. What the source does with each answer: a move
// deletes the dragged object in the same undo step as the drop, a copy
// (Ctrl, or another program taking copies only) leaves it, Esc changes
// nothing, a drop into view B's own target (this page or another) is one
// undo step with the deletion, and a drag brought back over its own view
// and page is cancelled there and goes on as the move.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/ShapeDragState.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr DWORD kOwnCopy = 0x10;
constexpr DWORD kOwnMove = 0x20;

// A map view's part of a drop as the source sees it: entering records the
// view and its page in the bookkeeping; the answer is the test's; a drop
// calls the test's action.
class CPlayTarget : public COleDropTarget {
public:
    CPlayTarget(CVelmoraView* pView, std::function<DROPEFFECT(DWORD)> answer)
        : m_pView(pView)
        , m_answer(std::move(answer))
    {
    }
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        if (CShapeDragState* pState = CShapeDragState::Get()) {
            pState->m_pDropView = m_pView;
            pState->m_pDropPage = m_pView->GetRootShape();
        }
        return OnDragOver(pWnd, pData, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint) override
    {
        return m_answer(dwKeyState);
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint) override
    {
        ++m_nDrops;
        const CLIPFORMAT cf = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Tavolen Drawing"));
        m_bNative = pData->IsDataAvailable(cf) != FALSE;
        if (m_onDrop)
            m_onDrop();
        return TRUE;
    }

    CVelmoraView* m_pView;
    std::function<DROPEFFECT(DWORD)> m_answer;
    std::function<void()> m_onDrop;
    int m_nDrops = 0;
    bool m_bNative = false;
};

class ViewDragOut : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        MakeViews();
    }
    // A new map in two views side by side, a box in view A, the views' own
    // drop targets giving way to the test's.
    void MakeViews()
    {
        RevokeTargets();
        m_pDropped = nullptr;
        ASSERT_NE(NewDoc(), nullptr);
        m_pA = View();
        CFrameWnd* pFrameB = m_pTemplate->CreateNewFrame(Doc(), nullptr);
        ASSERT_NE(pFrameB, nullptr);
        m_pTemplate->InitialUpdateFrame(pFrameB, Doc());
        Pump();
        m_pB = dynamic_cast<CVelmoraView*>(pFrameB->GetActiveView());
        ASSERT_NE(m_pB, nullptr);
        // Side by side: the pointer over one view is never over the other.
        m_pMain->MoveWindow(0, 0, 1000, 600);
        Frame()->MoveWindow(0, 0, 440, 360);
        pFrameB->MoveWindow(460, 0, 440, 360);
        Pump();
        TakeView(m_pA);
        ASSERT_TRUE(m_pA->IsMouseReady());
        m_pBox = AddBox(PageAt(150, 150).x, PageAt(150, 150).y, 200.0, 150.0);
        ASSERT_NE(m_pBox, nullptr);
        // Filled, with bounds as a laid-out page has them.
        m_pBox->GetSection(0)->Filled.SetValue(1);
        m_pA->GetPageGroup()->Recalculate(m_pA->GetContext(), nullptr);
        m_pA->GetPageGroup()->UpdateBounds();
        m_pA->GetContext()->SetTool(TOOL_SELECT);
        ::InvalidateRect(m_pA->GetSafeHwnd(), nullptr, FALSE);
        Pump();
        // The views' own targets give way to the test's.
        m_pA->m_dropTarget.Revoke();
        m_pB->m_dropTarget.Revoke();
    }
    void TearDown() override
    {
        RevokeTargets();
        ViewFixture::TearDown();
    }
    void RevokeTargets()
    {
        if (m_pTargetA != nullptr)
            m_pTargetA->Revoke();
        if (m_pTargetB != nullptr)
            m_pTargetB->Revoke();
        m_pTargetA.reset();
        m_pTargetB.reset();
    }

    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        m_pA->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    static CDPoint Pin(const CPaint* pShape)
    {
        const CTransformCells* t = const_cast<CPaint*>(pShape)->GetTransformCells();
        return CDPoint(t->PinX.GetValue(), t->PinY.GetValue());
    }
    int Mode() const { return m_pA->GetContext()->GetInteractionMode(); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    bool OnPage(const CPaint* pShape) const
    {
        const CGroup* pRoot = m_pA->GetPageGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (pRoot->GetMember(i) == pShape)
                return true;
        return false;
    }
    // Pixels of the view's window that differ from a full paint of it.
    size_t PixelsOffAFullPaint(CVelmoraView* pView)
    {
        const HWND hwnd = pView->GetSafeHwnd();
        const auto pixels = [hwnd] {
            RECT rc{};
            ::GetWindowRect(hwnd, &rc);
            pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
            return ::CopyWindowImage(hwnd, canvas.m_hdc, 0, 0) ? canvas.Pixels() : std::vector<COLORREF>();
        };
        const std::vector<COLORREF> shown = pixels();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        Pump();
        const std::vector<COLORREF> painted = pixels();
        if (shown.empty() || shown.size() != painted.size())
            return static_cast<size_t>(-1);
        size_t nDiffering = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            nDiffering += shown[i] != painted[i] ? 1 : 0;
        return nDiffering;
    }
    void Move(CVelmoraView* pView, POINT pt)
    {
        m_driver.MoveMouse(pView->GetSafeHwnd(), pt);
        m_driver.RunUntilIdle();
    }
    // The box pressed and moved 30 pixels right in view A: a move of
    // objects without the capture.
    void StartMove()
    {
        m_pA->SelectShape(m_pBox, TRUE);
        m_driver.Advance(1000);
        m_ptPress = m_pA->GetContext()->PageToDevicePoint(Pin(m_pBox));
        Move(m_pA, m_ptPress);
        m_driver.ButtonDown(m_pA->GetSafeHwnd(), m_ptPress);
        Pump();
        Move(m_pA, POINT{m_ptPress.x + 30, m_ptPress.y});
        Pump();
        ASSERT_EQ(Mode(), modeMoveObjects);
    }
    CPoint m_ptPress{0, 0};
    // The pointer leaves view A for view B with the button down; the drag
    // then runs the gesture.
    void LeaveAndDrag(const std::function<void()>& gesture)
    {
        m_driver.AnswerModal(platform::ModalKind::Capture, [this](HWND) { Move(m_pB, POINT{30, 150}); });
        m_driver.AnswerModal(platform::ModalKind::Drag, [gesture](HWND) { gesture(); });
        Move(m_pB, POINT{20, 150});
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "the drag ran";
    }
    // The drag taken over view B and let go there, Ctrl held when asked.
    void DropIntoB(bool bCtrl)
    {
        LeaveAndDrag([this, bCtrl] {
            Move(m_pB, POINT{60, 120});
            if (bCtrl)
                m_driver.KeyDown(VK_CONTROL);
            Move(m_pB, POINT{61, 120});
            m_driver.ButtonUp(m_pB->GetSafeHwnd(), POINT{61, 120});
            m_driver.RunUntilIdle();
            if (bCtrl)
                m_driver.KeyUp(VK_CONTROL);
        });
    }
    // A box added to the page in the drag's open transaction, as a drop
    // into this document records it.
    void AddDroppedBox()
    {
        EXPECT_TRUE(History().IsTransactionOpen()) << "the drop records into the drag's transaction";
        m_pDropped = AddBox(PageAt(300, 100).x, PageAt(300, 100).y, 30.0, 30.0);
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects.push_back(m_pDropped);
        Doc()->GetDrawing()->AddUndoRecord(UNDO_KIND_OBJECTS_ADDED, m_pA->GetPageGroup(), 0,
                                           std::move(pList));
    }
    void RegisterB(std::function<DROPEFFECT(DWORD)> answer)
    {
        m_pTargetB = std::make_unique<CPlayTarget>(m_pB, std::move(answer));
        ASSERT_TRUE(m_pTargetB->Register(m_pB));
        m_pTargetB->m_onDrop = [this] { AddDroppedBox(); };
    }
    // Whatever is left of the gesture ends; nothing stays open or held.
    void ExpectIdle()
    {
        if (::GetAsyncKeyState(VK_LBUTTON) < 0)
            m_driver.ButtonUp(m_pB->GetSafeHwnd(), POINT{20, 150});
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(m_pA->m_nOleDragState, 0);
        const CShapeDragState* pState = CShapeDragState::Get();
        ASSERT_NE(pState, nullptr);
        EXPECT_EQ(pState->m_pDragView, nullptr);
        EXPECT_EQ(pState->m_pDropView, nullptr);
    }

    CVelmoraView* m_pA = nullptr;
    CVelmoraView* m_pB = nullptr;
    CShape* m_pBox = nullptr;
    CShape* m_pDropped = nullptr;
    std::unique_ptr<CPlayTarget> m_pTargetA;
    std::unique_ptr<CPlayTarget> m_pTargetB;
};

// What the source does with the drop's effect: a move of its own or of
// another program deletes the dragged box with the drop in one undo step;
// a copy leaves it where the press found it.
TEST_F(ViewDragOut, TheDropEffectDecidesWhetherTheDraggedObjectGoes)
{
    struct Case {
        const char* id;
        DROPEFFECT plain;  // the target's answer without Ctrl
        bool bCtrl;
        bool bDeleted;
    };
    const Case kCases[] = {
        {"the program's move", kOwnMove, false, true},
        {"the program's copy with Ctrl", kOwnMove, true, false},
        {"another program's move", DROPEFFECT_MOVE, false, true},
        {"another program taking copies only", DROPEFFECT_COPY, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        if (&c != kCases)
            MakeViews();
        const CDPoint before = Pin(m_pBox);
        const int nSteps = History().GetCount();
        const int nMembers = m_pA->GetPageGroup()->GetMemberCount();
        RegisterB([&c](DWORD keys) {
            if (c.plain == kOwnMove && (keys & MK_CONTROL) != 0)
                return kOwnCopy;
            return c.plain;
        });
        StartMove();
        DropIntoB(c.bCtrl);
        EXPECT_EQ(m_pTargetB->m_nDrops, 1);
        EXPECT_TRUE(m_pTargetB->m_bNative) << "the shapes' own format is offered";
        ExpectIdle();
        EXPECT_EQ(History().GetCount(), nSteps + 1) << "the drop and the deletion are one step";
        EXPECT_EQ(OnPage(m_pBox), !c.bDeleted);
        EXPECT_TRUE(OnPage(m_pDropped));
        EXPECT_EQ(m_pA->GetPageGroup()->GetMemberCount(), c.bDeleted ? nMembers : nMembers + 1);
        if (!c.bDeleted) {
            EXPECT_DOUBLE_EQ(Pin(m_pBox).x, before.x);
            EXPECT_DOUBLE_EQ(Pin(m_pBox).y, before.y);
        }

        m_pA->SendMessage(WM_COMMAND, kIdEditUndo, 0);
        Pump();
        EXPECT_FALSE(OnPage(m_pDropped)) << "one Undo takes the drop back";
        EXPECT_EQ(m_pA->GetPageGroup()->GetMemberCount(), nMembers);
        EXPECT_TRUE(OnPage(m_pBox));
    }
}

// Into view B's own drop target, which shows this map's page or another
// one: a move leaves the copy there and deletes the box here, Ctrl keeps
// the box; either way one undo step, which one Undo takes back.
TEST_F(ViewDragOut, IntoASecondViewOfTheMapIsOneStep)
{
    const struct {
        const char* id;
        bool bOtherPage;
        bool bCtrl;
    } kCases[] = {
        {"moved within the page", false, false},
        {"copied within the page", false, true},
        {"moved to another page", true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        if (&c != kCases)
            MakeViews();
        if (c.bOtherPage) {
            CDrawing* pDrawing = Doc()->GetDrawing();
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            pPage->SetPageNumber(pDrawing->GetPageCount());
            pPage->SetID(pDrawing->GetPageCount());
            pDrawing->AddPage(std::move(pPage));
            m_pB->ShowPage(1);
            Pump();
        }
        ASSERT_TRUE(m_pB->m_dropTarget.Register(m_pB));
        CGroup* pTarget = m_pB->GetPageGroup();
        CGroup* pSource = m_pA->GetPageGroup();
        ASSERT_EQ(pTarget == pSource, !c.bOtherPage);
        const int nSteps = History().GetCount();
        const int nSource = pSource->GetMemberCount();
        const int nTarget = pTarget->GetMemberCount();
        StartMove();
        DropIntoB(c.bCtrl);
        ExpectIdle();
        EXPECT_EQ(OnPage(m_pBox), c.bCtrl);
        ASSERT_EQ(m_pB->GetSelectionCount(), 1);
        CPaint* pCopy = m_pB->GetSelectedObject(0);
        EXPECT_NE(pCopy, m_pBox);
        EXPECT_EQ(pTarget->IndexOfMember(pCopy), pTarget->GetMemberCount() - 1);
        if (c.bOtherPage) {
            EXPECT_EQ(pTarget->GetMemberCount(), nTarget + 1);
            EXPECT_EQ(pSource->GetMemberCount(), c.bCtrl ? nSource : nSource - 1);
        } else {
            EXPECT_EQ(pTarget->GetMemberCount(), c.bCtrl ? nTarget + 1 : nTarget);
        }
        EXPECT_EQ(History().GetCount(), nSteps + 1) << "the drop and the deletion are one step";

        m_pA->SendMessage(WM_COMMAND, kIdEditUndo, 0);
        Pump();
        EXPECT_TRUE(OnPage(m_pBox));
        EXPECT_EQ(pTarget->IndexOfMember(pCopy), -1);
        EXPECT_EQ(pSource->GetMemberCount(), nSource);
        EXPECT_EQ(pTarget->GetMemberCount(), nTarget);
        m_pA->SendMessage(WM_COMMAND, kIdEditRedo, 0);
        Pump();
        EXPECT_EQ(OnPage(m_pBox), c.bCtrl);
        EXPECT_NE(pTarget->IndexOfMember(pCopy), -1);
        m_pB->m_dropTarget.Revoke();
    }
}

// Esc during the drag: nothing is dropped, the objects stay where the
// press found them, nothing is recorded, and no outline or frame of the
// move is left on view A (above twelve objects the move shows a frame).
TEST_F(ViewDragOut, EscapeChangesNothing)
{
    for (const int nOthers : {0, 13}) {
        SCOPED_TRACE(nOthers);
        if (nOthers != 0)
            MakeViews();
        std::vector<CShape*> boxes{m_pBox};
        for (int i = 0; i < nOthers; ++i)
            boxes.push_back(AddBox(PageAt(40 + 25 * i, 300).x, PageAt(40 + 25 * i, 300).y, 20.0, 20.0));
        for (CShape* pBox : boxes)
            m_pA->SelectShape(pBox, TRUE);
        RegisterB([](DWORD) { return kOwnMove; });
        std::vector<CDPoint> before;
        for (CShape* pBox : boxes)
            before.push_back(Pin(pBox));
        const int nSteps = History().GetCount();
        StartMove();
        LeaveAndDrag([this] {
            Move(m_pB, POINT{60, 120});
            m_driver.PressKey(VK_ESCAPE);
            m_driver.RunUntilIdle();
        });
        EXPECT_EQ(m_pTargetB->m_nDrops, 0);
        ExpectIdle();
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(OnPage(boxes[i]));
            EXPECT_DOUBLE_EQ(Pin(boxes[i]).x, before[i].x);
            EXPECT_DOUBLE_EQ(Pin(boxes[i]).y, before[i].y);
        }
        EXPECT_EQ(History().GetCount(), nSteps);
        EXPECT_EQ(PixelsOffAFullPaint(m_pA), 0u) << "the move's figure is left on the window";
    }
}

// Out to view B and back over view A: the drag is cancelled there and the
// box follows the pointer as the move it was; the release completes that
// move as one step.
TEST_F(ViewDragOut, BackOverTheStartTheMoveGoesOn)
{
    RegisterB([](DWORD) { return kOwnMove; });
    m_pTargetA = std::make_unique<CPlayTarget>(m_pA, [](DWORD) { return DROPEFFECT_NONE; });
    ASSERT_TRUE(m_pTargetA->Register(m_pA));
    const CDPoint before = Pin(m_pBox);
    const int nSteps = History().GetCount();
    const int nMembers = m_pA->GetPageGroup()->GetMemberCount();
    StartMove();
    LeaveAndDrag([this] {
        Move(m_pB, POINT{60, 120});
        Move(m_pA, POINT{200, 160});
        Move(m_pA, POINT{201, 160});
    });
    EXPECT_EQ(m_pTargetB->m_nDrops, 0);
    EXPECT_NE(Mode(), modeIdle) << "the move goes on";
    EXPECT_EQ(m_driver.Capture(), m_pA->GetSafeHwnd());
    EXPECT_TRUE(History().IsTransactionOpen());
    EXPECT_DOUBLE_EQ(Pin(m_pBox).x, before.x) << "back at the press until the pointer moves";

    Move(m_pA, POINT{210, 170});
    EXPECT_EQ(Mode(), modeMoveObjects);
    m_driver.ButtonUp(m_pA->GetSafeHwnd(), POINT{210, 170});
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_FALSE(History().IsTransactionOpen());
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_EQ(m_pA->GetPageGroup()->GetMemberCount(), nMembers);
    const CDPoint offset = PageAt(210, 170) - PageAt(m_ptPress.x, m_ptPress.y);
    EXPECT_NEAR(Pin(m_pBox).x, before.x + offset.x, 1.0);
    EXPECT_NEAR(Pin(m_pBox).y, before.y + offset.y, 1.0);
}

}  // namespace
}  // namespace viewtest
