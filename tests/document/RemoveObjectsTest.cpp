// Taking shapes out of their parent through the document: the order the rest
// keep and the order ids are freed in when several go at once (from the
// front, middle, back or scattered), undo and redo of a transaction that
// mixes several removals (exact order and ids back, freed ids handed out
// again as before), and what one removal repaints and re-bounds.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "tests/document/UndoEngineFixture.h"
#include "tests/support/shapes/PathSections.h"

namespace {

class RemoveObjects : public UndoEngineFixture {
protected:
    // A 10 x 10 group shape with an id, its pin at (x, y), appended to the
    // parent, its bounds made.
    CGroup* AddBox(CGroup* pParent, double x, double y)
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        CTransformCells& t = *pRaw->GetTransformCells();
        t.Width.SetValue(10.0);
        t.Height.SetValue(10.0);
        t.LocPinX.SetValue(5.0);
        t.LocPinY.SetValue(5.0);
        t.PinX.SetValue(x);
        t.PinY.SetValue(y);
        pRaw->UpdateLocPinCache();
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pParent->InsertMember(pParent->GetMemberCount(), std::move(pShape));
        pRaw->UpdateBounds();
        return pRaw;
    }
    // A 10 x 10 path shape (a closed polyline) with an id, its pin at
    // (x, y), appended to the parent, its bounds made.
    CShape* AddPathBox(CGroup* pParent, double x, double y)
    {
        auto pShape = std::make_unique<CShape>();
        CShape* pRaw = pShape.get();
        CTransformCells& t = *pRaw->GetTransformCells();
        t.Width.SetValue(10.0);
        t.Height.SetValue(10.0);
        t.LocPinX.SetValue(5.0);
        t.LocPinY.SetValue(5.0);
        t.PinX.SetValue(x);
        t.PinY.SetValue(y);
        pRaw->UpdateLocPinCache();
        AddPolyline(*pRaw, {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(0, 0)});
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pParent->InsertMember(pParent->GetMemberCount(), std::move(pShape));
        pRaw->UpdateBounds();
        return pRaw;
    }
    // n boxes appended to page 1's root, in a row.
    std::vector<CPaint*> AddBoxes(int n)
    {
        std::vector<CPaint*> boxes;
        for (int i = 0; i < n; i++)
            boxes.push_back(AddBox(Root1(), 20.0 * i, 0.0));
        return boxes;
    }
    std::vector<int32_t> IdsOf(const std::vector<CPaint*>& shapes) const
    {
        std::vector<int32_t> ids;
        for (const CPaint* p : shapes)
            ids.push_back(p->ObjID());
        return ids;
    }
    // The last n ids of page 1's free list.
    std::vector<int32_t> FreeTail(size_t n) const
    {
        const std::vector<int32_t>& free = m_pPage1->GetFreeShapeIDs();
        if (free.size() < n)
            return free;
        return std::vector<int32_t>(free.end() - static_cast<std::ptrdiff_t>(n), free.end());
    }
};

