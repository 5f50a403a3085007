// Undo of the document's structure on real shapes: deleted and added objects
// with their ids, indexes, selections and the views that show them, several
// objects at once, a grouping taken back and put back, the inert page kinds,
// and glue released by a deleted target and restored.
#include <cmath>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

// Adds to the engine fixture a way to put new groups into page 1 and a look at that page's list of
// free ids, by which the tests see an id given up and taken again.
class UndoStructure : public UndoEngineFixture {
protected:
    // A new group shape on page 1 at the index, with an id.
    CGroup* Insert(CGroup* pParent, int nIndex)
    {
        auto pShape = std::make_unique<CGroup>();
        // Kept for the caller, since InsertMember takes the ownership. It is valid as long as the
        // page or the history holds the shape.
        CGroup* pRaw = pShape.get();
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pParent->InsertMember(nIndex, std::move(pShape));
        return pRaw;
    }
    // Looks only at page 1, so it says nothing of ids on the other page.
    bool IsFree(int nID) const
    {
        for (int32_t n : m_pPage1->GetFreeShapeIDs())
            if (n == nID)
                return true;
        return false;
    }
};

TEST_F(UndoStructure, DeletedObjectComesBackSelectedWithItsIndexAndId)
{
    // The id and the handle are read while the shape is still in the page; the checks after the
    // deletion need both.
    const int nID = m_pB->ObjID();
    const FormulaHandle h = CFormulaHandles::GetShapeHandle(m_pB);
    Transaction([&] {
        auto pPlacement = std::make_unique<CUndoPlacement>();
        // The index and the parent must be recorded before RemoveObject, after which the root no
        // longer has the shape to look up.
        pPlacement->m_nIndex = Root1()->IndexOfMember(m_pB);
        pPlacement->m_pParent = Root1();
        auto pRecord = std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_DELETED, m_pB, std::move(pPlacement));
        // RemoveObject hands the shape over and TakeObject puts it in the record, so there is one
        // owner throughout and m_pB stays a valid pointer.
        pRecord->TakeObject(m_Document.RemoveObject(m_pB, Root1()));
        Add(std::move(pRecord));
    });
    const std::string strDeleted = Order(Root1());
    ASSERT_TRUE(IsFree(nID));
    // The first round applies the record made above and its inverse. The second applies records
    // that were themselves made as inverses, so something lost on the way would show only there.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Root1()->IndexOfMember(m_pB), 1);
        EXPECT_EQ(m_pB->GetParent(), Root1());
        EXPECT_FALSE(IsFree(nID)) << "the id is taken off the free list";
        EXPECT_TRUE(m_pView1->IsSelected(m_pB));
        EXPECT_FALSE(m_pView2->IsSelected(m_pB)) << "view 2 shows another page";
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Order(Root1()), strDeleted);
        EXPECT_TRUE(IsFree(nID));
        EXPECT_TRUE(CFormulaHandles::IsLive(h)) << "the history holds the deleted object";
        EXPECT_FALSE(m_pView1->IsSelected(m_pB));
    }
    History().RemoveAll();
    EXPECT_FALSE(CFormulaHandles::IsLive(h)) << "and deletes it with the record";
}

// The two views show the added group and a group inside it, so closing only the views of the
// removed object itself would not be enough.
TEST_F(UndoStructure, UndoingAnAdditionClosesTheViewsShowingTheObject)
{
    CGroup* pAdded = Insert(Root1(), 1);
    CGroup* pInner = Insert(pAdded, 0);
    m_Document.AddView(pInner, &m_Context);
    m_Document.AddView(pAdded, &m_Context);
    Transaction([&] {
        // The shape is already in the page: the record only describes the addition, with the
        // parent it was added to.
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pAdded,
                                          std::make_unique<CUndoShapeRef>(Root1())));
    });
    const std::string strWith = Order(Root1());
    ASSERT_TRUE(m_Document.OnEditUndo());
    // The two left are the fixture's own views.
    EXPECT_EQ(m_Document.GetViewCount(), 2) << "both views inside the removed object closed";
    EXPECT_EQ(m_Document.m_nClosed, 2);
    EXPECT_EQ(Root1()->IndexOfMember(pAdded), -1);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(Order(Root1()), strWith);
    // The inner group has no record of its own; it leaves and returns as a member of the added
    // one.
    EXPECT_EQ(pAdded->GetMember(0), pInner);
}

// The page starts as A B R. C goes in at 1 and D at 4, which gives A C B R D. The record lists D
// before C, so putting them back in listed order would ask for index 4 in a list of three; they
// have to return by ascending index, C at 1 and then D at 4.
TEST_F(UndoStructure, SeveralObjectsGoAndComeBackAtTheirIndexes)
{
    CGroup* pC = Insert(Root1(), 1);
    CGroup* pD = Insert(Root1(), 4);
    const std::string strWith = Order(Root1());
    Transaction([&] {
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects = {pD, pC};  // listed out of index order
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECTS_ADDED, Root1(), std::move(pList)));
    });
    const std::string strWithout = std::to_string(m_pA->ObjID()) + " " + std::to_string(m_pB->ObjID()) + " "
        + std::to_string(m_pR->ObjID());
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Order(Root1()), strWithout);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Order(Root1()), strWith);
        EXPECT_TRUE(m_pView1->IsSelected(pC) && m_pView1->IsSelected(pD)) << "each object is selected";
    }
}

