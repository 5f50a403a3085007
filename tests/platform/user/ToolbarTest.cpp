// The toolbar control through the driver: its buttons and their places,
// presses tracked and released into one command, check buttons and groups,
// the drop-down arrow's notification, hot tracking, and the looks of the
// flat buttons against pictures drawn here.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/user/Cursor.h"
#include "platform/user/ImageList.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Toolbar.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Drives a toolbar with simulated mouse input and messages, and checks its replies, what its
// parent receives and the pixels it paints. SetUp makes the parent, its recording handler and a
// list of four images; a test then creates the bar with Make or MakeUsual, acts, runs the loop and
// compares. Results gather in m_commands and m_dropDowns over a whole test, so expected lists are
// running totals. ToolbarLook adds helpers that draw the expected picture pixel by pixel. The last
// two tests need no fixture: one checks the window class, the other copies images between lists.
constexpr int kToolbarId = 410;
constexpr int kImageCx = 16;
constexpr int kImageCy = 15;
// Pixels of this colour become transparent in the list. It must differ from what ImageColor
// returns, which holds because those colours have no green.
constexpr COLORREF kMaskColor = RGB(192, 192, 192);

// Image k: a block of its own colour at (3, 2)-(13, 12), the rest masked.
COLORREF ImageColor(int k)
{
    // Gives each image its own colour, such as (120, 0, 80) for image 3. The index must stay
    // within 0 to 5, or a channel leaves the range 0 to 255.
    return RGB(40 * k, 0, 200 - 40 * k);
}
bool InBlock(int x, int y)
{
    return x >= 3 && x < 13 && y >= 2 && y < 12;
}

// Paints one strip of nCount images side by side and lets the list cut it up. In the strip x / 16
// is the image and x % 16 the column within it: x = 37 is column 5 of image 2. The caller owns the
// list and must destroy it.
HIMAGELIST MakeImages(int nCount)
{
    HIMAGELIST himl = ImageList_Create(kImageCx, kImageCy, ILC_MASK, nCount, 1);
    HBITMAP hbm = pixeltest::PaintedBitmap(kImageCx * nCount, kImageCy, [](int x, int y) {
        return InBlock(x % kImageCx, y) ? ImageColor(x / kImageCx) : kMaskColor;
    });
    // The list takes its own copy of the pixels, so the strip can be deleted straight afterwards.
    ImageList_AddMasked(himl, hbm, kMaskColor);
    DeleteObject(hbm);
    return himl;
}

TBBUTTON Btn(int iImage, int id, BYTE fsStyle = TBSTYLE_BUTTON, BYTE fsState = TBSTATE_ENABLED)
{
    TBBUTTON tb;
    tb.iBitmap = iImage;
    tb.idCommand = id;
    tb.fsState = fsState;
    tb.fsStyle = fsStyle;
    return tb;
}

// For a separator the image field carries the width instead. 0 asks for the default of 8 pixels,
// and the command stays 0, which lets Rect(0) find a separator by command.
TBBUTTON Sep(int cx = 0)
{
    return Btn(cx, 0, TBSTYLE_SEP);
}

