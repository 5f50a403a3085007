// The text box of a path shape: its mappings on turned and mirrored shapes,
// its handles under the Draw Text Box tool (a plain text box hands them to
// the shape), its frame hit, its own drags with their limits, the rules
// that keep it on its shape, and growing it with the shape around it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/cells/GeometryMath.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "tests/engine/shapes/PathShapeHitFixture.h"
#include "tests/support/CaseName.h"

namespace {

using pathhit::PathShapeHitFixture;

constexpr double kEps = 1e-9;

void ExpectNear(const CDPoint& actual, const CDPoint& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-7);
    EXPECT_NEAR(actual.y, expected.y, 1e-7);
}

// The direction of the box's x axis on the page.
double PageAngle(const CTextBlock& text)
{
    const CDPoint a = text.TextToParent(CDPoint(0, 0));
    const CDPoint b = text.TextToParent(CDPoint(1, 0));
    return std::atan2(b.y - a.y, b.x - a.x);
}

double AngleDifference(double a, double b)
{
    return NormalizeAngle(a - b);
}

// A 100 x 50 path shape with its pin (200, 100) at its centre, so local
// (0, 0) lies at page (150, 75) while it is neither turned nor mirrored,
// whose text box follows it as a new shape's does.
class TextBox : public PathShapeHitFixture {
protected:
    void SetUp() override { Place(0.0, false, false); }

    void Place(double dAngle, bool bFlipX, bool bFlipY)
    {
        m_pShape = AddShape(100, 50, 200, 100, dAngle);
        CTransformCells& x = *m_pShape->GetTransformCells();
        x.FlipX.SetValue(bFlipX ? 1 : 0);
        x.FlipY.SetValue(bFlipY ? 1 : 0);
        m_pText = m_pShape->GetTextBlock(0);
        m_pText->FollowShape();
        for (CCell* pCell : {&m_pText->TextWidth, &m_pText->TextHeight, &m_pText->TextOriginX,
                             &m_pText->TextOriginY, &m_pText->TextPinX, &m_pText->TextPinY})
            pCell->Recalculate();
        m_pText->UpdateBox();
        m_Context.SetTool(TOOL_TEXT_BOX);
    }

    // Presses the text box's handle under the page point, as the view does
    // before a drag, and starts the drag in the state the hit asks for.
    void Press(const CDPoint& page)
    {
        HandleHit hit;
        ASSERT_TRUE(m_pShape->HitHandle(page, hit, nullptr, 1));
        m_pShape->SetInteractionState(hit.nHitCode);
        m_pText->BeginHandleDrag();
    }

    void Drag(const CDPoint& point)
    {
        m_pText->TrackHandleDrag(point);
        m_pText->EndHandleDrag();
        m_pShape->SetInteractionState(INTERACT_IDLE);
    }

    // The box's turn, size and place away from the shape's own.
    void TurnAndMoveBox()
    {
        m_pText->TextAngle.SetValue(0.3);
        m_pText->TextWidth.Clear();
        m_pText->TextWidth.SetValue(40);
        m_pText->TextPinX.Recalculate();
        m_pText->TextOriginX.Clear();
        m_pText->TextOriginX.SetValue(30);
        m_pText->UpdateBox();
    }

    CShape* m_pShape = nullptr;
    CTextBlock* m_pText = nullptr;
};

struct Placement {
    const char* id;
    double dAngle;
    bool bFlipX;
    bool bFlipY;
};

const Placement kPlacements[] = {
    {"plain", 0.0, false, false}, {"turned", 0.7, false, false},        {"flip-x", 0.0, true, false},
    {"flip-y", 0.0, false, true}, {"turned-flip-x", -1.2, true, false}, {"flip-xy-turned", 2.5, true, true},
};

class TextBoxPlaced : public TextBox, public ::testing::WithParamInterface<Placement> {
protected:
    void SetUp() override
    {
        Place(GetParam().dAngle, GetParam().bFlipX, GetParam().bFlipY);
        TurnAndMoveBox();
    }
};