// Undo dissolves the group into the page and Redo builds it again, with the members' positions,
// angles and flips carried over between group and page coordinates both ways. The rotated and
// flipped cases catch a conversion that only adds offsets.
TEST_F(UndoStructure, GroupingTakenBackAndPutBack)
{
    const struct {
        const char* id;
        double dAngle;
        int bFlipX;
    } cases[] = {{"unrotated", 0.0, 0}, {"rotated", 0.7, 0}, {"flipped", 0.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        // The state a Group command leaves: X and Y, which stood at 1 and 3
        // in the page, are members of G, which took index 1.
        CGroup* pG = Insert(Root1(), 1);
        CTransformCells& g = *pG->GetTransformCells();
        g.PinX.SetValue(100.0);
        g.PinY.SetValue(50.0);
        g.Angle.SetValue(c.dAngle);
        g.FlipX.SetValue(c.bFlipX);
        CGroup* pX = Insert(pG, 0);
        CGroup* pY = Insert(pG, 1);
        pX->GetTransformCells()->PinX.SetValue(10.0);
        pX->GetTransformCells()->PinY.SetValue(20.0);
        pX->GetTransformCells()->Angle.SetValue(0.1);
        pY->GetTransformCells()->PinX.SetValue(-5.0);
        pY->GetTransformCells()->PinY.SetValue(3.0);
        // A layer that a newly made group would not be expected to have: finding it after Redo
        // helps to show that the old group came back.
        pG->SetLayer(2);
        // Read now, because Undo puts the id on the free list and Redo must take the same one off
        // again.
        const int nGroupID = pG->ObjID();
        const std::string strGrouped = Order(Root1());
        Transaction([&] {
            auto pList = std::make_unique<CUndoListData>();
            // The record has no object: the group is given by its parent and index 1. The
            // positions follow the order of the members, X to 1 and Y to 3. The page is A G B R;
            // without G it is A B R, X at 1 makes A X B R, and Y at 3 makes A X B Y R.
            pList->m_pParent = Root1();
            pList->m_nIndex = 1;
            pList->m_Positions = {1, 3};
            Add(std::make_unique<CUndoRecord>(UNDO_KIND_UNGROUP, nullptr, std::move(pList)));
        });
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Root1()->IndexOfMember(pX), 1);
        EXPECT_EQ(Root1()->IndexOfMember(pY), 3);
        EXPECT_EQ(pX->GetParent(), Root1());
        EXPECT_EQ(Root1()->IndexOfMember(pG), -1);
        EXPECT_TRUE(IsFree(nGroupID));
        // Only in the plain case is the result a mere sum with the group's pin at (100, 50): X at
        // (10, 20) lands on (110, 70), and Y's -5 becomes 95. Otherwise the offset is also turned
        // or mirrored.
        if (c.dAngle == 0.0 && !c.bFlipX) {
            EXPECT_DOUBLE_EQ(pX->GetTransformCells()->PinX.GetValue(), 110.0);
            EXPECT_DOUBLE_EQ(pX->GetTransformCells()->PinY.GetValue(), 70.0);
            EXPECT_DOUBLE_EQ(pY->GetTransformCells()->PinX.GetValue(), 95.0);
        }
        // Through a group mirrored on one axis the member's turn runs the
        // other way.
        EXPECT_NEAR(pX->GetTransformCells()->Angle.GetValue(), c.bFlipX ? c.dAngle - 0.1 : c.dAngle + 0.1,
                    1e-12);
        // The group's flip passes to the member, so in the flipped case X leaves with FlipX 1 and
        // an angle of -0.1. Redo has to take both back, to 0 and 0.1.
        EXPECT_EQ(pX->GetTransformCells()->FlipX.GetValue(), c.bFlipX);

        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Order(Root1()), strGrouped) << "the same group at its old index";
        // The very same object is expected, not an equal copy: the history kept the group while it
        // was out of the page.
        EXPECT_EQ(Root1()->GetMember(1), pG);
        EXPECT_EQ(pG->ObjID(), nGroupID);
        EXPECT_FALSE(IsFree(nGroupID));
        EXPECT_EQ(pG->GetLayer(), 2);
        ASSERT_EQ(pG->GetMemberCount(), 2);
        EXPECT_EQ(pG->GetMember(0), pX);
        EXPECT_EQ(pG->GetMember(1), pY);
        EXPECT_EQ(pX->GetParent(), pG);
        // The values went to page coordinates and back, so rounding is allowed for.
        EXPECT_NEAR(pX->GetTransformCells()->PinX.GetValue(), 10.0, 1e-9);
        EXPECT_NEAR(pX->GetTransformCells()->PinY.GetValue(), 20.0, 1e-9);
        EXPECT_NEAR(pY->GetTransformCells()->PinX.GetValue(), -5.0, 1e-9);
        EXPECT_NEAR(pX->GetTransformCells()->Angle.GetValue(), 0.1, 1e-12);
        EXPECT_EQ(pX->GetTransformCells()->FlipX.GetValue(), 0);
        EXPECT_TRUE(m_pView1->IsSelected(pG));

        // Once more from the inverse made by Redo, which must still know both the members' places
        // and the group's.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Root1()->IndexOfMember(pY), 3);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Root1()->GetMember(1), pG);
        // Leave the page as it was for the next case.
        delete Root1()->RemoveMember(1).release();
    }
}

