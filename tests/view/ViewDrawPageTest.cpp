// The view's paint on pixels: the grey desk around a white page with its
// one-pixel border, the grid with plain and subdivided spacings, a paint
// that waits while the document's drawing flag is set, and a printer DC
// that gets grid and contents without desk, border or marks; the page's
// size in pixels with damaged sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cells/UnitTable.h"
#include "engine/shapes/Shape.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

using ViewDrawPage = ViewDrawFixture;

void FillCanvasRect(PixelCanvas& canvas, const RECT& rc, COLORREF color)
{
    if (rc.left < rc.right && rc.top < rc.bottom) {
        HBRUSH hbr = ::CreateSolidBrush(color);
        ::FillRect(canvas.m_hdc, &rc, hbr);
        ::DeleteObject(hbr);
    }
}

// The desk in the workspace colour, the page rectangle's inside white: the
// black border is the page rectangle's outer row and column of pixels (the
// right and bottom ones just outside the page's fill, their common corner
// left out: each side ends before it).
void PutDeskAndPage(PixelCanvas& canvas, const CRect& rcPage)
{
    canvas.Clear(kDesk);
    if (rcPage.IsRectEmpty())
        return;
    FillCanvasRect(canvas, RECT{rcPage.left, rcPage.top, rcPage.right + 1, rcPage.bottom + 1}, kBlack);
    FillCanvasRect(canvas, RECT{rcPage.left + 1, rcPage.top + 1, rcPage.right, rcPage.bottom}, kWhite);
    PutPixel(canvas, rcPage.right, rcPage.bottom, kDesk);
}