class Toolbar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent");
        m_himl = MakeImages(4);
        // Answers for the parent only. Commands and drop-down notifications are recorded; other
        // messages and notification codes return nullopt and so are left unanswered here. A test
        // that calls SetHandler itself replaces this recording.
        SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd != m_parent)
                return std::nullopt;
            if (message == WM_COMMAND) {
                EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(m_tb));
                m_commands.push_back(static_cast<int>(LOWORD(wParam)));
                return 0;
            }
            if (message == WM_NOTIFY) {
                const auto* pnm = reinterpret_cast<const NMTOOLBAR*>(lParam);
                if (pnm->hdr.code != TBN_DROPDOWN)
                    return std::nullopt;
                EXPECT_EQ(wParam, static_cast<WPARAM>(kToolbarId));
                EXPECT_EQ(pnm->hdr.hwndFrom, m_tb);
                // Stored by value, since the control's structure need not outlast the
                // notification.
                m_dropDowns.push_back(*pnm);
                return m_dropDownAnswer;
            }
            return std::nullopt;
        });
    }
    // The bar goes before the image list, because it holds the list's handle and would otherwise
    // be left with a dead one. A test that has already destroyed the bar sets m_tb to null.
    void TearDown() override
    {
        if (m_tb != nullptr)
            DestroyWindow(m_tb);
        ImageList_Destroy(m_himl);
        WindowTest::TearDown();
    }

    // Creates the bar and fills it. CCS_NORESIZE keeps the window at rc instead of letting the
    // control fit itself to the parent. Calling this again overwrites m_tb, so the earlier bar
    // must be destroyed first.
    void Make(const std::vector<TBBUTTON>& buttons, DWORD style = TBSTYLE_FLAT, RECT rc = {0, 0, 300, 60})
    {
        m_tb = CreateWindowEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | style, rc.left,
                              rc.top, rc.right - rc.left, rc.bottom - rc.top, m_parent,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kToolbarId)), nullptr, nullptr);
        ASSERT_NE(m_tb, nullptr);
        // The control has to know the size of the caller's button structure before it reads an
        // array of them, so this comes ahead of TB_ADDBUTTONS.
        SendMessage(m_tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessage(m_tb, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_himl));
        // Gives drop-down buttons a separate arrow part, which makes them 14 pixels wider and
        // splits the press in two: the arrow notifies, the rest sends the command.
        SendMessage(m_tb, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        ASSERT_TRUE(
            SendMessage(m_tb, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
        m_driver.RunUntilIdle();
    }

    // The usual bar: a button, a separator, a check button, a disabled
    // button, a drop-down button and a check group of two.
    void MakeUsual(DWORD style = TBSTYLE_FLAT)
    {
        // The separator takes an index too, so commands 100 to 105 do not match places directly:
        // 100 is index 0, 101 is 2, 103 is 4 and 105 is 6.
        Make({Btn(0, 100), Sep(), Btn(1, 101, TBSTYLE_CHECK), Btn(2, 102, TBSTYLE_BUTTON, 0),
              Btn(3, 103, TBSTYLE_DROPDOWN), Btn(0, 104, TBSTYLE_CHECKGROUP),
              Btn(1, 105, TBSTYLE_CHECKGROUP)},
             style);
    }

    // Looks the button up by command, whereas TB_GETITEMRECT takes an index. The lookup fails for
    // a hidden button, and the expectation then reports it.
    RECT Rect(int id) const
    {
        RECT rc{};
        EXPECT_TRUE(SendMessage(m_tb, TB_GETRECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
    // Worked out from the present layout at each call, so it stays right after buttons are
    // inserted, hidden or resized. Keep the result in a variable when the same point is needed
    // after such a change.
    POINT Centre(int id) const
    {
        const RECT rc = Rect(id);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    bool Pressed(int id) const
    {
        return SendMessage(m_tb, TB_ISBUTTONPRESSED, static_cast<WPARAM>(id), 0) != 0;
    }
    bool Checked(int id) const
    {
        return SendMessage(m_tb, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0;
    }
    // The answer is an index and not a command, or -1 when no button is hot.
    int Hot() const { return static_cast<int>(SendMessage(m_tb, TB_GETHOTITEM, 0, 0)); }

    void Click(int id)
    {
        m_driver.Click(m_tb, Centre(id));
        m_driver.RunUntilIdle();
    }

    HWND m_parent = nullptr;
    // Null means there is no bar to destroy in TearDown, so a handler that destroys the window
    // must clear this as well.
    HWND m_tb = nullptr;
    HIMAGELIST m_himl = nullptr;
    std::vector<int> m_commands;
    std::vector<NMTOOLBAR> m_dropDowns;
    // What the parent's handler returns for TBN_DROPDOWN. Set it before the press, because the
    // notification is sent on the button going down and not on its release.
    LRESULT m_dropDownAnswer = TBDDRET_DEFAULT;
};

TEST_F(Toolbar, ButtonsAndTheirPlaces)
{
    MakeUsual();
    EXPECT_EQ(SendMessage(m_tb, TB_BUTTONCOUNT, 0, 0), 7);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(m_tb, TB_GETIMAGELIST, 0, 0)), m_himl);
    EXPECT_EQ(SendMessage(m_tb, TB_COMMANDTOINDEX, 103, 0), 4);
    EXPECT_EQ(SendMessage(m_tb, TB_COMMANDTOINDEX, 999, 0), -1);
    TBBUTTON tb;
    ASSERT_TRUE(SendMessage(m_tb, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&tb)));
    EXPECT_EQ(tb.idCommand, 101);
    EXPECT_EQ(tb.iBitmap, 1);
    EXPECT_EQ(tb.fsStyle, BYTE(TBSTYLE_CHECK));
    // Seven items have the indexes 0 to 6, so 7 is the first one that must fail.
    EXPECT_FALSE(SendMessage(m_tb, TB_GETBUTTON, 7, reinterpret_cast<LPARAM>(&tb)));

    // Buttons 24 x 22 from the left, separators 8 wide, a drop-down button
    // 14 wider for its arrow.
    struct Row {
        const char* id;
        std::function<void()> change;
        std::vector<RECT> rects;
        int nRows;
    };
    // Sets a width. wParam is a command unless dwMask holds TBIF_BYINDEX, which is how the
    // separator is reached. A width of 0 returns the item to its default.
    auto setInfo = [this](WPARAM wParam, DWORD dwMask, int cx) {
        TBBUTTONINFO info;
        info.dwMask = dwMask | TBIF_SIZE;
        info.cx = static_cast<WORD>(cx);
        EXPECT_TRUE(SendMessage(m_tb, TB_SETBUTTONINFO, wParam, reinterpret_cast<LPARAM>(&info)));
    };
    // Each change acts on the layout the row before left, so the order matters. In the second row
    // the separator ends at 24 + 30 = 54 and the check button at 54 + 20 = 74; what follows keeps
    // its width and just moves.
    const Row rows[] = {
        {"as made",
         [] {},
         {{0, 0, 24, 22},
          {24, 0, 32, 22},
          {32, 0, 56, 22},
          {56, 0, 80, 22},
          {80, 0, 118, 22},
          {118, 0, 142, 22},
          {142, 0, 166, 22}},
         1},
        {"a wider separator by index and a narrower button by command",
         [&] {
             setInfo(1, TBIF_BYINDEX, 30);
             setInfo(101, 0, 20);
         },
         {{0, 0, 24, 22},
          {24, 0, 54, 22},
          {54, 0, 74, 22},
          {74, 0, 98, 22},
          {98, 0, 136, 22},
          {136, 0, 160, 22},
          {160, 0, 184, 22}},
         1},
        {"bigger buttons and an indent",
         [&] {
             // Both special widths are dropped first, so the new button size reaches the check
             // button as well. With the indent of 4 the drop-down button then runs from 102 to 102
             // + 30 + 14 = 146.
             setInfo(1, TBIF_BYINDEX, 0);
             setInfo(101, 0, 0);
             SendMessage(m_tb, TB_SETBUTTONSIZE, 0, MAKELONG(30, 26));
             SendMessage(m_tb, TB_SETINDENT, 4, 0);
         },
         {{4, 0, 34, 26},
          {34, 0, 42, 26},
          {42, 0, 72, 26},
          {72, 0, 102, 26},
          {102, 0, 146, 26},
          {146, 0, 176, 26},
          {176, 0, 206, 26}},
         1},
        {"wrapped after a separator (two thirds of its width below its row) and after a button",
         [&] {
             SendMessage(m_tb, TB_SETBUTTONSIZE, 0, MAKELONG(24, 22));
             SendMessage(m_tb, TB_SETINDENT, 0, 0);
             TBBUTTONINFO info;
             // A wrapped separator turns into a gap below its row: two thirds of 12 is 8, so the
             // next row starts at 22 + 8 = 30. Its rectangle spans the widest row, 38 + 24 + 24 =
             // 86 pixels. The wrap on button 102 ends the second row at 52 and adds no gap.
             info.dwMask = TBIF_BYINDEX | TBIF_STATE | TBIF_SIZE;
             info.fsState = TBSTATE_WRAP;
             info.cx = 12;
             SendMessage(m_tb, TB_SETBUTTONINFO, 1, reinterpret_cast<LPARAM>(&info));
             SendMessage(m_tb, TB_SETSTATE, 102, MAKELONG(TBSTATE_WRAP, 0));
         },
         {{0, 0, 24, 22},
          {0, 22, 86, 30},
          {0, 30, 24, 52},
          {24, 30, 48, 52},
          {0, 52, 38, 74},
          {38, 52, 62, 74},
          {62, 52, 86, 74}},
         3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.change();
        // The expected rectangles are listed by index, separator included, so a row must name
        // seven of them.
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            RECT rc{};
            EXPECT_TRUE(
                SendMessage(m_tb, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)));
            EXPECT_EQ(rc.left, row.rects[static_cast<size_t>(i)].left);
            EXPECT_EQ(rc.top, row.rects[static_cast<size_t>(i)].top);
            EXPECT_EQ(rc.right, row.rects[static_cast<size_t>(i)].right);
            EXPECT_EQ(rc.bottom, row.rects[static_cast<size_t>(i)].bottom);
        }
        EXPECT_EQ(SendMessage(m_tb, TB_GETROWS, 0, 0), row.nRows);
    }

    // A hidden button has no place and the rest close up.
    SendMessage(m_tb, TB_SETSTATE, 102, MAKELONG(TBSTATE_ENABLED, 0));
    // Clears the separator's wrap and its width of 12, after the wrap on 102 has been cleared by
    // its new state. With both gone the bar is one row again and the separator is 8 wide.
    TBBUTTONINFO info;
    info.dwMask = TBIF_BYINDEX | TBIF_STATE | TBIF_SIZE;
    SendMessage(m_tb, TB_SETBUTTONINFO, 1, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(SendMessage(m_tb, TB_HIDEBUTTON, 101, MAKELONG(TRUE, 0)));
    RECT rc{};
    EXPECT_FALSE(SendMessage(m_tb, TB_GETRECT, 101, reinterpret_cast<LPARAM>(&rc)));
    // With the 24 pixels of button 101 gone, 102 follows the separator directly, at 24 + 8.
    EXPECT_EQ(Rect(102).left, 32);
    EXPECT_EQ(SendMessage(m_tb, TB_GETROWS, 0, 0), 1);

    // Hit-testing: a button's index, -1 - index on a separator, -1 - count
    // where there is nothing.
    struct Hit {
        POINT pt;
        LRESULT answer;
    };
    // A hidden button keeps its index and still counts. At x = 40 the answer is 3 for button 102
    // although it is the third thing shown, and a miss gives -1 - 7 = -8. The separator at index 1
    // gives -1 - 1 = -2.
    for (const Hit& hit :
         {Hit{{3, 3}, 0}, Hit{{27, 10}, -2}, Hit{{40, 10}, 3}, Hit{{290, 10}, -8}, Hit{{3, 40}, -8}}) {
        SCOPED_TRACE(hit.pt.x);
        POINT pt = hit.pt;
        EXPECT_EQ(SendMessage(m_tb, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)), hit.answer);
    }

    // Inserting before and deleting.
    const TBBUTTON extra = Btn(2, 200);
    // The new button takes index 0 and pushes the old first one from 0 to 24. After the deletion
    // the indexes end at 6 again, so deleting 7 fails.
    ASSERT_TRUE(SendMessage(m_tb, TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&extra)));
    EXPECT_EQ(SendMessage(m_tb, TB_COMMANDTOINDEX, 200, 0), 0);
    EXPECT_EQ(Rect(100).left, 24);
    ASSERT_TRUE(SendMessage(m_tb, TB_DELETEBUTTON, 0, 0));
    EXPECT_FALSE(SendMessage(m_tb, TB_DELETEBUTTON, 7, 0));
    EXPECT_EQ(Rect(100).left, 0);
}

TEST_F(Toolbar, RowsAndTheWindowsSize)
{
    MakeUsual();
    // The widths: 24, 8, 24, 24, 38, 24, 24.
    struct Row {
        const char* id;
        int nRows;
        bool bLarger;
        RECT rc;
        int nRowsMade;
    };
    // Two rows split the widths into 80 and 86, three into 56, 62 and 48, and the widest sets the
    // right edge. In the last case the separator shares a row with the first button, so the seven
    // items make six rows, and its gap of 8 * 2 / 3 = 5 adds to the height: 6 * 22 + 5 = 137.
    const Row rows[] = {
        {"two", 2, false, {0, 0, 86, 44}, 2},
        {"two, larger", 2, true, {0, 0, 86, 44}, 2},
        {"three", 3, false, {0, 0, 62, 66}, 3},
        {"one", 1, false, {0, 0, 166, 22}, 1},
        {"more than there are items: the separator ends the first row", 10, true, {0, 0, 38, 137}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RECT rc{};
        // wParam packs the number of rows with the flag that allows more rows than asked. The
        // control writes the bounds of the new layout through lParam, which may also be 0 when
        // they are not wanted.
        SendMessage(m_tb, TB_SETROWS, static_cast<WPARAM>(MAKELONG(row.nRows, row.bLarger)),
                    reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc.left, row.rc.left);
        EXPECT_EQ(rc.top, row.rc.top);
        EXPECT_EQ(rc.right, row.rc.right);
        EXPECT_EQ(rc.bottom, row.rc.bottom);
        EXPECT_EQ(SendMessage(m_tb, TB_GETROWS, 0, 0), row.nRowsMade);
    }
    EXPECT_EQ(Rect(101).top, 22 + 5) << "under the separator's gap";

    // TB_AUTOSIZE: as high as the rows, along the parent's top or bottom.
    RECT rcParent{};
    GetClientRect(m_parent, &rcParent);
    // GetWindowRect answers in screen coordinates, while the expected places are in the parent's
    // client area. Mapping the rectangle as two points converts both of its corners.
    auto placed = [this] {
        RECT rc{};
        GetWindowRect(m_tb, &rc);
        MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    // Two rows of 22 give the height of 44 that the sizes below expect.
    SendMessage(m_tb, TB_SETROWS, static_cast<WPARAM>(MAKELONG(2, FALSE)), 0);
    struct Size {
        const char* id;
        DWORD style;
        RECT rc;
    };
    // The order matters for the last entry: CCS_NOPARENTALIGN leaves the bar at the place the
    // entry before moved it to, at the parent's bottom.
    const Size sizes[] = {
        {"no resizing", CCS_NORESIZE, {0, 0, 300, 60}},
        {"top", CCS_TOP, {0, 0, rcParent.right, 44}},
        {"bottom", CCS_BOTTOM, {0, rcParent.bottom - 44, rcParent.right, rcParent.bottom}},
        {"kept where it is", CCS_NOPARENTALIGN, {0, rcParent.bottom - 44, rcParent.right, rcParent.bottom}},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.id);
        SendMessage(m_tb, TB_SETSTYLE, 0, TBSTYLE_FLAT | size.style);
        SendMessage(m_tb, TB_AUTOSIZE, 0, 0);
        const RECT rc = placed();
        EXPECT_EQ(rc.left, size.rc.left);
        EXPECT_EQ(rc.top, size.rc.top);
        EXPECT_EQ(rc.right, size.rc.right);
        EXPECT_EQ(rc.bottom, size.rc.bottom);
    }

    // TBSTYLE_WRAPABLE wraps at the client's width.
    SendMessage(m_tb, TB_SETROWS, static_cast<WPARAM>(MAKELONG(1, FALSE)), 0);
    SendMessage(m_tb, TB_SETSTYLE, 0, TBSTYLE_FLAT | TBSTYLE_WRAPABLE | CCS_NORESIZE);
    // The first four items take 80 of the 100 pixels. The drop-down button would reach 118, so it
    // starts the second row, which ends at 38 + 24 + 24 = 86.
    SetWindowPos(m_tb, nullptr, 0, 0, 100, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(SendMessage(m_tb, TB_GETROWS, 0, 0), 2);
    EXPECT_EQ(Rect(103).left, 0);
    EXPECT_EQ(Rect(103).top, 22);
    EXPECT_EQ(Rect(105).right, 86);
}

TEST_F(Toolbar, APressFollowsItsButtonAndEndsWithIt)
{
    MakeUsual();
    m_driver.ButtonDown(m_tb, Centre(101));
    m_driver.RunUntilIdle();
    const TBBUTTON extra = Btn(0, 200);
    // Inserting in front moves the held button from index 2 to index 3. The press has to stay with
    // the button and not with the index, or the release would act on a neighbour.
    SendMessage(m_tb, TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&extra));
    EXPECT_TRUE(Pressed(101));
    EXPECT_EQ(GetCapture(), m_tb);
    // Centre is asked again here because the button now lies 24 pixels further right; the old
    // point is no longer its middle.
    m_driver.MoveMouse(m_tb, Centre(101));
    m_driver.ButtonUp(m_tb, Centre(101));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_commands, std::vector<int>{101});

    m_driver.ButtonDown(m_tb, Centre(100));
    m_driver.RunUntilIdle();
    // Deleting the held button must give up the mouse capture too, or the bar would go on
    // receiving the mouse for a press that no longer exists.
    SendMessage(m_tb, TB_DELETEBUTTON, static_cast<WPARAM>(SendMessage(m_tb, TB_COMMANDTOINDEX, 100, 0)), 0);
    EXPECT_EQ(GetCapture(), nullptr) << "the press ended with its button";
    // This point lies on button 200, which stands first in the bar. The release must neither press
    // it nor send its command.
    m_driver.ButtonUp(m_tb, {10, 10});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_commands, std::vector<int>{101});
    EXPECT_FALSE(Pressed(200));
}

