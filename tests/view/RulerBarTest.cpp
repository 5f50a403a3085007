// The rulers: their labels, their scale on pixels against pictures drawn
// here, the rulers of a frame along its view, the marker line, and a guide
// dragged out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Require.h"
#include "tests/view/ViewDrawFixture.h"
#include "view/RulerBar.h"

namespace viewtest {
namespace {

using pixeltest::PixelCanvas;

constexpr int kT = CRulerBar::kThickness;
constexpr COLORREF kBand = RGB(0xC8, 0xC8, 0xC8);
constexpr COLORREF kInk = RGB(0, 0, 0);

// --- Labels ----------------------------------------------------------------------

struct LabelCase {
    double dValue;
    const char* pszLabel;
};

TEST(RulerLabel, ValuesAreWrittenShortInTheCLocale)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    const LabelCase cases[] = {
        {0.0, "0"},
        {10.0, "10"},
        {0.25, "0.25"},
        {-0.125, "-0.125"},
        {-10.0, "-10"},
        {2500000.0, "2E6"},
        {1000000.0, "1E6"},
        {-2500000.0, "-2E6"},
        {31000000000.0, "3E10"},
        {0.0000004, "0"},
        {-0.0000009, "0"},
        // Seven characters, eight with a minus; zeros of the cut fraction
        // go.
        {1234.56789, "1234.56"},
        {-1234.56789, "-1234.56"},
        {0.000123, "0.00012"},
        {123456.7, "123456"},
        {40.0001, "40.0001"},
        {40.000001, "40"},
        // Rounded up to a million, the digits stay.
        {999999.999999, "1000000"},
        {dNaN, ""},
        {dInf, ""},
        {-dInf, ""},
    };
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* pszSet = nullptr;
    for (const char* pszName : commaLocales) {
        if ((pszSet = std::setlocale(LC_NUMERIC, pszName)) != nullptr)
            break;
    }
    for (const LabelCase& c : cases)
        EXPECT_EQ(CRulerBar::FormatLabel(c.dValue), CString(c.pszLabel)) << c.dValue;
    std::setlocale(LC_NUMERIC, "C");
    REQUIRE_OR_SKIP(pszSet != nullptr, "a locale with a decimal comma (de_DE.UTF-8, in build/<type>/locale)");
}

// --- The scale on pixels ---------------------------------------------------------

// The ruler's label face, as a person would pick it.
void MakeLabelFont(CFont& font, int nAngle)
{
    font.CreateFont(-9, 0, nAngle, nAngle, FW_NORMAL, FALSE, FALSE, FALSE, 204, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

// What a horizontal ruler's band shows: ticks at the positions with their
// reach up from the bottom, labels at the major ones.
struct Tick {
    int x;
    int nTop;  // the tick's upper end (0: a major tick)
    const char* pszLabel;
};

void DrawExpectedHorizontal(PixelCanvas& canvas, const std::vector<Tick>& ticks)
{
    CFont font;
    MakeLabelFont(font, 0);
    CDC& dc = canvas.m_dc;
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (const Tick& t : ticks) {
        dc.MoveTo(t.x, kT);
        dc.LineTo(t.x, t.nTop);
        if (t.pszLabel != nullptr)
            dc.TextOut(t.x + 2, 0, t.pszLabel);
    }
    dc.SelectObject(pOld);
}

void DrawScale(PixelCanvas& canvas, const CRulerBar::Scale& scale, const CRect& rcBand, BOOL bHorz)
{
    CFont font;
    MakeLabelFont(font, bHorz ? 0 : 900);
    CRulerBar::DrawScale(&canvas.m_dc, scale, rcBand, bHorz, &font);
}

// Tenths: 0 lies at 20; a major step of 100 pixels is worth 10 units; the
// band starts at 18, one major step after the first one left of it, whose
// label (-10 at -80) is not seen.
TEST(RulerScale, TenthsOnTheHorizontalRuler)
{
    PixelCanvas actual(260, kT);
    PixelCanvas expected(260, kT);
    DrawScale(actual, {100.0, 10.0, 20.0, FALSE}, CRect(18, 0, 260, kT), TRUE);

    std::vector<Tick> ticks;
    for (int x = 20; x < 260; x += 10) {
        const int k = (x - 20) / 10;
        if (k % 10 == 0)
            ticks.push_back({x, 0, k == 0 ? "0" : k == 10 ? "10" : "20"});
        else
            ticks.push_back({x, k % 5 == 0 ? kT - 13 : kT - 9, nullptr});
    }
    DrawExpectedHorizontal(expected, ticks);
    ExpectSameImage(actual, expected);
}

// Eighths, with three lengths of minor ticks; the page's 0 right of the
// band's start, so the first labels are negative, and the last label cut
// to the characters that fit before the band's end.
TEST(RulerScale, EighthsNegativeAndCutLabels)
{
    PixelCanvas actual(200, kT);
    PixelCanvas expected(200, kT);
    DrawScale(actual, {64.0, 0.125, 100.0, TRUE}, CRect(0, 0, 180, kT), TRUE);

    std::vector<Tick> ticks;
    // 0 at 100; majors at 36 (-0.125), 100 (0), 164 (0.125: 25 pixels,
    // 15 left before the end: cut to (180 - 164 - 1) / 5 = 3 characters).
    for (int x = 100 - 64 - 32; x < 180; x += 8) {
        const int k = ((x - 36) / 8 % 8 + 8) % 8;
        if (k == 0) {
            const char* pszLabel = x == 36 ? "-0.125" : x == 100 ? "0" : "0.1";
            ticks.push_back({x, 0, pszLabel});
        } else {
            const int nReach = k % 4 == 0 ? 9 + 4 : k % 2 != 0 ? 9 : 9 + 2;
            ticks.push_back({x, kT - nReach, nullptr});
        }
    }
    DrawExpectedHorizontal(expected, ticks);
    ExpectSameImage(actual, expected);
}

// A vertical label reads upward from just above its tick: the flat label
// turned a quarter to the left (its top towards the ruler's left edge, its
// foot towards the ticks). Turned glyphs are not the flat ones' pixels, so
// the test reads what is seen: the label's extent, and the "1" of "10"
// first from the tick, its foot towards the ticks.
TEST(RulerScale, VerticalLabelsReadUpwardFromTheirTick)
{
    PixelCanvas actual(kT, 200);
    // Major ticks at 50 ("0") and 150 ("10": values grow downward), the
    // fifth minor one at 100; the other minor ones reach no further left
    // than 10.
    DrawScale(actual, {100.0, 10.0, 50.0, FALSE}, CRect(0, 0, kT, 160), FALSE);

    // "10" written flat: its length along the text and its height.
    PixelCanvas flat(40, 14);
    CFont font;
    MakeLabelFont(font, 0);
    CFont* pOld = flat.m_dc.SelectObject(&font);
    flat.m_dc.SetBkMode(TRANSPARENT);
    flat.m_dc.TextOut(0, 0, "10");
    flat.m_dc.SelectObject(pOld);
    CRect rcFlat(1000, 1000, -1, -1);
    for (const auto& [x, y] : flat.PixelsNot(pixeltest::kWhite)) {
        rcFlat.left = std::min(rcFlat.left, x);
        rcFlat.top = std::min(rcFlat.top, y);
        rcFlat.right = std::max(rcFlat.right, x + 1);
        rcFlat.bottom = std::max(rcFlat.bottom, y + 1);
    }
    ASSERT_GT(rcFlat.Width(), 0);

    // The label's ink between the two ticks, left of the minor ticks.
    CRect rcInk(1000, 1000, -1, -1);
    for (int y = 101; y < 150; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (actual.Pixel(x, y) == pixeltest::kWhite)
                continue;
            rcInk.left = std::min(rcInk.left, x);
            rcInk.top = std::min(rcInk.top, y);
            rcInk.right = std::max(rcInk.right, x + 1);
            rcInk.bottom = std::max(rcInk.bottom, y + 1);
        }
    }
    ASSERT_GT(rcInk.Width(), 0) << actual.Picture();
    // Just above the tick, as long upward as the flat label is wide, as
    // wide across as it is high, inside x 0 to 10.
    EXPECT_GE(rcInk.bottom, 146) << actual.Picture();
    EXPECT_NEAR(rcInk.Height(), rcFlat.Width(), 1) << actual.Picture();
    EXPECT_NEAR(rcInk.Width(), rcFlat.Height(), 1) << actual.Picture();
    EXPECT_GE(rcInk.left, 0);
    EXPECT_LE(rcInk.right, 11);

    // The "1" is the lower part: its stem a row of ink almost across the
    // label, its foot the column at the label's right.
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = rcInk.left; x < rcInk.right; ++x)
            n += actual.Pixel(x, y) != pixeltest::kWhite ? 1 : 0;
        return n;
    };
    const int yMiddle = (rcInk.top + rcInk.bottom) / 2;
    int nLowerStem = 0;
    int nUpperStem = 0;
    for (int y = rcInk.top; y < rcInk.bottom; ++y)
        (y >= yMiddle ? nLowerStem : nUpperStem) =
            std::max(y >= yMiddle ? nLowerStem : nUpperStem, rowInk(y));
    EXPECT_GE(nLowerStem, rcInk.Width() - 2) << actual.Picture();
    EXPECT_LT(nUpperStem, rcInk.Width() - 2) << actual.Picture();
    int nFootColumn = 0;
    int nLeftColumn = 0;
    for (int y = yMiddle; y < rcInk.bottom; ++y) {
        nFootColumn += actual.Pixel(rcInk.right - 1, y) != pixeltest::kWhite ? 1 : 0;
        nLeftColumn += actual.Pixel(rcInk.left, y) != pixeltest::kWhite ? 1 : 0;
    }
    EXPECT_GT(nFootColumn, nLeftColumn) << actual.Picture();
}

