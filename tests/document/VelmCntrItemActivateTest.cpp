// The container item while its object runs: its position (empty at first,
// the shape's frame once drawn), a server's change resizing the shape as one
// undo step and updating every view, the shape refreshed as one undo step
// when the object's tools go, and no activation inside a map that is itself
// active in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmCntrItem.h"
#include "engine/shapes/OleObj.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "tests/document/DocFixture.h"

namespace doctest {

namespace {

// A document that the tests mark as active in place in a container.
class CInPlaceProbeDoc : public CVelmoraDoc {
public:
    void SetInPlaceFrame(COleIPFrameWnd* pFrame) { m_pInPlaceFrame = pFrame; }
};

class VelmCntrItemActivate : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pDoc = NewDoc();
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = View(m_pDoc, 0);
        m_pItem = new CVelmCntrItem(m_pDoc);
        m_pItem->SetExtent(SIZE{6000, 4000});
        auto pObject = std::make_unique<COleObj>();
        pObject->SetClientItem(m_pItem);
        m_pObject = pObject.get();
        CGroup* pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        m_pObject->SetParent(pRoot);
        m_pObject->SetViewContext(m_pView->GetViewContext());
        m_pObject->AllocateID();
        pRoot->AddChild(std::move(pObject));
        m_pObject->ResetTransformFormulas();
    }
    CUndoHistory& History() { return *m_pDoc->GetDrawing()->GetUndoHistory(); }
    double Width() { return m_pObject->GetTransformCells()->Width.GetValue(); }
    int Updates() const
    {
        return static_cast<int>(
            std::count(m_pView->m_Log.begin(), m_pView->m_Log.end(), std::string("OnUpdate 0")));
    }

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView = nullptr;
    CVelmCntrItem* m_pItem = nullptr;  // the document's
    COleObj* m_pObject = nullptr;      // the page's
};

TEST_F(VelmCntrItemActivate, PositionStartsEmptyAndFollowsWhatWasSet)
{
    CVelmCntrItem loose(nullptr);
    CRect rect(1, 2, 3, 4);
    loose.OnGetItemPosition(rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    // Not drawn yet: its shape's frame in the view.
    m_pItem->OnGetItemPosition(rect);
    EXPECT_EQ(rect, CRect(m_pObject->GetDeviceFrame()));
    EXPECT_FALSE(rect.IsRectEmpty());

    m_pItem->SetPositionRect(RECT{10, 20, 110, 70});
    m_pItem->OnGetItemPosition(rect);
    EXPECT_EQ(rect, CRect(10, 20, 110, 70));
}

TEST_F(VelmCntrItemActivate, ServerChangeResizesTheShapeAsOneStepAndUpdatesTheViews)
{
    ASSERT_EQ(Width(), 600.0);
    const int nSteps = History().GetCount();
    m_pView->m_Log.clear();
    m_pItem->SetExtent(SIZE{8000, 5000});
    m_pItem->OnChange(OLE_CHANGED, 0);
    EXPECT_EQ(Width(), 800.0);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_EQ(Updates(), 1);

    // A close changes no size; the views still redraw.
    m_pItem->OnChange(OLE_CLOSED, 0);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_EQ(Updates(), 2);
}

TEST_F(VelmCntrItemActivate, ToolsGoingAwayRefreshTheShapeAsOneStep)
{
    const int nSteps = History().GetCount();
    m_pItem->SetExtent(SIZE{3000, 2000});
    m_pItem->OnDeactivateUI(FALSE);
    EXPECT_EQ(Width(), 300.0);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_FALSE(History().IsTransactionOpen());
}

TEST_F(VelmCntrItemActivate, BytesFromTheDesktopsCopyAreOneUndoStepWithTheirSize)
{
    const std::vector<BYTE> before{'o', 'l', 'd'};
    const std::vector<BYTE> after{'n', 'e', 'w', '!'};
    m_pItem->SetObjectData(before, nullptr, SIZE{6000, 4000});
    const std::vector<BYTE> record = m_pItem->GetRecord();
    const int nSteps = History().GetCount();
    m_pItem->SetObjectData(after, nullptr, SIZE{8000, 5000});
    m_pItem->OnDataChangedExternally(record);
    EXPECT_EQ(Width(), 800.0);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_FALSE(History().IsTransactionOpen());
    EXPECT_TRUE(m_pDoc->IsModified());

    ASSERT_TRUE(m_pDoc->OnEditUndo());
    EXPECT_EQ(m_pItem->GetNativeData(), before);
    EXPECT_EQ(Width(), 600.0);
    ASSERT_TRUE(m_pDoc->OnEditRedo());
    EXPECT_EQ(m_pItem->GetNativeData(), after);
    EXPECT_EQ(Width(), 800.0);
    SIZE extent{};
    ASSERT_TRUE(m_pItem->GetExtent(&extent));
    EXPECT_EQ(extent.cx, 8000);
}

TEST_F(VelmCntrItemActivate, NoActivationInsideAMapActiveInPlace)
{
    CInPlaceProbeDoc doc;
    auto* pItem = new CVelmCntrItem(&doc);
    EXPECT_EQ(pItem->CanActivate(), pItem->COleClientItem::CanActivate());
    COleIPFrameWnd frame;
    doc.SetInPlaceFrame(&frame);
    EXPECT_FALSE(pItem->CanActivate());
    doc.SetInPlaceFrame(nullptr);
}

}  // namespace

}  // namespace doctest