TEST_F(Toolbar, CommandsGoToTheWindowOfSetParent)
{
    MakeUsual();
    const HWND hwndOther = MakeTop("other", WS_OVERLAPPEDWINDOW);
    // The answer is the window that received the commands until now, at first the one the bar was
    // created in.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(m_tb, TB_SETPARENT, reinterpret_cast<WPARAM>(hwndOther), 0)),
              m_parent);
    ClearLog();
    Click(100);
    EXPECT_TRUE(m_commands.empty());
    const std::vector<Logged> commands = Log(hwndOther, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The low word is the command and the high word is 0. m_commands stays empty because the
    // fixture's handler passes over messages to other windows.
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKELONG(100, 0)));
    // The bar still has this handle as its target. The next click shows that it notices the window
    // is gone and falls back to its real parent.
    DestroyWindow(hwndOther);
    Click(100);
    EXPECT_EQ(m_commands, std::vector<int>{100}) << "its own parent once that has gone";
}

TEST_F(Toolbar, ButtonInfoAndStates)
{
    MakeUsual();
    TBBUTTONINFO info;
    info.dwMask = TBIF_COMMAND | TBIF_IMAGE | TBIF_STATE | TBIF_STYLE | TBIF_SIZE;
    // The call answers with the index, so 4 means success here and -1 means that no button has the
    // command.
    EXPECT_EQ(SendMessage(m_tb, TB_GETBUTTONINFO, 103, reinterpret_cast<LPARAM>(&info)), 4) << "its index";
    EXPECT_EQ(info.idCommand, 103);
    EXPECT_EQ(info.iImage, 3);
    EXPECT_EQ(info.fsState, BYTE(TBSTATE_ENABLED));
    EXPECT_EQ(info.fsStyle, BYTE(TBSTYLE_DROPDOWN));
    EXPECT_EQ(info.cx, 24 + TB_DROPDOWNARROWWIDTH);
    EXPECT_EQ(SendMessage(m_tb, TB_GETBUTTONINFO, 999, reinterpret_cast<LPARAM>(&info)), -1);

    // 0 is a real state, a disabled button with nothing set, so an unknown command has to answer
    // -1 to be told apart from it.
    EXPECT_EQ(SendMessage(m_tb, TB_GETSTATE, 102, 0), 0);
    EXPECT_EQ(SendMessage(m_tb, TB_GETSTATE, 999, 0), -1);
    EXPECT_TRUE(SendMessage(m_tb, TB_ENABLEBUTTON, 102, MAKELONG(TRUE, 0)));
    EXPECT_TRUE(SendMessage(m_tb, TB_ISBUTTONENABLED, 102, 0));
    EXPECT_TRUE(SendMessage(m_tb, TB_INDETERMINATE, 102, MAKELONG(TRUE, 0)));
    EXPECT_EQ(SendMessage(m_tb, TB_GETSTATE, 102, 0), LRESULT(TBSTATE_ENABLED | TBSTATE_INDETERMINATE));
    EXPECT_FALSE(SendMessage(m_tb, TB_ENABLEBUTTON, 999, MAKELONG(TRUE, 0)));
    // Checking one button of a group unchecks the others.
    SendMessage(m_tb, TB_CHECKBUTTON, 104, MAKELONG(TRUE, 0));
    // 104 was checked just before; checking 105 must clear it, as both belong to one run of group
    // buttons.
    SendMessage(m_tb, TB_CHECKBUTTON, 105, MAKELONG(TRUE, 0));
    EXPECT_FALSE(Checked(104));
    EXPECT_TRUE(Checked(105));

    EXPECT_EQ(SendMessage(m_tb, TB_GETSTYLE, 0, 0), LRESULT(TBSTYLE_FLAT | CCS_NORESIZE));
    SendMessage(m_tb, TB_SETSTYLE, 0, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | CCS_NORESIZE);
    // The low 16 bits of the window style belong to the control and the rest to the window.
    // TB_SETSTYLE must replace the first part and leave bits such as WS_CHILD alone.
    EXPECT_EQ(DWORD(GetWindowLong(m_tb, GWL_STYLE) & 0xFFFF),
              TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | CCS_NORESIZE);
    EXPECT_TRUE(GetWindowLong(m_tb, GWL_STYLE) & WS_CHILD) << "the window styles stay";
    // Returns the former extended style while clearing it. Without the arrow part the drop-down
    // button shrinks from 38 to 24 pixels.
    EXPECT_EQ(SendMessage(m_tb, TB_SETEXTENDEDSTYLE, 0, 0), LRESULT(TBSTYLE_EX_DRAWDDARROWS));
    EXPECT_EQ(Rect(103).right - Rect(103).left, 24) << "no arrow part";
    EXPECT_EQ(SendMessage(m_tb, TB_GETBUTTONSIZE, 0, 0), MAKELONG(24, 22));
}

