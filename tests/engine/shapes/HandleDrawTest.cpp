// The selection handles on pixels: each tool's handle set on a box and on a
// line, the padlocks of each lock, the colours of the selection, of marks
// and of glue, the control points, and what hides the handles. Every glyph
// is compared with its cell of the handle bitmap over 16 x 16 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/HandleFixture.h"

namespace {

// Runs DrawHandles and the single glyph drawers through tables of cases and compares the canvas
// with the handle bitmap. A case names the glyph expected at a spot by row and column: the row
// picks the picture, the column its colour, and a negative row expects bare white. Where the cases
// share one shape, the loop wipes the canvas and sets again each field that the table varies, so
// that nothing carries over from one row to the next.
constexpr int kNone = -1;

// nRow is the y of the cell's first pixel line, while nColumn counts cells of 16 pixels: row 16,
// column 2 starts at bitmap pixel (32, 16).
struct Glyph {
    int nRow;
    int nColumn;
};

constexpr Glyph kBlank = {kNone, 0};
// The column is the colour. 1 to 3 follow the colour passed to DrawHandles; on squares and discs 4
// stands for glue and 5 for a mark. Column 0 holds the mask, so no visible glyph uses it.
constexpr Glyph Square(int c)
{
    return {GLYPH_ROW_SQUARE, c};
}
constexpr Glyph Disc(int c)
{
    return {GLYPH_ROW_ROTATE, c};
}
// The padlock stays in column 1 even when the shape is drawn in colour 3, as the row with the
// locked begin inside a group shows.
constexpr Glyph kLock = {GLYPH_ROW_LOCK, 1};

// The device points of the box's handles 0 to 7 and of its local pin.
const POINT kBoxHandles[8] = {{50, 70},   {50, 100},  {50, 130}, {100, 130},
                              {150, 130}, {150, 100}, {150, 70}, {100, 70}};
const POINT kBoxPin = {100, 100};

using HandleDraw = HandleFixture;

// Even handles are corners, odd ones edge middles. A lock puts padlocks on the handles that would
// change the locked size: LOCK_WIDTH holds 1, 5 and the corners but leaves 3 and 7, which change
// the height. Aspect and height locked together hold all eight, aspect alone none. With the Rotate
// tool the corners turn the shape, so a width lock no longer reaches them; LOCK_ROTATE holds them
// and the pin.
TEST_F(HandleDraw, BoxShowsTheHandlesOfEachToolLockAndColour)
{
    // A mark counts only for handles of its own kind. Index 3 with kind 1 turns handle 3 to column
    // 5, while index 3 with kind 2, the rotation corners, changes nothing under the select tool.
    // Kind 4 is the pin and needs no index.
    struct Case {
        const char* name;
        int nTool;
        int32_t nProtection;
        int nColor;
        int nMarkKind;
        int nMarkIndex;
        int nGluedHandle;
        int bLayerLocked;
        Glyph handles[8];
        Glyph pin;
    };
    const Glyph S1 = Square(1), S2 = Square(2), S4 = Square(4), S5 = Square(5);
    const Glyph D1 = Disc(1), D2 = Disc(2), D4 = Disc(4), D5 = Disc(5);
    const Glyph L = kLock, _ = kBlank;
    const Glyph P1 = {GLYPH_ROW_PIN, 1}, P2 = {GLYPH_ROW_PIN, 2}, P5 = {GLYPH_ROW_PIN, 5};
    // clang-format off
    const Case cases[] = {
        // name                          tool protection              colour mark kind, index glued layer
        //                               handles 0 to 7                             pin
        {"select",                          0, 0,                        1, -1, -1, -1, 0,
                                         {S1, S1, S1, S1, S1, S1, S1, S1},         _},
        {"rectangle tool, other object",    8, 0,                        2, -1, -1, -1, 0,
                                         {S2, S2, S2, S2, S2, S2, S2, S2},         _},
        {"ellipse tool, marked handle 3",  10, 0,                        2,  1,  3, -1, 0,
                                         {S2, S2, S2, S5, S2, S2, S2, S2},         _},
        {"mark of another kind",            0, 0,                        1,  2,  3, -1, 0,
                                         {S1, S1, S1, S1, S1, S1, S1, S1},         _},
        {"glued handle 5 in red",           0, 0,                        1, -1, -1,  5, 0,
                                         {S1, S1, S1, S1, S1, S4, S1, S1},         _},
        {"connector: corners only",        12, 0,                        1, -1, -1, -1, 0,
                                         {S1, _,  S1, _,  S1, _,  S1, _},          _},
        {"direct connector",               18, 0,                        1, -1, -1, -1, 0,
                                         {S1, _,  S1, _,  S1, _,  S1, _},          _},
        {"library placement",              19, 0,                        1, -1, -1, -1, 0,
                                         {S1, _,  S1, _,  S1, _,  S1, _},          _},
        {"width locked",                    0, LOCK_WIDTH,               1, -1, -1, -1, 0,
                                         {L,  L,  L,  S1, L,  L,  L,  S1},         _},
        {"height locked",                   0, LOCK_HEIGHT,              1, -1, -1, -1, 0,
                                         {L,  S1, L,  L,  L,  S1, L,  L},          _},
        {"aspect and height locked",        0, LOCK_ASPECT | LOCK_HEIGHT, 1, -1, -1, -1, 0,
                                         {L,  L,  L,  L,  L,  L,  L,  L},          _},
        {"aspect alone",                    0, LOCK_ASPECT,              1, -1, -1, -1, 0,
                                         {S1, S1, S1, S1, S1, S1, S1, S1},         _},
        {"locked layer",                    0, 0,                        1, -1, -1, -1, 1,
                                         {L,  L,  L,  L,  L,  L,  L,  L},          _},
        {"rotate",                          1, 0,                        1, -1, -1, -1, 0,
                                         {D1, S1, D1, S1, D1, S1, D1, S1},         P1},
        {"rotate, rotation locked",         1, LOCK_ROTATE,              1, -1, -1, -1, 0,
                                         {L,  S1, L,  S1, L,  S1, L,  S1},         L},
        {"rotate, marked corner 4",         1, 0,                        2,  2,  4, -1, 0,
                                         {D2, S2, D2, S2, D5, S2, D2, S2},         P2},
        {"rotate, marked edge 5",           1, 0,                        1,  1,  5, -1, 0,
                                         {D1, S1, D1, S1, D1, S5, D1, S1},         P1},
        {"rotate, marked pin",              1, 0,                        1,  4, -1, -1, 0,
                                         {D1, S1, D1, S1, D1, S1, D1, S1},         P5},
        {"rotate, glued corner 0",          1, 0,                        1, -1, -1,  0, 0,
                                         {D4, S1, D1, S1, D1, S1, D1, S1},         P1},
        {"rotate, aspect and width locked", 1, LOCK_ASPECT | LOCK_WIDTH, 1, -1, -1, -1, 0,
                                         {D1, L,  D1, L,  D1, L,  D1, L},          P1},
        {"rotate, width locked",            1, LOCK_WIDTH,               1, -1, -1, -1, 0,
                                         {D1, L,  D1, S1, D1, L,  D1, S1},         P1},
    };
    // clang-format on
    CHandleShape* pBox = AddBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Context.SetTool(c.nTool);
        // Protection, layer and glue are written even when they are 0, or the padlocks of one row
        // would show up in the next.
        pBox->SetProtection(c.nProtection);
        pBox->m_bLayerLocked = c.bLayerLocked;
        for (int i = 0; i < 8; i++)
            pBox->SetGlued(i, i == c.nGluedHandle);
        // The list has an entry even in rows without a mark; there both kind and index are -1,
        // which match no handle.
        const std::vector<CVertexRef> marks = {CVertexRef{-1, -1, c.nMarkIndex}};
        pBox->DrawHandles(&marks, c.nColor, c.nMarkKind);
        // The closest handles are 30 pixels apart, so the 16 x 16 areas compared do not overlap.
        for (int i = 0; i < 8; i++) {
            SCOPED_TRACE(testing::Message() << "handle " << i);
            ExpectGlyph(kBoxHandles[i].x, kBoxHandles[i].y, c.handles[i].nRow, c.handles[i].nColumn);
        }
        ExpectGlyph(kBoxPin.x, kBoxPin.y, c.pin.nRow, c.pin.nColumn);
    }
}

