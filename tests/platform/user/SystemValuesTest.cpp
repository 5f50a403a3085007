// System values: the classic colour table and its stock brushes, the metrics
// against the frame the window manager lays out, and the settings answers.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/user/FrameMetrics.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// Only the layout test makes windows and needs this fixture. The other tests in this file ask for
// values or draw on a canvas, and so are plain tests.
class SystemMetricsFrame : public wmtest::WindowTest {};

}  // namespace

TEST(SysColor, TheClassicSchemeAndItsAliases)
{
    struct Row {
        const char* id;
        int index;
        COLORREF color;
    };
    // Two names for one index must give the same colour, as the first two rows show. An index on
    // either side of the table answers 0, which is also a real colour, black, so a caller cannot
    // tell an unknown index by the answer.
    const Row rows[] = {
        {"button face", COLOR_BTNFACE, RGB(212, 208, 200)},
        {"3-D face alias", COLOR_3DFACE, RGB(212, 208, 200)},
        {"button shadow", COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {"button highlight", COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {"dark shadow", COLOR_3DDKSHADOW, RGB(64, 64, 64)},
        {"window", COLOR_WINDOW, RGB(255, 255, 255)},
        {"window text", COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {"active caption", COLOR_ACTIVECAPTION, RGB(10, 36, 106)},
        {"highlight", COLOR_HIGHLIGHT, RGB(10, 36, 106)},
        {"tooltip back", COLOR_INFOBK, RGB(255, 255, 225)},
        {"desktop", COLOR_DESKTOP, RGB(58, 110, 165)},
        {"gradient inactive caption (last)", COLOR_GRADIENTINACTIVECAPTION, RGB(192, 192, 192)},
        {"below the table", -1, 0},
        {"beyond the table", COLOR_GRADIENTINACTIVECAPTION + 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetSysColor(row.index), row.color);
    }
}

// Each brush is deleted before it is used. The fill and the GetObject that follow work only if the
// deletion had no effect on it.
TEST(SysColor, BrushesFillWithTheirColourAndSurviveDeleteObject)
{
    PixelCanvas canvas(8, 8);
    const int indexes[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_INFOBK, COLOR_3DDKSHADOW};
    for (int index : indexes) {
        SCOPED_TRACE(index);
        HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(GetSysColorBrush(index), brush);  // one brush per colour
        DeleteObject(brush);                        // ignored: a stock brush
        const RECT rc{0, 0, 8, 8};
        ASSERT_TRUE(FillRect(canvas.m_hdc, &rc, brush));
        EXPECT_EQ(canvas.Pixel(3, 4), GetSysColor(index));
        LOGBRUSH lb{};
        // GetObject answers the number of bytes it wrote, so this also makes sure that the whole
        // structure was filled before its colour is read.
        ASSERT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbColor, GetSysColor(index));
    }
    // Unlike a colour, a brush has a value that means failure: an index outside the table gives
    // null.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_GRADIENTINACTIVECAPTION + 1), nullptr);
}

TEST(SysColor, SetSysColorsChangesLaterBrushesAndKeepsEarlierOnesValid)
{
    // The old colour and the old brush are both fetched before the change, the first to put the
    // table back and the second to see what becomes of a brush already handed out.
    const COLORREF before = GetSysColor(COLOR_INFOBK);
    HBRUSH oldBrush = GetSysColorBrush(COLOR_INFOBK);
    const int indexes[] = {COLOR_INFOBK, 999};  // an unknown index is skipped
    const COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    ASSERT_TRUE(SetSysColors(2, indexes, colors));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(1, 2, 3));

    PixelCanvas canvas(4, 4);
    const RECT rc{0, 0, 4, 4};
    FillRect(canvas.m_hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(1, 2, 3));
    // The earlier brush must still paint the earlier colour, so a change of the table gives later
    // callers another brush and does not recolour this one.
    FillRect(canvas.m_hdc, &rc, oldBrush);
    EXPECT_EQ(canvas.Pixel(1, 1), before);

    // The count of 1 takes just the first index, so a single colour can stand for the array. The
    // table is shared by the whole process, and other tests in this file expect the classic
    // colours, so the change must be undone.
    ASSERT_TRUE(SetSysColors(1, indexes, &before));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), before);
}

