// The map view's tooltip window: the text a request shows (line breaks,
// long notes), the half-second delay on the virtual clock with repeated and
// moved requests, the place at the screen's edges, hiding, and both forms
// on pixels against pictures drawn here.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gdi/GdiText.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "tests/support/PixelCanvas.h"
#include "view/MapTipWnd.h"

namespace maptiptest {
namespace {

using pixeltest::PixelCanvas;

// Checks CMapTipWnd in two ways: PrepareText is called directly on strings, and a tip window is
// driven on the headless screen through ShowTip, Hide and RelayEvent. The window tests share a
// fixture with the owner window, the tip and the driver whose Advance moves the virtual clock, so
// delays can be checked to the millisecond. Expected sizes come from Measure and expected pictures
// from DrawExpectedTip, both using the tip's own font, so no font metrics are written into the
// tests. Tables that show one tip after another call Hide between cases, so that each starts with
// a fresh delay.
std::string Text(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s), static_cast<size_t>(s.GetLength()));
}

TEST(MapTipText, ShowsAtMostTwoLineBreaksInARowAndAThousandCharacters)
{
    // Exactly as long as the part of a text that is read.
    const std::string kilo(1000, 'x');
    struct Case {
        const char* id;
        std::string text;
        // What the caller asks for; bMultiLine below is what PrepareText leaves in the same
        // variable.
        BOOL bMultiLineIn;
        std::string shown;
        BOOL bMultiLine;
    };
    // Only CR LF pairs are counted, and a third pair in a row is dropped; a lone LF is kept and
    // starts the count again. A break that is read turns the line form on, and nothing turns it
    // off. The limit falls after 1000 characters read, but a CR at place 1000 takes its LF along:
    // 999 x's, CR and LF are kept, and then "..." follows.
    const Case cases[] = {
        {"one line", "Hello", FALSE, "Hello", FALSE},
        {"the caller's lines kept", "Hello", TRUE, "Hello", TRUE},
        {"an empty text", "", FALSE, "", FALSE},
        {"one break", "A\r\nB", FALSE, "A\r\nB", TRUE},
        {"three breaks show as two", "A\r\n\r\n\r\nB", FALSE, "A\r\n\r\nB", TRUE},
        {"a long run shows as two", "A\r\n\r\n\r\n\r\n\r\n\r\nB", FALSE, "A\r\n\r\nB", TRUE},
        {"runs apart are counted apart", "A\r\n\r\n\r\nB\r\n\r\n\r\nC", FALSE, "A\r\n\r\nB\r\n\r\nC", TRUE},
        {"a lone LF kept, and lines", "A\nB", FALSE, "A\nB", TRUE},
        {"a lone CR kept, and lines", "A\rB", FALSE, "A\rB", TRUE},
        {"lone LFs are not counted", "A\n\n\n\nB", FALSE, "A\n\n\n\nB", TRUE},
        {"a lone LF ends a run", "A\r\n\r\n\n\r\n\r\n\r\nB", FALSE, "A\r\n\r\n\n\r\n\r\nB", TRUE},
        {"LF CR is two lone breaks", "A\n\rB", FALSE, "A\n\rB", TRUE},
        {"a last CR", "A\r", FALSE, "A\r", TRUE},
        {"a last CR LF", "A\r\n", FALSE, "A\r\n", TRUE},
        {"breaks only", "\r\n\r\n\r\n", FALSE, "\r\n\r\n", TRUE},
        {"exactly the limit", kilo, FALSE, kilo, FALSE},
        {"one past the limit", kilo + "y", FALSE, kilo + "...", FALSE},
        {"a break past the limit is not read", kilo + "\r\nB", FALSE, kilo + "...", FALSE},
        {"a CR at the limit takes the LF past it", std::string(999, 'x') + "\r\nB", FALSE,
         std::string(999, 'x') + "\r\n...", TRUE},
        {"a CR at the limit without LF", std::string(999, 'x') + "\rB", FALSE,
         std::string(999, 'x') + "\r...", TRUE},
        {"tabs kept for the layout", "a\tb", FALSE, "a\tb", FALSE},
        {"ampersands kept", "Tom & Jerry", FALSE, "Tom & Jerry", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // PrepareText changes this argument, so each case works on a copy.
        BOOL bMultiLine = c.bMultiLineIn;
        const CString shown =
            CMapTipWnd::PrepareText(CString(c.text.data(), static_cast<int>(c.text.size())), bMultiLine);
        EXPECT_EQ(Text(shown), c.shown);
        EXPECT_EQ(bMultiLine, c.bMultiLine);
    }
}

TEST(MapTipText, AMegabyteNoteShowsItsFirstThousandCharacters)
{
    // Breaks everywhere, so that the rule runs over the whole part read.
    std::string note;
    while (note.size() < 1024 * 1024)
        note += "word\r\n\r\n\r\n";
    BOOL bMultiLine = FALSE;
    const CString shown =
        CMapTipWnd::PrepareText(CString(note.data(), static_cast<int>(note.size())), bMultiLine);
    // Each 10 characters read give "word" and two breaks: the thousand
    // read are a hundred pieces.
    std::string expected;
    // A hundred pieces of 8 characters make 800 shown for 1000 read: the limit counts what is
    // read, not what is left after dropping breaks.
    for (int i = 0; i < 100; ++i)
        expected += "word\r\n\r\n";
    // The dots stand for the rest of the note.
    expected += "...";
    EXPECT_EQ(Text(shown), expected);
    EXPECT_TRUE(bMultiLine);
}

// A tip owned by a plain top-level window, on the headless screen.
class MapTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, so TearDown may meet windows that were not created.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                     nullptr, nullptr));
        ASSERT_TRUE(m_tip.Create(&m_owner));
        // Handles the messages of creation first, so that they do not mix with those of the test.
        m_driver.RunUntilIdle();
        const HDC hScreen = ::GetDC(nullptr);
        // Read from the screen so that the edge cases hold at any resolution.
        m_screen = CSize(::GetDeviceCaps(hScreen, HORZRES), ::GetDeviceCaps(hScreen, VERTRES));
        ::ReleaseDC(nullptr, hScreen);
    }
    void TearDown() override
    {
        // The tip goes first: destroying an owner window also destroys the windows it owns.
        if (m_tip.GetSafeHwnd() != nullptr)
            m_tip.DestroyWindow();
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
        m_driver.RunUntilIdle();
    }
    CMapTipWnd& Tip() { return m_tip; }
    HWND TipHwnd() { return m_tip.GetSafeHwnd(); }
    HWND OwnerHwnd() { return m_owner.GetSafeHwnd(); }
    bool Shown() { return ::IsWindowVisible(TipHwnd()) != FALSE; }
    CRect TipRect()
    {
        CRect rc;
        ::GetWindowRect(TipHwnd(), &rc);
        return rc;
    }
    // The tip's size as the screen's DC measures the text in its font.
    CSize Measure(const char* pszText, bool bMultiLine)
    {
        const HDC hScreen = ::GetDC(nullptr);
        CDC dc;
        dc.Attach(hScreen);
        // Text is measured in the font selected into the DC, so the tip's font has to be in place
        // before either branch.
        CFont* pOld = dc.SelectObject(Tip().GetTipFont());
        CSize size;
        if (bMultiLine) {
            CRect rc(0, 0, 0, 0);
            // DT_CALCRECT only enlarges rc to fit the text and draws nothing.
            dc.DrawText(pszText, -1, &rc, DT_CALCRECT | CMapTipWnd::MultiLineFormat());
            // Two pixels on each side, the same inset at which DrawExpectedTip draws the lines.
            size = CSize(rc.Width() + 4, rc.Height() + 4);
        } else {
            size = dc.GetTextExtent(CString(pszText));
            // The single-line form is 4 pixels wider and 6 higher than its text, which is centred
            // in it.
            size.cx += 4;
            size.cy += 6;
        }
        // The tip's font is deselected before the DC is given back, since the tip still owns it.
        dc.SelectObject(pOld);
        // Without this the CDC's destructor would delete a DC that has to be given back with
        // ReleaseDC.
        dc.Detach();
        ::ReleaseDC(nullptr, hScreen);
        return size;
    }

    // Declared first, so it is built before the windows and destroyed after them.
    platform::CTestDriver m_driver;
    CWnd m_owner;
    CMapTipWnd m_tip;
    CSize m_screen;
};