// Odd metrics: nothing, or a bounded number of positions, and never a
// label that is not a number.
TEST(RulerScale, BadMetricsDrawBoundedOrNothing)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    const double dFar = 1073741824.0;  // 2^30
    struct Case {
        CRulerBar::Scale scale;
        int nMaxVisited;
    };
    const Case cases[] = {
        {{0.0, 10.0, 0.0, FALSE}, 0},
        {{-100.0, 10.0, 0.0, FALSE}, 0},
        {{dNaN, 10.0, 0.0, FALSE}, 0},
        {{dInf, 10.0, 0.0, FALSE}, 0},
        {{0.5, 10.0, 0.0, FALSE}, 0},
        {{100.0, 10.0, dNaN, FALSE}, 0},
        {{100.0, 10.0, dInf, TRUE}, 0},
        // Majors only: a minor step below a pixel.
        {{5.0, 10.0, 0.0, TRUE}, 200 / 5 + 2},
        {{100.0, dNaN, dFar, FALSE}, 200 / 10 + 20},
        {{100.0, 1e300, -dFar, FALSE}, 200 / 10 + 20},
        {{1e300, 10.0, 1e300, FALSE}, 20},
        {{3.0, 10.0, -1e18, FALSE}, 200 / 3 + 2},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(200, kT);
        CFont font;
        MakeLabelFont(font, 0);
        const int nVisited = CRulerBar::DrawScale(&canvas.m_dc, c.scale, CRect(0, 0, 200, kT), TRUE, &font);
        EXPECT_LE(nVisited, c.nMaxVisited) << c.scale.dSpacing << " " << c.scale.dZeroAt;
        if (c.nMaxVisited == 0) {
            EXPECT_TRUE(canvas.PixelsNot(pixeltest::kWhite).empty()) << c.scale.dSpacing;
        }
    }
}