TEST_P(TextBoxPlaced, MappingsAreInverseAndAgree)
{
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(40, 0), CDPoint(13.5, -7), CDPoint(40, 50)}) {
        ExpectNear(m_pText->ShapeToText(m_pText->TextToShape(p)), p, "shape and back");
        ExpectNear(m_pText->PageToText(m_pText->TextToParent(p)), p, "page and back");
    }
    // The drag frame: at the box's fixed corner, along the box's axes; the
    // owner's transform gives the page point the owner itself gives.
    m_pShape->SetInteractionState(CTextBlock::kDragResize);
    m_pText->BeginHandleDrag();
    ExpectNear(m_pText->DragToPage(CTransform(), 0, 0), m_pText->TextToShape(CDPoint(0, 0)), "corner");
    ExpectNear(m_pText->DragToPage(CTransform(), 12, 5), m_pText->TextToShape(CDPoint(12, 5)), "box axes");
    const CDPoint page = m_pText->DragToPage(m_pShape->GetLocalToPageTransform(), 12, 5);
    ExpectNear(page, m_pText->TextToParent(CDPoint(12, 5)), "through the transform");
    ExpectNear(m_pText->PageToDrag(page), CDPoint(12, 5), "page to drag");
    // Drawn with the turn the page sees.
    const double dSign = GetParam().bFlipX != GetParam().bFlipY ? -1.0 : 1.0;
    EXPECT_EQ(m_pText->GetTextTransform().angle, 0.3 * dSign);
}

TEST_P(TextBoxPlaced, TurnsAndMovesAsThePageSeesThem)
{
    // A turn about the origin's own place turns the box on the page by the
    // angle given and leaves its pin; a move moves the pin by the offset.
    const double dBefore = PageAngle(*m_pText);
    const CDPoint pin = m_pText->TextToParent(CDPoint(20, 25));
    m_pText->Rotate(0.4, CDPoint(m_pText->TextOriginX.GetValue(), m_pText->TextOriginY.GetValue()));
    EXPECT_NEAR(AngleDifference(PageAngle(*m_pText), dBefore), 0.4, kEps);
    ExpectNear(m_pText->TextToParent(CDPoint(20, 25)), pin, "pin stays");
    m_pText->Move(CDPoint(7, -3));
    ExpectNear(m_pText->TextToParent(CDPoint(20, 25)), CDPoint(pin.x + 7, pin.y - 3), "moved");
    // The move re-based the origin on the shape's size.
    EXPECT_TRUE(m_pText->TextOriginX.IsRelative());
}

TEST_P(TextBoxPlaced, ResizeByAnEdgeKeepsTheOtherEdge)
{
    // Handle 1 moves the near edge; the far edge stays on the page.
    m_pText->TextAngle.SetValue(0.0);
    m_pText->UpdateBox();
    const CDPoint farEdge = m_pText->TextToParent(CDPoint(40, 25));
    Press(m_pText->TextToParent(CDPoint(0, 25)));
    EXPECT_EQ(m_pShape->GetHotHandle(), 1);
    Drag(m_pText->TextToParent(CDPoint(15, 25)));
    EXPECT_NEAR(m_pText->TextWidth.GetValue(), 25, 1e-7);
    EXPECT_TRUE(m_pText->TextWidth.IsPlainValue());
    m_pText->UpdateBox();
    ExpectNear(m_pText->TextToParent(CDPoint(25, 25)), farEdge, "far edge");
}

INSTANTIATE_TEST_SUITE_P(Placements, TextBoxPlaced, ::testing::ValuesIn(kPlacements),
                         CaseName<::testing::TestParamInfo<Placement>>);

