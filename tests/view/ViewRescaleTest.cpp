// Objects carried between drawing scales in a transfer group: two shapes
// copied from a page at 1:2 land at half their page length on a page at
// 1:1 and at their old length again back at 1:2; a single shape keeps its
// size; after the normalisation the members hold plain values and the box
// starts at (0, 0); a damaged scale counts as 1 and is kept as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "engine/cells/Transform.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Members follow a group through formulas that keep six decimals of their
// share of its size: lengths come back to about a millionth.
constexpr double kLengthTolerance = 1e-3;

struct Placement {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

Placement PlacementOf(const CPaint* pShape)
{
    const CTransformCells& x = *pShape->GetTransformCells();
    return {x.PinX.GetValue(), x.PinY.GetValue(), x.Width.GetValue(), x.Height.GetValue()};
}

class ViewRescale : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        View()->AttachPage(0);
        Pump();
    }

    void SetScale(double dScale) { Doc()->GetDrawing()->SetScaleValue(dScale); }
    CGroup* Root() const { return Page(0)->GetRootGroup(); }

    // A transfer group as the copy builds one from page objects: copies of
    // the objects in the group's own coordinates, its frame fitted round
    // them where they lie on the page.
    std::unique_ptr<CGroup> Copy(const std::vector<CPaint*>& objects)
    {
        auto pGroup = std::make_unique<CGroup>();
        for (CPaint* pObject : objects)
            pGroup->AddChild(pObject->Clone());
        const CTransform identity;
        pGroup->SetViewContext(View()->GetContext());
        pGroup->SetParent(nullptr);
        pGroup->SetParentTransform(identity);
        pGroup->ResetTransformFormulas();
        pGroup->ForEachChildReset();
        pGroup->UpdateBounds();
        pGroup->UpdateHandles();
        pGroup->SetViewContext(nullptr);
        return pGroup;
    }

    // The transfer group's members land on the page as a paste puts them:
    // rescaled to the page, then moved into its root group.
    std::vector<CPaint*> Paste(CGroup& group)
    {
        const CTransform placement = Root()->GetLocalToPageTransform();
        View()->RescaleGroupToPage(&group, placement);
        std::vector<CPaint*> pasted;
        while (group.GetMemberCount() > 0) {
            std::unique_ptr<CPaint> pMember = group.RemoveMember(0);
            CPaint* pRaw = pMember.get();
            pRaw->SetViewContext(View()->GetContext());
            pRaw->SetParent(Root());
            pRaw->SetParentTransform(placement);
            pRaw->AllocateID();
            Root()->AddChild(std::move(pMember));
            pasted.push_back(pRaw);
        }
        Root()->Recalculate(View()->GetContext(), nullptr);
        return pasted;
    }
};