TEST_F(Toolbar, APressIsTrackedAndItsReleaseSendsOneCommand)
{
    MakeUsual();
    const POINT ptIn = Centre(100);
    // Below the 22 pixel high buttons but still inside the 60 pixel high window, so the pointer
    // leaves the button without leaving the bar.
    const POINT ptOut{ptIn.x, 50};
    struct Step {
        const char* id;
        std::function<void()> act;
        bool bPressed;
        bool bCaptured;
        std::vector<int> commands;
    };
    // One sequence on one bar, with commands as the running total. Moving out lifts the button but
    // keeps the capture, so coming back presses it again. In the last step the second press of a
    // double click must count as a press of its own, which takes the total from one to three.
    const Step steps[] = {
        {"press", [&] { m_driver.ButtonDown(m_tb, ptIn); }, true, true, {}},
        {"out", [&] { m_driver.MoveMouse(m_tb, ptOut); }, false, true, {}},
        {"back in", [&] { m_driver.MoveMouse(m_tb, ptIn); }, true, true, {}},
        {"release", [&] { m_driver.ButtonUp(m_tb, ptIn); }, false, false, {100}},
        {"press again", [&] { m_driver.ButtonDown(m_tb, ptIn); }, true, true, {100}},
        {"release outside", [&] { m_driver.ButtonUp(m_tb, ptOut); }, false, false, {100}},
        {"press, then the capture goes",
         [&] {
             m_driver.ButtonDown(m_tb, ptIn);
             m_driver.RunUntilIdle();
             // Another window taking the capture ends the press at once and without a command.
             SetCapture(m_parent);
         },
         false,
         false,
         {100}},
        {"its release",
         [&] {
             m_driver.ButtonUp(m_tb, ptIn);
             m_driver.RunUntilIdle();
             // The parent holds the capture from the step before. It is given back here so that
             // the next press starts with no one holding it.
             ReleaseCapture();
         },
         false,
         false,
         {100}},
        {"cancel mode",
         [&] {
             m_driver.ButtonDown(m_tb, ptIn);
             m_driver.RunUntilIdle();
             // Ends the press as losing the capture does. The button up that follows belongs to no
             // press and must send nothing.
             SendMessage(m_tb, WM_CANCELMODE, 0, 0);
             m_driver.ButtonUp(m_tb, ptIn);
         },
         false,
         false,
         {100}},
        {"a disabled button",
         [&] {
             m_driver.ButtonDown(m_tb, Centre(102));
             m_driver.RunUntilIdle();
             // Checked while the mouse button is still down, because after the release the capture
             // would be gone for an enabled button too.
             EXPECT_EQ(GetCapture(), nullptr);
             m_driver.ButtonUp(m_tb, Centre(102));
         },
         false,
         false,
         {100}},
        {"a separator", [&] { m_driver.Click(m_tb, Centre(0)); }, false, false, {100}},
        {"a double click: two commands",
         [&] { m_driver.DoubleClick(m_tb, ptIn); },
         false,
         false,
         {100, 100, 100}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Pressed(100), step.bPressed);
        EXPECT_EQ(GetCapture() == m_tb, step.bCaptured);
        EXPECT_EQ(m_commands, step.commands);
    }
    // The capture is shared by the thread's windows, so one left behind by a failed step must not
    // outlive the test.
    if (GetCapture() != nullptr)
        ReleaseCapture();
}