TEST_F(TextBox, HandlesOfAPlainBoxAreTheShapes)
{
    struct Case {
        const char* id;
        bool bLine;
        CDPoint page;
        int nHit;  // -1: no hit
        int nHandle;
    };
    // Edge 1 at page (150, 100), corner 0 at (150, 75), tolerance 10.
    const Case cases[] = {
        {"plain edge", false, {150, 100}, HANDLE_HIT_RESIZE, 1},
        {"plain corner", false, {150, 75}, HANDLE_HIT_ROTATE, 0},
        {"edge with a line", true, {150, 100}, CTextBlock::kDragResize, 1},
        {"corner with a line", true, {250, 125}, CTextBlock::kDragRotate, 4},
        {"at the tolerance", true, {240, 85}, CTextBlock::kDragRotate, 6},
        {"beyond it", true, {239.5, 100}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Format(m_pShape, c.bLine ? 1 : 0, 0, 0);
        EXPECT_EQ(m_pText->IsPlainTextBox(), c.bLine ? FALSE : TRUE);
        HandleHit hit;
        const int nHit = m_pShape->HitHandle(c.page, hit, nullptr, 1);
        EXPECT_EQ(nHit, c.nHit >= 0 ? 1 : 0);
        if (c.nHit < 0)
            continue;
        EXPECT_EQ(hit.nHitCode, c.nHit);
        EXPECT_EQ(hit.nHandle, c.nHandle);
        EXPECT_EQ(m_pShape->GetHotHandle(), c.nHandle);
    }
    // A box turned apart from its shape is no longer plain.
    Format(m_pShape, 0, 0, 0);
    m_pText->TextAngle.SetValue(0.1);
    EXPECT_FALSE(m_pText->IsPlainTextBox());
}

TEST_F(TextBox, FrameHitNearTheBorderOnly)
{
    struct Case {
        const char* id;
        CDPoint page;
        int nHit;
    };
    const Case cases[] = {
        {"on the left edge", {150, 100}, 1}, {"inside the tolerance", {159, 110}, 1},
        {"inside the box", {200, 100}, 0},   {"outside the tolerance", {139, 100}, 0},
        {"beyond a corner", {139, 64}, 0},   {"near the bottom", {200, 133}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_pText->HitTestFrame(c.page), c.nHit);
    }
}

TEST_F(TextBox, ResizeToANegativeWidthStopsAtTheDrawingScale)
{
    SetScale(2.0);
    Format(m_pShape, 1, 0, 0);
    // Handle 5 (the right edge) dragged far to the left of the left edge.
    Press(CDPoint(250, 100));
    ASSERT_EQ(m_pShape->GetInteraction(), CTextBlock::kDragResize);
    m_pText->TrackHandleDrag(CDPoint(20, 100));
    EXPECT_EQ(m_pText->GetDragSize().x, 2.0);
    m_pText->EndHandleDrag();
    m_pShape->SetInteractionState(INTERACT_IDLE);
    EXPECT_EQ(m_pText->TextWidth.GetValue(), 2.0);
    // The left edge stayed: the box runs from 150 to 152 on the page.
    m_pText->UpdateBox();
    ExpectNear(m_pText->TextToParent(CDPoint(0, 0)), CDPoint(150, 75), "left edge");
    EXPECT_TRUE(m_pText->GetFlags() & CTextBlock::kTextRebaseSize);
}

TEST_F(TextBox, ResizePastTheFarEdgeStopsBeforeIt)
{
    SetScale(2.0);
    Format(m_pShape, 1, 0, 0);
    // Handle 7 (the top edge) past the bottom stops one unit above it.
    Press(CDPoint(200, 75));
    ASSERT_EQ(m_pShape->GetHotHandle(), 7);
    m_pText->TrackHandleDrag(CDPoint(200, 300));
    EXPECT_EQ(m_pText->GetDragSize().y, 2.0);
    ExpectNear(m_pText->GetDragCorner(), CDPoint(0, 48), "corner follows");
    m_pText->EndHandleDrag();
    m_pText->UpdateBox();
    EXPECT_EQ(m_pText->TextHeight.GetValue(), 2.0);
    ExpectNear(m_pText->TextToParent(CDPoint(0, 2)), CDPoint(150, 125), "bottom edge");
}

TEST_F(TextBox, TurnAndMoveDrags)
{
    Format(m_pShape, 1, 0, 0);
    m_pShape->GetTransformCells()->FlipY.SetValue(1);
    m_pText->TextAngle.SetFormulaText("0.2");
    ASSERT_TRUE(m_pText->TextAngle.CompileFormula(m_pShape));
    m_pText->TextAngle.Recalculate();
    const double dBefore = PageAngle(*m_pText);
    Press(m_pText->TextToParent(CDPoint(100, 50)));
    ASSERT_EQ(m_pShape->GetInteraction(), CTextBlock::kDragRotate);
    EXPECT_TRUE(m_pText->TextAngle.IsPlainValue());
    Drag(CDPoint(0.25, 0));
    EXPECT_NEAR(AngleDifference(PageAngle(*m_pText), dBefore), 0.25, kEps);

    const CDPoint pin = m_pText->GetPinInShape();
    m_pShape->SetInteractionState(CTextBlock::kDragMove);
    m_pText->BeginHandleDrag();
    EXPECT_TRUE(m_pText->TextOriginX.IsPlainValue());
    Drag(CDPoint(5, 6));
    ExpectNear(m_pText->GetPinInShape(), CDPoint(pin.x + 5, pin.y + 6), "moved pin");
    EXPECT_TRUE(m_pText->GetFlags() & CTextBlock::kTextRebaseOrigin);
}

TEST_F(TextBox, ResizeWaitsForTheDrop)
{
    Format(m_pShape, 1, 0, 0);
    Press(CDPoint(250, 100));
    m_pText->TrackHandleDrag(CDPoint(270, 100));
    // While resizing, the frame shows the dragged box; the cells wait.
    EXPECT_EQ(m_pText->GetDragSize().x, 120);
    EXPECT_EQ(m_pText->TextWidth.GetValue(), 100);
    m_pText->EndHandleDrag();
    EXPECT_EQ(m_pText->TextWidth.GetValue(), 120);
}

TEST_F(TextBox, OriginRules)
{
    struct Case {
        const char* id;
        double dWidth;
        double dFactor;  // the origin relative with it, or
        double dValue;   // a plain origin when the factor is 0
        bool bRelative;
        double dExpected;  // factor when relative, else the value
    };
    const Case cases[] = {
        {"small shape, middle kept", 0.8, 0.5, 0, true, 0.5},
        {"small shape, other relative", 0.8, 0.3, 0, false, 0.24},
        {"small shape, plain value", 0.8, 0, 0.3, false, 0.3},
        {"small shape, plain middle", 0.8, 0, 0.4, true, 0.5},
        {"large shape, plain", 100, 0, 30, true, 0.3},
        {"large shape, relative", 100, 0.25, 0, true, 0.25},
    };
    CTransformCells& x = *m_pShape->GetTransformCells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        x.Width.SetValue(c.dWidth);
        if (c.dFactor != 0) {
            m_pText->TextOriginX.SetRelative(&x.Width, c.dFactor);
            m_pText->TextOriginX.Recalculate();
        } else {
            m_pText->TextOriginX.Clear();
            m_pText->TextOriginX.SetValue(c.dValue);
        }
        m_pText->RebaseOrigin();
        ASSERT_EQ(m_pText->TextOriginX.IsRelative() != FALSE, c.bRelative);
        if (c.bRelative) {
            // The factor shows at a width of 10.
            x.Width.SetValue(10);
            m_pText->TextOriginX.Recalculate();
            EXPECT_NEAR(m_pText->TextOriginX.GetValue(), c.dExpected * 10, kEps);
        } else {
            EXPECT_NEAR(m_pText->TextOriginX.GetValue(), c.dExpected, kEps);
        }
    }
    // A formula stays as it is.
    m_pText->TextOriginY.SetFormulaText("Height*0.7");
    ASSERT_TRUE(m_pText->TextOriginY.CompileFormula(m_pShape));
    m_pText->RebaseOrigin();
    EXPECT_EQ(m_pText->TextOriginY.GetFormulaText(), "Height*0.7");
}

