// The shape base's hit tests and layer check, and the group's versions: the
// bounding-box pre-test with its pixel tolerance, layers and marquee; the
// deepest and the top-level member hit through rotated and flipped groups;
// the align-box and local-box tests in the local space of turned and mirrored
// shapes; branch-level filtering; and whether shapes reach outside a
// rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/shapes/Group.h"
#include "tests/engine/shapes/LayerDrawing.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Layers 0-8 with their switches; the marquee and the page length of a device
// pixel are the test's to set.
class CHitDrawing : public CTestDrawing {
public:
    BOOL IsLayerVisible(int n) const override { return n >= 0 && n < 9 ? !m_bHidden[n] : TRUE; }
    BOOL IsLayerLocked(int n) const override { return n >= 0 && n < 9 ? m_bLocked[n] : FALSE; }
    bool m_bHidden[9] = {};
    bool m_bLocked[9] = {};
};

class CHitContext : public CTestViewContext {
public:
    CDRect* GetMarqueeRect() override { return &m_Marquee; }
    double DeviceToPageX(double dValue) const override { return dValue * m_dPixel; }
    double DeviceToPageY(double dValue) const override { return dValue * m_dPixel; }
    CDRect m_Marquee;  // empty: no marquee
    double m_dPixel = 1.0;
};

using drawtest::kHiddenLayer;
using drawtest::kLockedLayer;

class HitPage {
public:
    HitPage()
    {
        m_Drawing.m_bHidden[kHiddenLayer] = true;
        m_Drawing.m_bLocked[kLockedLayer] = true;
        m_Context.SetPage(&m_Page);
        m_Context.SetDocument(&m_Drawing);
        m_pRoot = m_Page.GetRootGroup();
        m_pRoot->SetViewContext(&m_Context);
    }
    ~HitPage()
    {
        m_Page.ResetRegistry();
        m_Page.m_pRoot.reset();
    }

    template <class T>
    T* Add(CGroup* pGroup, std::unique_ptr<T> pShape)
    {
        T* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->AllocateID();
        pGroup->AddChild(std::move(pShape));
        return pRaw;
    }
    CTestShape* AddBox(CGroup* pGroup, double w, double h, double x, double y, int nType = 2)
    {
        auto pShape = std::make_unique<CTestShape>(nType);
        pShape->Place(w, h, x, y);
        return Add(pGroup, std::move(pShape));
    }
    CGroup* AddGroup(CGroup* pGroup, double w, double h, double x, double y, double angle, bool flipX,
                     bool flipY)
    {
        auto pNew = std::make_unique<CGroup>();
        CTransformCells* pCells = pNew->GetTransformCells();
        pCells->Width.SetValue(w);
        pCells->Height.SetValue(h);
        pCells->PinX.SetValue(x);
        pCells->PinY.SetValue(y);
        pCells->LocPinX.SetValue(w / 2);
        pCells->LocPinY.SetValue(h / 2);
        pCells->Angle.SetValue(angle);
        pCells->FlipX.SetValue(flipX ? 1 : 0);
        pCells->FlipY.SetValue(flipY ? 1 : 0);
        pNew->UpdateLocPinCache();
        return Add(pGroup, std::move(pNew));
    }

    CHitDrawing m_Drawing;
    CTestPage m_Page;
    CHitContext m_Context;
    CGroup* m_pRoot = nullptr;
};

// The page box of a shape's local corners, and for a group the union with
// its members' boxes: what the bounds update keeps.
void SetBounds(CPaint* pShape)
{
    const CTransformCells* pCells = pShape->GetTransformCells();
    const double w = pCells->Width.GetValue();
    const double h = pCells->Height.GetValue();
    CDPoint lo(1e300, 1e300), hi(-1e300, -1e300);
    auto take = [&](const CDPoint& p) {
        lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    };
    for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(0, h), CDPoint(w, h)})
        take(pShape->LocalToPage(corner));
    for (int i = 0; i < pShape->GetMemberCount(); ++i) {
        CPaint* pMember = pShape->GetMember(i);
        SetBounds(pMember);
        take(*pMember->GetBoundsMin());
        take(*pMember->GetBoundsMax());
    }
    pShape->SetBounds(lo, hi);
}

