// What a path shape gives the HTML export: its image-map areas (one per
// outline polygon and for the text, nested ones dropped, the link as the
// link builder escaped it), its plain text, and taking over another shape's
// text block (its runs and formats, the placement without infinite lengths).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/shapes/HtmlExportContext.h"
#include "engine/shapes/ImageMapPolygons.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "tests/engine/shapes/LinkRecord.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Drives a path shape through the HTML export calls and compares the strings they append, then
// replaces text blocks and reads the cells back. Each shape is placed on the fixture's page and
// given a link, since a shape with neither link nor title writes no area. Write collects the
// image-map lines and the answer, while Attributes and Area build the expected lines. Fixed text
// metrics are installed before each test, which makes the extent of a text a known number. The
// polygon filter is tested by itself at the end, without the fixture.
class ShapeExport : public ::testing::Test {
protected:
    // Every character of the text 17.5 page units wide, 35 units a line.
    void SetUp() override { SetTextMetricsSource(&m_Metrics); }
    // The metrics source is set globally but points to a member of this fixture, so it is taken
    // back before the fixture is destroyed.
    void TearDown() override { SetTextMetricsSource(nullptr); }

    CShape* AddPathShape(double w, double h, double x, double y)
    {
        // The last two arguments place the centre of the shape: 100 x 50 at (60, 45) puts the top
        // left corner at (10, 20).
        CShape* pShape = AddPlacedPathShape(m_Page, m_Page.m_pRoot, w, h, x, y);
        // The address holds quotes and angle brackets so that the link has something to escape.
        pShape->ReplaceHyperlink(linktest::Link(LINK_INTERNET, "a.org/?q=\"x\"&y=<b>"));
        return pShape;
    }

    std::string Attributes(CShape& shape)
    {
        // The expected attributes come from the shape itself. Comparisons made with them therefore
        // check coordinates, order and line format; the escaping is checked separately in the
        // first test.
        CString str;
        shape.BuildAreaAttributes(str, "map", m_Context);
        return str.str();
    }

    std::string Write(CShape& shape, int* pAnswer = nullptr, CDPoint scale = CDPoint(1, 1))
    {
        // The string starts with text of its own to show that the export appends to it. That
        // prefix is checked and cut off below, so callers compare just what was written.
        CString strOut = "before";
        const int nAnswer =
            shape.WriteImageMapArea(strOut, "map", "C:\\links", m_Context, CDPoint(0, 0), scale);
        if (pAnswer != nullptr)
            *pAnswer = nAnswer;
        std::string str = strOut.str();
        EXPECT_EQ(str.substr(0, 6), "before");
        return str.substr(6);
    }

    static std::string Area(const char* pszCoords, const std::string& attributes)
    {
        // One area is one line ending in CR LF; the answer test counts lines by that ending.
        return std::string("<AREA SHAPE=POLY COORDS=\"") + pszCoords + "\" " + attributes + ">\r\n";
    }

    CFixedTextMetrics m_Metrics{96, 0.5};
    CShapePage m_Page;
    CHtmlExportContext m_Context;
};