TEST_F(ViewDrawPage, DeskStripsPageAndBorder)
{
    struct Case {
        const char* id;
        double dWidth;
        double dHeight;
        CPoint corner;
        CRect page;  // device pixels; empty: no page to see
    };
    // At zoom 1 a page unit is 0.4 pixels.
    const Case cases[] = {
        {"page inside the window", 250, 200, CPoint(50, 35), CRect(50, 35, 150, 115)},
        {"page across the left and top edges", 250, 200, CPoint(-20, -30), CRect(-20, -30, 80, 50)},
        {"page across the right and bottom edges", 500, 400, CPoint(120, 90), CRect(120, 90, 320, 250)},
        {"page right of the window", 250, 200, CPoint(230, 10), CRect(0, 0, 0, 0)},
        {"page of zero width", 0, 200, CPoint(50, 35), CRect(0, 0, 0, 0)},
        {"page of negative width", -250, 200, CPoint(50, 35), CRect(0, 0, 0, 0)},
        {"page of infinite height", 250, INFINITY, CPoint(50, 35), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShowPage(c.dWidth, c.dHeight, 1.0, c.corner);
        PaintWindow(RGB(10, 200, 30));
        Repaint();
        PixelCanvas expected(Client().cx, Client().cy);
        PutDeskAndPage(expected, c.page);
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        ExpectSameImage(window, expected);
        PixelCanvas picture(Client().cx, Client().cy);
        ReadPicture(picture);
        ExpectSameImage(picture, expected);
    }
}

// The grid over a page of 100 x 80 pixels at (40, 30): major lines solid,
// fine lines dotted two pixels in four from the page's corner.
TEST_F(ViewDrawPage, GridOfPlainAndSubdividedSpacings)
{
    struct Case {
        const char* id;
        int nUnit;
        double dZoom;
        int nDensity;             // both axes
        int bFollowZoom;          // the fine grid
        double dFixed;            // the fixed spacing, page units
        double dSpacing;          // what the grid spacing comes to for these settings
        double dOriginX;          // grid origin, page units
        std::vector<int> majors;  // offsets from the page's corner, both axes
        std::vector<int> finesX;  // offsets of the dotted vertical lines
        std::vector<int> finesY;  // and of the dotted horizontal ones
    };
    const Case cases[] = {
        // 10 mm are 40 pixels, halved to 20, doubled again for the major
        // lines with dotted lines halfway.
        {"millimetres at 100 %",
         UNIT_MILLIMETERS,
         1.0,
         1,
         1,
         0.0,
         20.0,
         0.0,
         {0, 40, 80},
         {20, 60, 100},
         {20, 60}},
        // 1 cm is 100 pixels: a tenth doubled, halved by the fine density,
        // major lines five steps apart.
        {"centimetres at 250 %, fine density",
         UNIT_CENTIMETERS,
         2.5,
         0,
         1,
         0.0,
         -10.0,
         0.0,
         {0, 50, 100},
         {10, 20, 30, 40, 60, 70, 80, 90},
         {10, 20, 30, 40, 60, 70, 80}},
        // A fixed grid of 5 mm: 20 pixels, no dotted lines.
        {"fixed grid", UNIT_MILLIMETERS, 1.0, 1, 0, 50.0, 20.0, 0.0, {0, 20, 40, 60, 80, 100}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraView* pView = View();
        Doc()->SetUnitsIndex(c.nUnit);
        const double dUnits = 100.0 / (c.dZoom * 0.4);
        ShowPage(dUnits, 80.0 / (c.dZoom * 0.4), c.dZoom, CPoint(40, 30));
        SetGridShown(true);
        pView->m_bGridFlagA = c.nDensity;
        pView->m_bGridFlagB = c.nDensity;
        pView->m_bShowFineGrid = c.bFollowZoom;
        pView->m_dGridBaseX = c.dFixed;
        pView->m_dGridBaseY = c.dFixed;
        pView->m_dGridOriginX = c.dOriginX;
        pView->m_dGridOriginY = 0.0;
        pView->m_dGridSpacingX = c.dSpacing;
        pView->m_dGridSpacingY = c.dSpacing;
        Repaint();

        const CRect page(40, 30, 140, 110);
        PixelCanvas expected(Client().cx, Client().cy);
        PutDeskAndPage(expected, page);
        // The grid is drawn over the page only (its border included).
        const auto putGrid = [&](int x, int y) {
            if (x >= page.left && x <= page.right && y >= page.top && y <= page.bottom)
                PutPixel(expected, x, y, kBlack);
        };
        for (int d : c.majors) {
            for (int y = page.top; y < page.bottom; ++y)
                putGrid(page.left + d, y);
            for (int x = page.left; x < page.right; ++x)
                putGrid(x, page.top + d);
        }
        for (int d : c.finesX) {
            for (int y = page.top; y < page.bottom; y += 4) {
                putGrid(page.left + d, y);
                putGrid(page.left + d, y + 1);
            }
        }
        for (int d : c.finesY) {
            for (int x = page.left; x < page.right; x += 4) {
                putGrid(x, page.top + d);
                putGrid(x + 1, page.top + d);
            }
        }
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        ExpectSameImage(window, expected);
        EXPECT_DOUBLE_EQ(pView->m_dGridSpacingX, c.dSpacing);
    }
}

// The grid origin shifts the lattice: 25 units are 10 pixels.
TEST_F(ViewDrawPage, GridOriginShiftsTheLines)
{
    CVelmoraView* pView = View();
    Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
    ShowPage(250.0, 200.0, 1.0, CPoint(40, 30));
    SetGridShown(true);
    pView->m_dGridOriginX = 25.0;
    pView->m_dGridSpacingX = 20.0;
    pView->m_dGridSpacingY = 20.0;
    Repaint();
    PixelCanvas window(Client().cx, Client().cy);
    ReadWindow(window);
    // Majors at 10, 50 and 90 pixels into the page, dotted lines at 30, 70.
    for (int d : {10, 50, 90})
        EXPECT_EQ(window.Pixel(40 + d, 33), kBlack) << d;
    for (int d : {30, 70}) {
        EXPECT_EQ(window.Pixel(40 + d, 34), kBlack) << d;
        EXPECT_EQ(window.Pixel(40 + d, 36), kWhite) << d;
    }
    for (int d : {20, 40, 60})
        EXPECT_EQ(window.Pixel(40 + d, 33), kWhite) << d;
}

// While a printout or a drag feedback draws, a paint leaves the window as
// it is and a partial repaint waits for the next paint.
TEST_F(ViewDrawPage, DrawingFlagHoldsPaintsBack)
{
    const COLORREF kNoise = RGB(200, 30, 90);
    struct Case {
        const char* id;
        bool bRedrawPage;  // a partial repaint instead of WM_PAINT
    };
    const Case cases[] = {{"paint", false}, {"partial repaint", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Repaint();
        PaintWindow(kNoise);
        Doc()->SetDrawing(TRUE);
        if (c.bRedrawPage) {
            View()->GetContext()->SetInvalidRect(CDRect(0.0, 0.0, 100.0, 100.0));
            View()->RedrawPage();
        } else {
            ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
            Pump();
        }
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        EXPECT_EQ(window.PixelsNot(kNoise).size(), 0u);
        EXPECT_TRUE(Doc()->IsDrawing());
        Doc()->SetDrawing(FALSE);
        if (c.bRedrawPage) {
            // The held area is painted once the flag is down.
            Pump();
            ReadWindow(window);
            EXPECT_EQ(window.Pixel(60, 50), kWhite);
            EXPECT_EQ(window.Pixel(10, 10), kDesk);
        }
    }
}

// A printer DC: the grid and the shapes, no desk, no border, no marks.
TEST_F(ViewDrawPage, PrinterGetsGridAndContentsOnly)
{
    CVelmoraView* pView = View();
    Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
    ShowPage(250.0, 190.0, 1.0, CPoint(40, 30));
    CShape* pBox = AddLaidOutBox(125.0, 100.0, 100.0, 50.0);
    ASSERT_NE(pBox, nullptr);
    SetGridShown(true);
    pView->m_dGridSpacingX = 20.0;
    pView->m_dGridSpacingY = 20.0;

    auto print = [&](PixelCanvas& canvas) {
        canvas.Clear(kWhite);
        canvas.m_dc.m_bPrinting = TRUE;
        canvas.m_dc.SetAntialias(FALSE);
        // The printout's caller names the page area it prints.
        pView->GetContext()->SetInvalidRect(CDRect(0.0, 0.0, 250.0, 190.0));
        pView->OnDraw(&canvas.m_dc);
        canvas.m_dc.m_bPrinting = FALSE;
    };
    PixelCanvas plain(Client().cx, Client().cy);
    print(plain);
    pView->m_selection.push_back(std::make_unique<CSelItem>(pBox, pBox));
    pView->m_pActiveShape = pBox;
    PixelCanvas selected(Client().cx, Client().cy);
    print(selected);
    pView->m_pActiveShape = nullptr;
    pView->m_selection.clear();

    // No marks: the selection does not change the printout.
    ExpectSameImage(selected, plain);
    // No desk and no border: everything outside the page is white, and so
    // are the right and bottom edges where no grid line crosses them; the
    // grid and the box are there.
    const CRect page(40, 30, 140, 106);
    for (int y = 0; y < Client().cy; ++y) {
        for (int x = 0; x < Client().cx; ++x) {
            if (x < page.left || x > page.right || y < page.top || y > page.bottom) {
                ASSERT_EQ(plain.Pixel(x, y), kWhite) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(plain.Pixel(page.left + 50, page.bottom), kWhite);
    EXPECT_EQ(plain.Pixel(page.right, page.top + 3), kWhite);
    EXPECT_EQ(plain.Pixel(page.left + 40, page.top + 3), kBlack);
    const CRect box = DeviceRect(CDRect(75.0, 75.0, 175.0, 125.0));
    EXPECT_GT(plain.PixelsNot(kWhite).size(), 0u);
    int nBoxPixels = 0;
    for (int x = box.left; x <= box.right; ++x)
        nBoxPixels += plain.Pixel(x, box.top) != kWhite ? 1 : 0;
    EXPECT_GT(nBoxPixels, box.Width() / 2);
    EXPECT_FALSE(Doc()->IsDrawing());
}

// The page's size in pixels at the zoom; a side that is negative or not
// finite (a damaged file) counts as 0.
TEST_F(ViewDrawPage, PageDeviceSize)
{
    struct Case {
        const char* id;
        double dWidth;
        double dHeight;
        double dZoom;
        double dPixelsX;
        double dPixelsY;
    };
    const Case cases[] = {
        {"100 %", 250.0, 200.0, 1.0, 100.0, 80.0},
        {"250 %", 250.0, 200.0, 2.5, 250.0, 200.0},
        {"fraction of a pixel", 251.0, 199.0, 1.0, 100.4, 79.6},
        {"zero", 0.0, 0.0, 1.0, 0.0, 0.0},
        {"negative", -250.0, 200.0, 1.0, 0.0, 80.0},
        {"not a number", NAN, 200.0, 1.0, 0.0, 80.0},
        {"infinite", 250.0, -INFINITY, 1.0, 100.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShowPage(c.dWidth, c.dHeight, c.dZoom, CPoint(7, 9));
        View()->CalcPageDeviceSize();
        EXPECT_NEAR(View()->m_sizePageDev.x, c.dPixelsX, 1e-9);
        EXPECT_NEAR(View()->m_sizePageDev.y, c.dPixelsY, 1e-9);
        const CRect rcPage = View()->GetPageDeviceRect();
        EXPECT_EQ(rcPage, CRect(7, 9, 7 + int(c.dPixelsX), 9 + int(c.dPixelsY)));
    }
}

}  // namespace
}  // namespace viewtest
