// Undo and Redo of a laid-out map put back every cell of every shape: the
// tips, the starts that follow them through their glue, the other controls,
// the pins and ends, the glue formulas. Three levels of branches of the
// masters, in each style.
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapArrange.h"
#include "tests/maps/MapFixture.h"
#include "tests/support/shapes/ShapeCells.h"

namespace {

class ArrangeUndo : public MapFixture {
protected:
    // Three levels below the theme: a main branch with three sub-branches
    // (the middle one with two of its own), one with a single sub-branch
    // that has two, and one with none.
    CPaint* Map(const CDPoint& at)
    {
        CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, at);
        pTheme->UpdateBounds();
        CPaint* pA = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pB = Insert(ROLE_MAIN_CURVED, pTheme);
        Insert(ROLE_MAIN_CURVED, pTheme);
        Insert(ROLE_SUB_CURVED, pA);
        CPaint* pA2 = Insert(ROLE_SUB_CURVED, pA);
        Insert(ROLE_SUB_CURVED, pA);
        Insert(ROLE_SUB_CURVED, pA2);
        Insert(ROLE_SUB_CURVED, pA2);
        CPaint* pB1 = Insert(ROLE_SUB_CURVED, pB);
        Insert(ROLE_SUB_CURVED, pB1);
        Insert(ROLE_SUB_CURVED, pB1);
        return pTheme;
    }
    CPageCells Cells() { return TakePageCells(*Root()); }
    // Undo gives back before, Redo after.
    void ExpectUndoRedo(const CPageCells& before)
    {
        const CPageCells after = Cells();
        ASSERT_NE(DifferingCells(before, after), "");
        ASSERT_TRUE(Undo());
        EXPECT_EQ(DifferingCells(before, Cells()), "") << "undo";
        ASSERT_TRUE(Redo());
        EXPECT_EQ(DifferingCells(after, Cells()), "") << "redo";
    }

    CMapArrange m_Arrange{m_View};
};

const int kStyles[] = {MAP_LAYOUT_RADIAL, MAP_LAYOUT_LEFT, MAP_LAYOUT_RIGHT, MAP_LAYOUT_TOP,
                       MAP_LAYOUT_BOTTOM};

TEST_F(ArrangeUndo, ArrangeOfOneMapInEachStyle)
{
    Map(CDPoint(2000.0, 2000.0));
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        ASSERT_EQ(m_Arrange.ArrangeMap(nStyle), 1);
        ExpectUndoRedo(before);
    }
}

TEST_F(ArrangeUndo, ArrangeOfTwoMapsOnOnePageInEachStyle)
{
    Map(CDPoint(2000.0, 2000.0));
    Map(CDPoint(2000.0, 9000.0));
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        ASSERT_EQ(m_Arrange.ArrangeMap(nStyle), 2);
        ExpectUndoRedo(before);
    }
}

}  // namespace