TEST(PaintHitTest, BoxPreTest)
{
    struct Row {
        const char* id;
        double pixel;
        int layer;
        int kind;
        bool marquee;
        CDPoint point;
        bool hit;
    };
    // The box runs from (100, 100) to (200, 150).
    const Row rows[] = {
        {"inside", 1, -1, 3, false, {150, 120}, true},
        {"ten pixels out, edge included", 1, -1, 3, false, {210, 160}, true},
        {"just beyond ten pixels", 1, -1, 3, false, {210.01, 120}, false},
        {"left of the grown box", 1, -1, 3, false, {89.9, 120}, false},
        {"zoomed in: one unit at least", 0.05, -1, 3, false, {201, 120}, true},
        {"zoomed in: beyond one unit", 0.05, -1, 3, false, {201.5, 120}, false},
        {"tolerance truncated to whole units", 0.25, -1, 3, false, {202, 120}, true},
        {"the truncated half unit misses", 0.25, -1, 3, false, {202.4, 120}, false},
        {"zoomed out", 4, -1, 3, false, {240, 120}, true},
        {"hidden layer, hidden asked", 1, kHiddenLayer, 1, false, {150, 120}, false},
        {"hidden layer, only locked asked", 1, kHiddenLayer, 2, false, {150, 120}, true},
        {"locked layer, locked asked", 1, kLockedLayer, 2, false, {150, 120}, false},
        {"locked layer, either asked", 1, kLockedLayer, 3, false, {150, 120}, false},
        {"locked layer, hidden asked", 1, kLockedLayer, 1, false, {150, 120}, true},
        {"marquee: the shape on a hidden layer, far away", 1, kHiddenLayer, 3, true, {900, 900}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HitPage page;
        CTestShape* pShape = page.AddBox(page.m_pRoot, 100, 50, 150, 125);
        // Corners stored the wrong way round are normalised.
        pShape->SetBounds(CDPoint(200, 150), CDPoint(100, 100));
        pShape->SetLayer(row.layer);
        page.m_Context.m_dPixel = row.pixel;
        if (row.marquee)
            page.m_Context.m_Marquee = CDRect(0, 0, 10, 10);
        EXPECT_EQ(pShape->HitTest(row.point, row.kind), row.hit ? pShape : nullptr);
    }
}

// root
//   outer group, turned and mirrored
//     inner group, turned the other way
//       low member, high member (overlapping), hidden member on top of them
//     guide over everything
//   plain shape far away
struct NestedPage {
    NestedPage(double angle, bool flipX, bool flipY)
    {
        pOuter = page.AddGroup(page.m_pRoot, 400, 300, 500, 400, angle, flipX, flipY);
        pInner = page.AddGroup(pOuter, 200, 100, 150, 120, -angle / 2, flipY, false);
        pLow = page.AddBox(pInner, 60, 40, 60, 50);
        pHigh = page.AddBox(pInner, 60, 40, 100, 50);
        pHidden = page.AddBox(pInner, 200, 100, 100, 50);
        pHidden->SetLayer(kHiddenLayer);
        pGuide = page.AddBox(pOuter, 400, 300, 200, 150, SHAPE_GUIDE);
        pFar = page.AddBox(page.m_pRoot, 10, 10, 2000, 2000);
        SetBounds(page.m_pRoot);
    }
    HitPage page;
    CGroup* pOuter = nullptr;
    CGroup* pInner = nullptr;
    CTestShape* pLow = nullptr;
    CTestShape* pHigh = nullptr;
    CTestShape* pHidden = nullptr;
    CTestShape* pGuide = nullptr;
    CTestShape* pFar = nullptr;
};

struct Placement {
    const char* id;
    double angle;
    bool flipX;
    bool flipY;
};
const Placement kPlacements[] = {
    {"plain", 0, false, false},
    {"quarter turn, mirrored in x", kEngineHalfPi, true, false},
    {"turned 30 degrees, mirrored in y", kEnginePi / 6, false, true},
    {"turned back 120 degrees, mirrored both ways", -2 * kEnginePi / 3, true, true},
};

TEST(GroupHitTest, DeepestAndTopLevelMembersThroughTurnedAndMirroredGroups)
{
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.id);
        NestedPage nested(placement.angle, placement.flipX, placement.flipY);
        // Points given in a member's local space, wherever the groups put it.
        const CDPoint onlyLow = nested.pLow->LocalToPage(CDPoint(5, 20));
        const CDPoint both = nested.pHigh->LocalToPage(CDPoint(5, 20));
        const CDPoint onlyHigh = nested.pHigh->LocalToPage(CDPoint(55, 20));
        CGroup* pRoot = nested.page.m_pRoot;
        // The member on top answers; the hidden one above both, the guide
        // above everything, do not.
        EXPECT_EQ(pRoot->HitTest(both, 3), nested.pHigh);
        EXPECT_EQ(pRoot->HitTest(onlyHigh, 3), nested.pHigh);
        EXPECT_EQ(pRoot->HitTestDeep(both), nested.pHigh);
        // Boxes are page-aligned: a turned member's box may reach the point
        // of the low one, so the low one answers only where it alone lies.
        if (placement.angle == 0) {
            EXPECT_EQ(pRoot->HitTest(onlyLow, 3), nested.pLow);
        }
        // The top level answers the member each group holds directly.
        EXPECT_EQ(pRoot->HitTestTopLevel(both), nested.pOuter);
        EXPECT_EQ(nested.pOuter->HitTestTopLevel(both), nested.pInner);
        EXPECT_EQ(nested.pInner->HitTestTopLevel(both), nested.pHigh);
        // Far away only the far shape answers; nothing between.
        EXPECT_EQ(pRoot->HitTest(nested.pFar->LocalToPage(CDPoint(5, 5)), 3), nested.pFar);
        EXPECT_EQ(pRoot->HitTest(CDPoint(1500, 1500), 3), nullptr);
        EXPECT_EQ(pRoot->HitTestTopLevel(CDPoint(1500, 1500)), nullptr);
        // With the hidden layer shown, the member on top of all answers.
        nested.page.m_Drawing.m_bHidden[kHiddenLayer] = false;
        EXPECT_EQ(pRoot->HitTest(both, 3), nested.pHidden);
        // While a marquee is dragged every box answers: the member on top,
        // however far the point lies, and hidden layers are not asked.
        nested.page.m_Drawing.m_bHidden[kHiddenLayer] = true;
        nested.page.m_Context.m_Marquee = CDRect(0, 0, 5, 5);
        EXPECT_EQ(pRoot->HitTest(CDPoint(-900, -900), 3), nested.pFar);
        EXPECT_EQ(nested.pOuter->HitTest(CDPoint(-900, -900), 3), nested.pHidden);
    }
}