// --- The rulers of a frame ------------------------------------------------------

class RulerFrameTest : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(300, 200); }

    void SetUp() override
    {
        m_bRulers = true;
        CViewTestFrame::s_bRulerBars = true;
        ViewDrawFixture::SetUp();
        ASSERT_NE(Horz(), nullptr);
        ASSERT_NE(Vert(), nullptr);
        Doc()->GetDrawing()->SetMeasureIndex(UNIT_MILLIMETERS);
        PaintRulers();
    }

    CRulerBar* Horz() const { return dynamic_cast<CRulerBar*>(Frame()->GetHorzRuler()); }
    CRulerBar* Vert() const { return dynamic_cast<CRulerBar*>(Frame()->GetVertRuler()); }

    void PaintRulers()
    {
        for (CRulerBar* pRuler : {Horz(), Vert()})
            ::RedrawWindow(pRuler->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
    }

    // The ruler's window as it shows.
    static void Read(CWnd* pWnd, PixelCanvas& canvas)
    {
        canvas.Clear(pixeltest::kWhite);
        ASSERT_TRUE(CopyWindowImage(pWnd->GetSafeHwnd(), canvas.m_hdc, 0, 0));
    }
    static CSize SizeOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        return rc.Size();
    }
    // A point well inside the ruler.
    static POINT InRuler(const CRulerBar* pRuler)
    {
        return pRuler->IsHorizontal() ? POINT{60, 9} : POINT{9, 60};
    }
    // The view's client area in a ruler's coordinates.
    CRect ViewIn(CWnd* pRuler) const
    {
        CRect rc;
        View()->GetClientRect(&rc);
        View()->ClientToScreen(&rc);
        pRuler->ScreenToClient(&rc);
        return rc;
    }
};

