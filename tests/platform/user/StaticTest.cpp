// The "Static" class: the mouse passing through a static to the window
// beneath unless SS_NOTIFY asks for clicks, its dialog code, the colours its
// parent gives, pictures set, sized and drawn as they are, and the fills and
// frames of the rectangle kinds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/GdiMetafile.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Icon.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using wmtest::Logged;
using wmtest::TheLog;

// MakeStatic and Notifications both default to this id, so a test that names none reads the codes
// of the static it made. A second child needs another id, as in the sibling test, which uses 201.
constexpr int kStaticId = 200;

// Each test starts with a visible parent window and makes its own statics inside it. A test then
// acts through the driver, lets the queue run dry, and reads either the log of messages, the
// answers to SendMessage or the pixels of the control.
class Statics : public wmtest::WindowTest {
protected:
    // The base class sets up first and the parent is made after it, so MakeStatic has a parent to
    // pass on as soon as a test body starts.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hwndParent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    }

    // The rectangle is given by its edges in the parent's client coordinates, while CreateWindowEx
    // takes a position and a size: {40, 30, 140, 60} becomes 100 by 30 at (40, 30). For a child
    // window the menu argument carries the control id. The handle is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    HWND MakeStatic(DWORD style, const char* text, RECT rc, int id = kStaticId)
    {
        HWND hwnd = CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    // Picks from the log the WM_COMMAND messages sent to the parent whose low word is the id, and
    // returns their high words, the notification codes, in the order they came. It reads the whole
    // log, so a test must clear the log before the step it wants to measure.
    std::vector<int> Notifications(int id = kStaticId) const
    {
        std::vector<int> codes;
        for (const Logged& entry : TheLog()) {
            if (entry.hwnd == m_hwndParent && entry.message == WM_COMMAND && LOWORD(entry.wParam) == id)
                codes.push_back(HIWORD(entry.wParam));
        }
        return codes;
    }

    HWND m_hwndParent = nullptr;
};

// Each row makes a static over the same spot, clicks once and then double-clicks, which is three
// presses in all. What tells the rows apart is who hears of them: the parent as mouse messages, or
// the parent as STN_ codes.
TEST_F(Statics, TheMouseGoesThroughAStaticUnlessItAsksForClicks)
{
    struct Case {
        const char* id;
        DWORD style;
        bool bParentGetsIt;
        std::vector<int> codes;
    };
    // With SS_NOTIFY the single click gives one STN_CLICKED, and the double click gives
    // STN_CLICKED for its first press and STN_DBLCLK for its second, hence three codes in that
    // order.
    const Case cases[] = {
        {"text", SS_LEFT, true, {}},
        {"picture", SS_BITMAP, true, {}},
        {"frame", SS_ETCHEDFRAME, true, {}},
        {"text, notify", SS_LEFT | SS_NOTIFY, false, {STN_CLICKED, STN_CLICKED, STN_DBLCLK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeStatic(c.style, "label", {40, 30, 140, 60});
        // Making the window puts messages of its own in the log. They are let through and then
        // cleared, so that what is counted below comes from the mouse alone.
        m_driver.RunUntilIdle();
        ClearLog();
        m_driver.Click(hwnd, {10, 10});
        // The clock moves on so that the single click does not pair with the next press. Otherwise
        // that press could count as the second half of a double click and the expected codes would
        // shift.
        m_driver.Advance(1000);
        m_driver.DoubleClick(hwnd, {10, 10});
        m_driver.RunUntilIdle();
        const std::vector<Logged> presses = Log(m_hwndParent, WM_LBUTTONDOWN);
        if (c.bParentGetsIt) {
            // This must be an ASSERT, as the next line indexes the vector. Of the three presses
            // the last arrives as WM_LBUTTONDBLCLK, which leaves two WM_LBUTTONDOWN.
            ASSERT_EQ(presses.size(), 2u) << "the parent's class gets the second press as a double click";
            // The press is at (10, 10) in a static placed at (40, 30), so the parent sees 40 + 10
            // = 50 and 30 + 10 = 40.
            EXPECT_EQ(presses[0].lParam, MAKELONG(50, 40)) << "in the parent's own coordinates";
            EXPECT_EQ(Log(m_hwndParent, WM_LBUTTONDBLCLK).size(), 1u);
        } else {
            EXPECT_TRUE(presses.empty());
        }
        EXPECT_EQ(Notifications(), c.codes);
        // The next row uses the same rectangle and id. A static left here would lie above the new
        // one and take part in its hit testing.
        DestroyWindow(hwnd);
    }
}

// The child's rectangle lies wholly inside the label's, so the point clicked, (50, 50) in the
// parent, is covered by both. The press has to pass the label and stop at the child, not fall
// through to the parent.
TEST_F(Statics, ClicksPassToASiblingBeneathTheStatic)
{
    // The label is made first, so it lies above the child made after it.
    HWND hwndLabel = MakeStatic(SS_LEFT, "over", {20, 20, 200, 100});
    HWND hwndBelow = MakeChild(m_hwndParent, kStaticId + 1, {40, 40, 120, 80});
    // GW_HWNDNEXT gives the next window down in the z-order. Were the label not directly above the
    // child, the click would reach the child anyway and the test would show nothing.
    ASSERT_EQ(GetWindow(hwndLabel, GW_HWNDNEXT), hwndBelow);
    ClearLog();
    m_driver.Click(hwndBelow, {10, 10});
    m_driver.RunUntilIdle();
    const std::vector<Logged> presses = Log(hwndBelow, WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].lParam, MAKELONG(10, 10));
    EXPECT_TRUE(Log(m_hwndParent, WM_LBUTTONDOWN).empty());
}

TEST_F(Statics, AnswerTheStaticDialogCode)
{
    HWND hwnd = MakeStatic(SS_LEFT, "label", {10, 10, 100, 30});
    // The answer is compared whole, so a further DLGC_ bit beside DLGC_STATIC would fail too.
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

// The text is empty, so nothing is drawn over the background and the whole control, 60 - 10 = 50
// by 30 - 10 = 20, must come out in the brush's colour.
TEST_F(Statics, TextIsDrawnOnTheBrushTheParentGives)
{
    constexpr COLORREF kBack = RGB(10, 200, 30);
    HBRUSH hbr = CreateSolidBrush(kBack);
    HWND hwndAsked = nullptr;
    // The handler is set before the static is made, so that its first paint already gets this
    // brush. For WM_CTLCOLORSTATIC the lParam is the asking control, which is kept to check that
    // the right window asked.
    wmtest::SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        hwndAsked = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(hbr);
    });
    HWND hwnd = MakeStatic(SS_LEFT, "", {10, 10, 60, 30});
    m_driver.RunUntilIdle();
    EXPECT_EQ(hwndAsked, hwnd);
    pixeltest::PixelCanvas expected(50, 20);
    expected.Clear(kBack);
    wmtest::ExpectImage(hwnd, expected);
    // The handler holds references to this test's locals and hands out hbr. It is taken off before
    // the brush is deleted, so no later paint can be given a dead brush or touch a variable that
    // is gone.
    wmtest::SetHandler({});
    DestroyWindow(hwnd);
    DeleteObject(hbr);
}

TEST_F(Statics, RectanglesAndFramesTakeTheirColours)
{
    struct Case {
        const char* id;
        DWORD style;
        int nColor;
        bool bFilled;
    };
    // The colours follow the system table and not the style names: the black kinds take
    // COLOR_3DDKSHADOW, a dark grey in the classic scheme. Each colour serves one filled and one
    // framed kind.
    const Case cases[] = {
        {"black rectangle", SS_BLACKRECT, COLOR_3DDKSHADOW, true},
        {"grey rectangle", SS_GRAYRECT, COLOR_3DSHADOW, true},
        {"white rectangle", SS_WHITERECT, COLOR_3DHILIGHT, true},
        {"black frame", SS_BLACKFRAME, COLOR_3DDKSHADOW, false},
        {"grey frame", SS_GRAYFRAME, COLOR_3DSHADOW, false},
        {"white frame", SS_WHITEFRAME, COLOR_3DHILIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeStatic(c.style, "", {10, 10, 40, 30});
        m_driver.RunUntilIdle();
        pixeltest::PixelCanvas expected(30, 20);
        // A frame leaves its inside as the parent painted it.
        expected.Clear(GetSysColor(COLOR_WINDOW));
        RECT rc{0, 0, 30, 20};
        // FillRect covers all 30 by 20 pixels. FrameRect draws a border one pixel wide just inside
        // the same rectangle, leaving 28 by 18 pixels as cleared above.
        if (c.bFilled)
            FillRect(expected.m_hdc, &rc, GetSysColorBrush(c.nColor));
        else
            FrameRect(expected.m_hdc, &rc, GetSysColorBrush(c.nColor));
        wmtest::ExpectImage(hwnd, expected);
        DestroyWindow(hwnd);
    }
}

TEST_F(Statics, APictureStaticShowsItsBitmapAtItsSize)
{
    HBITMAP hbm = pixeltest::PaintedBitmap(7, 5, [](int x, int y) { return RGB(x * 30, y * 40, 100); });
    HBITMAP hbmOther = pixeltest::PaintedBitmap(3, 3, [](int, int) { return RGB(1, 2, 3); });
    HWND hwnd = MakeStatic(SS_BITMAP, "", {10, 10, 60, 60});
    // STM_SETIMAGE answers the picture held before, so the first call gives 0. Here 0 means that
    // there was none, not that the call failed.
    EXPECT_EQ(SendMessage(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm)), 0);
    EXPECT_EQ(SendMessage(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(hbm));
    EXPECT_EQ(SendMessage(hwnd, STM_GETIMAGE, IMAGE_ICON, 0), 0) << "not the kind it holds";
    // An icon kind offered to a bitmap static also answers 0, but changes nothing: the size and
    // pixels checked below are still those of the 7 by 5 bitmap, not of the 3 by 3 one.
    EXPECT_EQ(SendMessage(hwnd, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hbmOther)), 0);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // The control was made 50 by 50 and shrinks to the bitmap when the picture is set, before any
    // painting has run.
    EXPECT_EQ(rc.right - rc.left, 7);
    EXPECT_EQ(rc.bottom - rc.top, 5);
    m_driver.RunUntilIdle();
    pixeltest::PixelCanvas expected(7, 5);
    expected.Paint([](int x, int y) { return RGB(x * 30, y * 40, 100); });
    wmtest::ExpectImage(hwnd, expected);

    // The old picture comes back to its owner, who may free it.
    EXPECT_EQ(SendMessage(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbmOther)),
              reinterpret_cast<LRESULT>(hbm));
    DestroyWindow(hwnd);
    // The bitmaps are deleted only after the window is gone. A TRUE answer shows that the handle
    // was still alive, so the static had not deleted it.
    EXPECT_TRUE(DeleteObject(hbm));
    EXPECT_TRUE(DeleteObject(hbmOther)) << "the static never owned it";
}