TEST_F(Toolbar, CheckButtonsToggleAndGroupsKeepOne)
{
    MakeUsual();
    struct Row {
        const char* id;
        int nClick;
        bool b101;
        bool b104;
        bool b105;
    };
    // A plain check button goes back up on the second click, but a group button stays down when
    // clicked again, since a group keeps one checked. The command is sent in both cases.
    const Row rows[] = {
        {"check", 101, true, false, false},        {"uncheck", 101, false, false, false},
        {"group: first", 104, false, true, false}, {"group: second", 105, false, false, true},
        {"group: again", 105, false, false, true},
    };
    std::vector<int> commands;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Click(row.nClick);
        commands.push_back(row.nClick);
        EXPECT_EQ(m_commands, commands);
        EXPECT_EQ(Checked(101), row.b101);
        EXPECT_EQ(Checked(104), row.b104);
        EXPECT_EQ(Checked(105), row.b105);
    }
    // Released outside: no command, no change.
    m_driver.Drag(m_tb, Centre(101), {Centre(101).x, 50});
    // The drag starts on button 101 and ends below it at y = 50, so the press is given up.
    m_driver.RunUntilIdle();
    EXPECT_FALSE(Checked(101));
    EXPECT_EQ(m_commands, commands);
}

TEST_F(Toolbar, AClickChecksTheButtonClickedThoughAnotherSharesItsCommand)
{
    Make({Btn(0, 300, TBSTYLE_CHECK), Btn(1, 300, TBSTYLE_CHECK)});
    // x = 30 lies in the second button, which runs from 24 to 48. Finding the button by its
    // command would reach the first one instead.
    m_driver.Click(m_tb, {30, 10});
    m_driver.RunUntilIdle();
    TBBUTTON tb;
    // The states are read by index, because a message that takes a command could not tell the two
    // buttons apart.
    ASSERT_TRUE(SendMessage(m_tb, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&tb)));
    EXPECT_FALSE(tb.fsState & TBSTATE_CHECKED);
    ASSERT_TRUE(SendMessage(m_tb, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&tb)));
    EXPECT_TRUE(tb.fsState & TBSTATE_CHECKED);
    EXPECT_EQ(m_commands, std::vector<int>{300});
}

TEST_F(Toolbar, TheDropDownArrowNotifiesTheParent)
{
    MakeUsual();
    const RECT rc = Rect(103);
    // The button runs from 80 to 118 and its arrow part takes the last 14 pixels, from 104. This
    // point is at 114, in the arrow, and the other at 84, in the button part.
    const POINT ptArrow{rc.right - 4, 10};
    const POINT ptButton{rc.left + 4, 10};
    struct Row {
        const char* id;
        POINT pt;
        LRESULT answer;
        size_t nDropDowns;
        std::vector<int> commands;
    };
    // The parent's answer decides what an arrow press becomes. TBDDRET_DEFAULT and
    // TBDDRET_NODEFAULT end it with the notification, while TBDDRET_TREATPRESSED lets it go on as
    // a press whose release sends the command. The counts are running totals.
    const Row rows[] = {
        {"the arrow", ptArrow, TBDDRET_DEFAULT, 1, {}},
        {"the button part", ptButton, TBDDRET_DEFAULT, 1, {103}},
        {"the arrow, not handled", ptArrow, TBDDRET_NODEFAULT, 2, {103}},
        {"the arrow, treated as a press", ptArrow, TBDDRET_TREATPRESSED, 3, {103, 103}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_dropDownAnswer = row.answer;
        m_driver.ButtonDown(m_tb, row.pt);
        m_driver.RunUntilIdle();
        // Read before the release: the button is down if its main part was hit or the parent asked
        // for a press.
        EXPECT_EQ(Pressed(103), row.answer == TBDDRET_TREATPRESSED || row.pt.x == ptButton.x);
        m_driver.ButtonUp(m_tb, row.pt);
        m_driver.RunUntilIdle();
        EXPECT_FALSE(Pressed(103));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(m_dropDowns.size(), row.nDropDowns);
        EXPECT_EQ(m_commands, row.commands);
    }
    ASSERT_FALSE(m_dropDowns.empty());
    // The record from the first row. Its rectangle covers the whole button and not just the arrow
    // part, so a parent can place a menu along it.
    const NMTOOLBAR& nm = m_dropDowns.front();
    EXPECT_EQ(nm.iItem, 103);
    EXPECT_EQ(nm.tbButton.idCommand, 103);
    EXPECT_EQ(nm.rcButton.left, rc.left);
    EXPECT_EQ(nm.rcButton.right, rc.right);
    EXPECT_EQ(nm.rcButton.bottom, rc.bottom);

    // Without the arrows' style the whole button drops down.
    SendMessage(m_tb, TB_SETEXTENDEDSTYLE, 0, 0);
    m_dropDownAnswer = TBDDRET_DEFAULT;
    // A click in the middle now notifies, which makes four, and the answer TBDDRET_DEFAULT keeps
    // the command from being sent.
    Click(103);
    EXPECT_EQ(m_dropDowns.size(), 4u);
    EXPECT_EQ(m_commands, (std::vector<int>{103, 103}));
}

TEST_F(Toolbar, TheHotButtonFollowsThePointerUntilItLeaves)
{
    MakeUsual();
    struct Row {
        const char* id;
        POINT pt;
        HWND hwnd;
        int nHot;
    };
    // nHot is an index: 2 is command 101 and 4 is command 103. Separators and disabled buttons
    // clear the hot button and do not keep the former one. The last point is in the parent, below
    // the bar.
    const Row rows[] = {
        {"over a button", Centre(100), m_tb, 0},         {"over a separator", Centre(0), m_tb, -1},
        {"over the check button", Centre(101), m_tb, 2}, {"over a disabled button", Centre(102), m_tb, -1},
        {"over the drop-down", Centre(103), m_tb, 4},    {"left the bar", {150, 150}, m_parent, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_driver.MoveMouse(row.hwnd, row.pt);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Hot(), row.nHot);
    }
    // The answer is the button that was hot before, here none, because the pointer has just left
    // the bar.
    EXPECT_EQ(SendMessage(m_tb, TB_SETHOTITEM, 5, 0), -1);
    EXPECT_EQ(Hot(), 5);
    EXPECT_EQ(SendMessage(m_tb, TB_SETHOTITEM, 3, 0), 5) << "a disabled button is never hot";
    EXPECT_EQ(Hot(), -1);
    SendMessage(m_tb, TB_SETHOTITEM, 5, 0);
    // Command 104 is the button at index 5, the hot one, so disabling it must take the highlight
    // away without the pointer moving.
    SendMessage(m_tb, TB_ENABLEBUTTON, 104, MAKELONG(FALSE, 0));
    EXPECT_EQ(Hot(), -1) << "disabled while hot";

    // The classic style has no hot button.
    SendMessage(m_tb, TB_SETSTYLE, 0, CCS_NORESIZE);
    m_driver.MoveMouse(m_tb, Centre(100));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Hot(), -1);
}

