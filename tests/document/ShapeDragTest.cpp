// Shapes dragged as the map's item between two map views of one map: the
// drop lands in the other view with the target's answer, the drag that comes
// back over the view and page it started from is cancelled by the drop
// source (the item tells its caller so), and the drag's bookkeeping is
// cleared however the drag ends. The views' drop targets here only record
// where the drag is, as the map view's own target does when a drag enters
// it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ole/DragDrop.h"
#include "tests/document/DocPages.h"
#include "tests/document/SrvrItemFixture.h"

namespace doctest {
namespace {

// Records the view the drag enters in the bookkeeping and answers the
// program's own move mark.
class CViewTarget : public IDropTarget {
public:
    CViewTarget(CShapeDragState& state, CMapTestView* pView)
        : m_state(state)
        , m_pView(pView)
    {
    }
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* pEffect) override
    {
        m_state.m_pDropView = m_pView;
        m_state.m_pDropPage = m_pView->GetRootShape();
        *pEffect &= kMark;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD* pEffect) override
    {
        *pEffect &= kMark;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* pEffect) override
    {
        ++m_nDrops;
        *pEffect &= kMark;
        return S_OK;
    }
    static constexpr DWORD kMark = 32;
    int m_nDrops = 0;

private:
    CShapeDragState& m_state;
    CMapTestView* m_pView;
    ULONG m_nRefs = 0;
};

class ShapeDrag : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pDoc = NewDoc();
        ASSERT_NE(m_pDoc, nullptr);
        AddPage(*m_pDoc, "Plan");
        m_pView1 = View(m_pDoc, 0);
        m_pView2 = NewWindow(m_pDoc);
        ASSERT_NE(m_pView1, nullptr);
        ASSERT_NE(m_pView2, nullptr);
        // Side by side: the pointer over one view is never over the other.
        m_pMain->MoveWindow(0, 0, 800, 500);
        m_pView1->GetParentFrame()->MoveWindow(0, 0, 300, 200);
        m_pView2->GetParentFrame()->MoveWindow(320, 0, 300, 200);
        ASSERT_TRUE(m_press.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 600, 100, 700), nullptr, 0));
        Pump();
        m_pOldMain = m_pApp->m_pMainWnd;
        m_pApp->m_pMainWnd = &m_state;
    }
    void TearDown() override
    {
        if (m_pApp != nullptr)
            m_pApp->m_pMainWnd = m_pOldMain;
        m_press.DestroyWindow();
        DocFixture::TearDown();
    }
    // Drags a group of m_pView1's page through the gesture, the left button
    // held; the drop effect.
    DROPEFFECT Drag(const std::function<void()>& gesture)
    {
        CGroup* pPageRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        m_pView1->SetRootShape(pPageRoot);
        m_pView2->SetRootShape(pPageRoot);
        auto* pGroup = new CGroup;
        pGroup->SetBounds(CDPoint(0, 0), CDPoint(20, 10));
        CVelmSrvrItem* pItem = new CVelmSrvrItem(m_pDoc, pGroup, TRUE);
        m_driver.Host().AdvanceClock(1000);
        // The left button held over a plain window beside the views; the
        // drop source waits for the pointer to leave the start, then the
        // drag runs the gesture.
        m_driver.MoveMouse(m_press.m_hWnd, {5, 5});
        m_driver.ButtonDown(m_press.m_hWnd, {5, 5});
        m_driver.RunUntilIdle();
        m_driver.AnswerModal(platform::ModalKind::Capture, [this](HWND) { MoveTo(&m_press, {40, 40}); });
        m_driver.AnswerModal(platform::ModalKind::Drag, [gesture](HWND) { gesture(); });
        const RECT rc{10, 10, 60, 40};
        const DROPEFFECT effect = pItem->DoDragDrop(m_pView1, &rc, CPoint(10, 10));
        if (GetCapture() != nullptr)
            m_driver.ButtonUp(GetCapture(), {40, 40});
        m_driver.ButtonUp(m_press.m_hWnd, {40, 40});
        m_driver.RunUntilIdle();
        m_bEndedOverStart = pItem->DragEndedOverStart() != FALSE;
        delete pItem;
        return effect;
    }
    void MoveTo(CWnd* pWnd, POINT pt)
    {
        m_driver.MoveMouse(pWnd->m_hWnd, pt);
        m_driver.RunUntilIdle();
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView1 = nullptr;
    CMapTestView* m_pView2 = nullptr;
    CWnd* m_pOldMain = nullptr;
    CDragMain m_state;
    bool m_bEndedOverStart = false;  // the item's answer after the last drag
    CWnd m_press;                    // where the button goes down
};

TEST_F(ShapeDrag, IntoTheOtherViewDropsAndBackOverTheStartCancels)
{
    CViewTarget target1(m_state, m_pView1);
    CViewTarget target2(m_state, m_pView2);
    ASSERT_EQ(RegisterDragDrop(m_pView1->m_hWnd, &target1), S_OK);
    ASSERT_EQ(RegisterDragDrop(m_pView2->m_hWnd, &target2), S_OK);

    const DROPEFFECT dropped = Drag([&] {
        MoveTo(m_pView2, {40, 40});
        EXPECT_EQ(m_state.m_pDragView, m_pView1) << "the start is recorded";
        MoveTo(m_pView2, {50, 50});
        m_driver.ButtonUp(m_pView2->m_hWnd, {50, 50});
        m_driver.RunUntilIdle();
    });
    EXPECT_EQ(dropped, CViewTarget::kMark);
    EXPECT_EQ(target2.m_nDrops, 1);
    EXPECT_FALSE(m_bEndedOverStart);
    EXPECT_EQ(m_state.m_pDragView, nullptr) << "cleared when the drag ends";
    EXPECT_EQ(m_state.m_pDropView, nullptr);

    const DROPEFFECT cancelled = Drag([&] {
        MoveTo(m_pView2, {40, 40});
        EXPECT_EQ(m_state.m_pDropView, m_pView2);
        MoveTo(m_pView1, {45, 45});
        MoveTo(m_pView1, {50, 50});
        if (GetCapture() != nullptr) {
            m_driver.ButtonUp(m_pView1->m_hWnd, {50, 50});
            m_driver.RunUntilIdle();
        }
    });
    EXPECT_EQ(cancelled, DROPEFFECT_NONE);
    EXPECT_EQ(target1.m_nDrops, 0);
    EXPECT_TRUE(m_bEndedOverStart) << "the item tells its caller the drag came back";
    EXPECT_EQ(m_state.m_pDragView, nullptr);

    RevokeDragDrop(m_pView1->m_hWnd);
    RevokeDragDrop(m_pView2->m_hWnd);
}

}  // namespace
}  // namespace doctest
