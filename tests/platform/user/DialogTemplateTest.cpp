// Dialogs made from templates: the compiled records and templates built in
// memory become a window and its controls with the classes, texts, ids,
// styles, help ids and creation data written; dialog units follow the
// dialog's font; placement styles; a control that cannot be made fails the
// dialog and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/GdiText.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/DialogFixture.h"

using namespace dlgtest;
using namespace platform;

namespace {

// The base units of a font, measured here: the average width of the 52
// letters rounded to a pixel, and the height.
SIZE MeasureUnits(HFONT hFont)
{
    // The width is cx / 52 rounded to the nearest, done in whole numbers: for an extent of 338,
    // 338 / 26 = 13, plus 1 is 14, and half of that is 7, where 338 / 52 is 6.5.
    HDC hdc = GetScreenDC();
    HGDIOBJ old = SelectObject(hdc, hFont);
    SIZE extent{};
    GetTextExtentPoint32(hdc, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52, &extent);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // The caller's font must not stay selected when the DC goes, since callers may delete it
    // straight afterwards.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return {(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// A negative height asks for the character height instead of the cell height, the form that point
// sizes convert to. The font belongs to the caller, who must delete it.
HFONT MakeFont(int height, const char* face, int weight = FW_NORMAL, BYTE italic = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters; the structure was zeroed, so the name is
    // terminated even when it is cut.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// A rectangle in dialog units as pixels, rounded to the nearest.
RECT ToPixels(SIZE units, int x, int y, int cx, int cy)
{
    // Adding half the divisor first makes the integer division round to the nearest: 7 units at a
    // base width of 6 give (42 + 2) / 4 = 11, for 10.5. This holds for values that are not
    // negative, as here.
    auto scale = [](int v, int num, int den) { return (v * num + den / 2) / den; };
    // The far edges are scaled from x + cx and y + cy, not from the size alone, which can differ
    // by a pixel. With a base width of 6, x = 7 and cx = 13 give edges 11 and 30; scaling the
    // width by itself would give 20 and an edge at 31.
    return {scale(x, units.cx, 4), scale(y, units.cy, 8), scale(x + cx, units.cx, 4),
            scale(y + cy, units.cy, 8)};
}

// A control's rectangle in its parent's client coordinates, the space in which template positions
// are written. The rectangle is passed as its two corner points, hence the count of 2; the null
// window stands for the screen.
RECT ChildRect(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The buffer starts zeroed, so a window without text gives an empty string. Texts longer than 127
// characters would be cut.
CString Text(HWND hwnd)
{
    char buffer[128] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

CString ClassName(HWND hwnd)
{
    char buffer[64] = {};
    GetClassName(hwnd, buffer, sizeof buffer);
    return buffer;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& b)
{
    if (EqualRect(&a, &b))
        return ::testing::AssertionSuccess();
    // Prints the edges of both rectangles, which a plain EXPECT_TRUE on EqualRect would not show.
    return ::testing::AssertionFailure()
        << "{" << a.left << "," << a.top << "," << a.right << "," << a.bottom << "} != {" << b.left << ","
        << b.top << "," << b.right << "," << b.bottom << "}";
}

// Adds nothing to the base fixture: the tests make their own dialogs, since nearly each one needs
// a different template.
class DialogTemplate : public DialogTest {};

}  // namespace

// Compares a compiled template with a table of what it should produce. The expected pixels come
// from a font the test makes and measures itself, not from the dialog's own units, so a wrong font
// or a wrong conversion shows up as a wrong rectangle.
TEST_F(DialogTemplate, CompiledTemplateGivesEveryControlAsWritten)
{
    const HWND hDlg = Make(IDD_TEST_ALL);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(ClassName(hDlg), CString(WC_DIALOG));
    EXPECT_EQ(Text(hDlg), CString("Every control"));
    EXPECT_FALSE(IsWindowVisible(hDlg)) << "no WS_VISIBLE in the template";
    // The height of -11 is 8 points at 96 pixels an inch: 8 * 96 / 72 = 10.67, rounded. The font
    // is deleted once measured, as just its units are used later.
    const HFONT hShellDlg = MakeFont(-11, "MS Shell Dlg");
    const SIZE units = MeasureUnits(hShellDlg);
    DeleteObject(hShellDlg);

    struct Row {
        const char* id;
        int nId;
        const char* className;
        const char* text;
        DWORD style;
        RECT units;  // x, y, cx, cy
    };
    const DWORD kChild = WS_CHILD | WS_VISIBLE;
    const Row rows[] = {
        {"push", IDC_TEST_PUSH, "Button", "Push", kChild | WS_TABSTOP | BS_PUSHBUTTON, {7, 20, 50, 14}},
        {"default", IDOK, "Button", "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {60, 20, 50, 14}},
        {"edit",
         IDC_TEST_EDIT,
         "Edit",
         "",
         kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
         {120, 7, 100, 14}},
        {"icon by ordinal", IDC_TEST_ICON, "Static", "#21200", kChild | SS_ICON, {200, 90, 0, 0}},
        {"picture", IDC_TEST_PICTURE, "Static", "#21100", kChild | SS_BITMAP, {120, 105, 13, 7}},
        {"other class",
         IDC_TEST_SLIDER,
         "msctls_trackbar32",
         "",
         kChild | WS_TABSTOP | 0x0001,
         {7, 105, 100, 15}},
        {"disabled",
         IDC_TEST_NOTAB,
         "Button",
         "No tab",
         kChild | WS_DISABLED | BS_PUSHBUTTON,
         {7, 125, 50, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const HWND hCtl = GetDlgItem(hDlg, row.nId);
        ASSERT_NE(hCtl, nullptr);
        EXPECT_EQ(ClassName(hCtl), CString(row.className));
        EXPECT_EQ(Text(hCtl), CString(row.text));
        // The whole style word is compared, so a bit added or lost on the way from the template
        // fails the row, not just a wrong button type.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hCtl, GWL_STYLE)), row.style);
        // Not part of the row's data: the dialog code adds this extended style to the controls it
        // creates.
        EXPECT_TRUE(GetWindowLong(hCtl, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);
        // In this table right holds the width, not an edge. The icon is written with size 0, so
        // its rectangle says nothing about the conversion and is left out.
        if (row.units.right > 0) {
            EXPECT_TRUE(
                SameRect(ChildRect(hCtl),
                         ToPixels(units, row.units.left, row.units.top, row.units.right, row.units.bottom)));
        }
    }
    // The template's size is the client area's.
    RECT rcClient;
    GetClientRect(hDlg, &rcClient);
    EXPECT_TRUE(SameRect(rcClient, ToPixels(units, 0, 0, 240, 180)));
    // MapDialogRect scales edges, while ToPixels takes a position and a size: the edges 240 and
    // 180 become the sizes 230 and 160 in the check below.
    RECT rcMapped{10, 20, 240, 180};
    ASSERT_TRUE(MapDialogRect(hDlg, &rcMapped));
    EXPECT_TRUE(SameRect(rcMapped, ToPixels(units, 10, 20, 230, 160)));
    EXPECT_EQ(GetDialogUnits(hDlg).cx, units.cx);
    EXPECT_EQ(GetDialogUnits(hDlg).cy, units.cy);
    // Template order is the z-order, which navigation follows.
    EXPECT_EQ(GetWindow(hDlg, GW_CHILD), GetDlgItem(hDlg, IDC_STATIC & 0xFFFF));
    // Tab and arrow keys walk the controls in this order, so a control created out of turn would
    // change the keyboard behaviour without looking any different.
    EXPECT_EQ(GetWindow(GetDlgItem(hDlg, IDC_TEST_PUSH), GW_HWNDNEXT), GetDlgItem(hDlg, IDOK));
}

// Uses an extended template, which can carry what a plain one cannot: help ids and the font's
// weight and slant. It also names a window class of its own.
TEST_F(DialogTemplate, ExtendedTemplateGivesClassFontAndHelpIds)
{
    WNDCLASS wc;
    // The class has to exist before Make, because the template refers to it by name. DefDlgProc
    // keeps the dialog's state in the window's extra bytes, so a private dialog class must reserve
    // DLGWINDOWEXTRA of them.
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "TestDialogClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND hParent = MakeTop("parent");
    const HWND hDlg = Make(IDD_TEST_EX, hParent);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(GetParent(hDlg), hParent);
    EXPECT_EQ(ClassName(hDlg), CString("TestDialogClass"));
    EXPECT_EQ(Text(hDlg), CString("Extended Caf\xE9")) << "texts reach the program in its code page";
    EXPECT_EQ(GetWindowContextHelpId(hDlg), 4242u);
    EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(hDlg, IDC_TEST_EX_CHECK)), 77u);
    EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(hDlg, IDC_TEST_EX_EDIT)), 88u);
    EXPECT_TRUE(GetWindowLong(GetDlgItem(hDlg, IDC_TEST_EX_CHECK), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLong(hDlg, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);

    const auto hFont = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
    LOGFONT lf{};
    // GetObject returns the number of bytes it filled in; the fields below mean something only if
    // that is the whole structure.
    ASSERT_EQ(GetObject(hFont, sizeof lf, &lf), static_cast<int>(sizeof lf));
    // 9 * 96 / 72 is exactly 12, negative because it is a character height.
    EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 pixels an inch";
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    // Measured from the font the dialog reports, since the layout must follow the template's bold
    // italic font and not the system font.
    const SIZE units = MeasureUnits(hFont);
    EXPECT_TRUE(SameRect(ChildRect(GetDlgItem(hDlg, IDC_TEST_EX_EDIT)), ToPixels(units, 7, 20, 60, 12)));
}

// Follows one font handle through its life: made for the dialog, handed to the controls, deleted
// with the window.
TEST_F(DialogTemplate, ControlsGetTheDialogsFontWhichGoesWithTheDialog)
{
    const HWND hDlg = Make(IDD_TEST_ALL);
    ASSERT_NE(hDlg, nullptr);
    const auto hFont = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
    ASSERT_NE(hFont, nullptr);
    // The stock system font is what a dialog without a font of its own reports, so this shows that
    // one was really made from the template.
    ASSERT_NE(hFont, GetStockObject(SYSTEM_FONT));
    LOGFONT lf{};
    ASSERT_TRUE(GetObject(hFont, sizeof lf, &lf));
    EXPECT_EQ(lf.lfHeight, -11) << "8 points";
    EXPECT_EQ(DlgLog(WM_SETFONT).size(), 1u) << "the dialog hears of its font first";
    for (int nId : {IDC_TEST_PUSH, IDC_TEST_EDIT, IDC_TEST_LIST, IDC_TEST_SLIDER}) {
        SCOPED_TRACE(nId);
        const auto sent = ControlLog(GetDlgItem(hDlg, nId), WM_SETFONT);
        ASSERT_EQ(sent.size(), 1u);
        // The controls share the dialog's handle and get no copies. One deletion is therefore
        // enough, and a control must not delete it or use it after the dialog is gone.
        EXPECT_EQ(sent[0].wParam, reinterpret_cast<WPARAM>(hFont));
    }
    DestroyWindow(hDlg);
    // GetObjectType returns 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(hFont), 0) << "the dialog deletes the font it made";
}

TEST_F(DialogTemplate, WithoutAFontTheSystemFontsUnitsServe)
{
    TemplateBuilder tmpl(false, WS_POPUP | WS_CAPTION, 0, {0, 0, 100, 50}, u"Plain");
    // The left and top of 4 and 8 units are exactly one base width and one base height, so the
    // button's corner must lie at (units.cx, units.cy). The other two numbers are edges: 44 - 4
    // and 22 - 8 give the 40 by 14 checked below.
    tmpl.Control(0x80, u"Go", 10, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, {4, 8, 44, 22});
    const HWND hDlg = CreateDialogIndirectParam(nullptr, tmpl.Get(), nullptr, TestDlgProc, 0);
    ASSERT_NE(hDlg, nullptr);
    // With no font in the template none is created, and the dialog answers with the stock font,
    // which it does not own.
    EXPECT_EQ(SendMessage(hDlg, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FONT)));
    const SIZE units = MeasureUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(units.cx, units.cy));
    EXPECT_TRUE(SameRect(ChildRect(GetDlgItem(hDlg, 10)), ToPixels(units, 4, 8, 40, 14)));
    EXPECT_TRUE(ControlLog(GetDlgItem(hDlg, 10), WM_SETFONT).empty()) << "controls keep their own default";
}

// Builds the same content in the plain and in the extended form. The results must agree except
// where the plain form has no room for a value: the help ids and the font weight.
TEST_F(DialogTemplate, InMemoryTemplatesNameClassesByOrdinalAndCarryCreationData)
{
    for (const bool bExtended : {false, true}) {
        SCOPED_TRACE(bExtended ? "extended" : "plain");
        // An entry left from the plain pass would hold five bytes under the handle of a window
        // already destroyed, and the check of the creation data below would fail on it.
        ClearLogs();
        const DWORD kChild = WS_CHILD | WS_VISIBLE;
        TemplateBuilder tmpl(bExtended, WS_POPUP | WS_CAPTION, 0, {0, 0, 200, 100}, u"Caf\u00e9 \u20ac", 31);
        tmpl.Font(8, u"MS Sans Serif", 700)
            .Control(0x80, u"&Button", 11, kChild | BS_PUSHBUTTON, {1, 1, 20, 10}, 0, 41)
            .Control(0x81, u"text", 12, kChild | WS_TABSTOP, {1, 12, 20, 10}, WS_EX_CLIENTEDGE, 42)
            .Control(0x82, u"", 13, kChild | SS_ICON, {1, 24, 20, 10}, 0, 0, {}, 21200)
            .Control(0x83, u"", 14, kChild, {30, 1, 20, 10}, 0, 0, {0xAB, 0xCD, 0xEF})
            .Control(0x84, u"", 15, kChild, {30, 12, 20, 10})
            .Control(0x85, u"", 16, kChild, {30, 24, 20, 10})
            .Control(u"TabTaker", u"named", 17, kChild, {60, 1, 20, 10});
        const HWND hDlg = CreateDialogIndirectParam(nullptr, tmpl.Get(), nullptr, TestDlgProc, 0);
        ASSERT_NE(hDlg, nullptr);
        EXPECT_EQ(Text(hDlg), CString("Caf\xE9 \x80")) << "UTF-16 in the template, code page 1252 here";
        const char* classes[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox", "TabTaker"};
        // The ids 11 to 17 run in the order of both the builder calls and the names in classes; a
        // control added to one must be added at the same place in the other.
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(classes[i]);
            const HWND hCtl = GetDlgItem(hDlg, 11 + i);
            ASSERT_NE(hCtl, nullptr);
            EXPECT_EQ(ClassName(hCtl), CString(classes[i]));
        }
        EXPECT_EQ(Text(GetDlgItem(hDlg, 11)), CString("&Button"));
        EXPECT_EQ(Text(GetDlgItem(hDlg, 13)), CString("#21200")) << "an ordinal text names a resource";
        EXPECT_TRUE(GetWindowLong(GetDlgItem(hDlg, 12), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        // Help ids exist only in the extended form.
        EXPECT_EQ(GetWindowContextHelpId(hDlg), bExtended ? 31u : 0u);
        EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(hDlg, 12)), bExtended ? 42u : 0u);
        LOGFONT lf{};
        GetObject(reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        EXPECT_EQ(lf.lfWeight, bExtended ? 700 : FW_NORMAL) << "a plain template has no weight";
        // The creation data reaches the control with its size word first.
        for (const CreationData& entry : CreationLog()) {
            // Just control 14 was given data, so the others must report none at all, not an empty
            // block with a size word.
            const bool bHasData = entry.hwnd == GetDlgItem(hDlg, 14);
            EXPECT_EQ(entry.bytes.size(), bHasData ? 5u : 0u);
            if (bHasData) {
                // The size word counts itself: two bytes of size and three of data make 5, stored
                // low byte first as 5, 0.
                EXPECT_EQ(entry.bytes, (std::vector<BYTE>{5, 0, 0xAB, 0xCD, 0xEF}));
            }
        }
        DestroyWindow(hDlg);
    }
}

// Tries one placement style at a time on a dialog of 100 by 60 units, always with the same owner
// and pointer position. The owner lies away from the screen's corner, so that owner-relative and
// absolute positions cannot be mistaken for each other.
TEST_F(DialogTemplate, PlacementFollowsTheStyles)
{
    const HWND hOwner = MakeTop("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 600, 500});
    // The position that DS_CENTERMOUSE must use; the move has to be processed before a dialog is
    // made.
    m_driver.MoveMouseOnScreen({300, 400});
    m_driver.RunUntilIdle();
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // These templates name no font, so the system font sets the units.
    const SIZE units = MeasureUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    const RECT rcSize = ToPixels(units, 0, 0, 100, 60);
    POINT ownerOrigin{0, 0};
    // The client area starts below the caption and inside the border, so its origin is asked for
    // instead of taken from the 100, 100 the owner was made with.
    ClientToScreen(hOwner, &ownerOrigin);
    // Only the left and top are used, as the template's offset in pixels.
    const RECT rcOffset = ToPixels(units, 10, 20, 0, 0);

    enum class Expect { ClientAt, CentredOn, OnScreen };
    struct Row {
        const char* id;
        DWORD style;
        // Ten in the rows about position and centring; 2000 is there to put the dialog beyond the
        // right edge of the screen.
        short x;
        Expect expect;
        POINT pt;  // the client's corner or the window's centre
        DWORD exStyleSet;
    };
    const Row rows[] = {
        {"owner's client area",
         0,
         10,
         Expect::ClientAt,
         {ownerOrigin.x + rcOffset.left, ownerOrigin.y + rcOffset.top},
         0},
        {"absolute", DS_ABSALIGN, 10, Expect::ClientAt, {rcOffset.left, rcOffset.top}, 0},
        {"centred", DS_CENTER, 10, Expect::CentredOn, {cxScreen / 2, cyScreen / 2}, 0},
        {"centred on the pointer", DS_CENTERMOUSE, 10, Expect::CentredOn, {300, 400}, 0},
        {"kept on the screen", DS_ABSALIGN, 2000, Expect::OnScreen, {}, 0},
        {"modal frame",
         DS_MODALFRAME,
         10,
         Expect::ClientAt,
         {ownerOrigin.x + rcOffset.left, ownerOrigin.y + rcOffset.top},
         WS_EX_DLGMODALFRAME},
        {"system modal",
         DS_SYSMODAL,
         10,
         Expect::ClientAt,
         {ownerOrigin.x + rcOffset.left, ownerOrigin.y + rcOffset.top},
         WS_EX_TOPMOST},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TemplateBuilder tmpl(false, WS_POPUP | WS_CAPTION | row.style, 0, {row.x, 20, row.x + 100, 80},
                             u"Placed");
        const HWND hDlg = CreateDialogIndirectParam(nullptr, tmpl.Get(), hOwner, TestDlgProc, 0);
        ASSERT_NE(hDlg, nullptr);
        EXPECT_EQ(GetWindow(hDlg, GW_OWNER), hOwner);
        RECT rcClient;
        GetClientRect(hDlg, &rcClient);
        EXPECT_TRUE(SameRect(rcClient, rcSize));
        RECT rcWindow;
        GetWindowRect(hDlg, &rcWindow);
        POINT corner{0, 0};
        ClientToScreen(hDlg, &corner);
        switch (row.expect) {
        // The template's position is that of the client area, with the caption above it, so the
        // client's corner is compared. Centring applies to the whole window, caption included, so
        // the next case uses the window's rectangle.
        case Expect::ClientAt:
            EXPECT_EQ(corner.x, row.pt.x);
            EXPECT_EQ(corner.y, row.pt.y);
            break;
        case Expect::CentredOn:
            // One pixel of slack, because halving an odd size or an odd sum drops a half.
            EXPECT_LE(std::abs((rcWindow.left + rcWindow.right) / 2 - row.pt.x), 1);
            EXPECT_LE(std::abs((rcWindow.top + rcWindow.bottom) / 2 - row.pt.y), 1);
            break;
        case Expect::OnScreen:
            // A window that would stick out is moved left until its right edge touches the
            // screen's; its size was already checked above.
            EXPECT_EQ(rcWindow.right, cxScreen);
            break;
        }
        // For rows that expect no extended style both sides are 0, so this tests just the modal
        // frame and system modal rows.
        EXPECT_EQ(GetWindowLong(hDlg, GWL_EXSTYLE) & row.exStyleSet, static_cast<LONG_PTR>(row.exStyleSet));
        DestroyWindow(hDlg);
    }
}

// Nests one dialog in another and walks the combined tab order with GetNextDlgTabItem directly,
// without keys or focus.
TEST_F(DialogTemplate, ControlDialogIsAChildThatJoinsItsParentsNavigation)
{
    const HWND hHost = Make(IDD_TEST_HOST);
    ASSERT_NE(hHost, nullptr);
    const HWND hChild = Make(IDD_TEST_CHILD, hHost);
    ASSERT_NE(hChild, nullptr);
    EXPECT_EQ(GetParent(hChild), hHost);
    const auto style = static_cast<DWORD>(GetWindowLong(hChild, GWL_STYLE));
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(GetWindowLong(hChild, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    // IsWindowVisible also takes the parents into account: under a hidden host the control reports
    // hidden whatever its own style, so visibility is required only once the host is visible.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hChild, IDC_CHILD_EDIT)) || !IsWindowVisible(hHost));
    // Tab order: the host's controls in template order, then the child's,
    // whose own window is no stop; and round again.
    const HWND expected[] = {GetDlgItem(hHost, IDC_HOST_EDIT), GetDlgItem(hHost, IDOK),
                             GetDlgItem(hChild, IDC_CHILD_EDIT), GetDlgItem(hChild, IDC_CHILD_CHECK),
                             GetDlgItem(hHost, IDC_HOST_EDIT)};
    // A null start asks for the first tab stop. After that each result is the next start, so five
    // calls cover the four stops and the step back to the first.
    HWND h = nullptr;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        h = GetNextDlgTabItem(hHost, h, FALSE);
        EXPECT_EQ(h, expected[i]);
    }
    EXPECT_EQ(GetNextDlgTabItem(hHost, expected[0], TRUE), expected[3]) << "backwards it wraps to the last";
}

TEST_F(DialogTemplate, WindowAppearsAfterInitDialogWhenTheTemplateSaysVisible)
{
    // Starts as true, so the test also fails if WM_INITDIALOG never arrives and the handler never
    // writes to it.
    bool bVisibleDuringInit = true;
    SetDlgHandler([&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG)
            bVisibleDuringInit = IsWindowVisible(hDlg) != FALSE;
        // No answer of its own: the handler just looks on and leaves the message to the usual
        // handling.
        return std::nullopt;
    });
    const HWND hDlg = Make(IDD_TEST_NAV);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_FALSE(bVisibleDuringInit);
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ(GetActiveWindow(), hDlg);
}

// Checks both outcomes of a bad control: the whole dialog fails and is taken down again, or, with
// DS_NOFAILCREATE, the dialog is made without that control.
TEST_F(DialogTemplate, ControlThatCannotBeMadeFailsTheDialog)
{
    const DWORD kChild = WS_CHILD | WS_VISIBLE;
    struct Row {
        const char* id;
        DWORD style;
        bool bNamed;  // the bad control is named, else an unknown ordinal
        bool bMade;
    };
    const Row rows[] = {
        {"unknown class", 0, true, false},
        {"unknown ordinal", 0, false, false},
        {"allowed to fail", DS_NOFAILCREATE, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLogs();
        TemplateBuilder tmpl(false, WS_POPUP | row.style, 0, {0, 0, 100, 50}, u"Broken");
        // The good button comes before the bad control, so when creation fails there is already a
        // window and a child to clean up.
        tmpl.Font(8, u"MS Sans Serif").Control(0x80, u"Fine", 10, kChild, {1, 1, 20, 10});
        if (row.bNamed)
            tmpl.Control(u"NoSuchClass", u"", 11, kChild, {1, 12, 20, 10});
        else
            tmpl.Control(0x99, u"", 11, kChild, {1, 12, 20, 10});
        const HWND hDlg = CreateDialogIndirectParam(nullptr, tmpl.Get(), nullptr, TestDlgProc, 0);
        EXPECT_EQ(hDlg != nullptr, row.bMade);
        if (row.bMade) {
            EXPECT_NE(GetDlgItem(hDlg, 10), nullptr);
            EXPECT_EQ(GetDlgItem(hDlg, 11), nullptr);
            // The failing rows expect to find no dialog and no button anywhere, so a dialog that
            // was made must not be left standing.
            DestroyWindow(hDlg);
        } else {
            // A null result alone would not show a leak. No dialog window and no button may
            // remain, and the procedure must not have been told to initialise a dialog that never
            // came to be.
            EXPECT_TRUE(m_driver.FindAll({.className = CString(WC_DIALOG)}).empty());
            EXPECT_TRUE(m_driver.FindAll({.className = CString("Button")}).empty());
            EXPECT_TRUE(DlgLog(WM_INITDIALOG).empty());
        }
    }
    EXPECT_EQ(Make(IDD_TEST_MISSING), nullptr);
    // With no template there is no dialog to end, and -1 tells this failure apart from the ids,
    // such as IDOK, that a dialog normally ends with.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_TEST_MISSING), nullptr, TestDlgProc, 0), -1);
}