// The whole canvas must stay white, the outline included. The rows for a hidden layer and a shape
// in motion keep the align box on to prove that it disappears too; the tool rows switch it off,
// because the outline would otherwise remain.
TEST_F(HandleDraw, NothingIsDrawnWhenTheShapeIsHiddenBusyOrTheToolShowsNone)
{
    CHandleShape* pBox = AddBox();
    struct Case {
        const char* name;
        int nTool;
        int bHidden;
        int nState;
        int32_t nMisc;  // 7 with the align box, which any tool draws; 3 without
    };
    const Case cases[] = {
        {"hidden layer", 0, 1, -1, 7},
        {"being moved", 0, 0, INTERACT_MOVE, 7},
        {"being resized", 1, 0, INTERACT_RESIZE, 7},
        {"handles switched off", 0, 0, -1, SHOW_CONTROL_HANDLES},
        {"edit text", 2, 0, -1, 3},
        {"text box", 3, 0, -1, 3},
        {"line tool", 6, 0, -1, 3},
        {"zoom box", 11, 0, -1, 3},
        {"connection point tool", 13, 0, -1, 3},
        {"insert vertex", 14, 0, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Context.SetTool(c.nTool);
        pBox->m_bHidden = c.bHidden;
        pBox->SetInteraction(c.nState);
        pBox->SetMisc(c.nMisc);
        pBox->DrawHandles(nullptr, 1, -1);
        ExpectBlank();
    }
}

// The line runs from (50, 100) to (150, 100), 40 thick: thickness handles
// at (100, 80) and (100, 120), the local pin at (100, 100).
TEST_F(HandleDraw, LineShowsEndPointsAndThicknessHandles)
{
    // The rows fix what wins at an end point. A lock beats glue: with both ends glued and locked,
    // padlocks appear. A mark beats point glue, so the marked end is E5 and not E4. Colour 3, used
    // inside a group, ignores glue and marks but still shows a lock. With the Rotate tool the ends
    // become discs, which ignore glue and take marks of kind 2 instead of 3.
    struct Case {
        const char* name;
        int nTool;
        int32_t nProtection;
        int bConnector;
        int nBeginGlue;  // -1 free, else the glue type
        int nEndGlue;
        int nColor;
        int nMarkKind;
        int nMarkIndex;
        Glyph begin;
        Glyph end;
        // Handles 7 and 3 of the line. Under LOCK_HEIGHT they vanish, where a box would show
        // padlocks.
        Glyph top;
        Glyph bottom;
        // Drawn with the Rotate tool alone, in column 3 for colour 1 as for colour 2. A mark does
        // not change it; the rotation lock replaces it by a padlock.
        Glyph pin;
    };
    const Glyph S1 = Square(1), S2 = Square(2), S3 = Square(3), S5 = Square(5);
    const Glyph D1 = Disc(1), D2 = Disc(2), D5 = Disc(5);
    const Glyph B1 = {GLYPH_ROW_BEGIN, 1}, B2 = {GLYPH_ROW_BEGIN, 2}, B3 = {GLYPH_ROW_BEGIN, 3};
    const Glyph B4 = {GLYPH_ROW_BEGIN, 4};
    const Glyph E1 = {GLYPH_ROW_END, 1}, E2 = {GLYPH_ROW_END, 2}, E3 = {GLYPH_ROW_END, 3};
    const Glyph E4 = {GLYPH_ROW_END, 4}, E5 = {GLYPH_ROW_END, 5};
    // Glue of type 1 takes this row in column 5 at either end, while type 0 keeps the end's own
    // row and changes only the column, to 4.
    const Glyph G5 = {GLYPH_ROW_SHAPE_GLUE, 5}, P3 = {GLYPH_ROW_PIN, 3};
    const Glyph L = kLock, _ = kBlank;
    // clang-format off
    const Case cases[] = {
        // name                                tool protection           connector glue of begin, end
        //                                     colour mark kind, index  begin end  top bottom pin
        {"free",                                 0, 0,                       0, -1, -1,
                                                 1, -1, -1,             B1, E1, S1, S1, _},
        {"other object",                         8, 0,                       0, -1, -1,
                                                 2, -1, -1,             B2, E2, S2, S2, _},
        {"point glue begin, shape glue end",     0, 0,                       0,  0,  1,
                                                 1, -1, -1,             B4, G5, S1, S1, _},
        {"shape glue begin, point glue end",     0, 0,                       0,  1,  0,
                                                 2, -1, -1,             G5, E4, S2, S2, _},
        {"marked end",                           0, 0,                       0, -1,  0,
                                                 1,  3,  1,             B1, E5, S1, S1, _},
        {"marked thickness handle 3",            0, 0,                       0, -1, -1,
                                                 1,  1,  3,             B1, E1, S1, S5, _},
        {"ends locked",                          0, LOCK_BEGIN | LOCK_END,   0,  0,  1,
                                                 1, -1, -1,             L,  L,  S1, S1, _},
        {"height locked",                        0, LOCK_HEIGHT,             0, -1, -1,
                                                 1, -1, -1,             B1, E1, _,  _,  _},
        {"connector",                           12, 0,                       1, -1, -1,
                                                 1, -1, -1,             B1, E1, _,  _,  _},
        {"inside a group, glued",                0, 0,                       0,  0,  1,
                                                 3,  3,  0,             B3, E3, S3, S3, _},
        {"inside a group, begin locked",         0, LOCK_BEGIN,              0, -1, -1,
                                                 3, -1, -1,             L,  E3, S3, S3, _},
        {"rotate",                               1, 0,                       0,  0,  1,
                                                 1, -1, -1,             D1, D1, S1, S1, P3},
        {"rotate, marked begin",                 1, 0,                       0, -1, -1,
                                                 2,  2,  0,             D5, D2, S2, S2, P3},
        {"rotate, marked pin stays grey",        1, 0,                       0, -1, -1,
                                                 1,  4, -1,             D1, D1, S1, S1, P3},
        {"rotate, rotation locked",              1, LOCK_ROTATE,             0, -1, -1,
                                                 1, -1, -1,             L,  L,  S1, S1, L},
    };
    // clang-format on
    CHandleShape* pTarget = AddBox();
    CHandleShape* pLine = AddLine(40.0);
    pTarget->SetMisc(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Context.SetTool(c.nTool);
        pLine->SetProtection(c.nProtection);
        pLine->m_bConnector = c.bConnector;
        // 0 is a valid glue type, so the table writes a free end as -1. Here that becomes a null
        // target, which also undoes the glue of the row before.
        pLine->GlueBeginTo(c.nBeginGlue >= 0 ? pTarget : nullptr, c.nBeginGlue >= 0 ? c.nBeginGlue : 0);
        pLine->GlueEndTo(c.nEndGlue >= 0 ? pTarget : nullptr, c.nEndGlue >= 0 ? c.nEndGlue : 0);
        const std::vector<CVertexRef> marks = {CVertexRef{-1, -1, c.nMarkIndex}};
        pLine->DrawHandles(&marks, c.nColor, c.nMarkKind);
        ExpectGlyph(50, 100, c.begin.nRow, c.begin.nColumn);
        ExpectGlyph(150, 100, c.end.nRow, c.end.nColumn);
        ExpectGlyph(100, 80, c.top.nRow, c.top.nColumn);
        ExpectGlyph(100, 120, c.bottom.nRow, c.bottom.nColumn);
        ExpectGlyph(100, 100, c.pin.nRow, c.pin.nColumn);
    }
    // Frees the ends whichever row ran last, so that the line does not refer to the box while the
    // page's shapes are destroyed.
    pLine->GlueBeginTo(nullptr, 0);
    pLine->GlueEndTo(nullptr, 0);
}

// On a short line the glyphs overlap: a line 2 units thick or thinner gets
// its thickness handles over its end points, a thicker one under them.
TEST_F(HandleDraw, ThinLinesDrawTheirThicknessHandlesLast)
{
    // The marked end point and the thickness handles cover the same pixel, so its colour tells
    // which was drawn last. 2.0 sits exactly on the limit and counts as thin; 2.5 is already above
    // it.
    struct Case {
        double dHeight;
        COLORREF expected;
    };
    // At (103, 100) the marked end point's glyph (centred on (104, 100))
    // has the black arm of its plus; the thickness handles at (102, 99)
    // and (102, 101) are green there.
    const Case cases[] = {{2.0, RGB(0, 255, 0)}, {2.5, RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dHeight);
        m_Canvas.Clear(pixeltest::kWhite);
        CHandleShape* pLine = AddLine(c.dHeight, CDPoint(100, 100), CDPoint(104, 100));
        const std::vector<CVertexRef> marks = {CVertexRef{-1, -1, 1}};
        pLine->DrawHandles(&marks, 1, 3);
        EXPECT_EQ(m_Canvas.Pixel(103, 100), c.expected);
        pLine->SetMisc(0);
    }
}

// Controls at local (20, 20), page (70, 90) of the box.
TEST_F(HandleDraw, ControlPointsByBehaviourActivityGlueAndMarks)
{
    // Behaviours 0 and 4 leave a control visible, 5 and 7 hide it, and one axis is enough: x 5
    // with y 0 hides it, and so does x 0 with y 7. An inactive control is not drawn either, though
    // HitHandle still finds it. Glue gives column 4, and a mark of kind 9 on top of the glue
    // column 5.
    struct Case {
        const char* name;
        int nTool;
        int nXBehaviour;
        int nYBehaviour;
        int bActive;
        int bGluedY;
        int nMarkKind;
        int nMarkIndex;
        Glyph expected;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 1, 0, -1, -1, {GLYPH_ROW_CONTROL, 1}},
        {"behaviour 4", 1, 4, 4, 1, 0, -1, -1, {GLYPH_ROW_CONTROL, 1}},
        {"x behaviour 5", 0, 5, 0, 1, 0, -1, -1, kBlank},
        {"y behaviour 7", 0, 0, 7, 1, 0, -1, -1, kBlank},
        {"inactive", 0, 0, 0, 0, 0, -1, -1, kBlank},
        {"marks of another kind", 0, 0, 0, 1, 0, 1, 0, {GLYPH_ROW_CONTROL, 1}},
        {"line tool", 6, 0, 0, 1, 0, -1, -1, kBlank},
        {"glued", 0, 0, 0, 1, 1, -1, -1, {GLYPH_ROW_CONTROL, 4}},
        {"glued and marked among others", 0, 0, 0, 1, 1, 9, 0, {GLYPH_ROW_CONTROL, 5}},
    };
    CHandleShape* pBox = AddBox();
    // With the eight handles and the outline off, the control point is what DrawHandles has left
    // to draw.
    pBox->SetShowShapeHandles(FALSE);
    pBox->SetShowAlignBox(FALSE);
    pBox->GetControls().push_back(CPaint::NewControlRecord());
    CShapeControl& control = *pBox->GetControls().back();
    control.X.SetValue(20.0);
    control.Y.SetValue(20.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Canvas.Clear(pixeltest::kWhite);
        m_Context.SetTool(c.nTool);
        control.XBehaviour.SetValue(BYTE(c.nXBehaviour));
        control.YBehaviour.SetValue(BYTE(c.nYBehaviour));
        control.m_bActive = BYTE(c.bActive);
        // The glue shows through a flag on the Y cell. It is cleared as well as set, since one
        // control record serves all the rows.
        if (c.bGluedY)
            control.Y.SetFlag20();
        else
            control.Y.ClearFlag20();
        // The first entry names control 3, which the box does not have. Control 0 has to be found
        // as the second, so a search that looks at one entry only would fail.
        const std::vector<CVertexRef> marks = {CVertexRef{-1, -1, 3}, CVertexRef{-1, -1, c.nMarkIndex}};
        pBox->DrawHandles(&marks, 1, c.nMarkKind);
        ExpectGlyph(70, 90, c.expected.nRow, c.expected.nColumn);
    }
}

}  // namespace

