// The bounds of one section of a path shape with its line ends and line
// weight: arrowheads only at the ends of unfilled sections, the growth by
// half the line weight, the geometry alone on request, hidden sections and
// indexes outside the list; and the pull-back it leaves for the drawing.
#include <gtest/gtest.h>

#include "tests/engine/shapes/StrokePage.h"

using namespace stroketest;

namespace {

struct BoundsCase {
    const char* pszName;
    bool bFilled;
    bool bVisible;
    int nBegin;
    int nEnd;
    int nWeight;
    int nFlag;
    double dScale;
    CDPoint lower;
    CDPoint upper;
};

TEST(SectionEnds, BoundsOfOneSection)
{
    // A horizontal line from (100, 100) to (300, 100), or the closed box
    // (100, 100) to (300, 150). Style 4 is 40 units long and 40 wide at
    // size class 2, 20 at class 0 (times the drawing scale).
    const BoundsCase cases[] = {
        {"bare line", false, true, 0, 0, 0, 0, 1.0, CDPoint(100, 100), CDPoint(300, 100)},
        {"weight 1 adds nothing", false, true, 0, 0, 1, 0, 1.0, CDPoint(100, 100), CDPoint(300, 100)},
        {"weight 3 adds 1", false, true, 0, 0, 3, 0, 1.0, CDPoint(99, 99), CDPoint(301, 101)},
        {"weight 3 at scale 2 adds 2", false, true, 0, 0, 3, 0, 2.0, CDPoint(98, 98), CDPoint(302, 102)},
        {"end arrowhead", false, true, 0, 4, 0, 0, 1.0, CDPoint(100, 80), CDPoint(300, 120)},
        {"begin arrowhead", false, true, 4, 0, 0, 0, 1.0, CDPoint(100, 80), CDPoint(300, 120)},
        {"arrowhead at scale 2", false, true, 4, 0, 0, 0, 2.0, CDPoint(100, 60), CDPoint(300, 140)},
        {"arrowhead and weight", false, true, 0, 4, 4, 0, 1.0, CDPoint(98, 78), CDPoint(302, 122)},
        {"geometry alone", false, true, 4, 4, 4, 1, 1.0, CDPoint(100, 100), CDPoint(300, 100)},
        {"filled box: no arrowheads", true, true, 4, 4, 0, 0, 1.0, CDPoint(100, 100), CDPoint(300, 150)},
        {"hidden: corners as given", false, false, 4, 4, 4, 0, 1.0, CDPoint(-1, -2), CDPoint(-3, -4)},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        StrokePage page;
        page.m_Drawing.m_Scale.SetValue(c.dScale);
        page.m_Context.UpdateScale();
        CLineFormat& line = page.m_pShape->m_LineFormat;
        line.LineBegin = c.nBegin;
        line.LineEnd = c.nEnd;
        line.LineWeight = c.nWeight;
        CGeometry* pSection = c.bFilled
            ? page.AddPolyline({CDPoint(100, 100), CDPoint(300, 100), CDPoint(300, 150), CDPoint(100, 150),
                                CDPoint(100, 100)},
                               true, true)
            : page.AddPolyline({CDPoint(100, 100), CDPoint(300, 100)});
        pSection->Visible.SetValue(c.bVisible ? 1 : 0);
        CDPoint lower(-1, -2);
        CDPoint upper(-3, -4);
        page.m_pShape->ClipSectionEnds(CTransform(), &lower, &upper, c.nFlag, 0);
        EXPECT_NEAR(lower.x, c.lower.x, 1e-9);
        EXPECT_NEAR(lower.y, c.lower.y, 1e-9);
        EXPECT_NEAR(upper.x, c.upper.x, 1e-9);
        EXPECT_NEAR(upper.y, c.upper.y, 1e-9);
    }
}

TEST(SectionEnds, BoundsLeaveThePullBackForTheDrawing)
{
    StrokePage page;
    page.m_pShape->m_LineFormat.LineBegin = 4;
    page.m_pShape->m_LineFormat.LineEnd = 4;
    page.m_pShape->m_LineFormat.LineEndSize = 0;
    page.AddPolyline({CDPoint(0, 0), CDPoint(10, 0)});
    CGeometry* pSection = page.AddPolyline({CDPoint(100, 100), CDPoint(200, 100), CDPoint(300, 100)});
    CDPoint lower;
    CDPoint upper;
    page.m_pShape->ClipSectionEnds(CTransform(), &lower, &upper, 0, 1);

    // 20 units back from each end, on the first and the last segment.
    EXPECT_EQ(pSection->m_nBeginCutRow, 1);
    EXPECT_NE(pSection->m_nBeginCutSample, -1);
    EXPECT_NEAR(pSection->m_BeginCutPoint.x, 120.0, 1e-9);
    EXPECT_EQ(pSection->m_nEndCutRow, 2);
    EXPECT_NE(pSection->m_nEndCutSample, -1);
    EXPECT_NEAR(pSection->m_EndCutPoint.x, 280.0, 1e-9);
    const CLineEnd* pEnd = pSection->GetEndLineEnd();
    EXPECT_EQ(pEnd->GetStyle(), 4);
    EXPECT_EQ(pEnd->GetSizeClass(), 0);
    EXPECT_NEAR(pEnd->GetTip().x, 300.0, 1e-9);
    EXPECT_NEAR(pEnd->GetTip().y, 100.0, 1e-9);
}

TEST(SectionEnds, IndexOutsideTheListChangesNothing)
{
    StrokePage page;
    page.m_pShape->m_LineFormat.LineWeight = 10;
    page.AddPolyline({CDPoint(100, 100), CDPoint(300, 100)});
    for (int nSection : {-1, 1, 7}) {
        SCOPED_TRACE(nSection);
        CDPoint lower(5, 6);
        CDPoint upper(7, 8);
        page.m_pShape->ClipSectionEnds(CTransform(), &lower, &upper, 0, nSection);
        EXPECT_EQ(lower, CDPoint(5, 6));
        EXPECT_EQ(upper, CDPoint(7, 8));
    }
}

}  // namespace
