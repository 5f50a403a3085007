// The path shape's construction, copies and cell walks: the line built
// from two page points with its formulas, the default and placed shapes,
// copies with and without sections, section deletion and the check that
// compiles every cell.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A drawing that keeps default text formats, as the document's does.
class CDrawingWithTextDefaults : public CTestDrawing {
public:
    // The values differ from those of a plain text block, so a test can tell where a format came
    // from: size 14 here against 10, vertical alignment 1 against 0.
    CDrawingWithTextDefaults()
    {
        // A font of -1 counts as unset; a shape placed on the page is expected to turn it into
        // font 0.
        m_Character.Font.SetValue(-1);
        m_Character.Size.SetValue(14);
        m_Character.Color.SetValue(5);
        m_Paragraph.HAlign.SetValue(1);
        m_Paragraph.LeftInd.SetValue(2.5);
        m_Block.VerticalAlign.SetValue(1);
        m_Block.TopMargin.SetValue(3.0);
        // The line and fill records are inherited. Their 7 and 12 are looked for again on a newly
        // drawn line.
        m_Line.LineWeight = 7;
        m_Fill.FillPattern = 12;
    }
    // The getters hand out addresses of members, so the results are valid only as long as this
    // drawing lives.
    const CCharacterRun* GetDefaultCharacterFormat() const override { return &m_Character; }
    const CParagraphRun* GetDefaultParagraphFormat() const override { return &m_Paragraph; }
    const CTextBlockFormat* GetDefaultBlockFormat() const override { return &m_Block; }

    CCharacterRun m_Character;
    CParagraphRun m_Paragraph;
    CTextBlockFormat m_Block;
};

class PathShapeBuild : public ::testing::Test {
protected:
    // The context must know this drawing before a test builds a shape, because new shapes take
    // their default formats from it during construction.
    PathShapeBuild() { m_Page.m_Context.SetDocument(&m_Drawing); }

    // Declared before the page so that it is destroyed after it: the page's context holds this
    // drawing's address.
    CDrawingWithTextDefaults m_Drawing;
    CShapePage m_Page;
};

// Evaluates X and Y of each row again, so that a test can change the box and then read the
// positions that follow from it. The box's own formula cells are left alone and must be
// recalculated separately.
void RecalcRows(CShape& shape)
{
    for (int s = 0; s < shape.GetGeometryCount(); ++s)
        for (int r = 0; r < shape.GetRowCount(s); ++r) {
            shape.GetSection(s)->GetRow(r)->X.Recalculate();
            shape.GetSection(s)->GetRow(r)->Y.Recalculate();
        }
}