TEST(GroupHitTest, GroupBoxMissesBeforeItsMembersAreAsked)
{
    NestedPage nested(0, false, false);
    // A member whose box lies outside its group's stored box is not reached.
    const CDPoint inFar = nested.pFar->LocalToPage(CDPoint(5, 5));
    nested.page.m_pRoot->SetBoundsMax(CDPoint(1000, 1000));
    EXPECT_EQ(nested.page.m_pRoot->HitTest(inFar, 3), nullptr);
    EXPECT_EQ(nested.page.m_pRoot->HitTestTopLevel(inFar), nullptr);
}

TEST(PaintHitTest, AlignBoxAndLocalBoxInTurnedAndMirroredShapes)
{
    struct Row {
        const char* id;
        CDPoint local;
        int align;
        int bounds;
    };
    // The member is 60 x 40; the align box reaches 3 pixels either side of
    // each edge.
    const Row rows[] = {
        {"centre", {30, 20}, 0, 1},
        {"inside near the left edge", {1, 20}, 1, 1},
        {"half a unit left: truncated to 0", {-0.5, 20}, 1, 1},
        {"two units left", {-2, 20}, 1, 0},
        {"just inside the grown right edge", {62.9, 20}, 1, 0},
        {"beyond the grown right edge", {63.5, 20}, 0, 0},
        {"near the bottom edge", {30, 39}, 1, 1},
        {"above the top edge", {30, -2.5}, 1, 0},
        {"far above", {30, -10}, 0, 0},
    };
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.id);
        NestedPage nested(placement.angle, placement.flipX, placement.flipY);
        CTestShape* pShape = nested.pHigh;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.id);
            const CDPoint page = pShape->LocalToPage(row.local);
            pShape->SetMisc(pShape->GetMisc() & ~SHOW_ALIGN_BOX);
            EXPECT_EQ(pShape->HitAlignBox(page), 0);
            pShape->SetMisc(pShape->GetMisc() | SHOW_ALIGN_BOX);
            EXPECT_EQ(pShape->HitAlignBox(page), row.align);
            EXPECT_EQ(pShape->HitBoundsRect(page), row.bounds);
        }
    }
}

