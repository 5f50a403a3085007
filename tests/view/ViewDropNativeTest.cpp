// The program's own shapes dropped on the map view: copied shapes (a glued
// connector among them) and a library item become new objects with new ids
// in one undo step; a hover of more than twelve objects shows one frame
// round them instead of their outlines; a leave gives the ids the hover
// took back; damaged records are refused at the enter; drops onto another
// page and into another document change only what the target shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewDropFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

constexpr DWORD kOwnMove = 0x20;
constexpr DWORD kLibraryItem = 0x40;

class ViewDropNative : public ViewDropFixture {
protected:
    // The page point of a client point.
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    // The record of n boxes of 12 x 12 units in a row, the boxes then
    // taken off the page again.
    std::string RowOfBoxes(int n)
    {
        std::vector<CPaint*> boxes;
        for (int i = 0; i < n; ++i)
            boxes.push_back(AddLaidOutBox(10.0 + 16.0 * i, 20.0, 12.0, 12.0));
        const std::string record = CopiedRecord(boxes);
        CGroup* pRoot = Page()->GetRootGroup();
        while (pRoot->GetMemberCount() > 0)
            pRoot->RemoveMember(pRoot->GetMemberCount() - 1).reset();
        Repaint();
        return record;
    }
    static CDPoint Pin(const CPaint* p)
    {
        const CTransformCells& t = *const_cast<CPaint*>(p)->GetTransformCells();
        return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
    }
    std::set<int32_t> DropIds() const
    {
        std::set<int32_t> ids;
        for (CPaint* pShape : View()->m_dropShapes)
            ids.insert(pShape->ObjID());
        return ids;
    }
};

// Copied shapes and a library item: new objects, selected, the connector
// glued to the new boxes, one undo step.
TEST_F(ViewDropNative, ShapesAndLibraryItemsDropInOneStep)
{
    CShape* pA = AddBox(40.0, 40.0, 30.0, 20.0, "Topic");
    CShape* pB = AddBox(120.0, 80.0, 30.0, 20.0);
    CSmartConnector* pLine = AddConnector(pA, pB);
    const struct {
        const char* id;
        std::string record;
        const char* format;
        int nKind;
        DWORD effect;
        size_t nObjects;
    } cases[] = {
        {"shapes", CopiedRecord({pA, pB, pLine}), "Tavolen Drawing", 1, kOwnMove, 3},
        {"library item", LibraryRecord(pA), "Tavolen Library Object", 5, kLibraryItem, 1},
    };
    CVelmoraView* pView = View();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(c.record.empty());
        const int nBefore = Members();
        const std::string undoBefore = UndoText();
        auto drag = NativeDrag(c.record, c.format);
        EXPECT_EQ(pView->OnDragEnter(&drag->data, 0, CPoint(100, 80)), c.effect);
        EXPECT_EQ(pView->m_nDropKind, c.nKind);
        ASSERT_EQ(pView->m_dropShapes.size(), c.nObjects);
        EXPECT_EQ(Members(), nBefore) << "nothing joins the page before the drop";
        EXPECT_EQ(pView->OnDragOver(&drag->data, 0, CPoint(150, 120)), c.effect);
        EXPECT_TRUE(pView->OnDrop(&drag->data, c.effect, CPoint(150, 120)));

        ASSERT_EQ(Members(), nBefore + static_cast<int>(c.nObjects));
        ASSERT_EQ(pView->GetSelectionCount(), static_cast<int>(c.nObjects));
        std::set<int32_t> ids{pA->ObjID(), pB->ObjID(), pLine->ObjID()};
        for (int i = 0; i < pView->GetSelectionCount(); ++i) {
            CPaint* pNew = pView->GetSelectedObject(i);
            EXPECT_EQ(Page()->GetRootGroup()->IndexOfMember(pNew), nBefore + i);
            EXPECT_GT(pNew->ObjID(), 0);
            EXPECT_TRUE(ids.insert(pNew->ObjID()).second) << "id " << pNew->ObjID() << " given twice";
        }
        CTextBlock* pText = pView->GetSelectedObject(0)->GetTextBlock(0);
        ASSERT_NE(pText, nullptr);
        EXPECT_STREQ(pText->GetText(), "Topic");
        if (c.nKind == 1) {
            CPaint* pNewLine = pView->GetSelectedObject(2);
            EXPECT_EQ(pNewLine->GetConnectBegin(), pView->GetSelectedObject(0));
            EXPECT_EQ(pNewLine->GetConnectEnd(), pView->GetSelectedObject(1));
        }
        if (c.nKind == 1) {
            // Laid out as they were copied.
            const CDPoint was = Pin(pB) - Pin(pA);
            const CDPoint now = Pin(pView->GetSelectedObject(1)) - Pin(pView->GetSelectedObject(0));
            EXPECT_NEAR(now.x, was.x, 1e-6);
            EXPECT_NEAR(now.y, was.y, 1e-6);
        }
        Undo();
        EXPECT_EQ(Members(), nBefore);
        EXPECT_EQ(UndoText(), undoBefore) << "one step took the drop back";
        Redo();
        EXPECT_EQ(Members(), nBefore + static_cast<int>(c.nObjects));
        Undo();
    }
}

