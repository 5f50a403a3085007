// The colour dialog run modally through the test driver: the palette fills
// the client area, the highlight frame follows the mouse redrawing only the
// cells it leaves and enters, the current cell keeps its frame, a click on
// a cell chooses it and closes the dialog, clicks on the border do not.
#include "dialogs/ColorPalDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

// Palette() looks the palette's child window up by this id; the clicks, moves and pictures below
// all go through that window.
constexpr int kPaletteId = 0xFFFF;

// Red equals the index, so the 256 colours all differ and a pixel tells which cell it came from.
// Cell 37 is RGB(37, 218, 3), since 37 * 7 = 259 wraps to 3.
COLORREF CellColor(int i)
{
    return RGB(i, 255 - i, (i * 7) & 0xFF);
}

// The frame colour the tests expect on a current or hovered cell: each channel's distance from
// 220. Cell 3, RGB(3, 252, 21), gives RGB(217, 32, 199).
COLORREF Contrast(COLORREF c)
{
    return RGB(std::abs(GetRValue(c) - 220), std::abs(GetGValue(c) - 220), std::abs(GetBValue(c) - 220));
}

// The middle and the top-left corner of a cell, in the palette's coordinates.
POINT CellMiddle(int i)
{
    // Cells repeat every 18 pixels, 16 to a row, after a border of 4; 8 more is the middle of the
    // 17 coloured pixels. Cell 35 is column 3, row 2, so its middle is (66, 48).
    return {4 + (i % 16) * 18 + 8, 4 + (i / 16) * 18 + 8};
}
POINT CellCorner(int i)
{
    return {4 + (i % 16) * 18, 4 + (i / 16) * 18};
}

class ColorPalDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    // Written as a copy of a sized vector because braces around 256 would make a vector of one
    // element.
    std::vector<COLORREF> colors = std::vector<COLORREF>(256);

    ColorPalDlgTest()
    {
        for (int i = 0; i < 256; ++i)
            colors[i] = CellColor(i);
    }

    // Runs the dialog through the calling protocol with the answer inside
    // its loop.
    BOOL Choose(int& rnIndex, const std::function<void(HWND)>& answer)
    {
        // The answer has to be registered first: ChooseColorIndex returns only when the dialog has
        // closed, so the callback must itself end the dialog, by a click on a cell or by Escape.
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return ChooseColorIndex(colors.data(), 256, rnIndex);
    }
    HWND Palette(HWND hDlg) const { return driver.Get({.id = kPaletteId, .hwndParent = hDlg}); }
    void Move(HWND hDlg, POINT pt)
    {
        driver.MoveMouse(Palette(hDlg), pt);
        // Lets the mouse message and the repaint it causes finish before the caller looks at the
        // palette.
        driver.RunUntilIdle();
    }
    // The palette as presented, pixel by pixel.
    std::vector<COLORREF> Shown(HWND hDlg)
    {
        // Pending paints must reach the screen first, or the picture would show the state before
        // the last input.
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(Palette(hDlg));
        std::vector<COLORREF> pixels = hbm != nullptr ? pixeltest::BitmapPixels(hbm)
                                                      : std::vector<COLORREF>{};
        // The bitmap is released here once its pixels are copied out; with a null handle the call
        // merely fails and the caller gets an empty vector.
        DeleteObject(hbm);
        return pixels;
    }
    // Rows are 296 pixels long, so (0, 100) is element 29600. The checked at() throws on a picture
    // that is too small instead of reading past it.
    static COLORREF At(const std::vector<COLORREF>& pixels, POINT pt) { return pixels.at(pt.y * 296 + pt.x); }
};

TEST_F(ColorPalDlgTest, PaletteFillsTheClientAreaWithItsBorderAndCells)
{
    int nIndex = 3;
    Choose(nIndex, [&](HWND hDlg) {
        EXPECT_EQ(dialogtest::WindowText(hDlg), "Choose Color");
        RECT rcClient;
        GetClientRect(hDlg, &rcClient);
        // 296 is 16 cells of 18 pixels plus a border of 4 on both sides.
        EXPECT_EQ(rcClient.right, 296);
        EXPECT_EQ(rcClient.bottom, 296);
        EXPECT_EQ(dialogtest::ClientRectOf(hDlg, Palette(hDlg)), CRect(0, 0, 296, 296));
        const std::vector<COLORREF> pixels = Shown(hDlg);
        ASSERT_EQ(pixels.size(), 296u * 296u);
        EXPECT_EQ(At(pixels, {0, 100}), RGB(223, 223, 223)) << "outer frame, left";
        EXPECT_EQ(At(pixels, {295, 100}), RGB(0, 0, 0)) << "outer frame, right";
        EXPECT_EQ(At(pixels, {1, 100}), RGB(225, 225, 225));
        EXPECT_EQ(At(pixels, {294, 100}), RGB(127, 127, 127));
        EXPECT_EQ(At(pixels, {3, 100}), RGB(0, 0, 0)) << "inner black frame";
        for (int i : {17, 100, 255}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(At(pixels, CellMiddle(i)), CellColor(i));
            const POINT corner = CellCorner(i);
            // Offsets 0 to 16 of a cell carry its colour; offset 17, the last of the 18, is the
            // black line that separates it from the next.
            EXPECT_EQ(At(pixels, {corner.x + 17, corner.y + 5}), RGB(0, 0, 0)) << "the cell's right line";
            EXPECT_EQ(At(pixels, {corner.x + 5, corner.y + 17}), RGB(0, 0, 0)) << "the cell's bottom line";
        }
        const POINT current = CellCorner(3);
        EXPECT_EQ(At(pixels, {current.x + 1, current.y + 1}), Contrast(CellColor(3)))
            << "the current cell's frame";
        driver.PressKey(VK_ESCAPE);
    });
}