TEST(PaintHitTest, AlignBoxWidthFollowsTheZoom)
{
    HitPage page;
    CTestShape* pShape = page.AddBox(page.m_pRoot, 100, 50, 150, 125);
    pShape->SetMisc(pShape->GetMisc() | SHOW_ALIGN_BOX);
    const CDPoint nearLeft = pShape->LocalToPage(CDPoint(5, 25));
    EXPECT_EQ(pShape->HitAlignBox(nearLeft), 0);
    page.m_Context.m_dPixel = 2;  // 3 pixels are now 6 units
    EXPECT_EQ(pShape->HitAlignBox(nearLeft), 1);
}

TEST(PaintCheckLayer, LayersBranchLevelsAndGroups)
{
    HitPage page;
    CTestShape* pPlain = page.AddBox(page.m_pRoot, 10, 10, 0, 0);
    CTestShape* pBranch = page.AddBox(page.m_pRoot, 10, 10, 0, 0);
    pBranch->SetRole(ROLE_SUB_CURVED);
    pBranch->SetLevel(2);
    CTestShape* pAttached = page.AddBox(page.m_pRoot, 10, 10, 0, 0);
    pAttached->SetOwnerObject(pBranch, 0);
    CGroup* pGroup = page.AddGroup(page.m_pRoot, 10, 10, 0, 0, 0, false, false);
    CTestShape* pMember = page.AddBox(pGroup, 5, 5, 0, 0);

    struct Row {
        const char* id;
        CPaint* pShape;
        CPaint* pLayered;  // whose own layer is set
        int layer;
        int filter;
        int kind;
        int hidden;
    };
    const Row rows[] = {
        {"plain, no layer", pPlain, pPlain, -1, -1, 3, 0},
        {"plain on the hidden layer", pPlain, pPlain, kHiddenLayer, -1, 1, 1},
        {"plain on the hidden layer, locked asked", pPlain, pPlain, kHiddenLayer, -1, 2, 0},
        {"plain on the locked layer, either asked", pPlain, pPlain, kLockedLayer, -1, 3, 1},
        {"plain on a layer past the table", pPlain, pPlain, 12, -1, 3, 0},
        {"branch beyond the filter", pBranch, pBranch, -1, 1, 1, 1},
        {"branch beyond the filter, either asked", pBranch, pBranch, -1, 1, 3, 1},
        {"branch beyond the filter, locked asked", pBranch, pBranch, -1, 1, 2, 0},
        {"branch on the filter's level", pBranch, pBranch, -1, 2, 1, 0},
        {"branch, level 0 shown only", pBranch, pBranch, -1, 0, 1, 1},
        {"branch, every level shown", pBranch, pBranch, -1, -1, 1, 0},
        {"plain shape ignores the filter", pPlain, pPlain, -1, 0, 1, 0},
        {"attached to a filtered branch", pAttached, pAttached, -1, 1, 1, 1},
        {"attached to a shown branch", pAttached, pAttached, -1, 3, 1, 0},
        {"group with a member on the hidden layer", pGroup, pMember, kHiddenLayer, -1, 1, 1},
        {"group on the hidden layer, members shown", pGroup, pGroup, kHiddenLayer, -1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        for (CPaint* pShape :
             {static_cast<CPaint*>(pPlain), static_cast<CPaint*>(pBranch), static_cast<CPaint*>(pAttached),
              static_cast<CPaint*>(pGroup), static_cast<CPaint*>(pMember)})
            pShape->CPaint::SetLayer(-1);
        // The base's SetLayer: a group's would pass the layer to its members.
        row.pLayered->CPaint::SetLayer(row.layer);
        page.m_pRoot->SetBranchLevels(row.filter);
        EXPECT_EQ(row.pShape->CheckLayer(row.kind), row.hidden);
    }
}

TEST(PaintExtendsBeyondRect, ShapesAndGroups)
{
    HitPage page;
    CGroup* pGroup = page.AddGroup(page.m_pRoot, 100, 100, 50, 50, 0, false, false);
    CTestShape* pInside = page.AddBox(pGroup, 10, 10, 20, 20);
    CTestShape* pOut = page.AddBox(pGroup, 10, 10, 98, 20);  // x 93 to 103
    SetBounds(page.m_pRoot);
    const CDRect area(0, 0, 100, 100);
    EXPECT_EQ(pInside->ExtendsBeyondRect(area), 0);
    EXPECT_EQ(pOut->ExtendsBeyondRect(area), 1);
    EXPECT_EQ(pGroup->ExtendsBeyondRect(area), 1);
    // A box on the area's edges lies inside.
    EXPECT_EQ(pOut->ExtendsBeyondRect(CDRect(93, 15, 103, 25)), 0);
    EXPECT_EQ(pOut->ExtendsBeyondRect(CDRect(93, 15.5, 103, 25)), 1);
    // Hidden and non-printing shapes never reach outside.
    pOut->SetLayer(kHiddenLayer);
    EXPECT_EQ(pOut->ExtendsBeyondRect(area), 0);
    EXPECT_EQ(pGroup->ExtendsBeyondRect(area), 0);
    pOut->SetLayer(-1);
    pOut->SetMisc(pOut->GetMisc() | NON_PRINTING);
    EXPECT_EQ(pGroup->ExtendsBeyondRect(area), 0);
    pOut->SetMisc(pOut->GetMisc() & ~NON_PRINTING);
    EXPECT_EQ(pGroup->ExtendsBeyondRect(area), 1);
    pGroup->SetMisc(pGroup->GetMisc() | NON_PRINTING);
    EXPECT_EQ(pGroup->ExtendsBeyondRect(area), 0);
}

}  // namespace

