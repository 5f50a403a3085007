// The shape's operations that re-apply undo records without the document: the
// place in the group's member list, members inserted and moved, a group
// dissolved into its parent, the glue type switch, the reversal of a line's
// ends, variables and actions in and out of their lists, and the lock and
// display bits.
#include <memory>

#include <gtest/gtest.h>

#include "engine/shapes/Group.h"

namespace {

// A group of six members tagged by id 1..6.
struct Family {
    // The group owns the members through the list it is handed, and the vector keeps bare pointers
    // in creation order. So members[2] is still the member with id 3 after the list has been
    // reordered.
    Family()
    {
        for (int i = 1; i <= 6; ++i) {
            auto pMember = std::make_unique<CGroup>();
            pMember->SetID(i);
            pMember->SetParent(&parent);
            members.push_back(pMember.get());
            parent.AddChild(std::move(pMember));
        }
    }
    // The ids have one digit each, so character n of the string is the member at index n.
    std::string Order() const
    {
        std::string str;
        for (int i = 0; i < parent.GetMemberCount(); ++i)
            str += std::to_string(parent.GetMember(i)->ObjID());
        return str;
    }
    CGroup parent;
    std::vector<CPaint*> members;
};

TEST(PaintReapply, MoveToZIndex)
{
    // nTo is the index the member has in the finished list, not a gap in the old one. Moving id 3
    // from index 2 to 5 closes the gap first and gives 124563, with 3 at index 5.
    const struct {
        const char* id;
        int nMember;  // index of the member that moves
        int nTo;
        int nResult;
        const char* pszOrder;
    } cases[] = {
        {"same-index", 2, 2, 1, "123456"},      {"2-to-5", 2, 5, 1, "124563"},
        {"5-to-2", 5, 2, 1, "126345"},          {"to-front", 3, 0, 1, "412356"},
        {"beyond-the-list", 1, 6, 0, "123456"}, {"negative", 1, -1, 0, "123456"},
    };
    // Each case starts from a new family, because a move that succeeds changes the order the next
    // case would begin with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Family family;
        EXPECT_EQ(family.members[static_cast<size_t>(c.nMember)]->MoveToZIndex(c.nTo), c.nResult);
        EXPECT_EQ(family.Order(), c.pszOrder);
        // A refused move must leave the member where it was, so the expected index falls back to
        // the starting one.
        EXPECT_EQ(family.members[static_cast<size_t>(c.nMember)]->GetIndexInParent(),
                  c.nResult ? c.nTo : c.nMember);
    }
    // Without a parent there is no list to move in: the move reports 0 and the index is -1.
    CGroup loose;
    EXPECT_EQ(loose.MoveToZIndex(0), 0) << "no group";
    EXPECT_EQ(loose.GetIndexInParent(), -1);
}

TEST(PaintReapply, InsertMemberClampsToTheList)
{
    // With six members, 6 is the append position. An index past it and a negative one both end
    // there, so 7 and -1 give 6.
    const struct {
        int nIndex;
        int nAt;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {7, 6}, {-1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nIndex);
        Family family;
        auto pNew = std::make_unique<CGroup>();
        pNew->SetID(9);
        EXPECT_EQ(family.parent.InsertMember(c.nIndex, std::move(pNew)), c.nAt);
        EXPECT_EQ(family.parent.GetMember(c.nAt)->ObjID(), 9);
    }
}

TEST(PaintReapply, TransformChildrenHandsMembersOverAtTheirPositions)
{
    Family family;
    auto pGroup = std::make_unique<CGroup>();
    CGroup* pG = pGroup.get();
    pG->GetTransformCells()->PinX.SetValue(10.0);
    pG->GetTransformCells()->PinY.SetValue(20.0);
    pG->GetTransformCells()->FlipY.SetValue(1);
    // The member's id doubles as its PinX while its PinY is left alone, which is why the expected
    // point below starts from (7, 0).
    for (int id : {7, 8}) {
        auto pMember = std::make_unique<CGroup>();
        pMember->SetID(id);
        pMember->GetTransformCells()->PinX.SetValue(id);
        pG->AddChild(std::move(pMember));
    }
    // Taken before the transfer empties the group. The same object must turn up in the new parent,
    // so the pointer stays good.
    CPaint* pSeven = pG->GetMember(0);
    // Listed against the order: 8 goes to 1, 7 to 4.
    pG->TransformChildren(&family.parent, {4, 1});
    // The positions are those in the finished list. Inserting 7 at 4 and then 8 at 1 would push 7
    // on to index 5; the lower position has to be filled first.
    EXPECT_EQ(family.Order(), "18237456");
    EXPECT_EQ(pG->GetMemberCount(), 0);
    EXPECT_EQ(pSeven->GetParent(), &family.parent);
    EXPECT_EQ(pSeven->GetTransformCells()->FlipY.GetValue(), 1) << "the group's flip inverts the member's";
    CDPoint expected;
    // The group still has its own pin and flip after losing its members, so it can work out where
    // the local point (7, 0) belongs in the parent.
    pG->LocalToParent(expected, CTransform(), CDPoint(7, 0));
    EXPECT_DOUBLE_EQ(pSeven->GetTransformCells()->PinX.GetValue(), expected.x);
    EXPECT_DOUBLE_EQ(pSeven->GetTransformCells()->PinY.GetValue(), expected.y);
}

