// The shape base: construction defaults, the placing constructor, contents,
// protection kinds, role and flag words.
#include "engine/shapes/Paint.h"

#include <gtest/gtest.h>

#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A shape made by the placing constructor.
class CPlacing : public CPaint {
public:
    // Adds nothing of its own, so whatever the tests see on the finished object was done by the
    // placing constructor of the base.
    CPlacing(CPaint* pParent, CDPoint point)
        : CPaint(pParent, point)
    {
    }
    // Clone gives null, so objects of this class can't stand in where a copy is needed.
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
};

TEST(PaintConstruction, DefaultsFollowTheMemberTable)
{
    // Built without a parent or a context, so the values below are the built-in ones and not those
    // of a drawing.
    CTestShape shape;
    EXPECT_EQ(shape.GetMisc(), 7);
    EXPECT_EQ(shape.GetProtection(), 0);
    EXPECT_EQ(shape.GetResizeBehaviour(), 2);
    EXPECT_EQ(shape.GetDblClickAction(), 1);
    EXPECT_EQ(shape.GetDblClickTarget(), -1);
    EXPECT_EQ(shape.GetLayer(), -1);
    EXPECT_EQ(shape.GetHotHandle(), -1);
    EXPECT_EQ(shape.GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(shape.ObjID(), 0);
    EXPECT_TRUE(shape.Is2D());
    EXPECT_EQ(shape.GetIndex(), 65535);
    EXPECT_EQ(shape.GetLevel(), 0);
    EXPECT_EQ(shape.GetReserved1(), -1);
    EXPECT_EQ(shape.GetReserved2(), 0);
    EXPECT_EQ(shape.GetRuntimeFlags(), 0);
    EXPECT_EQ(shape.GetParent(), nullptr);
    EXPECT_EQ(shape.GetViewContext(), nullptr);
    EXPECT_EQ(shape.GetParentTransform(), CTransform());
    EXPECT_EQ(shape.GetTransformCells()->Width.GetValue(), 0.0);
    EXPECT_TRUE(shape.GetName().IsEmpty());

    // The size is asserted first because the loop below would pass without a single check on an
    // empty list.
    ASSERT_EQ(shape.GetHandles().size(), 8u);
    for (const CHandleRecord& handle : shape.GetHandles()) {
        EXPECT_EQ(handle.m_Pos, CDPoint(0.0, 0.0));
        EXPECT_EQ(handle.m_bPresent, 1);
        EXPECT_EQ(handle.m_bGlued, 0);
    }

    const CLineFormat* pLine = shape.GetLineStyle();
    // Comparing with a default record would still pass if the default constructor changed. The
    // literal values on the next lines pin the defaults themselves.
    EXPECT_EQ(*pLine, CLineFormat());
    EXPECT_EQ(pLine->LinePattern, 1);
    EXPECT_EQ(pLine->LineWeight, 1);
    EXPECT_EQ(pLine->LineEndSize, 2);
    CFillRecord* pFill = shape.GetFillRecord();
    EXPECT_EQ(pFill->FillColor.GetValue(), 15);
    // Compares addresses: the foreground cell is the cell inside the fill record, not a copy, so a
    // write through either one shows in both.
    EXPECT_EQ(shape.GetFillForegroundCell(), &pFill->FillColor);
    EXPECT_EQ(pFill->ShadowPatColor, 15);
    EXPECT_EQ(pFill->FillPattern, 1);
    EXPECT_EQ(pFill->ShadowPattern, 0);

    // Width and Height carry the registry mark for the shape's life.
    EXPECT_TRUE(shape.GetTransformCells()->Width.HasRegistryMark());
    EXPECT_TRUE(shape.GetTransformCells()->Height.HasRegistryMark());
    // PinX is the counter-case: the mark belongs to the two size cells and is not set on each
    // transform cell.
    EXPECT_FALSE(shape.GetTransformCells()->PinX.HasRegistryMark());
}

TEST(PaintConstruction, BaseAnswersOfAShapeWithoutSectionsOrMembers)
{
    CTestShape shape(SHAPE_GUIDE);
    EXPECT_EQ(shape.GetType(), SHAPE_GUIDE);
    // The base answers -1 and not 0, so code that asks whether a shape has sections must not test
    // for zero alone.
    EXPECT_EQ(shape.GetSectionCount(), -1);
    EXPECT_EQ(shape.GetSection(0), nullptr);
    EXPECT_EQ(shape.GetMemberCount(), 0);
    EXPECT_EQ(shape.GetMember(0), nullptr);
    EXPECT_EQ(shape.GetTextBlock(1), nullptr);
    EXPECT_EQ(shape.GetShowTextCell(), nullptr);
    EXPECT_EQ(shape.IsConnector(), 0);
}

TEST(PaintConstruction, ShapeTakesTheDrawingDefaultsWhenItHasAContext)
{
    CShapePage page;
    // The weight 7 and colour 3 differ from the built-in 1 and 15, so finding them on a shape
    // shows that they came from the drawing.
    page.m_Drawing.m_Line.LineWeight = 7;
    page.m_Drawing.m_Fill.FillColor.SetValue(3);
    CTestShape free;
    // The page and its changed drawing already exist here, yet a shape without a context still
    // gets the built-in weight 1.
    EXPECT_EQ(free.GetLineStyle()->LineWeight, 1);

    // The placing constructor sets the context before the defaults.
    CGroup* pParent = page.m_pRoot;
    CPlacing placed(pParent, CDPoint(10.0, 20.0));
    EXPECT_EQ(placed.GetLineStyle()->LineWeight, 7);
    EXPECT_EQ(placed.GetFillForegroundCell()->GetValue(), 3);
}

// The placing constructor inside a rotated, flipped group: the new shape's
// local origin lands on the page point, its pin is in the group's units.
TEST(PaintConstruction, PlacingInsideATurnedFlippedGroupHitsThePagePoint)
{
    CShapePage page;
    // The new shape's Width and Height are expected to equal this value, 2.0, in place of the 0
    // that a shape built without a parent starts with.
    page.m_Drawing.m_Scale.SetValue(2.0);
    CGroup* pGroup = page.m_pGroup;
    pGroup->GetTransformCells()->Angle.SetValue(0.7);
    pGroup->GetTransformCells()->FlipX.SetValue(1);
    // Set after the angle and flip cells, the order the cascade test in the transform tests also
    // uses, so that the transform handed down to members takes in the turned, flipped frame.
    pGroup->SetParentTransform(CTransform());

    const CDPoint pagePoint(430.0, 380.0);
    // Read before the shape is built, because construction takes the next id. A later read could
    // return the advanced counter and make the comparison below wrong.
    const int32_t nCounter = page.m_Page.GetIdCounter();
    CPlacing shape(pGroup, pagePoint);
    EXPECT_EQ(shape.ObjID(), nCounter + 1);
    EXPECT_EQ(shape.GetParent(), pGroup);
    EXPECT_EQ(shape.GetViewContext(), &page.m_Context);
    EXPECT_EQ(shape.GetInteraction(), INTERACT_CREATE);
    EXPECT_EQ(shape.GetTransformCells()->Width.GetValue(), 2.0);
    EXPECT_EQ(shape.GetTransformCells()->Height.GetValue(), 2.0);
    EXPECT_TRUE(shape.GetTransformCells()->LocPinX.IsRelative());
    // Tests one bit by mask, so other flags set during construction do not disturb the check.
    EXPECT_TRUE(shape.GetRuntimeFlags() & 0x1000);

    // The pin is stored in the group's units, so the page point has to go back through the group's
    // flip and rotation before it can be compared.
    const CDPoint pin = pGroup->PageToLocal(pagePoint);
    EXPECT_DOUBLE_EQ(shape.GetTransformCells()->PinX.GetValue(), pin.x);
    EXPECT_DOUBLE_EQ(shape.GetTransformCells()->PinY.GetValue(), pin.y);
    // The pin and the local origin both land on the page point. Under the mapping that holds only
    // if the local pin in use is zero, within the tolerance.
    const CDPoint origin = shape.LocalToPage(CDPoint(0.0, 0.0));
    EXPECT_NEAR(origin.x, pagePoint.x, 1e-9);
    EXPECT_NEAR(origin.y, pagePoint.y, 1e-9);
}

TEST(PaintConstruction, EveryShapeHasAFormulaHandleForItsLife)
{
    // Declared outside the inner block so that the handle outlives the group and can be looked up
    // after its destruction.
    FormulaHandle hShape = 0;
    {
        CGroup group;
        hShape = CFormulaHandles::GetShapeHandle(&group);
        // Zero means that no handle was given. Going on with it would make the later lookups say
        // nothing, so the test stops here.
        ASSERT_NE(hShape, 0u);
        EXPECT_EQ(CFormulaHandles::ResolveShape(hShape), &group);
    }
    // A handle left over from a destroyed shape resolves to null, not to a dangling pointer.
    EXPECT_EQ(CFormulaHandles::ResolveShape(hShape), nullptr);
    CTestShape next;
    // The next shape does not take over the old handle, so a holder of the stale value cannot
    // reach the wrong shape.
    EXPECT_NE(CFormulaHandles::GetShapeHandle(&next), hShape);
}

TEST(PaintContents, ClearEmptiesRecordsAndHandles)
{
    CShapePage page;
    CTestShape* pShape = page.m_pGeometry;
    // Makes sure there is something to remove; otherwise the emptiness checks below would prove
    // nothing.
    ASSERT_EQ(pShape->GetConnections().size(), 2u);
    pShape->FreeContents();
    EXPECT_TRUE(pShape->GetConnections().empty());
    EXPECT_TRUE(pShape->GetControls().empty());
    EXPECT_TRUE(pShape->GetVariables().empty());
    EXPECT_TRUE(pShape->GetActions().empty());
    // FreeContents drops the records but leaves the eight handles. It takes Clear to empty the
    // handle list as well.
    EXPECT_EQ(pShape->GetHandles().size(), 8u);
    pShape->Clear();
    EXPECT_TRUE(pShape->GetHandles().empty());
}

TEST(PaintContents, ControlStartsActiveAndActionFormulaRunsOnDemand)
{
    CShapeControl control;
    EXPECT_EQ(control.m_bActive, 1);
    CShapeAction action;
    // The action formula runs on demand: it registers no dependencies.
    EXPECT_TRUE(action.Action.HasNoDependency());
    EXPECT_FALSE(action.Menu.HasNoDependency());
}

TEST(PaintProtection, IsLockedKinds)
{
    struct Row {
        const char* id;
        int32_t nBits;
        int nKind;
        bool bLocked;
    };
    // Kind 10 needs two of the width, height and aspect bits: width with height, or aspect with
    // either one; a single bit is not enough. Kinds 2, 14 and -1 answer unlocked even with 0x3FBF
    // set, which is bits 0 to 13 without 0x40.
    const Row rows[] = {
        {"aspect", LOCK_ASPECT, 0, true},
        {"rotate", LOCK_ROTATE, 1, true},
        {"kind2-all-bits", 0x3FBF, 2, false},
        {"movex", LOCK_MOVE_X, 3, true},
        {"movey", LOCK_MOVE_Y, 4, true},
        {"movey-not-x", LOCK_MOVE_Y, 3, false},
        {"width", LOCK_WIDTH, 5, true},
        {"height", LOCK_HEIGHT, 6, true},
        {"delete", LOCK_DELETE, 7, true},
        {"begin", LOCK_BEGIN, 8, true},
        {"end", LOCK_END, 9, true},
        {"size-w-h", LOCK_WIDTH | LOCK_HEIGHT, 10, true},
        {"size-aspect-w", LOCK_ASPECT | LOCK_WIDTH, 10, true},
        {"size-aspect-h", LOCK_ASPECT | LOCK_HEIGHT, 10, true},
        {"size-w-only", LOCK_WIDTH, 10, false},
        {"size-aspect-only", LOCK_ASPECT, 10, false},
        {"calcwh", LOCK_CALC_WH, 11, true},
        {"flipx", LOCK_FLIP_X, 12, true},
        {"flipy", LOCK_FLIP_Y, 13, true},
        {"flipy-not-x", LOCK_FLIP_Y, 12, false},
        {"kind14-all-bits", 0x3FBF, 14, false},
        {"negative-kind", 0x3FBF, -1, false},
        {"no-bits", 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new shape for each row keeps the bits of one case from leaking into the next.
        CTestShape shape;
        shape.SetProtection(row.nBits);
        EXPECT_EQ(shape.IsLocked(row.nKind) != FALSE, row.bLocked);
    }
    CTestShape shape;
    // The vertex lock has its own query and no kind in the table above. Setting only the X flip
    // also shows that the two flip getters read separate bits.
    shape.SetProtection(LOCK_VERTEX | LOCK_FLIP_X);
    EXPECT_TRUE(shape.IsVertexLocked());
    EXPECT_TRUE(shape.GetLockFlipX());
    EXPECT_FALSE(shape.GetLockFlipY());
}

TEST(PaintFlags, RoleKeepsTheDisplayFlags)
{
    struct Row {
        const char* id;
        int nRole;
        bool bMapObject;
        bool bBigBranch;
    };
    // The role 0xFFFF fills the upper half of the word. It must read back as 65535, not as the -1
    // that a sign-extending shift would give.
    const Row rows[] = {
        {"plain", ROLE_NONE, false, false},
        {"theme", ROLE_CENTRAL_THEME, false, false},
        {"first-map", ROLE_FIRST_MAP_OBJECT, true, false},
        {"cloudy", ROLE_MAIN_CLOUDY, true, true},
        {"star", ROLE_MAIN_STAR, true, true},
        {"sub-arrow", ROLE_SUB_ARROW, true, false},
        {"attached", ROLE_ATTACHED, false, false},
        {"big-code", 0xFFFF, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestShape shape;
        // Starts with 5 in the upper half so that SetRole has to replace the old role. Merely
        // or-ing in role 2, for example, would read back as 7.
        shape.SetMisc(NON_PRINTING | SHOW_ALIGN_BOX | (5 << 16));
        shape.SetRole(row.nRole);
        EXPECT_EQ(shape.GetRole(), row.nRole);
        // The role shares one word with the display flags: role in the upper 16 bits, flags in the
        // lower 16, which SetRole must leave alone.
        EXPECT_EQ(shape.GetMisc() & 0xFFFF, NON_PRINTING | SHOW_ALIGN_BOX);
        EXPECT_EQ(shape.IsMapObject() != FALSE, row.bMapObject);
        EXPECT_EQ(shape.IsBigBranch() != FALSE, row.bBigBranch);
        EXPECT_EQ(shape.IsRole1() != FALSE, row.nRole == 1);
    }
}

TEST(PaintFlags, UpdateFlagWordOperations)
{
    CTestShape shape;
    shape.AddFlags(0x21);
    shape.AddFlags(0x100);
    EXPECT_EQ(shape.GetRuntimeFlags(), 0x121);
    // Clears just the named bits: 0x121 without 0x101 leaves 0x20.
    shape.RemoveFlags(0x101);
    EXPECT_EQ(shape.GetRuntimeFlags(), 0x20);
    // SetFlags replaces the whole word, so the 0x20 still set from before is gone afterwards.
    shape.SetFlags(0x4);
    EXPECT_EQ(shape.GetRuntimeFlags(), 0x4);

    shape.SetHandlesPresent(0);
    for (const CHandleRecord& handle : shape.GetHandles())
        EXPECT_EQ(handle.m_bPresent, 0);
}

TEST(PaintFlags, RegistryMarkIsKeptOnWidthAndHeightOnly)
{
    CTestShape shape;
    CTransformCells* pXform = shape.GetTransformCells();
    // PinX has no mark by default. Setting one first gives the release below something to remove.
    pXform->PinX.SetRegistryMark();
    shape.ReleaseRegistryMark(&pXform->PinX);
    // For the two size cells the release call has no effect, so callers may pass any of these
    // three cells without checking which one it is.
    shape.ReleaseRegistryMark(&pXform->Width);
    shape.ReleaseRegistryMark(&pXform->Height);
    EXPECT_FALSE(pXform->PinX.HasRegistryMark());
    EXPECT_TRUE(pXform->Width.HasRegistryMark());
    EXPECT_TRUE(pXform->Height.HasRegistryMark());
}

}  // namespace