TEST_F(Toolbar, TheParentMayDestroyTheBarOnACommand)
{
    MakeUsual();
    // Takes the place of the fixture's recording handler. The bar is destroyed while it is still
    // sending the message, so its code must not touch its own data once the call returns. Clearing
    // m_tb keeps TearDown from destroying a dead window.
    SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == m_parent && (message == WM_COMMAND || message == WM_NOTIFY)) {
            DestroyWindow(m_tb);
            m_tb = nullptr;
            return 0;
        }
        return std::nullopt;
    });
    // Copied before the click, as the handler sets m_tb to null and the check below still needs
    // the handle.
    const HWND hwndTb = m_tb;
    const POINT pt = Centre(100);
    m_driver.Click(hwndTb, pt);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(IsWindow(hwndTb));
    // A second bar tests the other way in: the arrow notifies on the press, so here the window
    // goes while the mouse button is down. The release is then sent to the parent.
    MakeUsual();
    const RECT rc = Rect(103);
    m_driver.ButtonDown(m_tb, {rc.right - 4, 10});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_tb, nullptr);
    m_driver.ButtonUp(m_parent, {10, 10});
    m_driver.RunUntilIdle();
}

// --- The looks ---------------------------------------------------------------

class ToolbarLook : public Toolbar {
protected:
    // Draws image k at (x, y) as the control should, in one of its looks.
    enum class As { Normal, Embossed, Indeterminate };
    static void Image(PixelCanvas& c, int k, int x, int y, As as = As::Normal)
    {
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        // Two passes matter for the embossed look only: the highlight goes first, one pixel down
        // and right, then the shadow at (x, y) covers it where they overlap. In one pass a later
        // highlight would overwrite shadow pixels already drawn. The other looks are finished in
        // the first pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (int v = 0; v < kImageCy; ++v) {
                for (int u = 0; u < kImageCx; ++u) {
                    if (!InBlock(u, v))
                        continue;
                    if (as == As::Normal && pass == 0)
                        SetPixel(c.m_hdc, x + u, y + v, ImageColor(k));
                    // Draws half of the block's pixels, in a checker pattern counted from the
                    // image's own corner and not from the window's.
                    if (as == As::Indeterminate && pass == 0 && (u + v) % 2 == 0)
                        SetPixel(c.m_hdc, x + u, y + v, shadow);
                    if (as == As::Embossed)
                        SetPixel(c.m_hdc, x + u + 1 - pass, y + v + 1 - pass, pass == 0 ? highlight : shadow);
                }
            }
        }
    }
    // A one-pixel edge: top and left in one colour, bottom and right (with
    // the corners they share with the others) in the other.
    static void Edge(PixelCanvas& c, RECT rc, COLORREF topLeft, COLORREF bottomRight)
    {
        // The order settles the corners. The second loop runs down the right column after the top
        // row is drawn, so the top right pixel takes the second colour, and the test for the last
        // y gives the bottom left pixel the same. Bounds are half-open, hence the - 1.
        for (int x = rc.left; x < rc.right; ++x) {
            SetPixel(c.m_hdc, x, rc.top, topLeft);
            SetPixel(c.m_hdc, x, rc.bottom - 1, bottomRight);
        }
        for (int y = rc.top; y < rc.bottom; ++y) {
            SetPixel(c.m_hdc, rc.left, y, y == rc.bottom - 1 ? bottomRight : topLeft);
            SetPixel(c.m_hdc, rc.right - 1, y, bottomRight);
        }
    }
    static void Raised(PixelCanvas& c, RECT rc)
    {
        Edge(c, rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    static void Sunken(PixelCanvas& c, RECT rc)
    {
        Edge(c, rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
};

TEST_F(ToolbarLook, FlatButtonsInEveryState)
{
    // 0 normal, 1 hot, 2 pressed, 3 checked, 4 disabled, separator,
    // 6 indeterminate, 7 an image the list lacks, 8 a drop-down.
    Make({Btn(0, 100), Btn(1, 101), Btn(2, 102), Btn(3, 103, TBSTYLE_CHECK), Btn(1, 104, TBSTYLE_BUTTON, 0),
          Sep(), Btn(2, 106), Btn(9, 107), Btn(0, 108, TBSTYLE_DROPDOWN)},
         TBSTYLE_FLAT, {0, 0, 240, 22});
    // Takes an index, while the messages after it take commands: index 1 is command 101.
    SendMessage(m_tb, TB_SETHOTITEM, 1, 0);
    SendMessage(m_tb, TB_PRESSBUTTON, 102, MAKELONG(TRUE, 0));
    SendMessage(m_tb, TB_CHECKBUTTON, 103, MAKELONG(TRUE, 0));
    SendMessage(m_tb, TB_INDETERMINATE, 106, MAKELONG(TRUE, 0));
    m_driver.RunUntilIdle();

    PixelCanvas expected(240, 22);
    expected.Clear(GetSysColor(COLOR_BTNFACE));
    // The image is centred in the button: (24 - 16) / 2 = 4 across and (22 - 15) / 2 = 3 down.
    Image(expected, 0, 4, 3);
    Raised(expected, {24, 0, 48, 22});
    Image(expected, 1, 28, 3);
    Sunken(expected, {48, 0, 72, 22});
    // A pressed button moves its image one pixel right and down: 48 + 4 + 1 = 53 and 3 + 1 = 4.
    // The checked button does the same at 77.
    Image(expected, 2, 53, 4);
    Sunken(expected, {72, 0, 96, 22});
    // The checked button's face is a checker pattern inside its one-pixel edge, counted in window
    // coordinates. It is drawn ahead of the image, which has to lie on top of it.
    for (int y = 1; y < 21; ++y) {
        for (int x = 73; x < 95; ++x)
            SetPixel(expected.m_hdc, x, y,
                     (x + y) % 2 == 0 ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
    }
    Image(expected, 3, 77, 4);
    Image(expected, 1, 100, 3, As::Embossed);
    // The separator spans 120 to 128 and its two-pixel line sits in the middle: 120 + (8 - 2) / 2
    // = 123.
    for (int y = 0; y < 22; ++y) {
        SetPixel(expected.m_hdc, 123, y, GetSysColor(COLOR_BTNSHADOW));
        SetPixel(expected.m_hdc, 124, y, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    Image(expected, 2, 132, 3, As::Indeterminate);
    // 152..176 is the empty button; 176..214 the drop-down, its arrow
    // glyph centred in the last 14 pixels.
    Image(expected, 0, 180, 3);
    // The arrow is a triangle with rows of 5, 3 and 1 pixels. It starts (14 - 5) / 2 = 4 pixels
    // into the arrow part, which begins at 200, and (22 - 3) / 2 = 9 pixels down.
    for (int row = 0; row < 3; ++row) {
        for (int col = row; col < 5 - row; ++col)
            SetPixel(expected.m_hdc, 200 + 4 + col, 9 + row, GetSysColor(COLOR_BTNTEXT));
    }
    ExpectImage(m_tb, expected);

    // Hot tracking by the pointer raises both parts of the drop-down.
    m_driver.MoveMouse(m_tb, {180, 10});
    m_driver.RunUntilIdle();
    ASSERT_EQ(Hot(), 8);
    PixelCanvas hot(240, 22);
    // Starts from the first picture and changes just what the pointer should change. Button 101
    // loses its raised edge by being filled over, so its image has to be drawn again.
    CopyCanvas(expected, hot);
    RECT rcRemove{24, 0, 48, 22};
    FillRect(hot.m_hdc, &rcRemove, GetSysColorBrush(COLOR_BTNFACE));
    Image(hot, 1, 28, 3);
    Raised(hot, {176, 0, 200, 22});
    Raised(hot, {200, 0, 214, 22});
    ExpectImage(m_tb, hot);
}

TEST_F(ToolbarLook, ADisabledImageKeepsItsWhiteAsBackground)
{
    // A white page in a black frame: disabled, only the frame is embossed,
    // so the page does not turn into a grey block.
    const auto inFrame = [](int u, int v) {
        // The outermost ring of the block: columns 3 and 12 and rows 2 and 11. The white inside it
        // should leave no mark on the disabled button.
        return InBlock(u, v) && (u == 3 || u == 12 || v == 2 || v == 11);
    };
    HBITMAP hbm = pixeltest::PaintedBitmap(kImageCx, kImageCy, [&](int x, int y) {
        if (!InBlock(x, y))
            return kMaskColor;
        return inFrame(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    });
    // The fixture's list is replaced before Make hands it to the bar, so the bar never sees the
    // destroyed one. TearDown then destroys the new list.
    ImageList_Destroy(m_himl);
    m_himl = ImageList_Create(kImageCx, kImageCy, ILC_MASK, 1, 1);
    ImageList_AddMasked(m_himl, hbm, kMaskColor);
    DeleteObject(hbm);
    Make({Btn(0, 100, TBSTYLE_BUTTON, 0)}, TBSTYLE_FLAT, {0, 0, 24, 22});

    PixelCanvas expected(24, 22);
    expected.Clear(GetSysColor(COLOR_BTNFACE));
    // Highlight first and shadow second, as in Image with the embossed look, but for the frame's
    // pixels alone. The page keeps the face colour except where the frame's highlight falls on it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int v = 0; v < kImageCy; ++v) {
            for (int u = 0; u < kImageCx; ++u) {
                if (inFrame(u, v))
                    SetPixel(expected.m_hdc, 4 + u + 1 - pass, 3 + v + 1 - pass,
                             GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
            }
        }
    }
    ExpectImage(m_tb, expected);
}

TEST_F(ToolbarLook, ClassicButtonsAndAWrappedSeparator)
{
    // 0 normal, 1 pressed, separator (nothing), 3 checked.
    Make({Btn(0, 100), Btn(1, 101), Sep(), Btn(2, 103, TBSTYLE_CHECK)}, 0, {0, 0, 90, 22});
    SendMessage(m_tb, TB_PRESSBUTTON, 101, MAKELONG(TRUE, 0));
    SendMessage(m_tb, TB_CHECKBUTTON, 103, MAKELONG(TRUE, 0));
    m_driver.RunUntilIdle();
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    PixelCanvas expected(90, 22);
    expected.Clear(GetSysColor(COLOR_BTNFACE));
    // The classic edge is two pixels thick, drawn as one ring inside another. The sunken form
    // below also changes which pair of colours lies outside, so it is not the raised one with its
    // corners swapped.
    auto raised = [&](RECT rc) {
        Edge(expected, rc, light, dark);
        Edge(expected, {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, highlight, shadow);
    };
    auto sunken = [&](RECT rc) {
        Edge(expected, rc, shadow, highlight);
        Edge(expected, {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, dark, light);
    };
    raised({0, 0, 24, 22});
    Image(expected, 0, 4, 3);
    sunken({24, 0, 48, 22});
    Image(expected, 1, 29, 4);
    // The separator from 48 to 56 leaves plain face colour in this style, so the checked button
    // begins at 56.
    sunken({56, 0, 80, 22});
    // The pattern is inset by two pixels here, from 58 to 78 and from 2 to 20, because the classic
    // edge is twice as thick as the flat one.
    for (int y = 2; y < 20; ++y) {
        for (int x = 58; x < 78; ++x)
            SetPixel(expected.m_hdc, x, y, (x + y) % 2 == 0 ? highlight : GetSysColor(COLOR_BTNFACE));
    }
    Image(expected, 2, 61, 4);
    ExpectImage(m_tb, expected);

    // Flat, the separator wrapped: a line across the gap under its row.
    DestroyWindow(m_tb);
    // A width of 12 makes a gap of 8, from y = 22 to 30. Its two-pixel line lies in the middle at
    // 22 + 3 = 25, as wide as the widest row, 24. The second row's image then starts at 30 + 3 =
    // 33.
    Make({Btn(0, 100), Btn(12, 0, TBSTYLE_SEP, TBSTATE_WRAP), Btn(1, 101)}, TBSTYLE_FLAT, {0, 0, 40, 60});
    PixelCanvas wrapped(40, 60);
    wrapped.Clear(GetSysColor(COLOR_BTNFACE));
    Image(wrapped, 0, 4, 3);
    for (int x = 0; x < 24; ++x) {
        SetPixel(wrapped.m_hdc, x, 25, shadow);
        SetPixel(wrapped.m_hdc, x, 26, highlight);
    }
    Image(wrapped, 1, 4, 33);
    ExpectImage(m_tb, wrapped);
}

TEST_F(ToolbarLook, ASeparatorHoldingAControlHasNoLine)
{
    // The separators span 24 to 64 and 64 to 104. The second stays empty, to show that the missing
    // line comes from the control and not from the width.
    Make({Btn(0, 100), Sep(40), Sep(40)}, TBSTYLE_FLAT, {0, 0, 120, 22});
    // A control in the first wide separator, shorter than the bar.
    MakeChild(m_tb, 1171, {24, 4, 64, 18});
    // The bar was already painted, with a line in both separators, before the child window
    // existed. It has to paint again to take the child into account.
    InvalidateRect(m_tb, nullptr, TRUE);
    m_driver.RunUntilIdle();
    PixelCanvas shown(120, 22);
    ReadImage(m_tb, shown);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // These rows lie above and below the child, which covers 4 to 18, so they show the bar's own
    // pixels. The line would start (40 - 2) / 2 = 19 pixels into each separator.
    for (int y : {0, 2, 19, 21}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shown.Pixel(24 + 19, y), face) << "under a control";
        EXPECT_EQ(shown.Pixel(64 + 19, y), GetSysColor(COLOR_BTNSHADOW)) << "an empty separator";
    }
}

TEST_F(ToolbarLook, TheArrowIsDownWhileTheParentDropsItsMenu)
{
    Make({Btn(0, 100, TBSTYLE_DROPDOWN)}, TBSTYLE_FLAT, {0, 0, 40, 22});
    PixelCanvas during(40, 22);
    // The picture is taken inside the notification, since the arrow is down only until the parent
    // answers. It is kept in a canvas of the test and compared after the loop has run.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == m_parent && message == WM_NOTIFY
            && reinterpret_cast<const NMHDR*>(lParam)->code == TBN_DROPDOWN) {
            ReadImage(m_tb, during);
            return TBDDRET_DEFAULT;
        }
        return std::nullopt;
    });
    m_driver.ButtonDown(m_tb, {34, 10});
    m_driver.RunUntilIdle();
    PixelCanvas expected(40, 22);
    expected.Clear(GetSysColor(COLOR_BTNFACE));
    Image(expected, 0, 4, 3);
    // The pointer is on the button, so its main part looks hot and raised while the arrow part
    // from 24 to 38 is sunken. The arrow's glyph moves one pixel right and down, as a pressed
    // image does.
    Raised(expected, {0, 0, 24, 22});
    Sunken(expected, {24, 0, 38, 22});
    for (int row = 0; row < 3; ++row) {
        for (int col = row; col < 5 - row; ++col)
            SetPixel(expected.m_hdc, 24 + 4 + 1 + col, 9 + 1 + row, GetSysColor(COLOR_BTNTEXT));
    }
    EXPECT_EQ(during.Pixels(), expected.Pixels()) << "expected\n"
                                                  << expected.Picture() << "actual\n"
                                                  << during.Picture();
    m_driver.ButtonUp(m_tb, {34, 10});
    m_driver.RunUntilIdle();
}

TEST_F(ToolbarLook, TheTransparentStyleShowsTheParentsBackground)
{
    // The parent paints two colours that meet at x = 150, so the bar's picture shows which part of
    // the background it received. Returning 1 says that the background has been erased.
    SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != m_parent || message != WM_ERASEBKGND)
            return std::nullopt;
        // Blue left of x = 150 in the parent, green from there.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        HBRUSH hbrBlue = CreateSolidBrush(RGB(0, 0, 255));
        HBRUSH hbrGreen = CreateSolidBrush(RGB(0, 255, 0));
        const RECT rcLeft{0, 0, 150, 400};
        const RECT rcRight{150, 0, 400, 400};
        FillRect(hdc, &rcLeft, hbrBlue);
        FillRect(hdc, &rcRight, hbrGreen);
        DeleteObject(hbrBlue);
        DeleteObject(hbrGreen);
        return 1;
    });
    // The bar starts at x = 100 in the parent, so the border between the colours must appear at
    // 150 - 100 = 50 in it. Drawn without that shift, the bar would be blue across its full width.
    Make({Btn(0, 100)}, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, {100, 10, 200, 32});
    PixelCanvas expected(100, 22);
    RECT rcLeft{0, 0, 50, 22};
    RECT rcRight{50, 0, 100, 22};
    HBRUSH hbrBlue = CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH hbrGreen = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(expected.m_hdc, &rcLeft, hbrBlue);
    FillRect(expected.m_hdc, &rcRight, hbrGreen);
    DeleteObject(hbrBlue);
    DeleteObject(hbrGreen);
    Image(expected, 0, 4, 3);
    ExpectImage(m_tb, expected);
}

TEST(ToolbarClass, IsDeclaredLikeTheOtherControls)
{
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(nullptr, TOOLBARCLASSNAME, &info));
    EXPECT_EQ(info.style, UINT(CS_DBLCLKS));
    // Each toolbar window has room for one pointer in its extra bytes.
    EXPECT_EQ(info.cbWndExtra, static_cast<int>(sizeof(void*)));
    EXPECT_EQ(info.hCursor, LoadCursor(nullptr, IDC_ARROW));
    // A toolbar without a parent lives and goes; its clicks reach no one.
    platform::CTestDriver driver;
    // With no parent there is nobody to send the command to, and the click must still be handled.
    // This test has no fixture, so it brings its own driver and destroys the window itself.
    HWND hwnd = CreateWindowEx(0, TOOLBARCLASSNAME, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 22, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const TBBUTTON tb = Btn(0, 100);
    SendMessage(hwnd, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&tb));
    driver.Click(hwnd, {5, 5});
    driver.RunUntilIdle();
    EXPECT_TRUE(DestroyWindow(hwnd));
}