// Checks the new line in stages: its cells and formulas, its rows in a box of another size, the
// rows mapped back to the page, and its state flags. The middle stage replaces the box's width and
// height, so they have to be restored before the later ones.
TEST_F(PathShapeBuild, LineCellsAndFormulasByteForByte)
{
    // The group's local origin lies at page (300, 250).
    const CDPoint begin(300, 250);
    // The offset from the begin point is (30, 40), a 3-4-5 triangle, which gives a width of 50 and
    // a pin at (15, 20).
    const CDPoint end(330, 290);
    std::unique_ptr<CShape> pLine = CShape::CShapeLine(m_Page.m_pGroup, begin, end);
    const CTransformCells* pXform = pLine->GetTransformCells();

    EXPECT_EQ(pLine->GetParent(), m_Page.m_pGroup);
    EXPECT_EQ(pLine->GetViewContext(), &m_Page.m_Context);
    EXPECT_GT(pLine->ObjID(), 0);
    // The ends are stored in the group's coordinates: 300 - 300 = 0 for the begin and 330 - 300 =
    // 30 for the end.
    EXPECT_DOUBLE_EQ(pLine->BeginX.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(pLine->BeginY.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(pLine->EndX.GetValue(), 30.0);
    EXPECT_DOUBLE_EQ(pLine->EndY.GetValue(), 40.0);

    // Kept in a variable because the same text is compiled into the cell again further down.
    const char* pszWidth = "_HYP(EndX-BeginX;EndY-BeginY)";
    struct FormulaCase {
        const char* id;
        const CCell* pCell;
        const char* pszFormula;
        double dValue;
    };
    // Expected numbers follow from the ends (0, 0) and (30, 40). FlipX is 0 here, so the angle's
    // first term vanishes and only the arc tangent remains.
    const FormulaCase formulas[] = {
        {"Width", &pXform->Width, pszWidth, 50.0},
        {"Angle", &pXform->Angle, "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)", std::atan2(40.0, 30.0)},
        {"PinX", &pXform->PinX, "(BeginX+EndX)/2", 15.0},
        {"PinY", &pXform->PinY, "(BeginY+EndY)/2", 20.0},
    };
    for (const FormulaCase& c : formulas) {
        SCOPED_TRACE(c.id);
        // Text, compiled state and number are checked apart, since a cell could show the right
        // number without holding the formula that keeps it right.
        EXPECT_EQ(c.pCell->GetFormulaText(), CString(c.pszFormula));
        EXPECT_TRUE(c.pCell->IsFormula());
        EXPECT_FALSE(c.pCell->IsUncompiled());
        EXPECT_NEAR(c.pCell->GetNumber(), c.dValue, 1e-12);
    }
    EXPECT_NEAR(pXform->Angle.GetValue(), 0.9272952, 1e-7);
    EXPECT_TRUE(pXform->Height.IsPlainValue());
    EXPECT_EQ(pXform->Height.GetValue(), 1.0);
    EXPECT_TRUE(pXform->LocPinX.IsRelative());
    EXPECT_TRUE(pXform->LocPinY.IsRelative());
    // The local pin is the middle of the box: half of the width 50 and half of the height 1.
    EXPECT_EQ(pXform->LocPinX.GetValue(), 25.0);
    EXPECT_EQ(pXform->LocPinY.GetValue(), 0.5);
    // The cache holds the local pin negated, ready to be added when a local point is moved to the
    // pin.
    EXPECT_EQ(pLine->GetLocPinCache(), CDPoint(-25.0, -0.5));

    // One section along the box's middle, relative to the box.
    ASSERT_EQ(pLine->GetGeometryCount(), 1);
    CGeometry* pSection = pLine->GetSection(0);
    ASSERT_EQ(pSection->GetRowCount(), 2);
    CGeometryRow* pStart = pSection->GetRow(0);
    CGeometryRow* pTo = pSection->GetRow(1);
    EXPECT_EQ(pStart->GetFileType(), ROW_CLASS_START);
    EXPECT_EQ(pTo->GetKind(), ROW_KIND_LINETO);
    EXPECT_EQ(pTo->GetRowIndex(), 1);
    for (CCell* pCell : {&pStart->X, &pStart->Y, &pTo->X, &pTo->Y})
        EXPECT_TRUE(pCell->IsRelative());
    // The factors: start (Width * 0, Height * 0.5), end (Width * 1,
    // Height * 0.5), seen through a box of another size.
    CTransformCells* pBox = pLine->GetTransformCells();
    // The width holds a formula, which is removed before a plain number takes its place.
    pBox->Width.Clear();
    pBox->Width.SetValue(80.0);
    // With the original height of 1, a factor of 0.5 would look the same as a fixed 0.5. At height
    // 6 the rows must move to 3, which only a factor does.
    pBox->Height.SetValue(6.0);
    RecalcRows(*pLine);
    EXPECT_EQ(CDPoint(pStart->X.GetValue(), pStart->Y.GetValue()), CDPoint(0.0, 3.0));
    EXPECT_EQ(CDPoint(pTo->X.GetValue(), pTo->Y.GetValue()), CDPoint(80.0, 3.0));
    // Brings the box back to 50 x 1. Otherwise the end row would stay at 80 and miss the page
    // point below. The formula is compiled against the line because it names the line's own cells.
    pBox->Width.SetAndCompileFormula(pszWidth, pLine.get());
    pBox->Width.Recalculate();
    pBox->Height.SetValue(1.0);

    // The row ends are the page points the line was drawn between.
    pLine->SetParentTransform(m_Page.m_pGroup->GetLocalToPageTransform());
    RecalcRows(*pLine);
    // The start row's (0, 0.5) lies (-25, 0) from the local pin. Turned by the line's angle this
    // is (-15, -20), added to the pin (15, 20) it is (0, 0), and the group's origin makes it (300,
    // 250).
    const CDPoint p0 = pLine->LocalToPage(CDPoint(pStart->X.GetValue(), pStart->Y.GetValue()));
    const CDPoint p1 = pLine->LocalToPage(CDPoint(pTo->X.GetValue(), pTo->Y.GetValue()));
    EXPECT_NEAR(p0.x, begin.x, 1e-9);
    EXPECT_NEAR(p0.y, begin.y, 1e-9);
    EXPECT_NEAR(p1.x, end.x, 1e-9);
    EXPECT_NEAR(p1.y, end.y, 1e-9);

    // A one-dimensional new line: no hot handle, no current section, its
    // height fixed, no alignment box, no glue, the drawing's formats.
    EXPECT_FALSE(pLine->Is2D());
    EXPECT_EQ(pLine->GetInteraction(), INTERACT_DRAW_1D);
    EXPECT_EQ(pLine->GetHotHandle(), -1);
    EXPECT_EQ(pLine->m_CurSection, -1);
    EXPECT_TRUE(pLine->GetLockHeight());
    EXPECT_FALSE(pLine->GetShowAlignBox());
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(pLine->GetConnectTypeBegin(), 0);
    EXPECT_EQ(pLine->GetConnectTypeEnd(), 0);
    EXPECT_EQ(pLine->GetHandles().size(), 8u);
    // 7, 12 and the text size 14 are the values set in the fixture's drawing, so they can only
    // have come through the context.
    EXPECT_EQ(pLine->GetLineFormat()->LineWeight, 7);
    EXPECT_EQ(pLine->GetFillRecord()->FillPattern, 12);
    EXPECT_EQ(pLine->GetShowText(), 1);
    EXPECT_EQ(pLine->GetTextBlock(0)->GetCharacterRun(0)->Size.GetValue(), 14);

    // The box follows the ends through its formulas.
    pLine->EndX.SetValue(60.0);
    pLine->EndY.SetValue(80.0);
    // Changing an end is followed by an explicit recalculation of the width. The ends (0, 0) and
    // (60, 80) give 100, which also shows that the formula compiled again above is live. The cast
    // is needed because pXform is a pointer to const.
    const_cast<CDoubleCell&>(pXform->Width).Recalculate();
    EXPECT_DOUBLE_EQ(pXform->Width.GetValue(), 100.0);
}

// Covers the directions where the arc tangent has a zero argument, and a line without length.
TEST_F(PathShapeBuild, LineAnglesAndPinsFollowTheEnds)
{
    struct Case {
        const char* id;
        CDPoint begin;
        CDPoint end;
        double dWidth;
        double dAngle;
    };
    // Y decreases upwards, so "up" is the arc tangent of (-20, 0), or -pi/2. "Left" is that of (0,
    // -20), which is pi and not -pi. Two equal points give 0 for both width and angle.
    const Case cases[] = {
        {"right", {300, 250}, {310, 250}, 10.0, 0.0},
        {"up", {300, 250}, {300, 230}, 20.0, -M_PI / 2},
        {"left", {320, 260}, {300, 260}, 20.0, M_PI},
        {"same point", {300, 250}, {300, 250}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CShape> pLine = CShape::CShapeLine(m_Page.m_pGroup, c.begin, c.end);
        const CTransformCells* pXform = pLine->GetTransformCells();
        EXPECT_NEAR(pXform->Width.GetValue(), c.dWidth, 1e-12);
        EXPECT_NEAR(pXform->Angle.GetValue(), c.dAngle, 1e-12);
        // The pin is the midpoint in the group's coordinates, hence the group's origin is
        // subtracted: for "left", (320 + 300) / 2 - 300 = 10.
        EXPECT_NEAR(pXform->PinX.GetValue(), (c.begin.x + c.end.x) / 2 - 300, 1e-12);
        EXPECT_NEAR(pXform->PinY.GetValue(), (c.begin.y + c.end.y) / 2 - 250, 1e-12);
        EXPECT_EQ(pXform->LocPinX.GetValue(), c.dWidth / 2);
        // Even the line of width 0 gets its section.
        EXPECT_EQ(pLine->GetGeometryCount(), 1);
    }
}

// Uses the constructor directly. With no parent there is no origin to subtract, so the page points
// are stored as they are, and the object number stays 0, while a line made under the group gets a
// positive one.
TEST(PathShapeLine, WithoutParentTakesThePagePoints)
{
    CShape line(nullptr, CDPoint(0, 0), CDPoint(30, 40));
    EXPECT_EQ(line.GetParent(), nullptr);
    EXPECT_EQ(line.ObjID(), 0);
    EXPECT_EQ(line.EndX.GetValue(), 30.0);
    EXPECT_EQ(line.EndY.GetValue(), 40.0);
    EXPECT_NEAR(line.GetTransformCells()->Width.GetValue(), 50.0, 1e-12);
    EXPECT_NEAR(line.GetTransformCells()->PinX.GetValue(), 15.0, 1e-12);
    EXPECT_NEAR(line.GetTransformCells()->PinY.GetValue(), 20.0, 1e-12);
}

// A default shape has no sections and no text, yet it owns a text block with one character run and
// one paragraph run, so callers can read run 0 without a check.
TEST(PathShapeDefault, EmptyShapeAnswers)
{
    CShape shape;
    EXPECT_EQ(shape.GetGeometryCount(), 0);
    EXPECT_EQ(shape.GetType(), 2);
    EXPECT_EQ(shape.GetShowText(), 1);
    EXPECT_EQ(shape.m_CurSection, -1);
    EXPECT_EQ(shape.m_pCurRow, nullptr);
    // Both calls return pointers, not yes or no: HasText(0) gives the shape itself, even with
    // empty text, and IsTextEmpty gives the cell that stores ShowText.
    EXPECT_EQ(shape.HasText(0), &shape);
    EXPECT_EQ(shape.IsTextEmpty(), shape.GetShowTextCell());
    EXPECT_EQ(shape.GetCharFormatCount(), 1);
    EXPECT_EQ(shape.GetParaFormatCount(), 1);
    EXPECT_EQ(shape.GetText(), CString());
    ASSERT_NE(shape.GetTextBlock(0), nullptr);
    EXPECT_EQ(shape.GetTextBlock(0)->GetOwner(), &shape);
    // A refused store leaves the cell as it is.
    shape.IsTextEmpty()->SetLocked(TRUE);
    // A nonzero answer reports the refusal, as for other locked cells.
    EXPECT_NE(shape.SetShowText(FALSE), 0);
    EXPECT_EQ(shape.GetShowText(), 1);
}

TEST(PathShapeDefault, RowCountOutsideTheListIsMinusOne)
{
    CShape shape;
    shape.AppendSection(std::make_unique<CGeometry>(&shape));
    // The row is given its shape, its index, its section and the section's index, so the section
    // has to be in the shape before the row is made.
    shape.GetSection(0)->AddRow(std::make_unique<CStartRow>(&shape, 0, shape.GetSection(0), 0));
    struct Case {
        int nSection;
        int nWant;
    };
    // With one section, -1 and 1 are the nearest indices outside the list. An answer of -1 also
    // makes a loop of the form r < GetRowCount(s) end at once.
    for (const Case& c : {Case{-1, -1}, Case{0, 1}, Case{1, -1}, Case{INT32_MIN, -1}}) {
        SCOPED_TRACE(c.nSection);
        EXPECT_EQ(shape.GetRowCount(c.nSection), c.nWant);
    }
}

// The constructor with a parent and a point reaches the drawing's defaults through the parent. The
// default constructor has no parent, and the last checks show the difference.
TEST_F(PathShapeBuild, PlacedShapeTextTakesTheDrawingsDefaults)
{
    CShape placed(m_Page.m_pRoot, CDPoint(100, 100));
    CTextBlock* pBlock = placed.GetTextBlock(0);
    const CCharacterRun* pChar = pBlock->GetCharacterRun(0);
    // An unset default font becomes the first font.
    EXPECT_EQ(pChar->Font.GetValue(), 0);
    EXPECT_EQ(pChar->Size.GetValue(), 14);
    EXPECT_EQ(pChar->Color.GetValue(), 5);
    // The run's end counts characters, and the text is still empty.
    EXPECT_EQ(pChar->m_nEnd, 0);
    EXPECT_EQ(pBlock->GetParagraphRun(0)->HAlign.GetValue(), 1);
    EXPECT_EQ(pBlock->GetParagraphRun(0)->LeftInd.GetValue(), 2.5);
    EXPECT_EQ(pBlock->GetVerticalAlignCell()->GetValue(), 1);
    EXPECT_EQ(pBlock->GetTopMarginCell()->GetValue(), 3.0);

    // A default-constructed shape's text keeps the block's own defaults.
    CShape plain;
    EXPECT_EQ(plain.GetTextBlock(0)->GetCharacterRun(0)->Size.GetValue(), 10);
    EXPECT_EQ(plain.GetTextBlock(0)->GetVerticalAlignCell()->GetValue(), 0);
}

// Shapes on the page with a size, for the copies.
class PathShapeCopy : public ::testing::Test {
protected:
    // The raw pointer is taken before the move hands ownership to the page. The returned pointer
    // is for use only and must not be deleted.
    CShape* AddPathShape(double dWidth, double dHeight)
    {
        auto pShape = std::make_unique<CShape>();
        CShape* pRaw = pShape.get();
        m_Page.AddShape(m_Page.m_pRoot, std::move(pShape));
        CTransformCells* pXform = pRaw->GetTransformCells();
        pXform->Width.SetValue(dWidth);
        pXform->Height.SetValue(dHeight);
        return pRaw;
    }

    // Two sections of three rows, text "Hello" in two character runs, a box
    // that follows the shape and ShowText off.
    CShape* AddSource()
    {
        // The width of 100 matters later: the text box built below measures it.
        CShape* pShape = AddPathShape(100, 50);
        for (int s = 0; s < 2; ++s) {
            pShape->AppendSection(std::make_unique<CGeometry>(pShape));
            CGeometry* pSection = pShape->GetSection(s);
            pSection->AddRow(std::make_unique<CStartRow>(pShape, 0, pSection, s));
            pSection->AddRow(std::make_unique<CSegmentRow>(pShape, 1, pSection, s, ROW_KIND_LINETO));
            pSection->AddRow(std::make_unique<CSegmentRow>(pShape, 2, pSection, s, ROW_KIND_LINETO));
            // The second row's X is 10 in the first section and 20 in the second, which sets the
            // sections apart.
            pSection->GetRow(1)->X.SetValue(10.0 * (s + 1));
        }
        // Closed, filled and visible are set on one section each, so a copy that dropped the flags
        // or mixed up the sections would show.
        pShape->GetSection(1)->SetClosed(TRUE);
        pShape->GetSection(1)->Filled.SetValue(1);
        pShape->GetSection(0)->Visible.SetValue(0);
        CTextBlock* pBlock = pShape->GetTextBlock(0);
        pBlock->SetText("Hello", nullptr);
        auto pBold = std::make_unique<CCharacterRun>();
        pBold->CharStyle.SetValue(CHAR_STYLE_BOLD);
        // The bold run starts at character 2, which ends the first run there. Its own end is then
        // set to 5, the length of "Hello".
        pBlock->InsertCharacterRun(std::move(pBold), 1, 2);
        pBlock->SetCharacterRunEnd(1, 5);
        CTransformCells* pXform = pShape->GetTransformCells();
        // The text width is the shape's width times 1.0, and the text pin is half the text width.
        // The width is recalculated first because the pin is computed from it: 100, then 50.
        pBlock->TextWidth.SetRelative(&pXform->Width, 1.0);
        pBlock->TextWidth.Recalculate();
        pBlock->TextPinX.SetRelative(&pBlock->TextWidth, 0.5);
        pBlock->TextPinX.Recalculate();
        pBlock->SetTextExtent(CDPoint(1, 2), CDPoint(3, 4));
        pShape->SetShowText(FALSE);
        return pShape;
    }

    CShapePage m_Page;
};

// A clone must not share anything with its source that it would later change or outlive: rows,
// sections, text block and character runs are checked for belonging to the clone.
TEST_F(PathShapeCopy, CloneOwnsItsRowsAndACopyOfTheText)
{
    CShape* pSource = AddSource();
    std::unique_ptr<CPaint> pCopy = pSource->Clone();
    ASSERT_NE(pCopy, nullptr);
    // Taken before the move below, which leaves pCopy empty.
    auto* pClone = static_cast<CShape*>(pCopy.get());
    m_Page.AddShape(m_Page.m_pRoot, std::move(pCopy));

    ASSERT_EQ(pClone->GetGeometryCount(), 2);
    // A copy starts with section 0 as the current one, where a newly built shape has -1. The
    // current row is not carried over.
    EXPECT_EQ(pClone->m_CurSection, 0);
    EXPECT_EQ(pClone->m_pCurRow, nullptr);
    EXPECT_EQ(pClone->GetShowText(), 0);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(pClone->GetRowCount(s), 3);
        for (int r = 0; r < 3; ++r) {
            // A row still naming the source as owner, or the source's section, would be left with
            // a dead address once the source is deleted.
            EXPECT_EQ(pClone->GetSection(s)->GetRow(r)->GetOwner(), pClone);
            EXPECT_EQ(pClone->GetSection(s)->GetRow(r)->GetSection(), pClone->GetSection(s));
        }
    }
    EXPECT_FALSE(pClone->GetSection(0)->IsClosed());
    EXPECT_TRUE(pClone->GetSection(1)->IsClosed());
    EXPECT_EQ(pClone->GetSection(0)->Visible.GetValue(), 0);
    EXPECT_EQ(pClone->GetSection(1)->Filled.GetValue(), 1);

    CTextBlock* pOld = pSource->GetTextBlock(0);
    CTextBlock* pNew = pClone->GetTextBlock(0);
    EXPECT_NE(pNew, pOld);
    EXPECT_EQ(pNew->GetOwner(), pClone);
    EXPECT_EQ(pClone->GetText(), "Hello");
    ASSERT_EQ(pNew->GetCharRunCount(), 2);
    EXPECT_NE(pNew->GetCharacterRun(1), pOld->GetCharacterRun(1));
    EXPECT_EQ(pNew->GetCharacterRun(0)->m_nEnd, 2);
    EXPECT_EQ(pNew->GetCharacterRun(1)->CharStyle.GetValue(), CHAR_STYLE_BOLD);
    EXPECT_EQ(pNew->GetTextExtentMax(), CDPoint(3, 4));

    // The box measures the clone's size now, not the source's.
    pClone->GetTransformCells()->Width.SetValue(300.0);
    // Width first, then the pin that is half of it: 300 and 150. Had the relative cells kept
    // pointing at the source's width, they would stay at 100 and 50.
    pNew->TextWidth.Recalculate();
    pNew->TextPinX.Recalculate();
    EXPECT_EQ(pNew->TextWidth.GetValue(), 300.0);
    EXPECT_EQ(pNew->TextPinX.GetValue(), 150.0);
    EXPECT_EQ(pOld->TextWidth.GetValue(), 100.0);
}

TEST_F(PathShapeCopy, CopyWithoutGeometryKeepsNoSection)
{
    CShape* pSource = AddSource();
    pSource->GetLineFormat()->LineWeight = 9;
    // Gives the source a connection point, without which the empty list checked at the end would
    // prove nothing.
    pSource->GetConnections().push_back(std::make_unique<CCellPoint>());
    CShape* pTarget = AddPathShape(40, 40);
    // The target begins with a section of its own and a current section index beyond its list, so
    // both the removal and the reset to 0 are visible.
    pTarget->AppendSection(std::make_unique<CGeometry>(pTarget));
    pTarget->m_CurSection = 3;

    pTarget->CopyWithoutGeometry(*pSource);
    EXPECT_EQ(pTarget->GetGeometryCount(), 0);
    EXPECT_EQ(pTarget->m_CurSection, 0);
    EXPECT_EQ(pTarget->GetText(), "Hello");
    EXPECT_EQ(pTarget->GetShowText(), 0);
    EXPECT_EQ(pTarget->GetLineFormat()->LineWeight, 9);
    // Only the style: no connection points.
    EXPECT_TRUE(pTarget->GetConnections().empty());
}

// m_pCurRow is a plain pointer into a section's rows, so deleting that section has to clear it.
TEST_F(PathShapeCopy, DeletedSectionTakesTheCurrentRowWithIt)
{
    CShape* pShape = AddSource();
    pShape->m_pCurRow = pShape->GetSection(1)->GetRow(2);
    // DetachSection takes the section out of the shape's list and DeleteSectionRows then disposes
    // of it, which leaves one section.
    pShape->DeleteSectionRows(pShape->DetachSection(1));
    EXPECT_EQ(pShape->GetGeometryCount(), 1);
    EXPECT_EQ(pShape->m_pCurRow, nullptr);
    pShape->m_pCurRow = pShape->GetSection(0)->GetRow(1);
    // Without a section there is nothing to delete, and a current row in a remaining section is
    // kept.
    pShape->DeleteSectionRows(nullptr);
    EXPECT_EQ(pShape->m_pCurRow, pShape->GetSection(0)->GetRow(1));
}

TEST_F(PathShapeCopy, NormalizeCellsClearsFormulasThatDoNotCompile)
{
    CShape* pShape = AddSource();
    CGeometry* pSection = pShape->GetSection(0);
    CGeometryRow* pRow = pSection->GetRow(1);
    CTextBlock* pBlock = pShape->GetTextBlock(0);
    // These numbers are stored before the formulas, so that the end of the test can tell whether
    // clearing a formula also loses the number.
    pRow->X.SetValue(7.0);
    pBlock->GetTopMarginCell()->SetValue(4.0);
    struct Case {
        const char* id;
        CCell* pCell;
        const char* pszFormula;
        bool bKeeps;
    };
    // The broken formulas fail in different ways: an open bracket, an unknown cell, a missing
    // operand and an unknown function. The cells belong to a section, a row, the shape and its
    // text block, so one call has to reach all four places.
    const Case cases[] = {
        {"Visible broken", &pSection->Visible, "Width*(", false},
        {"Filled compiles", &pSection->Filled, "Width>10", true},
        {"row X broken", &pRow->X, "NoSuchCell+1", false},
        {"ShowText broken", pShape->IsTextEmpty(), "1+", false},
        {"TopMargin broken", pBlock->GetTopMarginCell(), "_Nothing(1)", false},
        {"TextAngle compiles", &pBlock->TextAngle, "Angle*2", true},
    };
    for (const Case& c : cases)
        c.pCell->SetFormulaText(c.pszFormula);
    // A single call handles all six cells, compiling the formulas that are valid and clearing the
    // others.
    pShape->NormalizeCells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.bKeeps) {
            EXPECT_TRUE(c.pCell->IsFormula());
            EXPECT_FALSE(c.pCell->IsUncompiled());
            EXPECT_EQ(c.pCell->GetFormulaText(), CString(c.pszFormula));
        } else {
            EXPECT_TRUE(c.pCell->IsPlainValue());
            // A cell without a formula also counts as uncompiled, so this answer alone does not
            // tell a cleared cell from one whose formula still waits to be compiled. The
            // plain-value and empty-text checks settle it.
            EXPECT_TRUE(c.pCell->IsUncompiled());
            EXPECT_EQ(c.pCell->GetFormulaText(), CString());
        }
    }
    // Cleared cells keep their numbers.
    EXPECT_EQ(pRow->X.GetValue(), 7.0);
    EXPECT_EQ(pBlock->GetTopMarginCell()->GetValue(), 4.0);
}

}  // namespace