// Each row states a border in terms of the metrics, then measures it on a real window and again
// through AdjustWindowRectEx. The three must agree, or programs that work out window sizes from
// metrics would miss the client size they want.
TEST_F(SystemMetricsFrame, SizesAgreeWithTheClientRectangleLaidOut)
{
    struct Row {
        const char* id;
        DWORD style;
        DWORD exStyle;
        int width;   // window width less client width
        int height;  // window height less client height
    };
    const int sizeX = GetSystemMetrics(SM_CXSIZEFRAME), sizeY = GetSystemMetrics(SM_CYSIZEFRAME);
    const int dlgX = GetSystemMetrics(SM_CXDLGFRAME), dlgY = GetSystemMetrics(SM_CYDLGFRAME);
    // Borders stand on both sides, hence the doubled values, while a caption or a scroll bar is
    // added once. WS_CAPTION includes the dialog frame, so the caption row uses dlgX and dlgY.
    // WS_OVERLAPPEDWINDOW includes the thick frame and so takes sizeX and sizeY.
    const Row rows[] = {
        {"border", WS_POPUP | WS_BORDER, 0, 2 * GetSystemMetrics(SM_CXBORDER),
         2 * GetSystemMetrics(SM_CYBORDER)},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 2 * dlgX, 2 * dlgY},
        {"fixed frame alias", WS_POPUP | WS_DLGFRAME, 0, 2 * GetSystemMetrics(SM_CXFIXEDFRAME),
         2 * GetSystemMetrics(SM_CYFIXEDFRAME)},
        {"caption", WS_POPUP | WS_CAPTION, 0, 2 * dlgX, 2 * dlgY + GetSystemMetrics(SM_CYCAPTION)},
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, 2 * sizeX, 2 * sizeY + GetSystemMetrics(SM_CYCAPTION)},
        {"sizing frame alias", WS_POPUP | WS_THICKFRAME, 0, 2 * GetSystemMetrics(SM_CXFRAME),
         2 * GetSystemMetrics(SM_CYFRAME)},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, 2 * dlgX,
         2 * dlgY + GetSystemMetrics(SM_CYSMCAPTION)},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, 2 * GetSystemMetrics(SM_CXEDGE),
         2 * GetSystemMetrics(SM_CYEDGE)},
        {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, GetSystemMetrics(SM_CXVSCROLL),
         GetSystemMetrics(SM_CYHSCROLL)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Were a metric and the border it describes both 0, the checks below would agree and show
        // nothing.
        EXPECT_GT(row.width, 0);
        HWND hwnd = MakeTop("frame", row.style, {100, 100, 400, 300}, nullptr, row.exStyle);
        RECT client{};
        ASSERT_TRUE(GetClientRect(hwnd, &client));
        // The window is 300 by 200, from (100, 100) to (400, 300). A client rectangle starts at
        // (0, 0), so its right and bottom are its width and height, and what is missing is the
        // frame.
        EXPECT_EQ(300 - client.right, row.width);
        EXPECT_EQ(200 - client.bottom, row.height);
        // AdjustWindowRectEx does not allow for scroll bars, so the row that has them is measured
        // on the window alone.
        if (!(row.style & (WS_VSCROLL | WS_HSCROLL))) {
            // Here the same numbers are the wanted client area, and the call grows them to the
            // outer rectangle. The growth beyond 300 by 200 must be the same frame as measured
            // above.
            RECT rc{100, 100, 400, 300};
            ASSERT_TRUE(AdjustWindowRectEx(&rc, row.style, FALSE, row.exStyle));
            EXPECT_EQ(rc.right - rc.left - 300, row.width);
            EXPECT_EQ(rc.bottom - rc.top - 200, row.height);
        }
        DestroyWindow(hwnd);
    }
}