TEST(PaintReapply, VariablesAndActionsInAndOutOfTheirLists)
{
    CGroup shape;
    auto pVariable = std::make_unique<CShapeVariable>();
    CShapeVariable* pRaw = pVariable.get();
    // The list is empty, so 0 is the one valid index. The pointer is passed by reference and is
    // emptied on success alone.
    EXPECT_EQ(shape.InsertVariableAt(pVariable, 1), 0) << "beyond the list";
    EXPECT_NE(pVariable, nullptr) << "the caller keeps what was refused";
    EXPECT_EQ(shape.InsertVariableAt(pVariable, 0), 1);
    EXPECT_EQ(pVariable, nullptr);
    EXPECT_EQ(shape.RemoveVariableAt(1), nullptr);
    EXPECT_EQ(shape.RemoveVariableAt(0).get(), pRaw);
    auto pAction = std::make_unique<CShapeAction>();
    EXPECT_EQ(shape.InsertActionAt(pAction, 0), 1);
    EXPECT_EQ(shape.GetActions().size(), 1u);
    EXPECT_NE(shape.RemoveActionAt(0), nullptr);
    EXPECT_TRUE(shape.GetActions().empty());
}

TEST(PaintReapply, LockAndDisplayBitsLeaveTheOthersAlone)
{
    CGroup shape;
    // A bit set beforehand shows whether the setters below disturb their neighbours.
    shape.SetProtection(LOCK_FLIP_X);
    const int32_t nMisc = shape.GetMisc();
    shape.SetLockBegin(TRUE);
    shape.SetLockCalcWH(TRUE);
    EXPECT_EQ(shape.GetProtection(), LOCK_FLIP_X | LOCK_BEGIN | LOCK_CALC_WH);
    shape.SetLockBegin(FALSE);
    EXPECT_EQ(shape.GetProtection(), LOCK_FLIP_X | LOCK_CALC_WH);
    shape.SetNonPrinting(TRUE);
    EXPECT_TRUE(shape.GetNonPrinting());
    // Two inversions cancel each other, so once the printing bit is cleared again the whole word
    // can be compared with its first value.
    shape.SetShowShapeHandles(!shape.GetShowShapeHandles());
    shape.SetShowShapeHandles(!shape.GetShowShapeHandles());
    shape.SetNonPrinting(FALSE);
    EXPECT_EQ(shape.GetMisc(), nMisc);
    shape.SetRole(3);
    shape.SetShowAlignBox(FALSE);
    EXPECT_EQ(shape.GetRole(), 3) << "the role code is the high half";
}

// A one-dimensional shape for the reversal.
class CLine : public CGroup {
public:
    CLine() { m_2D = 0; }
};

TEST(PaintReapply, ReverseEndsSwapsPointsAndGlueAndTwiceRestores)
{
    CLine line;
    CGroup target;
    line.BeginX.SetValue(1);
    line.BeginY.SetValue(2);
    line.EndX.SetValue(3);
    line.EndY.SetValue(4);
    CCellPoint point;
    line.m_ConnectBeginX.SetTarget(&point.X);
    // Argument 0 names the begin and 1 the end; the type goes from 0 to 1.
    line.ToggleGlueType(0);
    EXPECT_EQ(line.GetConnectTypeBegin(), 1);
    // The ends (1, 2) and (3, 4) trade places, and each glue type and glue target goes with its
    // point.
    line.ReverseEnds();
    EXPECT_EQ(line.BeginX.GetValue(), 3);
    EXPECT_EQ(line.EndY.GetValue(), 2);
    EXPECT_EQ(line.GetConnectTypeBegin(), 0);
    EXPECT_EQ(line.GetConnectTypeEnd(), 1);
    EXPECT_EQ(line.m_ConnectEndX.GetTarget(), &point.X);
    EXPECT_EQ(line.m_ConnectBeginX.GetTarget(), nullptr);
    line.ReverseEnds();
    EXPECT_EQ(line.BeginX.GetValue(), 1);
    EXPECT_EQ(line.GetConnectTypeBegin(), 1);
    // A two-dimensional shape keeps its cells.
    CGroup box;
    box.BeginX.SetValue(5);
    box.ReverseEnds();
    EXPECT_EQ(box.BeginX.GetValue(), 5);
    // The glue type switch twice leaves it as it was.
    line.ToggleGlueType(1);
    line.ToggleGlueType(1);
    EXPECT_EQ(line.GetConnectTypeEnd(), 0);
}

}  // namespace
