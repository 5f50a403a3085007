// The arrow keys on small maps and plain pages: along the branch tree from a
// branch (parent, children, siblings with wrap-around, only the siblings of
// the same side below a central theme), into a central theme's children,
// and elsewhere to the nearest object of the group in the key's direction:
// sides and corners, rectangles that hold the reference point, guides, and
// hidden and locked layers. Each page is a group of its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "platform/user/Keyboard.h"
#include "tests/engine/shapes/BranchFixture.h"

namespace {

constexpr int kLeft = VK_LEFT;
constexpr int kUp = VK_UP;
constexpr int kRight = VK_RIGHT;
constexpr int kDown = VK_DOWN;

const char* KeyName(int nKey)
{
    switch (nKey) {
    case kLeft:
        return "left";
    case kUp:
        return "up";
    case kRight:
        return "right";
    default:
        return "down";
    }
}

class ArrowKeyTarget : public BranchFixture {
protected:
    // One object of a plain page: a box (left, top, right, bottom), or a
    // guide at a position (vertical: x, horizontal: y), on a layer.
    struct Item {
        enum Kind { Box, Vertical, Horizontal } kind = Box;
        CDRect rect;
        double dAt = 0.0;
        int nLayer = -1;
    };
    static Item Box(double l, double t, double r, double b, int nLayer = -1)
    {
        return Item{Item::Box, CDRect(l, t, r, b), 0.0, nLayer};
    }
    static Item Guide(Item::Kind kind, double dAt, int nLayer = -1)
    {
        return Item{kind, CDRect(), dAt, nLayer};
    }

