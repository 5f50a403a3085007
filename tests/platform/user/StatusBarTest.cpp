// The status-bar control: the parts' rectangles from their right edges (the
// size grip's corner kept free while the top-level window is not
// maximised), texts and drawing types by part, the window text as the first
// part, owner-drawn parts asked of the parent inside their border, the
// simple part, and clicks, double-clicks and the grip's press told to the
// parent or the top-level window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/StatusBar.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

// The id comes back in WM_DRAWITEM and in the notifications. The click test spells it out in its
// expected strings, so a change here must be made there too.
constexpr int kBarId = 59393;
// The expected rectangles write 400 and 22 as plain text, so these two sizes cannot be changed
// alone.
constexpr int kWidth = 400;
constexpr int kHeight = 22;

// The fixture gives each test a parent window, and the tests make their own bars in it. The
// helpers talk to a bar by messages alone, so what is checked is what a program using the control
// would see.
class StatusBar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 600, 400});
    }

    // The bar is placed by hand at 400 by 22, whatever the size of the parent, which keeps the
    // expected numbers fixed even while the parent is maximised. Without a style it has no size
    // grip.
    HWND MakeBar(DWORD style = 0)
    {
        HWND hwnd = CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE | style, 0, 200, kWidth,
                                   kHeight, m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBarId)),
                                   nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    // The count goes in wParam and the right edges in lParam, with -1 meaning the end of the bar.
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    static void SetParts(HWND bar, std::vector<int> rights)
    {
        ASSERT_TRUE(SendMessage(bar, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data())));
    }

    // A refused request is recorded as a failure and still returns a zeroed rectangle, so the
    // caller never reads unset values.
    static RECT PartRect(HWND bar, int nPart)
    {
        RECT rc{};
        EXPECT_TRUE(SendMessage(bar, SB_GETRECT, static_cast<WPARAM>(nPart), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }

    // Rectangles are compared as strings, so a failed check prints all four edges at once.
    static std::string Text(const RECT& rc)
    {
        return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right)
            + "," + std::to_string(rc.bottom) + "}";
    }

    // Asks for the length first, then for the text, in a buffer with one more byte for the
    // terminator: "Ready" answers 5, is read into 6 bytes and cut back to 5. The low word of an
    // answer is the length and the high word the drawing type. It does not suit owner-drawn parts,
    // whose SB_GETTEXT answers their value instead.
    static std::string PartText(HWND bar, int nPart, UINT* pType = nullptr)
    {
        const LRESULT nLength = SendMessage(bar, SB_GETTEXTLENGTH, static_cast<WPARAM>(nPart), 0);
        std::string text(static_cast<size_t>(LOWORD(nLength)) + 1, '\0');
        const LRESULT answer =
            SendMessage(bar, SB_GETTEXT, static_cast<WPARAM>(nPart), reinterpret_cast<LPARAM>(text.data()));
        EXPECT_EQ(LOWORD(answer), LOWORD(nLength));
        if (pType != nullptr)
            *pType = HIWORD(answer);
        text.resize(LOWORD(answer));
        return text;
    }

    HWND m_parent = nullptr;
};