TEST_F(MapTip, IsAHiddenPopUpOfItsOwnClassOwnedByItsParent)
{
    ASSERT_NE(TipHwnd(), nullptr);
    char szClass[64] = {};
    ::GetClassName(TipHwnd(), szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "VelmoraTipWnd");
    WNDCLASS wc;
    // This call looks the class up by name, so its style and cursor can be checked apart from the
    // window.
    ASSERT_TRUE(::GetClassInfo(nullptr, "VelmoraTipWnd", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_NE(Tip().GetStyle() & WS_POPUP, 0u);
    // Create alone must not show the tip; that takes a request and the delay.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Tip().GetOwner(), &m_owner);
}

TEST_F(MapTip, ShowsHalfASecondAfterTheRequestAndStaysUntilHidden)
{
    Tip().ShowTip("Note", 100, 200, FALSE);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(Shown());
    // 499 ms and then 1 more test both sides of the 500 ms limit.
    m_driver.Advance(499);
    EXPECT_FALSE(Shown());
    m_driver.Advance(1);
    ASSERT_TRUE(Shown());
    const CSize size = Measure("Note", false);
    // The tip stands 10 pixels right of and below the point asked for: (100, 200) gives (110,
    // 210).
    EXPECT_EQ(TipRect(), CRect(CPoint(110, 210), size));
    // Its timer goes on: it stays through later ticks.
    m_driver.Advance(1500);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TipRect(), CRect(CPoint(110, 210), size));
    Tip().Hide();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Tip().GetText().IsEmpty());
    // Four times the delay: after Hide no tick may bring the tip back.
    m_driver.Advance(2000);
    EXPECT_FALSE(Shown());
}