namespace {

// The number in a drawer's name is the pixel row it must copy from, and each has to honour the
// colour columns 1 to 5. The padlock is checked apart because its drawer takes no colour: it
// copies column 1 of row 128.
TEST_F(HandleDraw, EachDrawerCopiesItsRow)
{
    using Drawer = int (*)(int, int, CViewContext*, int);
    struct Case {
        Drawer draw;
        int nRow;
    };
    const Case cases[] = {
        {DrawGlyphRow0, 0},     {DrawGlyphRow16, 16},   {DrawGlyphRow32, 32},   {DrawGlyphRow48, 48},
        {DrawGlyphRow64, 64},   {DrawGlyphRow80, 80},   {DrawGlyphRow96, 96},   {DrawGlyphRow112, 112},
        {DrawGlyphRow144, 144}, {DrawGlyphRow176, 176}, {DrawGlyphRow224, 224},
    };
    for (const Case& c : cases) {
        for (int nColor = 1; nColor <= 5; nColor++) {
            SCOPED_TRACE(testing::Message() << "row " << c.nRow << " colour " << nColor);
            m_Canvas.Clear(pixeltest::kWhite);
            EXPECT_EQ(c.draw(40, 60, &m_Context, nColor), 1);
            ExpectGlyph(40, 60, c.nRow, nColor);
        }
    }
    m_Canvas.Clear(pixeltest::kWhite);
    EXPECT_EQ(DrawLockGlyph(40, 60, &m_Context), 1);
    ExpectGlyph(40, 60, 128, 1);
}

// On noise, unlike on white, a wrongly copied cell background would show. Row 0 in colour 1 is a
// green square of 5 x 5 pixels inside a black rim, reaching from 97 to 103 around (100, 100). The
// pixels checked are its centre, an inner corner, the right rim and an outer corner.
TEST_F(HandleDraw, AGlyphKeepsTheBackgroundOutsideItsRim)
{
    m_Canvas.FillNoise(7);
    const std::vector<COLORREF> before = m_Canvas.Pixels();
    DrawGlyphRow0(100, 100, &m_Context, 1);
    EXPECT_EQ(m_Canvas.Pixel(100, 100), RGB(0, 255, 0));
    EXPECT_EQ(m_Canvas.Pixel(102, 98), RGB(0, 255, 0));
    EXPECT_EQ(m_Canvas.Pixel(103, 100), RGB(0, 0, 0));
    EXPECT_EQ(m_Canvas.Pixel(97, 97), RGB(0, 0, 0));
    // These 20 x 20 pixels hold the whole cell, 92 to 107, and a margin. What lies outside the rim
    // must be as it was, whether it belongs to the cell or not.
    for (int y = 90; y < 110; y++) {
        for (int x = 90; x < 110; x++) {
            if (x < 97 || x > 103 || y < 97 || y > 103) {
                EXPECT_EQ(m_Canvas.Pixel(x, y), before[size_t(y) * 200 + size_t(x)]) << x << "," << y;
            }
        }
    }
}

// With the align box shown the handles come with the shape's outline, in
// the pen the view selected.
TEST_F(HandleDraw, AlignBoxDrawsTheOutline)
{
    // Without the glyph device no glyph appears, so the pixels that change come from the outline.
    m_Context.SetGlyphDC(nullptr);
    CHandleShape* pBox = AddBox();
    pBox->SetShowAlignBox(TRUE);
    pBox->DrawHandles(nullptr, 1, -1);
    // Both corners go through the shape's own transform, and the minimum below finds the upper
    // left one whichever way the axes run.
    const POINT a = pBox->LocalToDevice(CDPoint(0.0, 0.0));
    const POINT b = pBox->LocalToDevice(CDPoint(100.0, 60.0));
    const auto drawn = m_Canvas.PixelsNot(pixeltest::kWhite);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.count({std::min(a.x, b.x), std::min(a.y, b.y)}), 1u) << m_Canvas.Picture();
    // One pixel further in must stay white, which tells a thin outline from a filled box.
    EXPECT_EQ(drawn.count({std::min(a.x, b.x) + 1, std::min(a.y, b.y) + 1}), 0u) << m_Canvas.Picture();
}

// A drawer returns 1 even when it has nothing to copy from, so the result does not say whether a
// glyph appeared. A context without a glyph device and a null context are both accepted.
TEST_F(HandleDraw, NoGlyphWithoutTheBitmapOrAContext)
{
    m_Context.SetGlyphDC(nullptr);
    EXPECT_EQ(DrawGlyphRow0(100, 100, &m_Context, 1), 1);
    EXPECT_EQ(DrawLockGlyph(100, 100, nullptr), 1);
    AddBox()->DrawHandles(nullptr, 1, -1);
    ExpectBlank();
}

}  // namespace
