// The start of a drag of picked elements records, per element of the
// dragged kind, its offset from the press point, or for the two turning
// kinds the centre it turns about; vertices and kind 7 record nothing, and
// numbers naming no element of the object are passed over.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewPickFixture.h"

namespace {

class ViewPickHandleDrags : public ViewPickFixture {
protected:
    ViewPickHandleDrags()
    {
        // 40 x 20 about (400, 200): local (0, 0) lies at (380, 190).
        m_pBox = AddBox(400, 200);
        AddControls(m_pBox);
        m_pLine = AddLine(CDPoint(100, 300), CDPoint(160, 340));
        Select(m_pBox);
        Select(m_pLine);
    }
    // The drags as {selection, element, point}.
    std::vector<CHandleDrag> Drags() const { return View().m_handleDrags; }

    CShape* m_pBox = nullptr;
    CTestLine* m_pLine = nullptr;
};

void ExpectDrags(const std::vector<CHandleDrag>& actual, const std::vector<CHandleDrag>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(actual[i].nSelection, expected[i].nSelection);
        EXPECT_EQ(actual[i].nHandle, expected[i].nHandle);
        EXPECT_NEAR(actual[i].pt.x, expected[i].pt.x, 1e-9);
        EXPECT_NEAR(actual[i].pt.y, expected[i].pt.y, 1e-9);
    }
}

TEST_F(ViewPickHandleDrags, EveryKindRecordsItsOffsetsOrCentre)
{
    const CDPoint down(423, 212);
    struct Case {
        const char* id;
        int nKind;
        bool bOnLine;  // the line's entry holds the picks, else the box's
        std::vector<CSelPoint> picks;
        std::vector<CHandleDrag> expected;
    };
    const Case kCases[] = {
        // Handle 4 is the corner (w, h): (420, 210), pressed 3 right and 2 below.
        {"size handle", 1, false, {{-1, -1, 4}}, {{0, 4, {-3, -2}}}},
        {"size handle past the eight", 1, false, {{-1, -1, 8}}, {}},
        {"rotation handle: the pin", 2, false, {{-1, -1, 0}}, {{0, 0, {400, 200}}}},
        {"begin point", 3, true, {{-1, -1, 0}}, {{1, 0, {100 - 423, 300 - 212}}}},
        {"end point", 3, true, {{-1, -1, 1}}, {{1, 1, {160 - 423, 340 - 212}}}},
        {"pin", 4, false, {{-1, -1, 0}}, {{0, 0, {400 - 423, 200 - 212}}}},
        {"connection points, one entry each",
         8,
         false,
         {{-1, -1, 0}, {-1, -1, 2}, {-1, -1, 3}},
         {{0, 0, {380 - 423, 200 - 212}}, {0, 2, {420 - 423, 200 - 212}}, {0, 3, {400 - 423, 190 - 212}}}},
        {"connection points past the list passed over",
         8,
         false,
         {{-1, -1, 4}, {-1, -1, 1}, {-1, -1, -1}},
         {{0, 1, {400 - 423, 210 - 212}}}},
        {"a control", 9, false, {{-1, -1, 3}}, {{0, 3, {386 - 423, 191 - 212}}}},
        {"a control past the list", 9, false, {{-1, -1, 12}}, {}},
        {"a control that is not finite", 9, false, {{-1, -1, 5}}, {}},
        {"vertices", 0, false, {{0, 1, 0}, {0, 2, 0}}, {}},
        {"kind 7", 7, false, {{-1, -1, 0}}, {}},
    };
    // Control 5 of a damaged drawing: no point to drag from.
    m_pBox->GetControls()[5]->X.SetValue(std::numeric_limits<double>::quiet_NaN());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().ClearAllPicks();
        CSelItem& item = Entry(c.bOnLine ? static_cast<CPaint*>(m_pLine) : m_pBox);
        item.m_points = c.picks;
        item.m_nPointKind = c.nKind;
        View().m_ptDown = down;
        View().m_handleDrags.push_back(CHandleDrag{7, 7, {7, 7}});
        View().PrepareHandleDrags(c.nKind);
        ExpectDrags(Drags(), c.expected);
    }
}

TEST_F(ViewPickHandleDrags, TextBlockHandlesMapThroughTheTextBlock)
{
    // The box's text block, laid out with the box.
    const CTextBlock* pText = m_pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    Layout();
    const CDPoint down(401, 199);
    View().m_ptDown = down;
    CSelItem& item = Entry(m_pBox);
    item.m_points = {{-1, -1, 3}};
    item.m_nPointKind = 5;
    View().PrepareHandleDrags(5);
    const CDPoint side = pText->TextToParent(pText->GetHandle(3).m_Pos);
    ExpectDrags(Drags(), {{0, 3, side - down}});

    item.m_nPointKind = 6;
    View().PrepareHandleDrags(6);
    ExpectDrags(
        Drags(),
        {{0, 3, pText->TextToParent(CDPoint(pText->TextPinX.GetValue(), pText->TextPinY.GetValue()))}});

    item.m_points = {{-1, -1, 8}};
    item.m_nPointKind = 5;
    View().PrepareHandleDrags(5);
    EXPECT_TRUE(Drags().empty()) << "a text block has eight handles";
}

// Every entry of the kind, in selection order; three objects turning about
// their own pins.
TEST_F(ViewPickHandleDrags, EachEntryOfTheKindInSelectionOrder)
{
    CShape* pSecond = AddBox(600, 300);
    Select(pSecond);
    View().m_ptDown = CDPoint(0, 0);
    for (CPaint* pObject : {static_cast<CPaint*>(m_pBox), static_cast<CPaint*>(pSecond)})
        View().PickPoint(-1, -1, 2, pObject, 2);
    View().PickPoint(-1, -1, 0, m_pLine, 3);
    View().PrepareHandleDrags(2);
    ExpectDrags(Drags(), {{0, 2, {400, 200}}, {2, 2, {600, 300}}});
    View().PrepareHandleDrags(3);
    ExpectDrags(Drags(), {{1, 0, {100, 300}}});
    View().PrepareHandleDrags(-1);
    EXPECT_TRUE(Drags().empty());
}

}  // namespace