// --- Copying images between lists ------------------------------------------

TEST(ImageListCopy, CopiesAndSwapsImagesBetweenLists)
{
    HIMAGELIST hTarget = MakeImages(2);
    HIMAGELIST hSource = MakeImages(4);
    // Draws one image over a background colour that none of the images use. Reading (1, 2, 3) back
    // therefore means that the pixel is transparent.
    auto colorAt = [](HIMAGELIST himl, int i, int x, int y) {
        PixelCanvas c(kImageCx, kImageCy);
        c.Clear(RGB(1, 2, 3));
        ImageList_Draw(himl, i, c.m_hdc, 0, 0, ILD_TRANSPARENT);
        return c.Pixel(x, y);
    };
    // The destination comes before the source, each with its index. Pixel (5, 5) lies inside the
    // coloured block and (0, 0) in the masked border, so the checks cover both the colours and the
    // mask.
    EXPECT_TRUE(ImageList_Copy(hTarget, 1, hSource, 3, ILCF_MOVE));
    EXPECT_EQ(colorAt(hTarget, 1, 5, 5), ImageColor(3));
    EXPECT_EQ(colorAt(hTarget, 1, 0, 0), RGB(1, 2, 3)) << "the mask came along";
    EXPECT_EQ(colorAt(hSource, 3, 5, 5), ImageColor(3)) << "the source stays";
    EXPECT_EQ(ImageList_GetImageCount(hTarget), 2);

    // The swap writes to both lists: image 2 goes to the target and the target's image 0 comes
    // back in its place. Later checks have to expect the changed source.
    EXPECT_TRUE(ImageList_Copy(hTarget, 0, hSource, 2, ILCF_SWAP));
    EXPECT_EQ(colorAt(hTarget, 0, 5, 5), ImageColor(2));
    EXPECT_EQ(colorAt(hSource, 2, 5, 5), ImageColor(0));
    // Copying an image onto itself counts as success.
    EXPECT_TRUE(ImageList_Copy(hSource, 1, hSource, 1, ILCF_MOVE));

    struct Bad {
        const char* id;
        HIMAGELIST hDst;
        int iDst;
        HIMAGELIST hSrc;
        int iSrc;
        UINT flags;
    };
    // Each entry has one wrong argument and is otherwise valid, so a refusal can be put down to
    // that argument. The target holds two images, which makes 2 its first index out of range.
    for (const Bad& bad :
         {Bad{"destination index", hTarget, 2, hSource, 0, ILCF_MOVE},
          Bad{"source index", hTarget, 0, hSource, -1, ILCF_MOVE},
          Bad{"handle", nullptr, 0, hSource, 0, ILCF_MOVE}, Bad{"flag", hTarget, 0, hSource, 0, 0x10}}) {
        SCOPED_TRACE(bad.id);
        EXPECT_FALSE(ImageList_Copy(bad.hDst, bad.iDst, bad.hSrc, bad.iSrc, bad.flags));
    }

    // A smaller list without masks: the top-left part, opaque.
    HIMAGELIST hSmall = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    HBITMAP hbm = pixeltest::PaintedBitmap(8, 8, [](int, int) { return RGB(9, 9, 9); });
    ImageList_Add(hSmall, hbm, nullptr);
    DeleteObject(hbm);
    // The source image is 8 by 8 and the target's are 16 by 15. The rest of the slot must be
    // cleared: pixel (8, 8) belonged to the block copied there earlier and has to be transparent
    // now.
    EXPECT_TRUE(ImageList_Copy(hTarget, 1, hSmall, 0, ILCF_MOVE));
    EXPECT_EQ(colorAt(hTarget, 1, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(colorAt(hTarget, 1, 7, 7), RGB(9, 9, 9));
    EXPECT_EQ(colorAt(hTarget, 1, 8, 8), RGB(1, 2, 3)) << "beyond the source: transparent";
    ImageList_Destroy(hSmall);
    ImageList_Destroy(hSource);
    ImageList_Destroy(hTarget);
}

}  // namespace
}  // namespace wmtest
