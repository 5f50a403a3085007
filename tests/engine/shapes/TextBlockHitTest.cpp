// The laid-out text's extent on the page: the page point back in the box,
// the box of its corners (mirrored in a flipped shape, through a turned
// text box), the hit test with and without a marquee, and the closed
// polygon of image maps with its clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "tests/engine/shapes/PathShapeHitFixture.h"

namespace {

using pathhit::PathShapeHitFixture;

// A 100 x 50 shape at page (0, 0) whose text box is its own box, text
// "Topic" laid out over (20, 5)-(40, 15).
class TextExtent : public PathShapeHitFixture {
protected:
    TextExtent()
    {
        m_pShape = AddShape(100, 50, 50, 25);
        SetText(m_pShape, "Topic", CDPoint(20, 5), CDPoint(40, 15));
        m_pText = m_pShape->GetTextBlock(0);
    }
    CShape* m_pShape = nullptr;
    CTextBlock* m_pText = nullptr;
};

TEST_F(TextExtent, PageToTextUndoesTheTurnedBox)
{
    // The box turned a quarter about its pin (the shape's centre).
    m_pText->TextAngle.SetValue(std::atan(1.0) * 2);
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(20, 5), CDPoint(100, 50), CDPoint(-3.5, 71)}) {
        const CDPoint back = m_pText->PageToText(m_pText->TextToParent(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // Box (20, 5) lies 30 left of the pin (50, 25) and 20 above it: turned,
    // 20 right and 30 above; (40, 15) 10 right and 10 above.
    CDPoint min;
    CDPoint max;
    m_pText->UnionTextExtent(min, max, TRUE);
    EXPECT_NEAR(min.x, 60, 1e-9);
    EXPECT_NEAR(max.x, 70, 1e-9);
    EXPECT_NEAR(min.y, -5, 1e-9);
    EXPECT_NEAR(max.y, 15, 1e-9);
}

TEST_F(TextExtent, UnionWidensOrStarts)
{
    CDPoint min(0, 0);
    CDPoint max(10, 30);
    m_pText->UnionTextExtent(min, max, FALSE);
    EXPECT_EQ(min.x, 0);
    EXPECT_EQ(min.y, 0);
    EXPECT_EQ(max.x, 40);
    EXPECT_EQ(max.y, 30);
    m_pText->UnionTextExtent(min, max, TRUE);
    EXPECT_EQ(min.x, 20);
    EXPECT_EQ(min.y, 5);
    EXPECT_EQ(max.x, 40);
    EXPECT_EQ(max.y, 15);
}

struct TextHitCase {
    const char* name;
    bool bFlipY;
    CDRect marquee;
    CDPoint point;
    int nHit;
};

const TextHitCase kTextHitCases[] = {
    {"inside the extent", false, {0, 0, 0, 0}, {30, 10}, 1},
    {"on its edge", false, {0, 0, 0, 0}, {40, 15}, 1},
    {"beside it in the box", false, {0, 0, 0, 0}, {50, 10}, 0},
    // Mirrored in the box and flipped with the shape, the text reads where
    // it did.
    {"flipped: the text stays", true, {0, 0, 0, 0}, {30, 10}, 1},
    {"flipped: not at its mirror image", true, {0, 0, 0, 0}, {30, 40}, 0},
    {"marquee holding a corner", false, {35, 12, 60, 30}, {0, 0}, 1},
    {"marquee across an edge", false, {25, 0, 30, 8}, {0, 0}, 1},
    {"marquee apart", false, {50, 20, 60, 30}, {30, 10}, 0},
    {"marquee inside the extent meets no edge", false, {25, 7, 30, 12}, {30, 10}, 0},
};

class TextHitTable : public TextExtent, public ::testing::WithParamInterface<TextHitCase> {};

TEST_P(TextHitTable, HitsTheLaidOutText)
{
    const TextHitCase& c = GetParam();
    if (c.bFlipY)
        m_pShape->GetTransformCells()->FlipY.SetValue(1);
    SetMarquee(c.marquee);
    EXPECT_EQ(m_pText->HitTestText(c.point), c.nHit);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHitTable, ::testing::ValuesIn(kTextHitCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

TEST_F(TextExtent, NoHitWithoutTextOrExtent)
{
    m_pText->SetTextExtent(CDPoint(20, 5), CDPoint(20, 15));
    EXPECT_EQ(m_pText->HitTestText(CDPoint(20, 10)), 0);
    m_pText->SetTextExtent(CDPoint(20, 5), CDPoint(40, 15));
    m_pText->SetText(CString(""), nullptr);
    EXPECT_EQ(m_pText->HitTestText(CDPoint(30, 10)), 0);
}

TEST_F(TextExtent, PolygonIsClosedScaledAndClamped)
{
    DevicePointList list;
    list.Add(7, 7);
    const double scale[2] = {2.0, 0.5};
    m_pText->AppendTextPolygon(&list, CDPoint(10, 0), scale);
    ASSERT_EQ(list.GetSize(), 6);
    const POINT expected[] = {{7, 7}, {20, 2}, {60, 2}, {60, 7}, {20, 7}, {20, 2}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(list.GetAt(i).x, expected[i].x) << i;
        EXPECT_EQ(list.GetAt(i).y, expected[i].y) << i;
    }
    list.RemoveAll();
    const double huge[2] = {10000.0, -10000.0};
    m_pText->AppendTextPolygon(&list, CDPoint(0, 0), huge);
    EXPECT_EQ(list.GetAt(0).x, 32000);
    EXPECT_EQ(list.GetAt(0).y, -32000);
}

}  // namespace