TEST_F(TextBox, SizeRulesAndFollowingTheShape)
{
    CTransformCells& x = *m_pShape->GetTransformCells();
    // A plain size follows the shape from now on, a relative one takes the
    // factor of its value; a shape of no width cannot carry one.
    m_pText->TextWidth.Clear();
    m_pText->TextWidth.SetValue(60);
    m_pText->TextHeight.SetValue(10);
    m_pText->RebaseSize();
    EXPECT_TRUE(m_pText->TextWidth.IsRelative());
    x.Width.SetValue(200);
    x.Height.SetValue(100);
    m_pShape->OnWidthChanged();
    m_pShape->OnHeightChanged();
    EXPECT_NEAR(m_pText->TextWidth.GetValue(), 120, kEps);
    EXPECT_NEAR(m_pText->TextHeight.GetValue(), 20, kEps);
    // The origin followed, and the pin follows the box's width.
    EXPECT_NEAR(m_pText->TextOriginX.GetValue(), 100, kEps);
    EXPECT_NEAR(m_pText->TextPinX.GetValue(), 60, kEps);
    x.Width.SetValue(0);
    m_pText->RebaseSize();
    EXPECT_TRUE(m_pText->TextWidth.IsPlainValue());
    EXPECT_NEAR(m_pText->TextWidth.GetValue(), 120, kEps);
}

