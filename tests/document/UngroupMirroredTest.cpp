// Ungrouping a turned or mirrored group and taking it back: every released
// member keeps its place, turn and mirroring on the page, its flips toggled
// where the group was mirrored, and the regroup gives each member its old
// placement inside the group.
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

// Builds a group with two members under Root1, measures where the members' corners fall on the
// page, then runs an ungroup record and takes it back. Insert places the shapes, Corners measures
// them before the change, and ExpectCorners compares after each step. The record is added by hand
// and run by the undo command, so here undo does the ungrouping and redo the regrouping. The same
// shape pointers serve all along, since the shapes change parents and are not made anew.
class UngroupMirrored : public UndoEngineFixture {
protected:
    // A group w x h with its pin at (x, y) and the local pin in the middle,
    // inserted at nIndex of pParent.
    CGroup* Insert(CGroup* pParent, int nIndex, double w, double h, double x, double y, double dAngle)
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        CTransformCells& cells = *pRaw->GetTransformCells();
        cells.Width.SetValue(w);
        cells.Height.SetValue(h);
        cells.PinX.SetValue(x);
        cells.PinY.SetValue(y);
        cells.LocPinX.SetValue(w / 2);
        cells.LocPinY.SetValue(h / 2);
        cells.Angle.SetValue(dAngle);
        pRaw->UpdateLocPinCache();
        // The parent owns the shape from InsertMember on, so the pointer handed back is borrowed.
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pParent->InsertMember(nIndex, std::move(pShape));
        return pRaw;
    }

    // The page points of a shape's frame corners, mirrored ones too.
    static std::vector<CDPoint> Corners(const CPaint* pShape)
    {
        const double w = pShape->GetTransformCells()->Width.GetValue();
        const double h = pShape->GetTransformCells()->Height.GetValue();
        std::vector<CDPoint> corners;
        // The order counts: a frame mirrored about its middle covers the same outline but swaps
        // its corners, so comparing them one by one catches a lost flip.
        for (const CDPoint& p : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(0, h), CDPoint(w, h)})
            corners.push_back(pShape->LocalToPage(p));
        return corners;
    }

    static void ExpectCorners(const CPaint* pShape, const std::vector<CDPoint>& want)
    {
        const std::vector<CDPoint> got = Corners(pShape);
        for (size_t i = 0; i < want.size(); i++) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "corner " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "corner " << i;
        }
    }
};

TEST_F(UngroupMirrored, MembersKeepTheirPlaceThroughUngroupUndoAndRedo)
{
    struct Case {
        const char* id;
        double dAngle;
        int nFlipX;
        int nFlipY;
    };
    const Case cases[] = {
        {"turned", 0.7, 0, 0},
        {"mirrored-x", 0.0, 1, 0},
        {"mirrored-y-turned", 0.5, 0, 1},
        {"mirrored-both-turned", -0.8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The last case's records concern a group deleted at its end, so they go first.
        History().RemoveAll();
        CGroup* pG = Insert(Root1(), 1, 200, 100, 300, 250, c.dAngle);
        pG->GetTransformCells()->FlipX.SetValue(c.nFlipX);
        pG->GetTransformCells()->FlipY.SetValue(c.nFlipY);
        CGroup* pX = Insert(pG, 0, 30, 10, 40, 20, 0.1);
        CGroup* pY = Insert(pG, 1, 20, 40, 150, 70, -0.4);
        pY->GetTransformCells()->FlipX.SetValue(1);
        // Insert passes on no parent transform, so this comes once the flips and members are set
        // and before any corner is measured.
        pG->SetParentTransform(Root1()->GetLocalToPageTransform());
        const std::vector<CDPoint> cornersX = Corners(pX);
        const std::vector<CDPoint> cornersY = Corners(pY);

        Transaction([&] {
            auto pList = std::make_unique<CUndoListData>();
            pList->m_pParent = Root1();
            pList->m_nIndex = 1;
            pList->m_Positions = {1, 2};
            Add(std::make_unique<CUndoRecord>(UNDO_KIND_UNGROUP, nullptr, std::move(pList)));
        });
        ASSERT_TRUE(m_Document.OnEditUndo());
        ASSERT_EQ(pX->GetParent(), Root1());
        ExpectCorners(pX, cornersX);
        ExpectCorners(pY, cornersY);
        // pX starts unflipped and pY flipped, so in "mirrored-x" pX goes from 0 to 1 and pY from 1
        // to 0.
        EXPECT_EQ(pX->GetTransformCells()->FlipX.GetValue(), c.nFlipX)
            << "toggled where the group was mirrored";
        EXPECT_EQ(pY->GetTransformCells()->FlipX.GetValue(), c.nFlipX != 0 ? 0 : 1);
        EXPECT_EQ(pX->GetTransformCells()->FlipY.GetValue(), c.nFlipY);

        ASSERT_TRUE(m_Document.OnEditRedo());
        ASSERT_EQ(pX->GetParent(), pG);
        EXPECT_NEAR(pX->GetTransformCells()->Angle.GetValue(), 0.1, 1e-12);
        EXPECT_NEAR(pY->GetTransformCells()->Angle.GetValue(), -0.4, 1e-12);
        EXPECT_EQ(pY->GetTransformCells()->FlipX.GetValue(), 1);
        ExpectCorners(pX, cornersX);
        ExpectCorners(pY, cornersY);
        // The redo put both members back in the group, so deleting it frees them too and clears
        // index 1 for the next case.
        delete Root1()->RemoveMember(1).release();
    }
}

}  // namespace