TEST_F(RemoveObjects, TheRestKeepTheirOrderAndIdsAreFreedInListOrder)
{
    const struct {
        const char* id;
        std::vector<int> listed;
    } cases[] = {
        {"front", {0, 1, 2}},          {"middle", {3, 4}},          {"back", {5, 6, 7}},
        {"interleaved", {6, 1, 4, 2}}, {"listed twice", {3, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<CPaint*> boxes = AddBoxes(8);
        std::vector<CPaint*> listed;
        std::vector<CPaint*> expectedRemoved;
        for (int n : c.listed) {
            CPaint* p = boxes[static_cast<size_t>(n)];
            listed.push_back(p);
            if (std::find(expectedRemoved.begin(), expectedRemoved.end(), p) == expectedRemoved.end())
                expectedRemoved.push_back(p);
        }
        std::string strLeft = Order(Root1());
        std::vector<CPaint*> left;
        for (int i = 0; i < Root1()->GetMemberCount(); i++)
            if (std::find(listed.begin(), listed.end(), Root1()->GetMember(i)) == listed.end())
                left.push_back(Root1()->GetMember(i));
        for (CPaint* p : expectedRemoved)
            m_pView1->SelectShape(p);

        std::vector<std::unique_ptr<CPaint>> removed = m_Document.RemoveObjects(Root1(), listed);
        std::vector<CPaint*> handed;
        for (const auto& p : removed)
            handed.push_back(p.get());
        EXPECT_EQ(handed, expectedRemoved) << "handed over in list order, each once";
        ASSERT_EQ(Root1()->GetMemberCount(), static_cast<int>(left.size()));
        for (size_t i = 0; i < left.size(); i++) {
            EXPECT_EQ(Root1()->GetMember(static_cast<int>(i)), left[i]);
            EXPECT_EQ(Root1()->IndexOfMember(left[i]), static_cast<int>(i));
        }
        EXPECT_EQ(FreeTail(expectedRemoved.size()), IdsOf(expectedRemoved));
        for (CPaint* p : expectedRemoved) {
            EXPECT_FALSE(m_pView1->IsSelected(p));
            EXPECT_EQ(m_pPage1->FindByID(p->ObjID()), nullptr) << "out of the page's id index";
        }
        // The remaining boxes go too, so the next case starts from A, B, R.
        for (CPaint* p : left)
            if (p != m_pA && p != m_pB && p != m_pR)
                m_Document.RemoveObject(p, Root1());
        m_pPage1->RebuildFreeShapeIDs();
    }
}

// One transaction of several removals (two lists and a single object), as
// an undo of additions makes them: Undo takes them out, Redo puts each back
// at its index with its id, and the ids freed come back in the same order.
TEST_F(RemoveObjects, UndoAndRedoOfMixedRemovalsRestoreOrderAndIds)
{
    const std::vector<CPaint*> b = AddBoxes(8);
    auto list = [](std::vector<CPaint*> objects) {
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects = std::move(objects);
        return pList;
    };
    Transaction([&] {
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECTS_ADDED, Root1(), list({b[5], b[1], b[7]})));
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, b[3],
                                          std::make_unique<CUndoShapeRef>(Root1())));
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECTS_ADDED, Root1(), list({b[0], b[6]})));
    });
    const std::string strWith = Order(Root1());
    const std::vector<int32_t> freeWith = m_pPage1->GetFreeShapeIDs();
    const std::string strWithout = std::to_string(m_pA->ObjID()) + " " + std::to_string(m_pB->ObjID()) + " "
        + std::to_string(m_pR->ObjID()) + " " + std::to_string(b[2]->ObjID()) + " "
        + std::to_string(b[4]->ObjID());
    // The newest record is undone first, each list in its order; a Redo
    // records the lists again in index order.
    const std::vector<int32_t> freedFirst = IdsOf({b[0], b[6], b[3], b[5], b[1], b[7]});
    const std::vector<int32_t> freedAfterRedo = IdsOf({b[0], b[6], b[3], b[1], b[5], b[7]});
    for (int nRound = 0; nRound < 3; ++nRound) {
        SCOPED_TRACE(nRound);
        const std::vector<int32_t>& freedInOrder = nRound == 0 ? freedFirst : freedAfterRedo;
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Order(Root1()), strWithout);
        EXPECT_EQ(FreeTail(freedInOrder.size()), freedInOrder);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Order(Root1()), strWith);
        EXPECT_EQ(m_pPage1->GetFreeShapeIDs(), freeWith) << "every id taken back";
        for (int i = 0; i < Root1()->GetMemberCount(); i++)
            EXPECT_EQ(Root1()->IndexOfMember(Root1()->GetMember(i)), i);
    }
    ASSERT_TRUE(m_Document.OnEditUndo());
    // New shapes take the freed ids back, the last freed first.
    for (size_t i = freedAfterRedo.size(); i-- > 0;)
        EXPECT_EQ(m_pPage1->NewShapeID(), freedAfterRedo[i]);
}

// One removal repaints the removed shape's area only; the parent's bounds
// are kept while other members still reach their edges and shrink when the
// last one reaching an edge goes.
TEST_F(RemoveObjects, OneRemovalRepaintsTheShapeAndShrinksBoundsOnlyAtAnEdge)
{
    CGroup* pGroup = AddBox(Root1(), 0.0, 0.0);
    pGroup->GetTransformCells()->Width.SetValue(0.0);
    pGroup->GetTransformCells()->Height.SetValue(0.0);
    pGroup->GetTransformCells()->LocPinX.SetValue(0.0);
    pGroup->GetTransformCells()->LocPinY.SetValue(0.0);
    pGroup->UpdateLocPinCache();
    // A 3 x 3 grid, pins 20 apart from (100, 100).
    std::vector<CShape*> grid;
    for (int i = 0; i < 9; i++)
        grid.push_back(AddPathBox(pGroup, 100.0 + 20.0 * (i % 3), 100.0 + 20.0 * (i / 3)));
    pGroup->UpdateBounds();
    ASSERT_EQ(pGroup->GetStoredBoundsMin(), CDPoint(95.0, 95.0));
    ASSERT_EQ(pGroup->GetStoredBoundsMax(), CDPoint(145.0, 145.0));

    const struct {
        const char* id;
        int nBox;
        CDPoint min;
        CDPoint max;
    } steps[] = {
        {"centre", 4, {95, 95}, {145, 145}},
        {"corner, edges still reached", 8, {95, 95}, {145, 145}},
        {"right edge still reached", 2, {95, 95}, {145, 145}},
        {"last on the right edge", 5, {95, 95}, {125, 145}},
        {"last on the bottom edge but one", 0, {95, 95}, {125, 145}},
        {"last on the bottom edge", 1, {95, 115}, {125, 145}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        CShape* pBox = grid[static_cast<size_t>(s.nBox)];
        m_Context.SetInvalidRect(CDRect());
        pBox->Invalidate();
        const CDRect own = m_Context.GetInvalidRect();
        ASSERT_FALSE(own.IsNull());
        m_Context.SetInvalidRect(CDRect());
        std::unique_ptr<CPaint> pRemoved = m_Document.RemoveObject(pBox, pGroup);
        ASSERT_EQ(pRemoved.get(), pBox);
        const CDRect area = m_Context.GetInvalidRect();
        EXPECT_EQ(area.left, own.left);
        EXPECT_EQ(area.top, own.top);
        EXPECT_EQ(area.right, own.right);
        EXPECT_EQ(area.bottom, own.bottom);
        EXPECT_EQ(pGroup->GetStoredBoundsMin(), s.min);
        EXPECT_EQ(pGroup->GetStoredBoundsMax(), s.max);
    }
}

}  // namespace
