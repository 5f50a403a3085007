// The note and hyperlink marks of map nodes: the pictures drawn from the
// mark bitmaps on pixels (which marks show, where, from which row), their
// hit rectangles at two drawing scales, the snap to a mark's centre, the
// marquee rule, and the hit tests of path shapes and groups that answer a
// node for a point on its marks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "resources/EngineIds.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/HandleFixture.h"

using namespace drawtest;
using namespace pixeltest;

namespace {

std::unique_ptr<CHyperlink> Link(int nType)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = nType;
    pLink->m_strAddress = "www.example.com";
    return pLink;
}

// A page with a central theme of 60 x 20 whose box runs from (20, 30) to
// (80, 50): its marks are measured from its top right corner (80, 30). At
// drawing scale 1 a device pixel is a page unit and the marks stand 5 units
// apart from the text.
class MapMarks : public ::testing::Test {
protected:
    explicit MapMarks(double dScale = 1.0)
        : m_Page(dScale)
    {
        m_pTheme = m_Page.AddBox(m_Page.m_pRoot.get(), 60, 20, 50, 40);
        m_pTheme->SetRole(ROLE_CENTRAL_THEME);
        m_pTheme->AddTextBlock();
    }

    // Draws both marks as the view does: each bitmap selected into the
    // mark source device before its mark is drawn.
    void DrawMarks(CPaint& shape)
    {
        m_Page.m_Context.SetMarkSourceDC(&m_Note.m_dc);
        shape.DrawNoteMark();
        m_Page.m_Context.SetMarkSourceDC(&m_Links.m_dc);
        shape.DrawHyperlinkMark();
        m_Page.m_Context.SetMarkSourceDC(nullptr);
    }

    CDrawPage m_Page;
    CDrawShape* m_pTheme = nullptr;
    CResourceBitmapDC m_Note{IDB_NOTE_MARK};
    CResourceBitmapDC m_Links{IDB_LINK_MARKS};
};

// The canvas pixels a test expects other than white.
using Picture = std::map<std::pair<int, int>, COLORREF>;

void PutNote(Picture& picture, const CResourceBitmapDC& bitmap, int x0, int y0)
{
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture[{x0 + x, y0 + y}] = bitmap.Pixel(x, y);
}

// The hyperlink mark of row nRow over white: the mask ANDed, the picture
// ORed.
void PutLink(Picture& picture, const CResourceBitmapDC& bitmap, int x0, int y0, int nRow)
{
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const COLORREF mask = bitmap.Pixel(x, nRow + y);
            const COLORREF image = bitmap.Pixel(10 + x, nRow + y);
            picture[{x0 + x, y0 + y}] = (kWhite & mask) | image;
        }
    }
}

// Every canvas pixel against the picture (white where it holds none).
void ExpectCanvas(const PixelCanvas& canvas, const Picture& expected)
{
    int nWrong = 0;
    std::ostringstream first;
    for (int y = 0; y < canvas.m_nHeight; ++y) {
        for (int x = 0; x < canvas.m_nWidth; ++x) {
            const auto it = expected.find({x, y});
            const COLORREF want = it != expected.end() ? it->second : kWhite;
            const COLORREF got = canvas.Pixel(x, y);
            if (got != want && nWrong++ < 5)
                first << " (" << x << ", " << y << ") " << ColorText(got) << " not " << ColorText(want);
        }
    }
    EXPECT_EQ(nWrong, 0) << first.str();
}

// The bitmaps are the program's own: their sizes and the mask rule (the
// picture is black wherever the mask keeps the screen).
TEST_F(MapMarks, BitmapsOfTheMarks)
{
    ASSERT_NE(m_Note.m_hbm, nullptr);
    ASSERT_NE(m_Links.m_hbm, nullptr);
    EXPECT_EQ(m_Note.m_nWidth, 10);
    EXPECT_EQ(m_Note.m_Pixels.size(), 100u);
    EXPECT_EQ(m_Links.m_nWidth, 20);
    EXPECT_EQ(m_Links.m_Pixels.size(), 400u);
    int nShown = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            const COLORREF mask = m_Links.Pixel(x, y);
            ASSERT_TRUE(mask == kWhite || mask == RGB(0, 0, 0)) << x << ", " << y;
            if (mask == kWhite)
                EXPECT_EQ(m_Links.Pixel(10 + x, y), RGB(0, 0, 0)) << x << ", " << y;
            else
                ++nShown;
        }
    }
    EXPECT_GT(nShown, 100);
}