TEST_F(ViewRescale, TwoShapesHalveFromOneToTwoAndComeBack)
{
    SetScale(2.0);
    CShape* pA = AddBox(300, 200, 120, 60);
    CShape* pB = AddBox(500, 360, 80, 40);
    const Placement a = PlacementOf(pA);
    const Placement b = PlacementOf(pB);

    std::unique_ptr<CGroup> pGroup = Copy({pA, pB});
    View()->NormalizeGroupScale(pGroup.get());
    EXPECT_NEAR(pGroup->GetBoundsMin()->x, 0.0, 1e-9);
    EXPECT_NEAR(pGroup->GetBoundsMin()->y, 0.0, 1e-9);
    EXPECT_EQ(Doc()->GetDrawing()->GetScaleCell()->GetValue(), 2.0) << "the scale is put back";

    // Pasted at 1:1: half the page lengths, sizes and distances alike.
    SetScale(1.0);
    std::vector<CPaint*> halved = Paste(*pGroup);
    ASSERT_EQ(halved.size(), 2u);
    const Placement a1 = PlacementOf(halved[0]);
    const Placement b1 = PlacementOf(halved[1]);
    EXPECT_NEAR(a1.w, a.w / 2, kLengthTolerance);
    EXPECT_NEAR(a1.h, a.h / 2, kLengthTolerance);
    EXPECT_NEAR(b1.w, b.w / 2, kLengthTolerance);
    EXPECT_NEAR(b1.x - a1.x, (b.x - a.x) / 2, kLengthTolerance);
    EXPECT_NEAR(b1.y - a1.y, (b.y - a.y) / 2, kLengthTolerance);

    // Copied at 1:1 and pasted at 1:2: the old lengths again.
    std::unique_ptr<CGroup> pBack = Copy(halved);
    View()->NormalizeGroupScale(pBack.get());
    SetScale(2.0);
    std::vector<CPaint*> restored = Paste(*pBack);
    ASSERT_EQ(restored.size(), 2u);
    const Placement a2 = PlacementOf(restored[0]);
    const Placement b2 = PlacementOf(restored[1]);
    EXPECT_NEAR(a2.w, a.w, kLengthTolerance);
    EXPECT_NEAR(a2.h, a.h, kLengthTolerance);
    EXPECT_NEAR(b2.w, b.w, kLengthTolerance);
    EXPECT_NEAR(b2.h, b.h, kLengthTolerance);
    EXPECT_NEAR(b2.x - a2.x, b.x - a.x, kLengthTolerance);
    EXPECT_NEAR(b2.y - a2.y, b.y - a.y, kLengthTolerance);
}

TEST_F(ViewRescale, ASingleShapeKeepsItsSize)
{
    SetScale(1.0);
    CShape* pA = AddBox(300, 200, 120, 60);
    std::unique_ptr<CGroup> pGroup = Copy({pA});
    View()->NormalizeGroupScale(pGroup.get());
    SetScale(4.0);
    std::vector<CPaint*> pasted = Paste(*pGroup);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NEAR(PlacementOf(pasted[0]).w, 120.0, kLengthTolerance);
    EXPECT_NEAR(PlacementOf(pasted[0]).h, 60.0, kLengthTolerance);
}

TEST_F(ViewRescale, NormalisedMembersHoldPlainValuesAndTheBoxStartsAtTheOrigin)
{
    struct Case {
        const char* id;
        double dScale;
        double dCounted;  // the scale the lengths are divided by
    };
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1:1", 1.0, 1.0},       {"1:4", 4.0, 4.0},           {"zero", 0.0, 1.0},
        {"negative", -3.0, 1.0}, {"not a number", dNaN, 1.0}, {"infinite", dInf, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetScale(1.0);
        CShape* pA = AddBox(300, 200, 120, 60);
        CShape* pB = AddBox(520, 380, 80, 40);
        std::unique_ptr<CGroup> pGroup = Copy({pA, pB});
        SetScale(c.dScale);
        View()->NormalizeGroupScale(pGroup.get());
        const double dKept = Doc()->GetDrawing()->GetScaleCell()->GetValue();
        EXPECT_TRUE(dKept == c.dScale || (std::isnan(dKept) && std::isnan(c.dScale))) << "scale kept";
        EXPECT_NEAR(pGroup->GetBoundsMin()->x, 0.0, 1e-9);
        EXPECT_NEAR(pGroup->GetBoundsMin()->y, 0.0, 1e-9);
        ASSERT_EQ(pGroup->GetMemberCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const CTransformCells& x = *pGroup->GetMember(i)->GetTransformCells();
            for (const CDoubleCell* pCell : {&x.PinX, &x.PinY, &x.Width, &x.Height}) {
                EXPECT_TRUE(pCell->IsPlainValue()) << "member " << i;
                EXPECT_TRUE(std::isfinite(pCell->GetValue())) << "member " << i;
            }
        }
        EXPECT_NEAR(PlacementOf(pGroup->GetMember(0)).w, 120.0 / c.dCounted, kLengthTolerance);
        EXPECT_NEAR(PlacementOf(pGroup->GetMember(1)).x - PlacementOf(pGroup->GetMember(0)).x,
                    220.0 / c.dCounted, kLengthTolerance);
    }
}

}  // namespace
}  // namespace viewtest