    // The items as the members of a new group, in order.
    std::vector<CPaint*> AddPage(const std::vector<Item>& items)
    {
        CGroup* pBoard = AddBoard();
        std::vector<CPaint*> shapes;
        for (const Item& item : items) {
            CPaint* pShape = nullptr;
            if (item.kind == Item::Box) {
                const CDRect& r = item.rect;
                auto pBox = std::make_unique<CTestShape>();
                pBox->Place(r.right - r.left, r.bottom - r.top, (r.left + r.right) / 2,
                            (r.top + r.bottom) / 2);
                pShape = m_Page.AddShape(pBoard, std::move(pBox));
            } else {
                auto pGuide = std::make_unique<CGuide>();
                pGuide->SetHorizontal(item.kind == Item::Horizontal ? 1 : 0);
                CTransformCells& pin = *pGuide->GetTransformCells();
                (item.kind == Item::Horizontal ? pin.PinY : pin.PinX).SetValue(item.dAt);
                pShape = m_Page.AddShape(pBoard, std::move(pGuide));
            }
            pShape->UpdateBounds();
            pShape->SetLayer(item.nLayer);
            shapes.push_back(pShape);
        }
        return shapes;
    }
};

TEST_F(ArrowKeyTarget, PlainPagesGoToTheNearestObjectThatWay)
{
    using K = Item::Kind;
    // The selected box, 950..1050 x 975..1025: its reference points are
    // (950, 1000), (1050, 1000), (1000, 975) and (1000, 1025).
    const Item a = Box(950, 975, 1050, 1025);
    const Item left = Box(650, 975, 750, 1025);     // 200 left
    const Item upLeft = Box(775, 775, 825, 825);    // corner (825, 825): 215.06
    const Item farLeft = Box(400, 975, 500, 1025);  // 450 left
    const Item right = Box(1250, 985, 1350, 1035);  // 200 right
    const Item below = Box(975, 1275, 1025, 1325);  // 250 below
    struct Case {
        const char* id;
        std::vector<Item> items;
        size_t nFrom;
        int nKey;
        size_t nExpected;
    };
    const Case cases[] = {
        {"side-nearer-than-corner", {a, left, upLeft}, 0, kLeft, 1},
        {"corner-nearer-than-side", {a, farLeft, upLeft}, 0, kLeft, 2},
        {"right", {a, left, right}, 0, kRight, 2},
        {"nothing-that-way", {a, left}, 0, kRight, 0},
        {"down", {a, below, left}, 0, kDown, 1},
        {"nothing-above", {a, below, left}, 0, kUp, 0},
        // A box holding the reference point is measured from its far side:
        // 50 beats 200, 350 does not.
        {"holding-near-far-side", {a, left, Box(900, 900, 1100, 1100)}, 0, kLeft, 2},
        {"holding-far-far-side", {a, left, Box(600, 900, 1100, 1100)}, 0, kLeft, 1},
        {"equal-distance-first-wins", {a, left, Box(650, 975, 750, 1025)}, 0, kLeft, 1},
        {"hidden-layer-skipped", {a, Box(650, 975, 750, 1025, 1), upLeft}, 0, kLeft, 2},
        {"locked-layer-skipped", {a, Box(650, 975, 750, 1025, 2), upLeft}, 0, kLeft, 2},
        {"visible-layer-counts", {a, Box(650, 975, 750, 1025, 3), upLeft}, 0, kLeft, 1},
        // Guides count across their line only, at or beyond the point.
        {"vertical-guide-left", {a, left, Guide(K::Vertical, 900)}, 0, kLeft, 2},
        {"guide-behind-the-point", {a, left, Guide(K::Vertical, 1000)}, 0, kLeft, 1},
        {"horizontal-guide-not-left", {a, left, Guide(K::Horizontal, 1000)}, 0, kLeft, 1},
        {"horizontal-guide-up", {a, Guide(K::Vertical, 900), Guide(K::Horizontal, 600)}, 0, kUp, 2},
        {"guide-on-the-point", {a, left, Guide(K::Vertical, 950)}, 0, kLeft, 2},
        // From a guide the candidate's middle is the other coordinate.
        {"from-vertical-guide-left", {Guide(K::Vertical, 900), left, right}, 0, kLeft, 1},
        {"from-vertical-guide-right", {Guide(K::Vertical, 900), left, right}, 0, kRight, 2},
        {"from-vertical-guide-up", {Guide(K::Vertical, 900), left, Guide(K::Horizontal, 600)}, 0, kUp, 0},
        {"from-horizontal-guide-left", {Guide(K::Horizontal, 900), left, right}, 0, kLeft, 0},
        {"from-horizontal-guide-down", {Guide(K::Horizontal, 900), left, below}, 0, kDown, 1},
        {"guide-to-guide", {Guide(K::Vertical, 900), left, Guide(K::Vertical, 800)}, 0, kLeft, 2},
    };
    m_Drawing.m_HiddenLayers = {1};
    m_Drawing.m_LockedLayers = {2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<CPaint*> shapes = AddPage(c.items);
        EXPECT_EQ(shapes[c.nFrom]->FindArrowKeyTarget(c.nKey), shapes[c.nExpected]);
    }
}

TEST_F(ArrowKeyTarget, ALoneObjectAndOtherKeysKeepTheSelection)
{
    const std::vector<CPaint*> alone = AddPage({Box(950, 975, 1050, 1025)});
    const std::vector<CPaint*> pair = AddPage({Box(950, 975, 1050, 1025), Box(650, 975, 750, 1025)});
    for (int nKey : {kLeft, kUp, kRight, kDown}) {
        SCOPED_TRACE(KeyName(nKey));
        EXPECT_EQ(alone[0]->FindArrowKeyTarget(nKey), alone[0]);
    }
    EXPECT_EQ(pair[0]->FindArrowKeyTarget(kLeft), pair[1]);
    for (int nKey : {0, 36, 41, static_cast<int>(VK_RETURN)})
        EXPECT_EQ(pair[0]->FindArrowKeyTarget(nKey), pair[0]);
}

TEST_F(ArrowKeyTarget, BranchesWalkTheTree)
{
    // The theme with three branches on the right, one on the left pointing
    // up and left; two sub-branches at the middle right one, one at the
    // left one, and one pointing down at the upper right one.
    CGroup* pBoard = AddBoard();
    CHubShape* pTheme = AddTheme(pBoard);
    CHubShape* pR1 = AddSibling(pTheme, CDPoint(1300, 800), ROLE_MAIN_CURVED);
    CHubShape* pR2 = AddSibling(pTheme, CDPoint(1300, 1000), ROLE_MAIN_CURVED);
    CHubShape* pR3 = AddSibling(pTheme, CDPoint(1300, 1200), ROLE_MAIN_CURVED);
    CHubShape* pL1 = AddSibling(pTheme, CDPoint(700, 700), ROLE_MAIN_CURVED);
    CHubShape* pS1 = AddSibling(pR2, CDPoint(1500, 950));
    CHubShape* pS2 = AddSibling(pR2, CDPoint(1500, 1050));
    CHubShape* pT1 = AddSibling(pL1, CDPoint(500, 700));
    CHubShape* pD1 = AddSibling(pR1, CDPoint(1350, 900));
    // A plain box left of the theme.
    auto pBox = std::make_unique<CTestShape>();
    pBox->Place(100.0, 50.0, 650.0, 1000.0);
    CPaint* pPlain = m_Page.AddShape(pBoard, std::move(pBox));
    pPlain->UpdateBounds();
    struct Case {
        const char* id;
        CPaint* pFrom;
        int nKey;
        CPaint* pExpected;
    };
    const Case cases[] = {
        {"against-the-line-to-the-parent", pR2, kLeft, pTheme},
        {"along-the-line-to-the-topmost-child", pR2, kRight, pS1},
        {"up-to-the-nearest-sibling", pR2, kUp, pR1},
        {"down-to-the-nearest-sibling", pR2, kDown, pR3},
        // The other side of the theme (L1 lies above R1) never counts.
        {"topmost-wraps-to-the-bottommost", pR1, kUp, pR3},
        {"bottommost-wraps-to-the-topmost", pR3, kDown, pR1},
        {"pointing-left-into-its-child", pL1, kLeft, pT1},
        {"pointing-left-back-to-the-parent", pL1, kRight, pTheme},
        {"no-sibling-pointing-up-to-a-child", pL1, kUp, pT1},
        {"no-sibling-not-pointing-down", pL1, kDown, pTheme},
        // Below a branch every sibling counts.
        {"sub-branch-wraps", pS1, kUp, pS2},
        {"sub-branch-down", pS1, kDown, pS2},
        {"sub-branch-to-its-parent", pS1, kLeft, pR2},
        {"no-child-that-way", pS1, kRight, pS1},
        {"alone-pointing-down-up-to-the-parent", pD1, kUp, pR1},
        {"alone-pointing-down-nothing-below", pD1, kDown, pD1},
        // A central theme looks among its children first: the topmost that
        // way, or the nearest above or below.
        {"theme-left", pTheme, kLeft, pL1},
        {"theme-right", pTheme, kRight, pR1},
        {"theme-up", pTheme, kUp, pR1},
        {"theme-down", pTheme, kDown, pR3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.pFrom->FindArrowKeyTarget(c.nKey), c.pExpected);
    }
    (void)pPlain;
}

TEST_F(ArrowKeyTarget, AThemeWithoutAChildThatWayGoesToTheNearestObject)
{
    CGroup* pBoard = AddBoard();
    CHubShape* pTheme = AddTheme(pBoard);
    CHubShape* pRight = AddSibling(pTheme, CDPoint(1300, 1000), ROLE_MAIN_CURVED);
    auto pBox = std::make_unique<CTestShape>();
    pBox->Place(100.0, 50.0, 650.0, 1000.0);
    CPaint* pPlain = m_Page.AddShape(pBoard, std::move(pBox));
    pPlain->UpdateBounds();
    EXPECT_EQ(pTheme->FindArrowKeyTarget(kLeft), pPlain);
    EXPECT_EQ(pTheme->FindArrowKeyTarget(kRight), pRight);
    // A branch's topic counts where it lies: the plain box goes right to
    // the branch's topic past the theme's box.
    EXPECT_EQ(pPlain->FindArrowKeyTarget(kRight), pTheme);
    // Alone in its group, a branch keeps the selection.
    CGroup* pOther = AddBoard();
    CHubShape* pLone = AddBranch(ROLE_MAIN_CURVED, CDPoint(500, 500), pOther);
    EXPECT_EQ(pLone->FindArrowKeyTarget(kLeft), pLone);
}

}  // namespace