TEST_F(MapMarks, PicturesOnPixels)
{
    struct Case {
        const char* id;
        int nRole;
        bool bNote;
        int nLinkType;  // 0: no hyperlink
        int nLayer;
        int nNoteX;  // left edge of the note picture, -1 none
        int nLinkX;  // left edge of the hyperlink picture, -1 none
        int nLinkRow;
    };
    // The anchor (80, 30): a picture's top edge lies 3 pixels above it, the
    // first mark 5 units right of it, a second one g + 11 pixels further.
    const Case cases[] = {
        {"note only", ROLE_CENTRAL_THEME, true, 0, -1, 85, -1, 0},
        {"note and document link", ROLE_CENTRAL_THEME, true, LINK_DOCUMENT, -1, 85, 101, 0},
        {"note and file link", ROLE_CENTRAL_THEME, true, LINK_FILE, -1, 85, 101, 0},
        {"internet link only", ROLE_CENTRAL_THEME, false, LINK_INTERNET, -1, -1, 85, 10},
        {"page link shows none", ROLE_CENTRAL_THEME, false, LINK_PAGE, -1, -1, -1, 0},
        {"switched-off link beside a note", ROLE_CENTRAL_THEME, true, LINK_NONE, -1, 85, -1, 0},
        {"hidden layer", ROLE_CENTRAL_THEME, true, LINK_INTERNET, kHiddenLayer, -1, -1, 0},
        {"ordinary shape", ROLE_NONE, true, LINK_INTERNET, -1, -1, -1, 0},
        {"attached object", ROLE_ATTACHED, true, LINK_INTERNET, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Canvas.Clear(kWhite);
        m_pTheme->SetRole(c.nRole);
        m_pTheme->SetLayer(c.nLayer);
        m_pTheme->SetDesc(c.bNote ? "a note" : "");
        m_pTheme->ReplaceHyperlink(c.nLinkType != 0 ? Link(c.nLinkType) : nullptr);
        DrawMarks(*m_pTheme);
        Picture expected;
        if (c.nNoteX >= 0)
            PutNote(expected, m_Note, c.nNoteX, 27);
        if (c.nLinkX >= 0)
            PutLink(expected, m_Links, c.nLinkX, 27, c.nLinkRow);
        ExpectCanvas(m_Page.m_Canvas, expected);
    }
}

// A map object's marks stand right of its text box, whose top right corner
// is the anchor; its hyperlink is the one of the member holding its text.
TEST_F(MapMarks, MapObjectMarksFollowItsTextBox)
{
    CDrawGroup* pBranch = m_Page.AddMapGroup(ROLE_SUB_CURVED, 200, 150);
    CDrawShape* pHolder = m_Page.AddBox(pBranch, 60, 20, 60, 100);
    CTextBlock* pText = pHolder->AddTextBlock();
    // A text box of 30 x 10 with its corner at the holder's local (10, 2):
    // its top right corner lies at (70, 92) on the page.
    pText->TextWidth.SetValue(30);
    pText->TextHeight.SetValue(10);
    pText->TextOriginX.SetValue(10);
    pText->TextOriginY.SetValue(2);
    pBranch->SetDesc("a note");
    pHolder->ReplaceHyperlink(Link(LINK_INTERNET));
    DrawMarks(*pBranch);
    Picture expected;
    PutNote(expected, m_Note, 75, 89);
    PutLink(expected, m_Links, 91, 89, 10);
    ExpectCanvas(m_Page.m_Canvas, expected);

    // Without a text block a node shows no marks.
    CDrawGroup* pEmpty = m_Page.AddMapGroup(ROLE_SUB_CURVED, 200, 150);
    pEmpty->SetDesc("a note");
    m_Page.m_Canvas.Clear(kWhite);
    DrawMarks(*pEmpty);
    ExpectCanvas(m_Page.m_Canvas, Picture());
}

TEST_F(MapMarks, NothingWithoutAMarkBitmapOrADevice)
{
    m_pTheme->SetDesc("a note");
    m_pTheme->ReplaceHyperlink(Link(LINK_INTERNET));
    m_pTheme->DrawNoteMark();  // no bitmap in the mark source device
    m_pTheme->DrawHyperlinkMark();
    ExpectCanvas(m_Page.m_Canvas, Picture());
    m_Page.m_Context.SetDC(nullptr);
    DrawMarks(*m_pTheme);
    m_Page.m_Context.SetDC(&m_Page.m_Canvas.m_dc);
    ExpectCanvas(m_Page.m_Canvas, Picture());
}

// Each hit rectangle runs from one pixel left of its picture to 11 pixels
// right of the picture's left edge, from 5 pixels above the anchor to 8
// below, edges included.
class MapMarksAtScale : public MapMarks, public ::testing::WithParamInterface<double> {
protected:
    MapMarksAtScale()
        : MapMarks(GetParam())
    {
    }
};

TEST_P(MapMarksAtScale, HitRectangles)
{
    const double s = GetParam();  // a pixel is s units; the gap g is 5 s
    m_pTheme->SetDesc("a note");
    m_pTheme->ReplaceHyperlink(Link(LINK_DOCUMENT));
    const double note = 80 + 5 * s;             // the pictures' left edges
    const double link = note + 5 * s + 11 * s;  // g + 11 pixels further
    const double top = 30 - 5 * s;
    const double bottom = 30 + 8 * s;
    struct Case {
        const char* id;
        CDPoint point;
        bool bNote;
        bool bLink;
    };
    const double e = 0.01;
    const Case cases[] = {
        {"note: top left corner", CDPoint(note - s, top), true, false},
        {"note: bottom right corner", CDPoint(note + 11 * s, bottom), true, false},
        {"note: left of it", CDPoint(note - s - e, 30), false, false},
        {"note: above it", CDPoint(note, top - e), false, false},
        {"note: below it", CDPoint(note, bottom + e), false, false},
        {"between the marks", CDPoint(note + 11 * s + e, 30), false, false},
        {"link: top left corner", CDPoint(link - s, top), false, true},
        {"link: bottom right corner", CDPoint(link + 11 * s, bottom), false, true},
        {"link: right of it", CDPoint(link + 11 * s + e, 30), false, false},
        {"on the text", CDPoint(70, 35), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint p = c.point;
        EXPECT_EQ(m_pTheme->HitNoteMark(p, 0), c.bNote ? m_pTheme : nullptr);
        EXPECT_EQ(m_pTheme->HitHyperlinkMark(p, 0), c.bLink ? m_pTheme : nullptr);
        EXPECT_EQ(p, c.point);  // no snap asked
    }
    // Without a note the hyperlink mark takes the first place.
    m_pTheme->SetDesc("");
    CDPoint first(note, 30);
    EXPECT_EQ(m_pTheme->HitNoteMark(first, 0), nullptr);
    EXPECT_EQ(m_pTheme->HitHyperlinkMark(first, 0), m_pTheme);
}

INSTANTIATE_TEST_SUITE_P(Scales, MapMarksAtScale, ::testing::Values(1.0, 2.0));

TEST_F(MapMarks, SnapMovesAHitToTheCentre)
{
    m_pTheme->SetDesc("a note");
    m_pTheme->ReplaceHyperlink(Link(LINK_INTERNET));
    // The note's rectangle (84, 25)-(96, 38), the link's (100, 25)-(112, 38).
    CDPoint onNote(85, 26);
    EXPECT_EQ(m_pTheme->HitNoteMark(onNote, 1), m_pTheme);
    EXPECT_EQ(onNote, CDPoint(90, 31.5));
    CDPoint onLink(111, 37);
    EXPECT_EQ(m_pTheme->HitHyperlinkMark(onLink, 1), m_pTheme);
    EXPECT_EQ(onLink, CDPoint(106, 31.5));
    // A miss leaves the point where it was.
    CDPoint miss(98, 30);
    EXPECT_EQ(m_pTheme->HitNoteMark(miss, 1), nullptr);
    EXPECT_EQ(m_pTheme->HitHyperlinkMark(miss, 1), nullptr);
    EXPECT_EQ(miss, CDPoint(98, 30));
}

// While a marquee is dragged a mark is hit when the marquee meets its
// rectangle, touching edges included, wherever the point is.
TEST_F(MapMarks, MarqueeMeetingAMark)
{
    m_pTheme->SetDesc("a note");
    struct Case {
        const char* id;
        CDRect marquee;
        bool bHit;
    };
    const Case cases[] = {
        {"over the mark", CDRect(90, 0, 150, 100), true},
        {"touching its left edge", CDRect(0, 0, 84, 100), true},
        {"touching its bottom right corner", CDRect(96, 38, 150, 100), true},
        {"corners reversed", CDRect(150, 100, 96, 38), true},
        {"left of it", CDRect(0, 0, 83.99, 100), false},
        {"below it", CDRect(0, 38.01, 150, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        *m_Page.m_Context.GetMarqueeRect() = c.marquee;
        CDPoint far(500, 500);
        EXPECT_EQ(m_pTheme->HitNoteMark(far, 1), c.bHit ? m_pTheme : nullptr);
        EXPECT_EQ(far, CDPoint(500, 500));
    }
    *m_Page.m_Context.GetMarqueeRect() = CDRect();
}

TEST_F(MapMarks, HiddenLayerAnswersNull)
{
    m_pTheme->SetDesc("a note");
    m_pTheme->ReplaceHyperlink(Link(LINK_INTERNET));
    m_pTheme->SetLayer(kHiddenLayer);
    CDPoint onNote(90, 30);
    CDPoint onLink(106, 30);
    EXPECT_EQ(m_pTheme->HitNoteMark(onNote, 1), nullptr);
    EXPECT_EQ(m_pTheme->HitHyperlinkMark(onLink, 1), nullptr);
    EXPECT_FALSE(m_pTheme->HitMapMarks(onNote));
}

// A path shape and a group answer a point on their marks before their own
// geometry, also where the point lies beyond their boxes; the page's root
// group reaches them there.
TEST_F(MapMarks, HitTestsOfPathShapesAndGroups)
{
    m_Page.m_pRoot->SetBounds(CDPoint(0, 0), CDPoint(200, 150));
    // A central theme that is a path shape: box (20, 100)-(80, 120), its
    // box grown by the 10-pixel tolerance ends at x = 90.
    auto pOwned = std::make_unique<CShape>();
    CTransformCells* pCells = pOwned->GetTransformCells();
    pCells->Width.SetValue(60);
    pCells->Height.SetValue(20);
    pCells->PinX.SetValue(50);
    pCells->PinY.SetValue(110);
    pCells->LocPinX.SetValue(30);
    pCells->LocPinY.SetValue(10);
    pOwned->UpdateLocPinCache();
    CShape* pTheme = m_Page.Add(m_Page.m_pRoot.get(), std::move(pOwned));
    pTheme->SetBounds(CDPoint(20, 100), CDPoint(80, 120));
    const CDPoint onNote(94, 100);  // the note's rectangle (84, 95)-(96, 108)
    EXPECT_EQ(pTheme->HitTest(onNote, 3), nullptr);
    EXPECT_EQ(m_Page.m_pRoot->HitTest(onNote, 3), nullptr);

    // The root group's walk notices that the member became a map node.
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    pTheme->SetDesc("a note");
    EXPECT_EQ(pTheme->HitTest(onNote, 3), pTheme);
    EXPECT_EQ(m_Page.m_pRoot->HitTest(onNote, 3), pTheme);
    EXPECT_EQ(m_Page.m_pRoot->HitTestTopLevel(onNote), pTheme);
    EXPECT_EQ(m_Page.m_pRoot->HitTestDeep(onNote), pTheme);
    pTheme->SetLayer(kHiddenLayer);
    EXPECT_EQ(pTheme->HitTest(onNote, 3), nullptr);
    EXPECT_EQ(m_Page.m_pRoot->HitTest(onNote, 3), nullptr);

    // A map object answers for its link mark beyond its own box and before
    // its members.
    CDrawGroup* pBranch = m_Page.AddMapGroup(ROLE_SUB_CURVED, 200, 150);
    pBranch->SetBounds(CDPoint(20, 60), CDPoint(80, 80));
    CDrawShape* pHolder = m_Page.AddBox(pBranch, 60, 20, 50, 70);
    pHolder->SetBounds(CDPoint(20, 60), CDPoint(80, 80));
    CTextBlock* pText = pHolder->AddTextBlock();
    pText->TextWidth.SetValue(60);
    pHolder->ReplaceHyperlink(Link(LINK_INTERNET));
    const CDPoint onLink(94, 60);  // the anchor (80, 60)
    EXPECT_EQ(pBranch->HitTest(onLink, 3), pBranch);
    EXPECT_EQ(pBranch->HitTestDeep(onLink), pBranch);
    EXPECT_EQ(m_Page.m_pRoot->HitTest(onLink, 3), pBranch);
    // On the holder itself the member answers, as before.
    EXPECT_EQ(pBranch->HitTest(CDPoint(50, 70), 3), pHolder);
    // A marquee that touches the mark alone selects the node, not the
    // member the walk would give.
    *m_Page.m_Context.GetMarqueeRect() = CDRect(96, 40, 120, 55);
    EXPECT_EQ(pBranch->HitTest(CDPoint(500, 500), 3), pBranch);
    *m_Page.m_Context.GetMarqueeRect() = CDRect(97, 40, 120, 55);
    EXPECT_EQ(pBranch->HitTest(CDPoint(500, 500), 3), pHolder);
    *m_Page.m_Context.GetMarqueeRect() = CDRect();
    pHolder->ReplaceHyperlink(Link(LINK_PAGE));
    EXPECT_EQ(pBranch->HitTest(onLink, 3), nullptr);
}

}  // namespace