TEST_F(ShapeExport, FilledRectangleWritesItsPointsInOrder)
{
    // Local (x, y) lies on the page at (x + 10, y + 20).
    CShape* pShape = AddPathShape(100, 50, 60, 45);
    CGeometry* pSection = AddPolyline(*pShape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
    pSection->Filled.SetValue(1);
    // With the line pattern at 0 and the fill pattern at 1, the area comes from the filled section
    // alone.
    pShape->GetLineFormat()->LinePattern = 0;
    pShape->GetFillRecord()->FillPattern = 1;
    const std::string attributes = Attributes(*pShape);
    // The builder's escaped link, taken as it stands.
    ASSERT_NE(attributes.find("&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(attributes.find("<b>"), std::string::npos);
    int nAnswer = 0;
    // Each point is moved by (10, 20), so the corner (100, 50) is written as 110,70. The closing
    // point is written too, although it repeats the first.
    EXPECT_EQ(Write(*pShape, &nAnswer), Area("10,20,110,20,110,70,10,70,10,20", attributes));
    EXPECT_EQ(nAnswer, 1);
}

TEST_F(ShapeExport, WhichPolygonsBecomeAreas)
{
    struct Case {
        const char* id;
        int nLinePattern;
        int nFillPattern;
        bool bHiddenThird;
        const char* pszText;
        std::vector<const char*> areas;
    };
    // Section 1: the box (10, 20)-(110, 70); section 2 a triangle inside it,
    // section 3 a square beside it. The text box is the shape's box; the
    // text's area is its laid-out extent, "Topic" at its top left corner
    // (87.5 x 35).
    const Case cases[] = {
        {"outline", 1, 0, false, "", {"10,20,110,20,110,70,10,20", "120,20,140,20,140,40,120,40,120,20"}},
        {"hidden-section", 1, 0, true, "", {"10,20,110,20,110,70,10,20"}},
        {"neither-line-nor-fill", 0, 0, false, "", {}},
        {"text-only", 0, 0, false, "Topic", {"10,20,97,20,97,55,10,55,10,20"}},
        // The text's extent is not the box: the outline stays beside it.
        {"text-beside-outline",
         1,
         1,
         false,
         "Topic",
         {"10,20,110,20,110,70,10,20", "120,20,140,20,140,40,120,40,120,20",
          "10,20,97,20,97,55,10,55,10,20"}},
        // Two tabs, each wider than the box, on two lines: their extent
        // holds the box's triangle, which is dropped.
        {"text-holds-outline",
         1,
         1,
         false,
         "\t\t",
         {"120,20,140,20,140,40,120,40,120,20", "10,20,137,20,137,90,10,90,10,20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddPathShape(100, 50, 60, 45);
        AddPolyline(*pShape, {{0, 0}, {100, 0}, {100, 50}, {0, 0}});
        // Each point of this triangle has y below x / 2, which puts it inside the first one; no
        // case expects an area for it.
        AddPolyline(*pShape, {{60, 5}, {90, 5}, {90, 20}, {60, 5}});
        AddPolyline(*pShape, {{110, 0}, {130, 0}, {130, 20}, {110, 20}, {110, 0}})
            ->Visible.SetValue(c.bHiddenThird ? 0 : 1);
        pShape->GetLineFormat()->LinePattern = c.nLinePattern;
        pShape->GetFillRecord()->FillPattern = c.nFillPattern;
        CTextBlock* pText = pShape->GetTextBlock(0);
        pText->SetText(c.pszText, nullptr);
        // Size 100 x 50 with origin and pin both at (50, 25) lays the text box exactly over the
        // shape's box.
        pText->TextWidth.SetValue(100);
        pText->TextHeight.SetValue(50);
        pText->TextOriginX.SetValue(50);
        pText->TextOriginY.SetValue(25);
        pText->TextPinX.SetValue(50);
        pText->TextPinY.SetValue(25);
        std::string expected;
        // The order counts: areas of the sections come first in section order, and the text's area
        // is last.
        for (const char* pszCoords : c.areas)
            expected += Area(pszCoords, Attributes(*pShape));
        int nAnswer = -1;
        // Fractions are cut off: the text's right edge at 10 + 87.5 = 97.5 is written as 97. In
        // the tab case the text reaches x = 137 and y = 20 + 2 * 35 = 90, which covers the first
        // triangle (up to 110, 70) but not the square, whose right edge is at 140.
        EXPECT_EQ(Write(*pShape, &nAnswer), expected);
        // The answer is 1 however many areas were written; it is not a count.
        EXPECT_EQ(nAnswer, c.areas.empty() ? 0 : 1);
    }
}

// The answer says whether a line was written, for the shape and for the
// groups above it: a linked or titled shape with neither a drawn outline nor
// text writes nothing and answers 0.
TEST_F(ShapeExport, AnswerIsOneExactlyWhenAnAreaIsWritten)
{
    // kHiddenSection has a line pattern but an invisible section, kNoDrawnOutline a visible
    // section with both patterns at 0, and kNoSection no geometry at all. These are three separate
    // ways to have no outline.
    enum Outline { kLine, kFillOnly, kHiddenSection, kNoDrawnOutline, kNoSection };
    enum Label { kLinked, kTitled, kNoLabel };
    struct Case {
        const char* id;
        Outline outline;
        bool bText;
        Label label;
        int nLines;
    };
    const Case cases[] = {
        {"line-linked", kLine, false, kLinked, 1},
        {"line-titled", kLine, false, kTitled, 1},
        {"fill-only-linked", kFillOnly, false, kLinked, 1},
        {"fill-only-titled", kFillOnly, false, kTitled, 1},
        {"text-only-linked", kNoDrawnOutline, true, kLinked, 1},
        {"text-only-titled", kNoSection, true, kTitled, 1},
        // The text lies inside the outline, whose polygon holds it.
        {"line-holding-text-linked", kLine, true, kLinked, 1},
        {"none-linked", kNoDrawnOutline, false, kLinked, 0},
        {"none-titled", kNoDrawnOutline, false, kTitled, 0},
        {"no-section-linked", kNoSection, false, kLinked, 0},
        {"hidden-section-titled", kHiddenSection, false, kTitled, 0},
        {"line-unlabelled", kLine, false, kNoLabel, 0},
        {"text-unlabelled", kNoDrawnOutline, true, kNoLabel, 0},
        {"none-unlabelled", kNoDrawnOutline, false, kNoLabel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case gets a group of its own, so the group's output can hold nothing but this one
        // shape's.
        auto* pGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CGroup>()));
        // Placed without the fixture's AddPathShape, which would add a link and spoil the titled
        // and unlabelled cases.
        CShape* pShape = AddPlacedPathShape(m_Page, pGroup, 100, 50, 60, 45);
        if (c.outline != kNoSection) {
            AddPolyline(*pShape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}})
                ->Visible.SetValue(c.outline == kHiddenSection ? 0 : 1);
        }
        // The hidden section keeps its line pattern on, so that Visible alone is what suppresses
        // the area.
        pShape->GetLineFormat()->LinePattern = c.outline == kLine || c.outline == kHiddenSection ? 1 : 0;
        pShape->GetFillRecord()->FillPattern = c.outline == kFillOnly ? 1 : 0;
        if (c.bText) {
            CTextBlock* pText = pShape->GetTextBlock(0);
            pText->SetText("Topic", nullptr);
            pText->TextWidth.SetValue(100);
            pText->TextHeight.SetValue(50);
            pText->TextOriginX.SetValue(50);
            pText->TextOriginY.SetValue(25);
            pText->TextPinX.SetValue(50);
            pText->TextPinY.SetValue(25);
        }
        // kNoLabel falls through both branches and leaves the shape with neither link nor
        // description; then even a drawn outline gives no line.
        if (c.label == kLinked)
            pShape->ReplaceHyperlink(linktest::Link(LINK_INTERNET, "a.org"));
        else if (c.label == kTitled)
            pShape->SetDesc("note");

        int nAnswer = -1;
        const std::string written = Write(*pShape, &nAnswer);
        int nLines = 0;
        // Steps over both characters of the line end before searching again.
        for (size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2))
            nLines++;
        EXPECT_EQ(nLines, c.nLines);
        EXPECT_EQ(nAnswer, c.nLines > 0 ? 1 : 0);

        CString strGroup;
        // The group must give the same answer and text as its member. The empty third argument,
        // where Write passes a folder, makes no difference for this internet link.
        EXPECT_EQ(pGroup->WriteImageMapArea(strGroup, "map", "", m_Context, CDPoint(0, 0), CDPoint(1, 1)),
                  c.nLines > 0 ? 1 : 0);
        EXPECT_EQ(strGroup.str(), written);
    }
}

TEST_F(ShapeExport, ShapesThatWriteNoArea)
{
    struct Case {
        const char* id;
        bool bLink;
        bool bNonPrinting;
    };
    const Case cases[] = {{"no-link", false, false}, {"non-printing", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddPathShape(100, 50, 60, 45);
        // The patterns are left at their defaults, with which the scaling test below does get an
        // area. So it is the missing link or the non-printing flag that keeps the output empty
        // here.
        AddPolyline(*pShape, {{0, 0}, {100, 0}, {100, 50}, {0, 0}});
        if (!c.bLink)
            pShape->ReplaceHyperlink(nullptr);
        pShape->SetNonPrinting(c.bNonPrinting ? TRUE : FALSE);
        int nAnswer = -1;
        EXPECT_EQ(Write(*pShape, &nAnswer), "");
        EXPECT_EQ(nAnswer, 0);
    }
}

TEST_F(ShapeExport, AreaPointsAreScaledAndRepeatsSkipped)
{
    CShape* pShape = AddPathShape(100, 50, 60, 45);
    // Two vertices that fall on one pixel at a quarter scale.
    AddPolyline(*pShape, {{0, 0}, {1, 0}, {100, 0}, {100, 50}, {0, 0}});
    // At this scale (10, 20) becomes (2.5, 10) and (11, 20) becomes (2.75, 10); both are written
    // as 2,10, so the second is skipped. The closing 2,10 stays, because the point before it is
    // 27,35.
    EXPECT_EQ(Write(*pShape, nullptr, CDPoint(0.25, 0.5)),
              Area("2,10,27,10,27,35,2,10", Attributes(*pShape)));
}

TEST_F(ShapeExport, TextExportAppendsPlainText)
{
    struct Case {
        const char* id;
        const char* pszText;
        BOOL bShow;
        BOOL bNonPrinting;
        const char* pszOut;
    };
    const Case cases[] = {
        {"text", "A <b> & \"c\"", TRUE, FALSE, "start\r\nA <b> & \"c\""},
        {"empty", "", TRUE, FALSE, "start"},
        {"not-shown", "Topic", FALSE, FALSE, "start"},
        {"non-printing", "Topic", TRUE, TRUE, "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddPathShape(100, 50, 60, 45);
        pShape->GetTextBlock(0)->SetText(c.pszText, nullptr);
        pShape->SetShowText(c.bShow);
        pShape->SetNonPrinting(c.bNonPrinting);
        // The text is added after a line break and without HTML escaping. A shape that gives no
        // text must not leave the line break behind either.
        CString strOut = "start";
        pShape->WriteTextExport(strOut);
        EXPECT_EQ(strOut.str(), c.pszOut);
    }
}

TEST_F(ShapeExport, ReplacedTextBlockScalesThePlacementToTheShape)
{
    struct Case {
        const char* id;
        double dSourceWidth;  // < 0: the source block has no owner
        double dSourceHeight;
        double dOriginX;  // expected TextOriginX, TextPinX is half of it
        double dOriginY;
    };
    // The source's origin (40, 10) and pin (20, 5); this shape is 100 x 50.
    const Case cases[] = {
        {"half-size-owner", 200, 25, 20, 20},
        {"zero-width-owner", 0, 25, 40, 20},
        {"zero-height-owner", 200, 0, 20, 10},
        {"no-owner", -1, -1, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddPathShape(100, 50, 60, 45);
        CTextBlock* pOld = pShape->GetTextBlock(0);
        pOld->TextWidth.SetValue(70);
        pOld->TextHeight.SetValue(30);
        // A formula whose value, 0.75, differs from the source's angle of 1.0, so it shows which
        // of the two survives the replacement.
        pOld->TextAngle.SetFormulaText("0.5+0.25");
        ASSERT_EQ(pOld->TextAngle.CompileFormula(pShape), 1);
        pOld->TextAngle.Recalculate();

        // Declared before the source block that points to it, so it is destroyed after that block.
        CShape sourceOwner;
        sourceOwner.GetTransformCells()->Width.SetValue(c.dSourceWidth);
        sourceOwner.GetTransformCells()->Height.SetValue(c.dSourceHeight);
        // The negative width is just the mark for a block without an owner; the owner that
        // received it is then not used.
        CTextBlock source(c.dSourceWidth < 0 ? nullptr : &sourceOwner, FALSE);
        source.SetText("Moved", nullptr);
        source.TextAngle.SetValue(1.0);
        source.TextOriginX.SetValue(40);
        source.TextOriginY.SetValue(10);
        source.TextPinX.SetValue(20);
        source.TextPinY.SetValue(5);

        // From here on the checks read the returned block and not pOld, which need not outlive the
        // call.
        CTextBlock* pNew = pShape->ReplaceTextBlock(&source);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pShape->GetTextBlock(0), pNew);
        EXPECT_EQ(pNew->GetOwner(), pShape);
        EXPECT_EQ(pNew->GetText().str(), "Moved");
        // The present block's size and formula stay.
        EXPECT_EQ(pNew->TextWidth.GetValue(), 70);
        EXPECT_EQ(pNew->TextHeight.GetValue(), 30);
        EXPECT_EQ(pNew->TextAngle.GetFormulaText(), "0.5+0.25");
        EXPECT_EQ(pNew->TextAngle.GetValue(), 0.75);
        // Dividing by an owner's width or height of 0 would give an infinite length.
        for (const CDoubleCell* pCell :
             {&pNew->TextOriginX, &pNew->TextOriginY, &pNew->TextPinX, &pNew->TextPinY})
            EXPECT_TRUE(std::isfinite(pCell->GetValue()));
        // Each axis is scaled by this shape's size over the owner's. For the half-size case that
        // is 40 * 100 / 200 = 20 across and 10 * 50 / 25 = 20 down. An axis whose owner size is 0
        // keeps the source's value while the other is still scaled.
        EXPECT_DOUBLE_EQ(pNew->TextOriginX.GetValue(), c.dOriginX);
        EXPECT_DOUBLE_EQ(pNew->TextOriginY.GetValue(), c.dOriginY);
        EXPECT_DOUBLE_EQ(pNew->TextPinX.GetValue(), c.dOriginX / 2);
        EXPECT_DOUBLE_EQ(pNew->TextPinY.GetValue(), c.dOriginY / 2);
    }
}

TEST_F(ShapeExport, ReplacedTextBlockTakesTheRunsAndFormatsOfTheSource)
{
    CShape* pShape = AddPathShape(100, 50, 60, 45);
    CShape sourceOwner;
    CTextBlock source(&sourceOwner, FALSE);
    source.SetText("Red and blue", nullptr);
    // "Red " in 10 points of colour 2, "and blue" bold in 24 points of 5.
    source.GetCharacterRun(0)->Size.SetValue(10);
    source.GetCharacterRun(0)->Color.SetValue(2);
    // The second run is built apart and then moved into the block, which owns it afterwards. It
    // starts at 4, the length of "Red ", and ends at 12, the length of the whole text.
    auto pSecond = std::make_unique<CCharacterRun>();
    pSecond->Size.SetValue(24);
    pSecond->Color.SetValue(5);
    pSecond->CharStyle.SetValue(CHAR_STYLE_BOLD);
    pSecond->m_nEnd = 12;
    ASSERT_NE(source.InsertCharacterRun(std::move(pSecond), 1, 4), 0);
    source.GetParagraphRun(0)->HAlign.SetValue(2);
    source.GetParagraphRun(0)->LeftInd.SetValue(7.5);
    source.GetVerticalAlignCell()->SetValue(2);
    source.GetTopMarginCell()->SetValue(3);
    source.GetTextBkgndCell()->SetValue(6);

    CTextBlock* pNew = pShape->ReplaceTextBlock(&source);
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pNew->GetCharRunCount(), 2);
    ASSERT_EQ(pNew->GetParaRunCount(), source.GetParaRunCount());
    // The runs must be copies: the source block goes on owning its own and destroys them when the
    // test ends.
    EXPECT_NE(pNew->GetCharacterRun(1), source.GetCharacterRun(1));
    struct Case {
        const char* id;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        // Each one widens its value to double so that a single table can hold integer and floating
        // cells.
        double (*value)(CTextBlock&);
    };
    const Case cases[] = {
        {"text length", [](CTextBlock& b) { return double(b.GetText().GetLength()); }},
        {"run 1 end", [](CTextBlock& b) { return double(b.GetCharacterRun(0)->m_nEnd); }},
        {"run 1 size", [](CTextBlock& b) { return double(b.GetCharacterRun(0)->Size.GetValue()); }},
        {"run 1 colour", [](CTextBlock& b) { return double(b.GetCharacterRun(0)->Color.GetValue()); }},
        {"run 2 end", [](CTextBlock& b) { return double(b.GetCharacterRun(1)->m_nEnd); }},
        {"run 2 size", [](CTextBlock& b) { return double(b.GetCharacterRun(1)->Size.GetValue()); }},
        {"run 2 colour", [](CTextBlock& b) { return double(b.GetCharacterRun(1)->Color.GetValue()); }},
        {"run 2 style", [](CTextBlock& b) { return double(b.GetCharacterRun(1)->CharStyle.GetValue()); }},
        {"paragraph align", [](CTextBlock& b) { return double(b.GetParagraphRun(0)->HAlign.GetValue()); }},
        {"paragraph indent", [](CTextBlock& b) { return b.GetParagraphRun(0)->LeftInd.GetValue(); }},
        {"vertical align", [](CTextBlock& b) { return double(b.GetVerticalAlignCell()->GetValue()); }},
        {"top margin", [](CTextBlock& b) { return b.GetTopMarginCell()->GetValue(); }},
        {"background", [](CTextBlock& b) { return double(b.GetTextBkgndCell()->GetValue()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The same reader is applied to both blocks, and equality is exact because these values
        // are copied and not calculated.
        EXPECT_EQ(c.value(*pNew), c.value(source));
    }
    EXPECT_EQ(pNew->GetOwner(), pShape);
}

TEST_F(ShapeExport, NullSourceAnswersThePresentBlock)
{
    CShape* pShape = AddPathShape(100, 50, 60, 45);
    CTextBlock* pPresent = pShape->GetTextBlock(0);
    // With no source there is nothing to take over, so the block from before the call must come
    // back.
    EXPECT_EQ(pShape->ReplaceTextBlock(nullptr), pPresent);
}

// Needs neither page nor text metrics, since the filter works on bare lists of points.
TEST(ImageMapPolygons, NestedPolygonsAreDropped)
{
    // Polygons are closed lists: the last point repeats the first.
    const ImageMapPolygon box = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const ImageMapPolygon inner = {{10, 10}, {50, 10}, {50, 50}, {10, 10}};
    // Two corners and a whole side lie on the box's border, which still counts as being inside.
    const ImageMapPolygon onEdge = {{0, 0}, {100, 0}, {50, 50}, {0, 0}};
    const ImageMapPolygon crossing = {{50, 50}, {150, 50}, {150, 150}, {50, 50}};
    const ImageMapPolygon beside = {{200, 0}, {300, 0}, {300, 100}, {200, 0}};
    // A concave outer polygon: the notch's point lies outside it.
    const ImageMapPolygon notched = {{0, 0}, {100, 0}, {100, 100}, {50, 20}, {0, 100}, {0, 0}};
    // At y = 60 the notch is open from x = 25 to x = 75, so these points lie outside the polygon
    // although its bounding box holds them. A comparison of boxes would drop this one.
    const ImageMapPolygon inNotch = {{45, 60}, {55, 60}, {50, 70}, {45, 60}};
    struct Case {
        const char* id;
        std::vector<ImageMapPolygon> in;
        std::vector<ImageMapPolygon> out;
    };
    // The expected lists also fix the order: polygons that stay keep their places relative to each
    // other.
    const std::vector<Case> cases = {
        {"inner-after", {box, inner}, {box}},
        {"inner-before", {inner, box}, {box}},
        {"on-the-edge", {box, onEdge}, {box}},
        {"crossing", {box, crossing}, {box, crossing}},
        {"beside", {box, beside}, {box, beside}},
        {"equal-keeps-the-later", {box, box}, {box}},
        {"in-the-notch", {notched, inNotch}, {notched, inNotch}},
        {"empty-list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The filter changes the list in place, so it works on a copy and the case stays as
        // written.
        std::vector<ImageMapPolygon> polygons = c.in;
        RemoveContainedPolygons(polygons);
        // Sizes are asserted before the loops index both lists.
        ASSERT_EQ(polygons.size(), c.out.size());
        for (size_t i = 0; i < polygons.size(); ++i) {
            ASSERT_EQ(polygons[i].size(), c.out[i].size());
            for (size_t j = 0; j < polygons[i].size(); ++j) {
                EXPECT_EQ(polygons[i][j].x, c.out[i][j].x);
                EXPECT_EQ(polygons[i][j].y, c.out[i][j].y);
            }
        }
    }
}

}  // namespace