TEST_F(StatusBar, PartsLieBetweenTheirRightEdgesAndLeaveTheGripCornerFree)
{
    const int cxGrip = GetSystemMetrics(SM_CXVSCROLL);
    struct Row {
        const char* id;
        DWORD style;
        bool bMaximise;
        std::vector<int> rights;
        std::vector<std::string> rects;
    };
    // The first part starts at 0 and each later one 2 past the edge given for the part before.
    // With {100, 50, -1} the second part starts at 102, so its edge of 50 is raised to 102 and it
    // is empty. The third starts at 50 + 2 = 52, reckoned from the edge as given and not as
    // raised.
    const Row rows[] = {
        {"one part runs the whole width", 0, false, {-1}, {"{0,2,400,22}"}},
        {"fixed parts, the last to the end, a gap of 2 between",
         0,
         false,
         {100, 200, -1},
         {"{0,2,100,22}", "{102,2,200,22}", "{202,2,400,22}"}},
        {"an edge past the end stops at the end", 0, false, {100, 900}, {"{0,2,100,22}", "{102,2,400,22}"}},
        {"an edge left of its start makes an empty part",
         0,
         false,
         {100, 50, -1},
         {"{0,2,100,22}", "{102,2,102,22}", "{52,2,400,22}"}},
        {"the grip's corner is no part's",
         SBARS_SIZEGRIP,
         false,
         {100, -1},
         {"{0,2,100,22}", "{102,2," + std::to_string(kWidth - cxGrip) + ",22}"}},
        {"a maximised window has no grip",
         SBARS_SIZEGRIP,
         true,
         {100, -1},
         {"{0,2,100,22}", "{102,2,400,22}"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ShowWindow(m_parent, row.bMaximise ? SW_MAXIMIZE : SW_RESTORE);
        HWND bar = MakeBar(row.style);
        SetParts(bar, row.rights);
        // The buffer has two slots more than there are parts, so the answer must be the number of
        // parts and not the number of slots. The filler 7 is no edge in the table, so a slot left
        // unwritten would show.
        std::vector<int> rights(row.rights.size() + 2, 7);
        EXPECT_EQ(SendMessage(bar, SB_GETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data())),
                  static_cast<LRESULT>(row.rights.size()));
        rights.resize(row.rights.size());
        EXPECT_EQ(rights, row.rights);
        for (size_t i = 0; i < row.rects.size(); ++i)
            EXPECT_EQ(Text(PartRect(bar, static_cast<int>(i))), row.rects[i]) << "part " << i;
        // Parts count from 0, so an index equal to their number is the first one past the last.
        RECT rc{};
        EXPECT_FALSE(SendMessage(bar, SB_GETRECT, row.rects.size(), reinterpret_cast<LPARAM>(&rc)))
            << "no part there";
        DestroyWindow(bar);
    }
    // The last row left the parent maximised.
    ShowWindow(m_parent, SW_RESTORE);
    HWND bar = MakeBar();
    int none[1] = {0};
    // Both requests are refused for their count, none at all and one more than SB_MAXPARTS. The
    // bar is new and has never been given parts, so it must still answer its single starting part.
    EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(none)));
    EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, SB_MAXPARTS + 1, reinterpret_cast<LPARAM>(none)));
    EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 1) << "refused requests keep the one part";
}

TEST_F(StatusBar, TextsStayWithTheirPartsAndTheFirstIsTheWindowText)
{
    HWND bar = MakeBar();
    SetParts(bar, {100, 200, -1});
    struct Row {
        const char* id;
        WPARAM wParam;
        const char* text;
        BOOL bResult;
        int nPart;
        const char* expected;
        UINT nType;
    };
    // The wParam joins the part's index with its drawing type. The rows share one bar and build on
    // each other: the fourth clears the "Ready" of the first, and the last reads part 2 to show
    // that a refused text left "Mouse" and its type alone.
    const Row rows[] = {
        {"plain", 1, "Ready", TRUE, 1, "Ready", 0},
        {"without borders", 2 | SBT_NOBORDERS, "Mouse", TRUE, 2, "Mouse", SBT_NOBORDERS},
        {"popped out", 0 | SBT_POPOUT, "First", TRUE, 0, "First", SBT_POPOUT},
        {"no text is an empty one", 1, nullptr, TRUE, 1, "", 0},
        {"no such part", 3, "lost", FALSE, 2, "Mouse", SBT_NOBORDERS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SendMessage(bar, SB_SETTEXT, row.wParam, reinterpret_cast<LPARAM>(row.text)), row.bResult);
        UINT nType = 0;
        EXPECT_EQ(PartText(bar, row.nPart, &nType), row.expected);
        EXPECT_EQ(nType, row.nType);
    }
    // The window text and part 0 are one string, so this replaces the "First" set above and is
    // read back through SB_GETTEXT.
    SetWindowText(bar, "Prompt");
    EXPECT_EQ(PartText(bar, 0), "Prompt");
    char sz[4] = {};
    // A buffer of four holds three characters and the terminator, and the answer leaves the
    // terminator out. The length asked for next is still the full 6.
    EXPECT_EQ(GetWindowText(bar, sz, sizeof sz), 3) << "cut to the buffer";
    EXPECT_STREQ(sz, "Pro");
    EXPECT_EQ(GetWindowTextLength(bar), 6);
    SetParts(bar, {100, 200, 300, -1});
    EXPECT_EQ(PartText(bar, 2), "Mouse") << "a part's text outlives a change of the parts";
    EXPECT_EQ(PartText(bar, 3), "") << "a new part starts empty";
    // Going down to one part keeps the text of part 0, while index 1, valid a moment ago, is
    // refused from now on.
    SetParts(bar, {100});
    EXPECT_EQ(PartText(bar, 0), "Prompt");
    EXPECT_EQ(SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("gone")), FALSE) << "fewer parts";
}