// The horizontal ruler: its edges, the band along the view, the unit in
// the square above the vertical ruler, and millimetres at 100 %: a major
// tick every 10 mm from the page's corner, tenths between, labels at the
// major ticks. The ruler's text is drawn as the screen draws text (smoothed
// or not), so labels are checked for ink, ticks and edges exactly.
TEST_F(RulerFrameTest, HorizontalRulerAlongTheView)
{
    CRulerBar* pRuler = Horz();
    const CSize size = SizeOf(pRuler);
    ASSERT_EQ(size.cy, kT);
    PixelCanvas canvas(size.cx, size.cy);
    Read(pRuler, canvas);
    const CRect rcBand = ViewIn(pRuler);
    ASSERT_GE(rcBand.left, kT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

    // The 3-D edges: the ruler's top two rows beside the band, the band's
    // outline.
    EXPECT_EQ(canvas.Pixel(5, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(5, 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(rcBand.left, 8), kInk);
    EXPECT_EQ(canvas.Pixel(rcBand.left + 3, 0), kInk);
    EXPECT_EQ(canvas.Pixel(rcBand.right - 1, 8), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(rcBand.left + 3, kT - 1), RGB(255, 255, 255));

    // The unit's abbreviation, written in the square.
    int nUnitInk = 0;
    for (int y = 2; y < kT; ++y) {
        for (int x = 0; x < kT; ++x)
            nUnitInk += canvas.Pixel(x, y) != face ? 1 : 0;
    }
    EXPECT_GT(nUnitInk, 5);

    // The scale as the view's grid sets it: 0 at the page's corner (50
    // pixels into the view), 10 mm a major step.
    const CRulerBar::Scale scale = CRulerBar::ScaleOf(*View(), TRUE, rcBand.left);
    EXPECT_EQ(scale.dValueStep, 10.0);
    EXPECT_EQ(scale.dZeroAt, rcBand.left + 50);
    EXPECT_FALSE(scale.bEighths);
    const double dStep = scale.dSpacing / 10.0;
    ASSERT_GE(dStep, 2.0);

    // Each column of the band: a tick or the band's grey, at three heights
    // (every tick reaches row 16, the fifth and major ones row 6, the major
    // ones row 1).
    for (int x = rcBand.left + 1; x < rcBand.right - 1; ++x) {
        const double k = (x - scale.dZeroAt) / dStep;
        const long nK = std::lround(k);
        const bool bTick = std::lround(scale.dZeroAt + nK * dStep) == x;
        const bool bFifth = bTick && nK % 5 == 0;
        const bool bMajor = bTick && nK % 10 == 0;
        EXPECT_EQ(canvas.Pixel(x, 16) == kInk, bTick) << x;
        EXPECT_EQ(canvas.Pixel(x, 6) == kInk, bFifth) << x;
        if (bMajor) {
            EXPECT_EQ(canvas.Pixel(x, 1), kInk) << x;
        }
    }
    // Labels right of the major ticks in the band (-10 left of the page, 0,
    // 10, 20...).
    for (int nMajor = scale.dZeroAt - scale.dSpacing > rcBand.left ? -1 : 0;; ++nMajor) {
        const int x = static_cast<int>(std::lround(scale.dZeroAt + nMajor * scale.dSpacing));
        if (x + 8 >= rcBand.right)
            break;
        int nInk = 0;
        for (int y = 1; y < 10; ++y) {
            for (int xi = x + 2; xi < x + 8; ++xi)
                nInk += canvas.Pixel(xi, y) != kBand ? 1 : 0;
        }
        EXPECT_GT(nInk, 3) << "label " << nMajor * 10;
    }
}

// The vertical ruler: the bottom two rows raised, the band along the view,
// the page's 0 labelled and no unit.
TEST_F(RulerFrameTest, VerticalRulerAlongTheView)
{
    CRulerBar* pRuler = Vert();
    const CSize size = SizeOf(pRuler);
    ASSERT_EQ(size.cx, kT);
    PixelCanvas canvas(size.cx, size.cy);
    Read(pRuler, canvas);
    const CRect rcBand = ViewIn(pRuler);
    ASSERT_LT(rcBand.bottom, size.cy - 2);
    EXPECT_EQ(canvas.Pixel(5, size.cy - 2), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(5, size.cy - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(8, rcBand.top), kInk);
    // The page's top at 35: a major tick across the band.
    const int y0 = rcBand.top + 35;
    for (int x = 1; x < kT - 1; ++x)
        EXPECT_EQ(canvas.Pixel(x, y0), kInk) << x;
    // Its label "0" just above it.
    int nInk = 0;
    for (int y = y0 - 8; y < y0; ++y) {
        for (int x = 1; x <= 10; ++x)
            nInk += canvas.Pixel(x, y) != kBand ? 1 : 0;
    }
    EXPECT_GT(nInk, 3);
}

// The marker line follows the pointer by XOR: moved to the same place it
// stays one line, taken away the pixels are as before; a resize forgets it,
// so it does not come back.
TEST_F(RulerFrameTest, MarkerDrawnTwiceLeavesThePixelsAndIsForgottenOnResize)
{
    CRulerBar* pRuler = Horz();
    const CSize size = SizeOf(pRuler);
    PixelCanvas before(size.cx, size.cy);
    PixelCanvas now(size.cx, size.cy);
    Read(pRuler, before);

    CPoint ptScreen(120, 5);
    pRuler->ClientToScreen(&ptScreen);
    for (int i = 0; i < 2; ++i) {
        pRuler->DrawMarker(ptScreen);
        EXPECT_EQ(pRuler->GetMarker(), CPoint(120, 5));
        Pump();
        Read(pRuler, now);
        // The line: the column at 120 between the top and bottom rows, the
        // marker's colour XORed in.
        EXPECT_EQ(now.Pixel(120, 8), before.Pixel(120, 8) ^ 0xFFFF00);
        EXPECT_EQ(now.Pixel(120, 1), before.Pixel(120, 1) ^ 0xFFFF00);
        EXPECT_EQ(now.Pixel(120, 0), before.Pixel(120, 0));
        EXPECT_EQ(now.Pixel(120, kT - 1), before.Pixel(120, kT - 1));
        EXPECT_EQ(now.Pixel(121, 8), before.Pixel(121, 8));
    }
    pRuler->DrawMarker(CPoint(-1, -1));
    Pump();
    Read(pRuler, now);
    ExpectSameImage(now, before);

    // Moving it: the old line goes, the new one comes.
    pRuler->DrawMarker(ptScreen);
    CPoint ptNext(150, 5);
    pRuler->ClientToScreen(&ptNext);
    pRuler->DrawMarker(ptNext);
    Pump();
    Read(pRuler, now);
    EXPECT_EQ(now.Pixel(120, 8), before.Pixel(120, 8));
    EXPECT_NE(now.Pixel(150, 8), before.Pixel(150, 8));

    // A resize: the marker is forgotten and the ruler painted again; a new
    // marker elsewhere does not XOR a stale line back at 150.
    ASSERT_TRUE(SetClientSize(280, 190));
    PaintRulers();
    EXPECT_EQ(pRuler->GetMarker(), CPoint(-1, -1));
    PixelCanvas after(SizeOf(pRuler).cx, kT);
    Read(pRuler, after);
    EXPECT_EQ(after.Pixel(150, 8), before.Pixel(150, 8));
    CPoint ptOther(60, 5);
    pRuler->ClientToScreen(&ptOther);
    pRuler->DrawMarker(ptOther);
    Pump();
    PixelCanvas marked(SizeOf(pRuler).cx, kT);
    Read(pRuler, marked);
    EXPECT_EQ(marked.Pixel(150, 8), after.Pixel(150, 8));
    EXPECT_EQ(marked.Pixel(60, 8), after.Pixel(60, 8) ^ 0xFFFF00);
}

// A scroll of the view repaints the rulers at once: the page's 0 moves
// with the map.
TEST_F(RulerFrameTest, ScrollingTheViewRepaintsTheRulers)
{
    // Room to scroll both ways.
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 1000;
    si.nPage = 300;
    si.nPos = 300;
    Frame()->GetScrollBarCtrl(SB_HORZ)->SetScrollInfo(&si, FALSE);
    PaintRulers();
    const CRect rcBand = ViewIn(Horz());
    const double dZeroBefore = CRulerBar::ScaleOf(*View(), TRUE, rcBand.left).dZeroAt;
    PixelCanvas before(SizeOf(Horz()).cx, kT);
    Read(Horz(), before);

    ASSERT_TRUE(View()->PanScroll(-20, 0));
    const double dZeroAfter = CRulerBar::ScaleOf(*View(), TRUE, rcBand.left).dZeroAt;
    ASSERT_NE(dZeroAfter, dZeroBefore);
    // No message run: the ruler was painted during the scroll.
    PixelCanvas after(SizeOf(Horz()).cx, kT);
    Read(Horz(), after);
    // The ticks moved with it (row 16, which every tick crosses and no
    // label reaches).
    const int dx = static_cast<int>(dZeroAfter - dZeroBefore);
    int nTicks = 0;
    for (int x = rcBand.left + 30; x < rcBand.right - 30; ++x) {
        EXPECT_EQ(after.Pixel(x + dx, 16), before.Pixel(x, 16)) << x;
        nTicks += before.Pixel(x, 16) == kInk ? 1 : 0;
    }
    EXPECT_GT(nTicks, 10);
}

// The view's mouse moves move both markers to the pointer.
TEST_F(RulerFrameTest, TheViewsMovesMoveBothMarkers)
{
    m_driver.MoveMouse(ViewHwnd(), {100, 60});
    Pump();
    CPoint pt(100, 60);
    View()->ClientToScreen(&pt);
    CPoint ptHorz = pt;
    CPoint ptVert = pt;
    Horz()->ScreenToClient(&ptHorz);
    Vert()->ScreenToClient(&ptVert);
    EXPECT_EQ(Horz()->GetMarker(), ptHorz);
    EXPECT_EQ(Vert()->GetMarker(), ptVert);
}

// --- Dragging a guide out -----------------------------------------------------

struct CursorCase {
    int nTool;
    bool bSpace;
    bool bGuidesShown;
    bool bCan;
};

TEST_F(RulerFrameTest, CursorFollowsToolSpaceAndGuides)
{
    const CursorCase cases[] = {
        {TOOL_SELECT, false, true, true},
        {TOOL_SCROLL_HAND, false, true, false},
        {TOOL_SELECT, true, true, false},
        {TOOL_SELECT, false, false, false},
    };
    for (const CursorCase& c : cases) {
        Doc()->GetDrawing()->SetShowGuides(c.bGuidesShown ? 1 : 0);
        View()->GetContext()->SetTool(c.nTool);
        if (c.bSpace)
            m_driver.KeyDown(VK_SPACE);
        for (CRulerBar* pRuler : {Horz(), Vert()}) {
            m_driver.MoveMouse(pRuler->GetSafeHwnd(), InRuler(pRuler));
            Pump();
            const UINT nWanted = !c.bCan ? IDC_CUR_ARROW
                : pRuler->IsHorizontal() ? IDC_CUR_RULER_HORZ
                                         : IDC_CUR_RULER_VERT;
            EXPECT_EQ(pRuler->GetGuideState(), c.bCan ? 1 : 0) << c.nTool << c.bSpace << c.bGuidesShown;
            EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(nWanted)))
                << c.nTool << c.bSpace << c.bGuidesShown;
        }
        if (c.bSpace)
            m_driver.KeyUp(VK_SPACE);
        Pump();
    }
}

// A press on a ruler and a drag into the view makes a guide of the ruler's
// direction where the pointer entered, and the view goes on with it.
TEST_F(RulerFrameTest, DragIntoTheViewStartsAGuideOfTheRulersDirection)
{
    Doc()->GetDrawing()->SetShowGuides(1);
    for (CRulerBar* pRuler : {Horz(), Vert()}) {
        const int nBefore = View()->GetPageGroup()->GetMemberCount();
        m_driver.MoveMouse(pRuler->GetSafeHwnd(), InRuler(pRuler));
        Pump();
        m_driver.ButtonDown(pRuler->GetSafeHwnd(), InRuler(pRuler));
        Pump();
        EXPECT_EQ(m_driver.Capture(), pRuler->GetSafeHwnd());
        const POINT ptIn{120, 80};
        m_driver.MoveMouse(ViewHwnd(), ptIn);
        Pump();
        EXPECT_NE(m_driver.Capture(), pRuler->GetSafeHwnd());
        ASSERT_EQ(View()->GetPageGroup()->GetMemberCount(), nBefore + 1);
        auto* pGuide = dynamic_cast<CGuide*>(View()->GetPageGroup()->GetMember(nBefore));
        ASSERT_NE(pGuide, nullptr);
        EXPECT_EQ(pGuide->IsHorizontal(), pRuler->IsHorizontal());
        EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeDragNewGuide);
        m_driver.ButtonUp(ViewHwnd(), ptIn);
        Pump();
        EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
    }
}

// With the Scroll Hand or Space held nothing is made; a release over the
// ruler only lets the pointer go.
TEST_F(RulerFrameTest, NoGuideWithTheHandOrSpaceOrAReleaseOnTheRuler)
{
    Doc()->GetDrawing()->SetShowGuides(1);
    CRulerBar* pRuler = Horz();
    const int nBefore = View()->GetPageGroup()->GetMemberCount();
    for (int nCase = 0; nCase < 3; ++nCase) {
        View()->GetContext()->SetTool(nCase == 0 ? TOOL_SCROLL_HAND : TOOL_SELECT);
        if (nCase == 1)
            m_driver.KeyDown(VK_SPACE);
        m_driver.ButtonDown(pRuler->GetSafeHwnd(), {60, 9});
        Pump();
        if (nCase == 2) {
            m_driver.MoveMouse(pRuler->GetSafeHwnd(), {70, 9});
            m_driver.ButtonUp(pRuler->GetSafeHwnd(), {70, 9});
        } else {
            m_driver.MoveMouse(ViewHwnd(), {120, 80});
            m_driver.ButtonUp(ViewHwnd(), {120, 80});
        }
        Pump();
        if (nCase == 1)
            m_driver.KeyUp(VK_SPACE);
        Pump();
        EXPECT_EQ(m_driver.Capture(), nullptr) << nCase;
        EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), nBefore) << nCase;
    }
}

}  // namespace
}  // namespace viewtest