// The record carries only the index 1 and no page. Undo must leave the drawing with its two pages
// and produce an inverse that names page 2 without owning it.
TEST_F(UndoStructure, PageKindsChangeNothingAndNeverOwnAPage)
{
    Transaction([&] {
        auto pPage = std::make_unique<CUndoPageData>();
        pPage->m_nIndex = 1;
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_PAGE_ADDED, nullptr, std::move(pPage)));
    });
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_Drawing.GetPageCount(), 2);
    // After the Undo the transaction at 0 holds the inverse in place of the record added above.
    const CUndoRecord* pInverse = History().GetAt(0)->GetAt(0);
    ASSERT_EQ(pInverse->GetKind(), UNDO_KIND_PAGE_DELETED);
    const CUndoPageData* pData = pInverse->GetPayloadAs<CUndoPageData>();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->m_pPage, m_pPage2);
    EXPECT_EQ(pData->m_pOwned, nullptr);
    ASSERT_TRUE(m_Document.OnEditRedo());
    // Destroys the records. If one of them owned the page, the page would go with it here and the
    // drawing would be left with a dangling pointer.
    History().RemoveAll();
    EXPECT_EQ(m_Drawing.GetPage(1), m_pPage2) << "the page stays in the drawing";
    EXPECT_NE(m_pPage2->GetRootGroup(), nullptr);
}

TEST_F(UndoStructure, GlueReleasedByADeletedTargetComesBack)
{
    m_pB->GetConnections().push_back(std::make_unique<CCellPoint>());
    CCellPoint& point = *m_pB->GetConnections()[0];
    // nEnd numbers the ends from 0, while nFlag is a bit for the registry: 1 for the begin, 2 for
    // the end.
    const struct {
        const char* id;
        int nEnd;
        int nFlag;
    } cases[] = {{"begin", 0, 1}, {"end", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        m_pR->MakeOneDimensional();
        CUndoGlueData glue;
        // The glue refers to the target and its cells by handle, not by pointer.
        glue.m_hTarget = CFormulaHandles::GetShapeHandle(m_pB);
        glue.m_hX = CFormulaHandles::GetCellHandle(&point.X);
        glue.m_hY = CFormulaHandles::GetCellHandle(&point.Y);
        glue.m_nType = 1;
        // Done outside a transaction, so it leaves nothing in the history and the count of 1
        // checked below belongs to the release alone.
        ASSERT_EQ(m_pR->RestoreEndGlue(glue, c.nEnd), 1);
        // Glue counts as present only if three things agree: the target shape, the type, and the
        // cell that the end's X refers to. For that cell the begin reads index 0 and the end index
        // 2.
        auto glued = [&] {
            CPaint* pTarget = c.nEnd == 0 ? m_pR->GetConnectBegin() : m_pR->GetConnectEnd();
            const int nType = c.nEnd == 0 ? m_pR->GetConnectTypeBegin() : m_pR->GetConnectTypeEnd();
            const CCell* pX = m_pR->GetConnectCell(c.nEnd * 2)->GetTarget();
            return pTarget == m_pB && nType == 1 && pX == &point.X;
        };
        ASSERT_TRUE(glued());
        // The target goes: the registry releases the glued end.
        Transaction([&] { m_Context.RemoveReference(m_pR, m_pB, c.nFlag); });
        ASSERT_FALSE(glued());
        // The transaction's body adds no record itself, so the one found here was made by
        // RemoveReference.
        ASSERT_EQ(History().GetCount(), 1);
        EXPECT_EQ(History().GetAt(0)->GetAt(0)->GetKind(),
                  c.nEnd == 0 ? UNDO_KIND_BEGIN_GLUE_RESTORED : UNDO_KIND_END_GLUE_RESTORED);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_TRUE(glued());
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_FALSE(glued());
        // The Redo built a fresh record to restore the glue, and this Undo shows that it holds as
        // much as the first one did.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_TRUE(glued());
        // 3 joins the bits 1 and 2 and so covers both ends, which leaves the connector unglued for
        // the next case.
        m_Context.RemoveReference(m_pR, m_pB, 3);
    }
}

}  // namespace