TEST_F(ColorPalDlgTest, HoverRedrawsTheCellLeftAndTheCellEntered)
{
    // The current cell is far from cells 17 and 18, so its permanent frame plays no part in the
    // comparison.
    int nIndex = 200;
    Choose(nIndex, [&](HWND hDlg) {
        Move(hDlg, CellMiddle(17));
        const std::vector<COLORREF> before = Shown(hDlg);
        Move(hDlg, CellMiddle(18));
        const std::vector<COLORREF> after = Shown(hDlg);
        ASSERT_EQ(before.size(), after.size());
        // 17 by 17 leaves out the black lines, and PtInRect excludes the right and bottom edges:
        // cell 17 covers 22 to 38 both ways. A changed line pixel therefore counts as elsewhere.
        const CRect cell17(CellCorner(17), CSize(17, 17));
        const CRect cell18(CellCorner(18), CSize(17, 17));
        int nChanged17 = 0;
        int nChanged18 = 0;
        int nChangedElsewhere = 0;
        for (int y = 0; y < 296; ++y) {
            for (int x = 0; x < 296; ++x) {
                if (before[y * 296 + x] == after[y * 296 + x])
                    continue;
                if (cell17.PtInRect({x, y}))
                    ++nChanged17;
                else if (cell18.PtInRect({x, y}))
                    ++nChanged18;
                else
                    ++nChangedElsewhere;
            }
        }
        EXPECT_GT(nChanged17, 0);
        EXPECT_GT(nChanged18, 0);
        EXPECT_EQ(nChangedElsewhere, 0);
        EXPECT_EQ(At(after, CellCorner(18)), Contrast(CellColor(18)));
        EXPECT_EQ(At(after, CellCorner(17)), CellColor(17)) << "the highlight is erased";
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(nIndex, 200) << "Escape chooses nothing";
}

TEST_F(ColorPalDlgTest, CurrentCellKeepsItsFrameWhenTheMouseLeaves)
{
    // Cell 40 is both current and hovered at first; after the move to 41 both cells must be
    // framed, one as current and the other as hovered.
    int nIndex = 40;
    Choose(nIndex, [&](HWND hDlg) {
        Move(hDlg, CellMiddle(40));
        Move(hDlg, CellMiddle(41));
        const std::vector<COLORREF> pixels = Shown(hDlg);
        EXPECT_EQ(At(pixels, CellCorner(40)), Contrast(CellColor(40)));
        EXPECT_EQ(At(pixels, CellCorner(41)), Contrast(CellColor(41)));
        driver.PressKey(VK_ESCAPE);
    });
}

TEST_F(ColorPalDlgTest, ClickOnACellChoosesItAndClosesTheDialog)
{
    int nIndex = 0;
    const BOOL bChosen = Choose(nIndex, [&](HWND hDlg) {
        // The click alone has to end the modal loop; no Escape follows to close the dialog.
        driver.Click(Palette(hDlg), CellMiddle(35));
        driver.RunUntilIdle();
    });
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(nIndex, 35);
}

// The border and the last row and column of pixels lie outside the grid.
TEST_F(ColorPalDlgTest, ClicksOutsideTheGridKeepTheDialogOpen)
{
    struct Case {
        const char* id;
        POINT pt;
    };
    // The grid covers 4 to 291 both ways, so 292 is the first pixel beyond it. Without a range
    // check, (292, 100) would give column 16 of row 5, index 96, which is the first cell of the
    // next row.
    const Case cases[] = {
        {"outer frame", {1, 1}},
        {"left border", {3, 100}},
        {"right edge of the grid", {292, 100}},
        {"bottom edge of the grid", {100, 292}},
        {"corner", {294, 294}},
    };
    int nIndex = 7;
    const BOOL bChosen = Choose(nIndex, [&](HWND hDlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            driver.Click(Palette(hDlg), c.pt);
            driver.RunUntilIdle();
            EXPECT_TRUE(IsWindowVisible(hDlg));
        }
        // The dialog is still open after the misses, so Escape is needed to end it, and the index
        // passed in must come back unchanged.
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(bChosen);
    EXPECT_EQ(nIndex, 7);
}

TEST(PaletteWeb, CurrentIndexAcceptsOnlyCellsOrNone)
{
    struct Case {
        const char* id;
        int nSet;
        int nExpected;
    };
    const Case cases[] = {
        {"a cell", 12, 12},        {"the last cell", 255, 255}, {"none", -1, -1},
        {"past the grid", 300, 5}, {"below none", -2, 5},       {"256", 256, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaletteWeb palette;
        // A known valid value goes in first, so a refused index shows up as 5 remaining, while -1
        // is accepted and replaces it.
        palette.SetCurColor(5);
        palette.SetCurColor(c.nSet);
        EXPECT_EQ(palette.GetCurColor(), c.nExpected);
    }
    CPaletteWeb palette;
    EXPECT_EQ(palette.m_Colors[255], RGB(0, 0, 0)) << "cells start black";
    // The last cell's black line still belongs to it: (291 - 4) / 18 is 15 both ways, and 15 * 16
    // + 15 = 255. One pixel further is no cell, -1.
    EXPECT_EQ(CPaletteWeb::CellAt({291, 291}), 255);
    EXPECT_EQ(CPaletteWeb::CellAt({4, 4}), 0);
    EXPECT_EQ(CPaletteWeb::CellAt({292, 4}), -1);
}

// A table shorter than the palette leaves the other cells black.
TEST_F(ColorPalDlgTest, ShortTableLeavesTheRestBlack)
{
    int nIndex = 0;
    // Registered directly because Choose() passes the full count of 256, while this case needs a
    // count of 2.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        const std::vector<COLORREF> pixels = Shown(hDlg);
        EXPECT_EQ(At(pixels, CellMiddle(1)), CellColor(1));
        // The caller's table does hold a colour for cell 2, RGB(2, 253, 14), so black here shows
        // that the count is respected.
        EXPECT_EQ(At(pixels, CellMiddle(2)), RGB(0, 0, 0));
        driver.PressKey(VK_ESCAPE);
    });
    ChooseColorIndex(colors.data(), 2, nIndex);
}

// ChangeColor runs the platform's colour dialog over the palette dialog,
// starting on black; OK puts its colour into the cell under the mouse and
// the cell shows it, Cancel changes nothing.
TEST_F(ColorPalDlgTest, ChangeColorReplacesTheHoveredCell)
{
    struct Case {
        const char* id;
        UINT key;
        COLORREF expected;
    };
    const Case cases[] = {
        {"OK", VK_RETURN, RGB(10, 20, 30)},
        {"Escape", VK_ESCAPE, CellColor(37)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The dialog is built by hand rather than through ChooseColorIndex, because the test calls
        // its palette and reads the colours after it closes.
        CColorPalDlg dlg;
        std::copy(colors.begin(), colors.end(), dlg.m_pPalette->m_Colors);
        HWND hOwner = nullptr;
        HWND hPaletteDlg = nullptr;
        CString red;
        COLORREF shown = 0;
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            hPaletteDlg = hDlg;
            // ChangeColor works on the hovered cell, so the mouse must be over cell 37 before the
            // call.
            Move(hDlg, CellMiddle(37));
            // Registered inside the outer answer and before ChangeColor, which blocks until the
            // colour dialog closes. The caption test at the end picks out "Color" from the palette
            // dialog's "Choose Color".
            driver.AnswerModal(
                platform::ModalKind::Dialog,
                [&](HWND hColorDlg) {
                    hOwner = GetWindow(hColorDlg, GW_OWNER);
                    // Read before anything is typed, so it is the value the dialog opened with.
                    red = dialogtest::WindowText(GetDlgItem(hColorDlg, COLOR_RED));
                    for (const auto& [nID, text] : {std::pair{COLOR_RED, "10"}, std::pair{COLOR_GREEN, "20"},
                                                    std::pair{COLOR_BLUE, "30"}}) {
                        dialogtest::ClickItem(driver, hColorDlg, nID);
                        // Selecting the whole text makes the typed digits replace the old value
                        // instead of joining it.
                        SendDlgItemMessage(hColorDlg, nID, EM_SETSEL, 0, -1);
                        driver.TypeText(text);
                    }
                    // Both cases type the same colour and differ just in this key, so the Escape
                    // case shows that typed values are dropped.
                    driver.PressKey(c.key);
                },
                [](HWND hColorDlg) { return dialogtest::WindowText(hColorDlg) == "Color"; });
            dlg.m_pPalette->ChangeColor();
            // Taken while the palette dialog is still open, to check the repainted cell as well as
            // the stored colour.
            shown = At(Shown(hDlg), CellMiddle(37));
            driver.PressKey(VK_ESCAPE);
        });
        dlg.DoModal();
        EXPECT_EQ(hOwner, hPaletteDlg);
        EXPECT_EQ(red, "0") << "the dialog starts on black";
        EXPECT_EQ(dlg.m_pPalette->m_Colors[37], c.expected);
        EXPECT_EQ(shown, c.expected);
        // The neighbouring cell must be untouched, whichever key was pressed.
        EXPECT_EQ(dlg.m_pPalette->m_Colors[36], CellColor(36));
    }
}

}  // namespace