TEST_F(StatusBar, OwnerDrawnPartsAreDrawnByTheParentInsideTheirBorder)
{
    std::vector<DRAWITEMSTRUCT> records;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        // The structure is copied because the pointer in lParam is good only while the message is
        // handled. The device context in the copy is therefore compared with null and not drawn
        // on.
        records.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
    HWND bar = MakeBar();
    SetParts(bar, {100, 200, -1});
    // With SBT_OWNERDRAW the lParam is a value of the program's own and not a string. It is handed
    // back as itemData and never read as text.
    SendMessage(bar, SB_SETTEXT, 1 | SBT_OWNERDRAW, 0x1234);
    SendMessage(bar, SB_SETTEXT, 2, reinterpret_cast<LPARAM>("text"));
    m_driver.RunUntilIdle();
    ASSERT_EQ(records.size(), 1u) << "only the owner-drawn part";
    const DRAWITEMSTRUCT& dis = records[0];
    EXPECT_EQ(dis.CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(dis.CtlID, static_cast<UINT>(kBarId));
    EXPECT_EQ(dis.itemID, 1u);
    EXPECT_EQ(dis.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(dis.itemData, 0x1234u);
    EXPECT_EQ(dis.hwndItem, bar);
    EXPECT_NE(dis.hDC, nullptr);
    // Part 1 is {102,2,200,22}; taking one pixel of border off each side gives {103,3,199,21}.
    EXPECT_EQ(Text(dis.rcItem), "{103,3,199,21}");
    EXPECT_EQ(SendMessage(bar, SB_GETTEXT, 1, 0), 0x1234) << "an owner-drawn part answers its value";
    // The reference dis points into this vector, so it must not be used after this line.
    records.clear();
    SendMessage(bar, SB_SETTEXT, 1 | SBT_OWNERDRAW, 0x1234);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(records.empty()) << "the same value again paints nothing";
}

TEST_F(StatusBar, PartsShowTheirTextInTheirBorderAndTheSimplePartCoversThem)
{
    HWND bar = MakeBar();
    SetParts(bar, {100, -1});
    SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("WWWW"));
    m_driver.RunUntilIdle();
    pixeltest::PixelCanvas image(kWidth, kHeight);
    ReadImage(bar, image);
    const COLORREF kShadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF kText = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(image.Pixel(50, 2), kShadow) << "the sunken border's top";
    EXPECT_EQ(image.Pixel(0, 10), kShadow) << "the sunken border's left";
    // Counts the pixels in the text colour from column x0 up to but not including x1, in rows 3 to
    // 20, which leaves out the borders at the top and bottom. It holds image by reference, so each
    // call looks at the latest ReadImage.
    auto textPixels = [&](int x0, int x1) {
        int n = 0;
        for (int y = 3; y < kHeight - 1; ++y)
            for (int x = x0; x < x1; ++x)
                n += image.Pixel(x, y) == kText;
        return n;
    };
    EXPECT_GT(textPixels(3, 99), 0) << "the text inside the first part";
    EXPECT_EQ(textPixels(103, kWidth - 1), 0) << "the second part is empty";

    // The simple part is addressed by SB_SIMPLEID in place of an index and keeps its text while
    // the bar still shows its parts. The string is long enough to run past column 103, where the
    // second, empty part begins.
    SendMessage(bar, SB_SETTEXT, SB_SIMPLEID | SBT_NOBORDERS,
                reinterpret_cast<LPARAM>("WWWWWWWWWWWWWWWWWWWW"));
    m_driver.RunUntilIdle();
    ReadImage(bar, image);
    EXPECT_EQ(textPixels(103, kWidth - 1), 0) << "the simple part's text shows only in simple mode";
    SendMessage(bar, SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
    // In simple mode part 0 answers the whole bar, where it would otherwise be {0,2,100,22}.
    EXPECT_EQ(Text(PartRect(bar, 0)), "{0,2,400,22}");
    m_driver.RunUntilIdle();
    ReadImage(bar, image);
    EXPECT_GT(textPixels(103, kWidth - 1), 0) << "the simple part runs over the parts";
    EXPECT_NE(image.Pixel(50, 2), kShadow) << "without borders";
    EXPECT_EQ(PartText(bar, 0), "WWWW") << "the parts keep their texts";
}

TEST_F(StatusBar, TheGripIsDrawnWhileTheWindowIsNotMaximised)
{
    const int cxGrip = GetSystemMetrics(SM_CXVSCROLL);
    const int cyGrip = GetSystemMetrics(SM_CYHSCROLL);
    const COLORREF kShadow = GetSysColor(COLOR_3DSHADOW);
    struct Row {
        const char* id;
        DWORD style;
        bool bMaximise;
        bool bGrip;
    };
    // The grip needs both the style and a window that is not maximised, so each of the last two
    // rows takes one of these away.
    const Row rows[] = {
        {"asked for", SBARS_SIZEGRIP, false, true},
        {"not asked for", 0, false, false},
        {"maximised", SBARS_SIZEGRIP, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ShowWindow(m_parent, row.bMaximise ? SW_MAXIMIZE : SW_RESTORE);
        HWND bar = MakeBar(row.style);
        m_driver.RunUntilIdle();
        pixeltest::PixelCanvas image(kWidth, kHeight);
        ReadImage(bar, image);
        // The grip's lines inside its corner, the part's border kept out.
        int nShadow = 0;
        // The rows and columns counted stop one short of the bar's end. The part's own border has
        // the same shadow colour, and where no grip is drawn it would otherwise be counted as one.
        for (int y = kHeight - cyGrip; y < kHeight - 1; ++y)
            for (int x = kWidth - cxGrip; x < kWidth - 1; ++x)
                nShadow += image.Pixel(x, y) == kShadow;
        EXPECT_EQ(nShadow > 0, row.bGrip) << nShadow;
        DestroyWindow(bar);
    }
    ShowWindow(m_parent, SW_RESTORE);
}

TEST_F(StatusBar, ClicksReachTheParentAndTheGripSizesTheTopLevelWindow)
{
    std::vector<std::string> heard;
    // Writes every message of interest as one line of text, so a single comparison checks what
    // came, in what order and at which window.
    SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_NOTIFY && hwnd == m_parent) {
            const auto* pNM = reinterpret_cast<const NMMOUSE*>(lParam);
            const std::string code = pNM->hdr.code == NM_CLICK ? "click"
                : pNM->hdr.code == NM_DBLCLK                   ? "double"
                                                               : "other";
            // The part number is printed as a signed value, so a click outside every part reads as
            // -1 and not as a huge number.
            heard.push_back(code + " " + std::to_string(static_cast<INT_PTR>(pNM->dwItemSpec)) + " at "
                            + std::to_string(pNM->pt.x) + " id " + std::to_string(pNM->hdr.idFrom));
            return 0;
        }
        if (message == WM_SYSCOMMAND) {
            // A sizing command is SC_SIZE plus the code of the edge or corner being dragged, so
            // the difference is that code.
            heard.push_back("size " + std::to_string(wParam - SC_SIZE)
                            + (hwnd == m_parent ? " top" : " other"));
            return 0;  // no sizing loop here
        }
        return std::nullopt;
    });
    HWND bar = MakeBar(SBARS_SIZEGRIP);
    SetParts(bar, {100, 200, -1});
    m_driver.RunUntilIdle();
    // The points fall in part 1 (102 to 200), in part 0, in the gap between 100 and 102, and in
    // the grip's corner at (397, 19). The clock moves on between them so that presses do not join
    // into double clicks.
    m_driver.Click(bar, {150, 10});
    m_driver.Advance(1000);
    m_driver.DoubleClick(bar, {50, 10});
    m_driver.Advance(1000);
    m_driver.Click(bar, {101, 10});
    m_driver.Advance(1000);
    m_driver.Click(bar, {kWidth - 3, kHeight - 3});
    m_driver.RunUntilIdle();
    // The double click is told twice, as a click for its first press and as a double for its
    // second. The press on the grip gives no click at all, only the sizing command to the
    // top-level window.
    const std::vector<std::string> expected = {
        "click 1 at 150 id 59393",
        "click 0 at 50 id 59393",
        "double 0 at 50 id 59393",
        "click -1 at 101 id 59393",
        "size " + std::to_string(WMSZ_BOTTOMRIGHT) + " top",
    };
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace wmtest