TEST_F(Statics, ACentredPictureKeepsTheControlsSize)
{
    HBITMAP hbm = pixeltest::PaintedBitmap(4, 2, [](int, int) { return RGB(200, 0, 0); });
    HWND hwnd = MakeStatic(SS_BITMAP | SS_CENTERIMAGE, "", {10, 10, 20, 16});
    SendMessage(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm));
    RECT rc;
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 10);
    EXPECT_EQ(rc.bottom - rc.top, 6);
    m_driver.RunUntilIdle();
    pixeltest::PixelCanvas expected(10, 6);
    expected.Clear(GetSysColor(COLOR_3DFACE));
    // The 4 by 2 picture is centred in a 10 by 6 control: (10 - 4) / 2 = 3 columns on each side
    // and (6 - 2) / 2 = 2 rows above and below. It therefore covers columns 3 to 6 and rows 2 to
    // 3.
    expected.Paint([](int x, int y) {
        return x >= 3 && x < 7 && y >= 2 && y < 4 ? RGB(200, 0, 0) : GetSysColor(COLOR_3DFACE);
    });
    wmtest::ExpectImage(hwnd, expected);
    DestroyWindow(hwnd);
    DeleteObject(hbm);
}

TEST_F(Statics, AMetafileStaticPlaysItsPictureOverTheWholeControl)
{
    // Red on the left, blue on the right, 20 by 10.
    HDC hdcRecord = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    const RECT rcLeft{0, 0, 10, 10};
    const RECT rcRight{10, 0, 20, 10};
    HBRUSH hbrRed = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH hbrBlue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(hdcRecord, &rcLeft, hbrRed);
    FillRect(hdcRecord, &rcRight, hbrBlue);
    // Closing ends the recording and uses up hdcRecord. From here on the picture is reached
    // through hemf, which the test has to delete itself.
    HENHMETAFILE hemf = CloseEnhMetaFile(hdcRecord);
    ASSERT_NE(hemf, nullptr);

    HWND hwnd = MakeStatic(SS_ENHMETAFILE, "", {10, 10, 90, 50});
    EXPECT_EQ(SendMessage(hwnd, STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(hemf)), 0);
    EXPECT_EQ(SendMessage(hwnd, STM_GETIMAGE, IMAGE_ENHMETAFILE, 0), reinterpret_cast<LRESULT>(hemf));
    EXPECT_EQ(SendMessage(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "not the kind it holds";
    RECT rc;
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 80) << "the control keeps its size";
    EXPECT_EQ(rc.bottom - rc.top, 40);
    m_driver.RunUntilIdle();
    pixeltest::PixelCanvas image(80, 40);
    wmtest::ReadImage(hwnd, image);
    struct Row {
        const char* id;
        POINT pt;
        COLORREF color;
    };
    // The 20 by 10 picture is stretched four times each way to 80 by 40, so the seam between red
    // and blue moves from x = 10 to x = 40. The points keep clear of the seam, and those near the
    // edges show that the picture fills the control.
    const Row rows[] = {
        {"left, stretched", {20, 20}, RGB(255, 0, 0)},
        {"near the left edge", {2, 37}, RGB(255, 0, 0)},
        {"right, stretched", {60, 20}, RGB(0, 0, 255)},
        {"near the far corner", {77, 37}, RGB(0, 0, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(image.Pixel(row.pt.x, row.pt.y), row.color);
    }
    // The static never owned the picture.
    DestroyWindow(hwnd);
    EXPECT_TRUE(DeleteEnhMetaFile(hemf));
    DeleteObject(hbrRed);
    DeleteObject(hbrBlue);
}

TEST_F(Statics, AnIconStaticTakesItsIcon)
{
    // Where the mask is black the icon's colour replaces the screen. Where it is white the colour
    // is combined with what is there, and a black colour leaves that unchanged. So columns 0 and 1
    // are opaque and columns 2 and 3 see-through.
    HBITMAP hbmMask =
        pixeltest::PaintedBitmap(4, 4, [](int x, int) { return x < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    HBITMAP hbmColor =
        pixeltest::PaintedBitmap(4, 4, [](int x, int) { return x < 2 ? RGB(0, 0, 250) : RGB(0, 0, 0); });
    ICONINFO info{TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = CreateIconIndirect(&info);
    ASSERT_NE(hIcon, nullptr);
    HWND hwnd = MakeStatic(SS_ICON, "", {10, 10, 60, 60});
    // STM_SETICON takes the handle in wParam, unlike STM_SETIMAGE, which takes it in lParam. Both
    // kinds of message reach one stored picture, as the two reads below show.
    EXPECT_EQ(SendMessage(hwnd, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0), 0);
    EXPECT_EQ(SendMessage(hwnd, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(hIcon));
    EXPECT_EQ(SendMessage(hwnd, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(hIcon));
    m_driver.RunUntilIdle();
    // The mask's black half shows the colours, the white half the background.
    pixeltest::PixelCanvas expected(4, 4);
    expected.Paint([](int x, int) { return x < 2 ? RGB(0, 0, 250) : GetSysColor(COLOR_3DFACE); });
    wmtest::ExpectImage(hwnd, expected);
    DestroyWindow(hwnd);
    EXPECT_TRUE(DestroyIcon(hIcon));
    // CreateIconIndirect copies both bitmaps into the icon, so these remain the test's own and are
    // freed apart from it.
    DeleteObject(hbmMask);
    DeleteObject(hbmColor);
}

}  // namespace