TEST(SystemMetrics, TheScreenAndTheFixedValues)
{
    struct Row {
        const char* id;
        int index;
        int value;
    };
    // The virtual screen equals the one screen and starts at 0, so there is a single monitor. The
    // screen and caption rows are tied to the platform's constants and follow them if they change.
    // An unknown index answers 0, which is also a proper value for some known ones.
    const Row rows[] = {
        {"screen width", SM_CXSCREEN, platform::kScreenWidth},
        {"screen height", SM_CYSCREEN, platform::kScreenHeight},
        {"virtual screen width", SM_CXVIRTUALSCREEN, platform::kScreenWidth},
        {"virtual screen left", SM_XVIRTUALSCREEN, 0},
        {"caption button", SM_CXSIZE, platform::kCaptionHeight - 1},
        {"icon", SM_CXICON, 32},
        {"small icon", SM_CXSMICON, 16},
        {"double-click box", SM_CXDOUBLECLK, 4},
        {"drag threshold", SM_CXDRAG, 4},
        {"mouse buttons", SM_CMOUSEBUTTONS, 3},
        {"buttons not swapped", SM_SWAPBUTTON, 0},
        {"unknown index", 9999, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetSystemMetrics(row.index), row.value);
    }
}

TEST(SystemParameters, AnswersTheSettingsProgramsAskFor)
{
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);

    RECT work{};
    // The work area is as large as the screen, so nothing such as a task bar is taken off it.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right - work.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(work.bottom - work.top, GetSystemMetrics(SM_CYSCREEN));

    BOOL cues = FALSE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETKEYBOARDCUES, 0, &cues, 0));
    EXPECT_TRUE(cues);

    // Shaded captions are on, and their two colours differ so the shade
    // shows.
    BOOL gradient = FALSE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0));
    EXPECT_TRUE(gradient);
    EXPECT_NE(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION));

    // A query with nowhere to put its answer is refused, and so is the request on the next line to
    // change the setting. The number of wheel lines can be read but not set here.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0x0069u /* SPI_SETWHEELSCROLLLINES */, 5, nullptr, 0));
}

TEST(SystemParameters, NonClientMetricsMatchTheFrameAndUseTheDialogFace)
{
    NONCLIENTMETRICS ncm;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // A program may take these sizes from the structure or from GetSystemMetrics, so the two
    // sources have to agree.
    EXPECT_EQ(ncm.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(ncm.iCaptionHeight, GetSystemMetrics(SM_CYSIZE));
    const LOGFONT* fonts[] = {&ncm.lfCaptionFont, &ncm.lfSmCaptionFont, &ncm.lfMenuFont, &ncm.lfStatusFont,
                              &ncm.lfMessageFont};
    for (const LOGFONT* lf : fonts) {
        SCOPED_TRACE(lf - &ncm.lfCaptionFont);
        EXPECT_STREQ(lf->lfFaceName, "MS Shell Dlg");
        // A negative height asks for the height of the characters themselves, 11 pixels, without
        // the internal leading that a positive height would include.
        EXPECT_EQ(lf->lfHeight, -11);
        // Each can be made into a font.
        HFONT font = CreateFontIndirect(lf);
        EXPECT_NE(font, nullptr);
        DeleteObject(font);
    }
    // The caption font differs from the menu font in weight, though the loop above found the same
    // face and height in both.
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, FW_NORMAL);

    NONCLIENTMETRICS wrong;
    // A size that does not match the structure is refused, both in the field and in the argument.
    wrong.cbSize = 12;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 12, &wrong, 0));

    LOGFONT icon{};
    // The font of icon titles is asked for by itself, as a single LOGFONT, and must have the same
    // face as the fonts above.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0));
    EXPECT_STREQ(icon.lfFaceName, "MS Shell Dlg");
}