// Up to twelve objects the hover draws each outline; above, one frame
// round them all. Either way the leave leaves the window as it was.
TEST_F(ViewDropNative, OutlinesUpToTwelveObjectsAFrameAbove)
{
    for (const int n : {12, 13}) {
        SCOPED_TRACE(n);
        const std::string record = RowOfBoxes(n);
        PixelCanvas before(Client().cx, Client().cy);
        ReadWindow(before);
        CVelmoraView* pView = View();
        auto drag = NativeDrag(record);
        pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
        ASSERT_EQ(pView->m_dropShapes.size(), static_cast<size_t>(n));
        pView->OnDragOver(&drag->data, 0, CPoint(130, 100));
        pView->OnDragOver(&drag->data, 0, CPoint(140, 110));
        ASSERT_EQ(pView->m_bOutlinesDrawn, 1);
        PixelCanvas shown(Client().cx, Client().cy);
        ReadWindow(shown);

        // The box round every pixel the hover changed: above twelve objects
        // nothing but its edge changed, and it is the frame's.
        CRect box(Client().cx, Client().cy, -1, -1);
        std::vector<CPoint> changed;
        for (int y = 0; y < Client().cy; ++y) {
            for (int x = 0; x < Client().cx; ++x) {
                if (shown.Pixel(x, y) == before.Pixel(x, y))
                    continue;
                changed.emplace_back(x, y);
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                            std::max<int>(box.right, x), std::max<int>(box.bottom, y));
            }
        }
        ASSERT_FALSE(changed.empty());
        int nInside = 0;
        for (const CPoint& pt : changed)
            if (pt.x > box.left + 1 && pt.x < box.right - 1 && pt.y > box.top + 1 && pt.y < box.bottom - 1)
                ++nInside;
        if (n > 12) {
            EXPECT_EQ(nInside, 0) << "only the frame shows";
            CRect frame = DeviceRect(pView->m_rcRubberBand);
            frame.NormalizeRect();
            EXPECT_NEAR(box.left, frame.left, 1);
            EXPECT_NEAR(box.top, frame.top, 1);
            EXPECT_NEAR(box.right, frame.right, 1);
            EXPECT_NEAR(box.bottom, frame.bottom, 1);
            EXPECT_GE(box.Width(), DeviceRect(CDRect(0.0, 0.0, 16.0 * 12 + 12.0, 12.0)).Width() - 2)
                << "round all thirteen";
        } else {
            EXPECT_GT(nInside, 0) << "the outlines between the first and last box show";
        }
        pView->OnDragLeave();
        PixelCanvas after(Client().cx, Client().cy);
        ReadWindow(after);
        ExpectSameImage(after, before);
    }
}

// The ids a hover took go back at the leave: the next hover and its drop
// get the same ones.
TEST_F(ViewDropNative, LeaveGivesTheIdsBack)
{
    const std::string record = RowOfBoxes(3);
    CVelmoraView* pView = View();
    auto drag = NativeDrag(record);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    const std::set<int32_t> first = DropIds();
    ASSERT_EQ(first.size(), 3u);
    pView->OnDragOver(&drag->data, 0, CPoint(120, 90));
    pView->OnDragLeave();
    for (int i = 0; i < 3; ++i) {
        pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
        EXPECT_EQ(DropIds(), first);
        pView->OnDragLeave();
    }
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    pView->OnDrop(&drag->data, kOwnMove, CPoint(110, 80));
    std::set<int32_t> dropped;
    for (int i = 0; i < Members(); ++i)
        dropped.insert(Member(i)->ObjID());
    EXPECT_EQ(dropped, first);
}