TEST_F(TextBox, OriginFromThePinKeepsTheBox)
{
    TurnAndMoveBox();
    const CDPoint corner = m_pText->TextToParent(CDPoint(0, 0));
    // The pin moves inside the box: the origin follows it, the box stays.
    m_pText->TextPinX.Clear();
    m_pText->TextPinX.SetValue(5);
    m_pText->TextPinY.Clear();
    m_pText->TextPinY.SetValue(40);
    m_pText->OriginFromPin();
    ExpectNear(m_pText->TextToParent(CDPoint(0, 0)), corner, "corner");
    ExpectNear(m_pText->GetOrigin(), CDPoint(-5, -40), "origin offset");
    EXPECT_TRUE(m_pText->TextOriginX.IsRelative());
}

TEST_F(TextBox, GrowKeepsTheAnchoredSide)
{
    TurnAndMoveBox();
    struct Case {
        const char* id;
        int nAnchor;
        CDPoint still;  // box point before, its page place kept
        CDPoint after;  // the same place in the grown box
    };
    const Case cases[] = {
        {"near side", 1, {0, 0}, {0, 0}},
        {"middle", 0, {20, 0}, {30, 0}},
        {"far side", -1, {40, 0}, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pText->TextWidth.SetValue(40);
        m_pText->TextPinX.Recalculate();
        m_pText->UpdateBox();
        const CDPoint page = m_pText->TextToParent(c.still);
        ASSERT_EQ(m_pText->GrowBox(20, 0, c.nAnchor, 1), 1);
        EXPECT_EQ(m_pText->TextWidth.GetValue(), 60);
        ExpectNear(m_pText->TextToParent(c.after), page, "kept");
        ExpectNear(m_pText->GetOrigin(), CDPoint(-30, -25), "origin offset");
    }
    EXPECT_EQ(m_pText->GrowBox(0, 0, 1, 1), 0);
    m_pText->TextHeight.SetLocked(TRUE);
    EXPECT_EQ(m_pText->GrowBox(0, 5, 1, 1), 0);
}

TEST_F(TextBox, EdgeHandlesFollowTheirLine)
{
    TurnAndMoveBox();
    CDPoint out;
    const CDPoint at = m_pText->TextToParent(CDPoint(40, 25));
    ASSERT_EQ(m_pText->ConstrainHandlePoint(out, CDPoint(1, 3), 5), 1);
    // Three units outward along the box's x axis.
    ExpectNear(out, CDPoint(at.x + 3 * std::cos(0.3), at.y + 3 * std::sin(0.3)), "edge 5");
    ASSERT_EQ(m_pText->ConstrainHandlePoint(out, CDPoint(2, 0), 7), 1);
    const CDPoint top = m_pText->TextToParent(CDPoint(20, 0));
    ExpectNear(out, CDPoint(top.x + 2 * std::sin(0.3), top.y - 2 * std::cos(0.3)), "edge 7");
    EXPECT_EQ(m_pText->ConstrainHandlePoint(out, CDPoint(1, 3), 4), 0);
    ExpectNear(out, m_pText->TextToParent(CDPoint(40, 50)), "a corner stays");
    m_pText->TextWidth.SetLocked(TRUE);
    EXPECT_EQ(m_pText->ConstrainHandlePoint(out, CDPoint(1, 3), 1), 0);
}

// Fixed metrics: every character of the default run as wide as the next.
class TextBoxFit : public TextBox {
protected:
    void SetUp() override
    {
        SetTextMetricsSource(&m_Metrics);
        TextBox::SetUp();
        m_pText->SetText(CString("Hello world"), nullptr);
    }
    void TearDown() override { SetTextMetricsSource(nullptr); }

    CFixedTextMetrics m_Metrics{96, 0.5};
};

TEST_F(TextBoxFit, RefreshGrowsTheBoxAroundItsText)
{
    struct Case {
        const char* id;
        int nAlign;
        CDPoint still;  // the box's page point that stays, as a fraction
    };
    const Case cases[] = {
        {"left aligned keeps the left side", 0, {0, 0}},
        {"centred keeps the middle", 1, {0.5, 0}},
        {"right aligned keeps the right side", 2, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        m_pText->GetParagraphRun(0)->HAlign.SetValue(static_cast<BYTE>(c.nAlign));
        const double dWanted = m_pText->MeasureTextWidth(m_pText->GetText(), 100, FALSE);
        ASSERT_GT(dWanted, 100);
        const CDPoint page = m_pText->TextToParent(CDPoint(100 * c.still.x, 0));
        m_pShape->RefreshText(0);
        EXPECT_NEAR(m_pText->TextWidth.GetValue(), dWanted, kEps);
        // One line fits the height already.
        EXPECT_EQ(m_pText->TextHeight.GetValue(), 50);
        m_pText->UpdateBox();
        ExpectNear(m_pText->TextToParent(CDPoint(dWanted * c.still.x, 0)), page, "kept");
        TearDown();
    }
}

TEST_F(TextBoxFit, RefreshFitsTheShapeAroundTheGrownBox)
{
    struct Case {
        const char* id;
        int nAlign;
        double dAngle;
        bool bFlipX;
        double dOriginX;  // the box's plain origin; < 0: the box follows the shape
    };
    const Case cases[] = {
        {"left aligned", 0, 0.0, false, -1},
        {"centred", 1, 0.0, false, -1},
        {"right aligned", 2, 0.0, false, -1},
        {"centred on a turned, mirrored shape", 1, std::numbers::pi / 6, true, -1},
        {"right aligned on a turned shape", 2, -std::numbers::pi / 5, false, -1},
        // The box spans -10..90: once grown it reaches past both sides by
        // different amounts.
        {"off-centre box", 1, 0.0, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        Place(c.dAngle, c.bFlipX, false);
        m_pText->SetText(CString("Hello world"), nullptr);
        if (c.dOriginX >= 0) {
            m_pText->TextOriginX.SetValue(c.dOriginX);
            m_pText->UpdateBox();
        }
        m_pText->GetParagraphRun(0)->HAlign.SetValue(static_cast<BYTE>(c.nAlign));
        const double dWanted = m_pText->MeasureTextWidth(m_pText->GetText(), 100, FALSE);
        ASSERT_GT(dWanted, 100);
        m_pShape->RefreshText(0);
        const CTransformCells& x = *m_pShape->GetTransformCells();
        const double w = x.Width.GetValue();
        const double h = x.Height.GetValue();
        const double tw = m_pText->TextWidth.GetValue();
        const double th = m_pText->TextHeight.GetValue();
        EXPECT_NEAR(tw, dWanted, kEps);
        // The shape now spans its text box, corner on corner.
        EXPECT_NEAR(w, tw, 1e-7);
        EXPECT_NEAR(h, 50, 1e-7);
        ExpectNear(m_pShape->LocalToPage(CDPoint(0, 0)), m_pText->TextToParent(CDPoint(0, 0)), "near corner");
        ExpectNear(m_pShape->LocalToPage(CDPoint(w, h)), m_pText->TextToParent(CDPoint(tw, th)),
                   "far corner");
        TearDown();
    }
}

TEST_F(TextBoxFit, ShapeThatFollowsItsTextKeepsTheBox)
{
    // Neither side is a plain value: the shape's own formulas size it.
    CTransformCells& x = *m_pShape->GetTransformCells();
    x.Width.SetFormulaText("100");
    x.Height.SetFormulaText("50");
    m_pShape->RefreshText(0);
    EXPECT_EQ(m_pText->TextWidth.GetValue(), 100);
    EXPECT_EQ(m_pText->GrowBoxToText(FALSE, FALSE), 0);
}

}  // namespace