namespace {

// The walk that asks every member itself: what the group's walk over its
// side-by-side box table must answer.
CPaint* AskEveryMember(CGroup* pGroup, const CDPoint& point)
{
    if (pGroup->CPaint::HitTest(point, 3) == nullptr)
        return nullptr;
    for (int i = pGroup->GetMemberCount() - 1; i >= 0; --i) {
        CPaint* pMember = pGroup->GetMember(i);
        if (pMember->GetType() == SHAPE_GUIDE)
            continue;
        if (CPaint* pHit = pMember->HitTest(point, 3))
            return pHit;
    }
    return nullptr;
}

}  // namespace

TEST(GroupHitTest, TheMembersBoxTableFollowsEveryChange)
{
    HitPage page;
    std::vector<std::unique_ptr<CPaint>> kept;  // goes before the page
    CGroup* pRoot = page.m_pRoot;
    pRoot->SetBounds(CDPoint(-500, -500), CDPoint(500, 500));
    std::vector<CTestShape*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(page.AddBox(pRoot, 40, 30, 30.0 * i, 20.0 * (i % 3)));
        SetBounds(boxes.back());
    }
    CTestShape* pGuide = page.AddBox(pRoot, 400, 1, 50, 25, SHAPE_GUIDE);
    SetBounds(pGuide);
    CGroup* pInner = page.AddGroup(pRoot, 100, 100, 60, 60, 0.3, false, true);
    SetBounds(page.AddBox(pInner, 20, 20, 50, 50));
    SetBounds(pInner);
    struct Step {
        const char* id;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"a box moved and its bounds recomputed",
         [&] {
             boxes[2]->GetTransformCells()->PinX.SetValue(-100);
             boxes[2]->UpdateBounds();
         }},
        {"a box's corners given in reverse",
         [&] { boxes[0]->SetBounds(CDPoint(60, 40), CDPoint(-20, -10)); }},
        {"a box's top-left corner alone", [&] { boxes[4]->SetBoundsMin(CDPoint(-200, -200)); }},
        {"a member added on top", [&] { SetBounds(page.AddBox(pRoot, 300, 300, 0, 0)); }},
        {"the top member taken out",
         [&] { kept.push_back(pRoot->RemoveMember(pRoot->GetMemberCount() - 1)); }},
        {"members reordered", [&] { pRoot->MoveMember(0, pRoot->GetMemberCount() - 1); }},
        {"a taken member's bounds changed, then put back",
         [&] {
             CPaint* pKept = kept.back().get();
             pKept->SetBounds(CDPoint(100, 100), CDPoint(120, 120));
             pRoot->InsertMember(0, std::move(kept.back()));
             kept.pop_back();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.run();
        for (double x = -220; x <= 320; x += 7.5) {
            for (double y = -220; y <= 320; y += 7.5) {
                const CDPoint point(x, y);
                if (pRoot->HitTest(point, 3) != AskEveryMember(pRoot, point)) {
                    ADD_FAILURE() << "at " << x << ", " << y;
                    return;
                }
            }
        }
    }
}