// A record cut short or of a newer program: refused at the enter, nothing
// made, nothing dropped.
TEST_F(ViewDropNative, DamagedRecordsAreRefused)
{
    CShape* pBox = AddBox(40.0, 40.0, 30.0, 20.0, "Topic");
    const std::string record = CopiedRecord({pBox});
    std::string newer = record;
    newer[0] = static_cast<char>(newer[0] | 8);
    std::string trailing = record;
    trailing += '\x01';
    CVelmoraView* pView = View();
    const std::string undoBefore = UndoText();
    for (const std::string& damaged :
         {record.substr(0, record.size() / 2), record.substr(0, 3), newer, trailing}) {
        SCOPED_TRACE(damaged.size());
        auto drag = NativeDrag(damaged);
        EXPECT_EQ(pView->OnDragEnter(&drag->data, 0, CPoint(100, 80)), DROPEFFECT_NONE);
        EXPECT_TRUE(pView->m_dropShapes.empty());
        EXPECT_EQ(pView->OnDragOver(&drag->data, 0, CPoint(120, 90)), DROPEFFECT_NONE);
        EXPECT_FALSE(pView->OnDrop(&drag->data, kOwnMove, CPoint(120, 90)));
        EXPECT_EQ(Members(), 1);
        EXPECT_EQ(UndoText(), undoBefore);
        EXPECT_EQ(pView->m_bDropHover, 0);
    }
}

// A drop onto another page of the map, and into another map: only the
// page the target view shows changes, in the target's own history.
TEST_F(ViewDropNative, OntoAnotherPageAndIntoAnotherMap)
{
    CShape* pA = AddBox(40.0, 40.0, 30.0, 20.0);
    CShape* pB = AddBox(120.0, 80.0, 30.0, 20.0);
    const std::string record = CopiedRecord({pA, pB, AddConnector(pA, pB)});
    CVelmoraDoc* pFirst = Doc();
    const std::string firstUndo = UndoText();

    // Page 2 of this map.
    CDrawing* pDrawing = pFirst->GetDrawing();
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    pPage->SetPageNumber(pDrawing->GetPageCount());
    pPage->SetID(pDrawing->GetPageCount());
    pDrawing->AddPage(std::move(pPage));
    View()->ShowPage(1);
    ASSERT_EQ(View()->GetRootShape(), Page(1)->GetRootGroup());
    {
        auto drag = NativeDrag(record);
        View()->OnDragEnter(&drag->data, 0, CPoint(100, 80));
        View()->OnDragOver(&drag->data, 0, CPoint(110, 90));
        EXPECT_TRUE(View()->OnDrop(&drag->data, kOwnMove, CPoint(110, 90)));
    }
    EXPECT_EQ(Members(1), 3);
    EXPECT_EQ(Members(0), 3);
    EXPECT_EQ(Member(2, 1)->GetConnectBegin(), Member(0, 1));
    Undo();
    EXPECT_EQ(Members(1), 0);
    EXPECT_EQ(Members(0), 3);
    EXPECT_EQ(UndoText(), firstUndo);

    // Another map.
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_NE(Doc(), pFirst);
    {
        auto drag = NativeDrag(record);
        View()->OnDragEnter(&drag->data, 0, CPoint(100, 80));
        View()->OnDragOver(&drag->data, 0, CPoint(110, 90));
        EXPECT_TRUE(View()->OnDrop(&drag->data, kOwnMove, CPoint(110, 90)));
    }
    EXPECT_EQ(Members(), 3);
    EXPECT_EQ(Member(2)->GetConnectEnd(), Member(1));
    EXPECT_EQ(pFirst->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount(), 3);
    EXPECT_EQ(pFirst->GetDrawing()->GetPage(1)->GetRootGroup()->GetMemberCount(), 0);
    Undo();
    EXPECT_EQ(Members(), 0);
}

}  // namespace
}  // namespace viewtest