TEST_F(MapTip, ARepeatedRequestKeepsTheDelayAndAnyChangeStartsItAgain)
{
    struct Case {
        const char* id;
        const char* text;
        CPoint pt;
        BOOL bMultiLine;
        DWORD nShowsAfter;  // ms after the second request
    };
    // The second request comes 300 ms after the first. The same one again leaves 200 of the 500 ms
    // to wait; a changed point, text or form starts the full 500 again.
    const Case cases[] = {
        {"the same again", "Note", {100, 200}, FALSE, 200},
        {"another point", "Note", {101, 200}, FALSE, 500},
        {"another text", "Notes", {100, 200}, FALSE, 500},
        {"as lines", "Note", {100, 200}, TRUE, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this the tip of the case before would still be up, and the first request would
        // not begin a new delay.
        Tip().Hide();
        Tip().ShowTip("Note", 100, 200, FALSE);
        m_driver.Advance(300);
        Tip().ShowTip(c.text, c.pt.x, c.pt.y, c.bMultiLine);
        // One millisecond short of the time, to catch a tip that comes too early.
        m_driver.Advance(c.nShowsAfter - 1);
        EXPECT_FALSE(Shown());
        m_driver.Advance(1);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(TipRect().TopLeft(), CPoint(c.pt.x + 10, c.pt.y + 10));
    }
    // A request while shown (the last one, as lines): the same leaves it
    // shown, another hides it at once.
    Tip().ShowTip("Note", 100, 200, TRUE);
    EXPECT_TRUE(Shown());
    Tip().ShowTip("Note", 100, 200, FALSE);
    EXPECT_FALSE(Shown());
}

TEST_F(MapTip, StaysOnTheScreenAndOffThePoint)
{
    const CSize s = Measure("A tip of some width", false);
    const int W = m_screen.cx;
    const int H = m_screen.cy;
    struct Case {
        const char* id;
        CPoint pt;
        CPoint topLeft;  // of the window
    };
    // The usual place is 10 pixels right of and below the point. At x = W - 11 - s.cx the tip's
    // right edge is at W - 1; one pixel further it is exactly at W, and from there on the left
    // edge stays at W - s.cx. In the last case the left edge works out at W - 24 - s.cx, so the
    // tip ends at W - 24, 10 pixels left of the point.
    const Case cases[] = {
        {"in the middle", {300, 300}, {310, 310}},
        {"at the origin", {0, 0}, {10, 10}},
        {"just short of the right edge", {W - 11 - s.cx, 300}, {W - 1 - s.cx, 310}},
        {"reaching the right edge", {W - 10 - s.cx, 300}, {W - s.cx, 310}},
        {"far right", {W + 500, 300}, {W - s.cx, 310}},
        {"reaching the bottom", {300, H - 10 - s.cy}, {310, H - s.cy}},
        {"left of the screen", {-300, 300}, {10, 310}},
        {"above the screen", {300, -300}, {310, 10}},
        // Past the corner: moved on both axes, the tip ends at the screen's
        // edges and the point lies beyond it.
        {"beyond the corner", {W - 5, H - 5}, {W - s.cx, H - s.cy}},
        // Moved on both axes over the point: a narrow tip goes left of it
        // (its left edge 20 pixels further than its width).
        {"over the point in the corner", {W - 14, H - 13}, {W - 14 - s.cx - 20 + 10, H - s.cy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Tip().Hide();
        Tip().ShowTip("A tip of some width", c.pt.x, c.pt.y, FALSE);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        const CRect rc = TipRect();
        EXPECT_EQ(rc.TopLeft(), c.topLeft);
        EXPECT_EQ(rc.Size(), s);
        // The top and left limits are 10 pixels in, not the screen's edge itself.
        EXPECT_GE(rc.left, 10);
        EXPECT_GE(rc.top, 10);
    }
}

TEST_F(MapTip, OneWiderThanTheScreenStartsTenPixelsIn)
{
    std::string wide;
    // Adds words until the tip is at least 50 pixels too wide, whatever the font and the screen.
    while (Measure(wide.c_str(), false).cx < m_screen.cx + 50)
        wide += "wide words ";
    const CSize s = Measure(wide.c_str(), false);
    // Over the point after the fit: left of it would be further off the
    // screen than above it, so it goes above, and never above the screen.
    struct Case {
        const char* id;
        CPoint pt;
        CPoint topLeft;
    };
    // Fitting it to the right edge would put the left edge at W - s.cx, which is -50 or less, so
    // the limit of 10 decides. In the last case the top is H - 23 - s.cy, so the tip ends at H -
    // 23, 10 pixels above the point.
    const Case cases[] = {
        {"high on the screen", {400, 100}, {10, 110}},
        {"low on the screen, below the tip", {400, m_screen.cy - 5}, {10, m_screen.cy - s.cy}},
        {"low on the screen, over the tip", {400, m_screen.cy - 13}, {10, m_screen.cy - 13 - s.cy - 20 + 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Tip().Hide();
        Tip().ShowTip(CString(wide.c_str()), c.pt.x, c.pt.y, FALSE);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(TipRect().TopLeft(), c.topLeft);
    }
}

TEST_F(MapTip, AKeyOrAButtonPressHidesItAndOtherMessagesDoNot)
{
    struct Case {
        const char* id;
        UINT message;
        bool bHides;
    };
    // Only presses count. The moves, releases and characters that come with ordinary use leave the
    // tip up, and so does the middle button.
    const Case cases[] = {
        {"a key", WM_KEYDOWN, true},
        {"the left button", WM_LBUTTONDOWN, true},
        {"the right button", WM_RBUTTONDOWN, true},
        {"a move", WM_MOUSEMOVE, false},
        {"a key going up", WM_KEYUP, false},
        {"a character", WM_CHAR, false},
        {"the middle button", WM_MBUTTONDOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Tip().ShowTip("Note", 100, 200, FALSE);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        MSG msg{};
        // The message is addressed to the owner, not to the tip: RelayEvent is shown the messages
        // of other windows.
        msg.hwnd = OwnerHwnd();
        msg.message = c.message;
        Tip().RelayEvent(&msg);
        EXPECT_EQ(Shown(), !c.bHides);
        // Takes down the tip that the harmless messages left up, so that the next case waits for
        // its own.
        Tip().Hide();
    }
}

// The pixels that differ, the first few named.
void ExpectSameImage(const PixelCanvas& actual, const PixelCanvas& expected)
{
    // A failed assertion leaves this function but not the calling test; here it keeps the loops
    // from comparing pictures of different sizes.
    ASSERT_EQ(actual.m_nWidth, expected.m_nWidth);
    ASSERT_EQ(actual.m_nHeight, expected.m_nHeight);
    int nWrong = 0;
    std::string first;
    for (int y = 0; y < expected.m_nHeight; ++y) {
        for (int x = 0; x < expected.m_nWidth; ++x) {
            // nWrong++ runs only for a pixel that differs, so all the differences are counted
            // while just the first six are named.
            if (actual.Pixel(x, y) != expected.Pixel(x, y) && nWrong++ < 6)
                first += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(nWrong, 0) << first;
}

// The tip's pixels read back from its window.
void ReadTip(HWND hTip, PixelCanvas& canvas)
{
    ASSERT_TRUE(platform::CopyTopLevelImage(hTip, CRect(0, 0, canvas.m_nWidth, canvas.m_nHeight),
                                            canvas.m_hdc, 0, 0));
}

// What the tip should show: the tip colour framed in black, the text in
// the tip's font, black, at the form's place.
void DrawExpectedTip(PixelCanvas& canvas, CFont* pFont, const char* pszText, bool bMultiLine)
{
    CDC& dc = canvas.m_dc;
    CBrush brush(::GetSysColor(COLOR_INFOBK));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    // The DC's default black pen draws the frame while the brush fills the inside.
    dc.Rectangle(0, 0, canvas.m_nWidth, canvas.m_nHeight);
    dc.SelectObject(pOldBrush);
    CFont* pOldFont = dc.SelectObject(pFont);
    // Otherwise the text would paint its own background over the tip colour.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    if (bMultiLine) {
        // The inset of 2 on each side matches the 4 pixels that Measure adds for the line form.
        CRect rc(2, 2, canvas.m_nWidth - 2, canvas.m_nHeight - 2);
        dc.DrawText(pszText, -1, &rc, DT_EXPANDTABS | DT_NOPREFIX);
    } else {
        CRect rc(0, 0, canvas.m_nWidth, canvas.m_nHeight);
        dc.DrawText(pszText, -1, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
    }
    dc.SelectObject(pOldFont);
}

TEST_F(MapTip, BothFormsShowTheirTextOnTheTipColourInABlackFrame)
{
    struct Case {
        const char* id;
        const char* text;
        const char* shown;
        BOOL bMultiLine;
        // The form the tip really takes: a lone LF makes lines although bMultiLine is FALSE.
        bool bLines;
    };
    const Case cases[] = {
        {"a symbol's name", "Important & urgent", "Important & urgent", FALSE, false},
        {"a note", "First line\r\nSecond, longer line\r\n\r\n\r\nLast",
         "First line\r\nSecond, longer line\r\n\r\nLast", TRUE, true},
        {"a lone LF makes lines", "Up\nDown", "Up\nDown", FALSE, true},
        {"a tab", "Name:\tValue", "Name:\tValue", TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Tip().Hide();
        Tip().ShowTip(c.text, 200, 200, c.bMultiLine);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        const CSize size = Measure(c.shown, c.bLines);
        // Both canvases are made in this size, so a wrong window size must stop the test before
        // any pixels are compared.
        ASSERT_EQ(TipRect().Size(), size);
        PixelCanvas actual(size.cx, size.cy);
        ReadTip(TipHwnd(), actual);
        PixelCanvas expected(size.cx, size.cy);
        DrawExpectedTip(expected, Tip().GetTipFont(), c.shown, c.bLines);
        ExpectSameImage(actual, expected);
        // The frame is black and the inside holds the tip colour and the
        // text.
        EXPECT_EQ(actual.Pixel(0, 0), RGB(0, 0, 0));
        EXPECT_EQ(actual.Pixel(size.cx - 1, size.cy - 1), RGB(0, 0, 0));
        // Just inside the frame and still within the text's margin, so no letter can cover it.
        EXPECT_EQ(actual.Pixel(1, 1), ::GetSysColor(COLOR_INFOBK));
        // The frame alone has 2 * (cx + cy) - 4 black pixels, so a count above 2 * (cx + cy) shows
        // that black text was drawn too.
        EXPECT_GT(actual.PixelsOf(RGB(0, 0, 0)).size(), static_cast<size_t>(2 * (size.cx + size.cy)));
    }
}

}  // namespace
}  // namespace maptiptest
