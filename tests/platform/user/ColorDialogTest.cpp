// The colour dialog run through the test driver: the colour shown first,
// the grids' keys and clicks, the component fields (numbers above 255 put
// back), the sample's pixels, the custom colours added and kept however
// the dialog ends, and Cancel.
#include "platform/user/ColorDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace platform;

namespace {

constexpr int kBasicRows = 6;
constexpr int kCustomRows = 2;

CString TextOf(HWND hwnd)
{
    char text[64] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The middle of a cell of a grid, in the grid's client coordinates.
POINT CellMiddle(HWND hGrid, int nRows, int nCell)
{
    RECT rc;
    GetClientRect(hGrid, &rc);
    const int nWidth = rc.right / 8;
    const int nHeight = rc.bottom / nRows;
    return {(nCell % 8) * nWidth + nWidth / 2, (nCell / 8) * nHeight + nHeight / 2};
}

// What the dialog shows at one moment.
struct ColorView {
    int nBasic = -2;
    int nCustom = -2;
    CString red, green, blue;
};

class ColorDialogs : public wmtest::WindowTest {
protected:
    HWND Item(HWND hDlg, int nId) const { return GetDlgItem(hDlg, nId); }
    ColorView View(HWND hDlg) const
    {
        ColorView view;
        view.nBasic = static_cast<int>(SendDlgItemMessage(hDlg, COLOR_BOX1, CGM_GETSEL, 0, 0));
        view.nCustom = static_cast<int>(SendDlgItemMessage(hDlg, COLOR_CUSTOM1, CGM_GETSEL, 0, 0));
        view.red = TextOf(Item(hDlg, COLOR_RED));
        view.green = TextOf(Item(hDlg, COLOR_GREEN));
        view.blue = TextOf(Item(hDlg, COLOR_BLUE));
        return view;
    }
    static COLORREF CellColor(HWND hDlg, int nGrid, int nCell)
    {
        return static_cast<COLORREF>(SendDlgItemMessage(hDlg, nGrid, CGM_GETCOLOR, nCell, 0));
    }
    // Runs the dialog with the answer inside its loop.
    BOOL Run(CHOOSECOLOR& cc, const std::function<void(HWND)>& answer)
    {
        m_driver.AnswerModal(ModalKind::Dialog, answer);
        return ChooseColor(&cc);
    }
    void Click(HWND hwnd, POINT pt)
    {
        m_driver.Click(hwnd, pt);
        m_driver.RunUntilIdle();
    }
    void ClickItem(HWND hDlg, int nId)
    {
        RECT rc;
        GetClientRect(Item(hDlg, nId), &rc);
        Click(Item(hDlg, nId), {rc.right / 2, rc.bottom / 2});
    }
    // Replaces a field's text as typed.
    void TypeInto(HWND hDlg, int nId, const char* text)
    {
        ClickItem(hDlg, nId);
        SendMessage(Item(hDlg, nId), EM_SETSEL, 0, -1);
        if (*text == '\0')
            m_driver.PressKey(VK_DELETE);
        else
            m_driver.TypeText(text);
        m_driver.RunUntilIdle();
    }
    // The middle pixel of a window as presented.
    COLORREF MiddlePixel(HWND hwnd)
    {
        m_driver.RunUntilIdle();
        HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(hwnd);
        const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
        DeleteObject(hbm);
        RECT rc;
        GetClientRect(hwnd, &rc);
        return pixels.at(static_cast<size_t>((rc.bottom / 2) * rc.right + rc.right / 2));
    }

    std::array<COLORREF, 16> custom = [] {
        std::array<COLORREF, 16> colors{};
        colors.fill(RGB(255, 255, 255));
        return colors;
    }();
};

CHOOSECOLOR Record(HWND hOwner, COLORREF* pCustom, DWORD flags = 0, COLORREF initial = 0)
{
    CHOOSECOLOR cc;
    cc.hwndOwner = hOwner;
    cc.lpCustColors = pCustom;
    cc.Flags = flags;
    cc.rgbResult = initial;
    return cc;
}

}  // namespace

// The colour shown first is selected in the first grid that holds it, and
// its components fill the fields; without CC_RGBINIT it is black.
TEST_F(ColorDialogs, ShowsTheInitialColour)
{
    custom[5] = RGB(1, 2, 3);
    struct Row {
        const char* id;
        DWORD flags;
        COLORREF initial;
        int nBasic;
        int nCustom;
        const char* red;
        const char* green;
        const char* blue;
    };
    const Row rows[] = {
        {"pure red, a basic colour", CC_RGBINIT, RGB(255, 0, 0), 16, -1, "255", "0", "0"},
        {"white, a basic colour", CC_RGBINIT, RGB(255, 255, 255), 47, -1, "255", "255", "255"},
        {"a custom colour", CC_RGBINIT, RGB(1, 2, 3), -1, 5, "1", "2", "3"},
        {"in neither grid", CC_RGBINIT, RGB(10, 20, 30), -1, -1, "10", "20", "30"},
        {"no CC_RGBINIT: black", 0, RGB(10, 20, 30), 40, -1, "0", "0", "0"},
    };
    const HWND hOwner = MakeTop("Owner");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CHOOSECOLOR cc = Record(hOwner, custom.data(), row.flags, row.initial);
        ColorView view;
        CString caption;
        bool bOwnerEnabled = true;
        const BOOL bOK = Run(cc, [&](HWND hDlg) {
            view = View(hDlg);
            caption = TextOf(hDlg);
            bOwnerEnabled = IsWindowEnabled(hOwner) != FALSE;
            m_driver.PressKey(VK_RETURN);
        });
        EXPECT_TRUE(bOK);
        EXPECT_EQ(caption, "Color");
        EXPECT_FALSE(bOwnerEnabled) << "the owner waits for the dialog";
        EXPECT_TRUE(IsWindowEnabled(hOwner));
        EXPECT_EQ(view.nBasic, row.nBasic);
        EXPECT_EQ(view.nCustom, row.nCustom);
        EXPECT_EQ(view.red, row.red);
        EXPECT_EQ(view.green, row.green);
        EXPECT_EQ(view.blue, row.blue);
        EXPECT_EQ(cc.rgbResult, row.flags & CC_RGBINIT ? row.initial : RGB(0, 0, 0)) << "OK gives it back";
    }
}

// The grid that has the focus moves its selection with the arrow keys,
// within its edges; each move makes that cell's colour the current one.
TEST_F(ColorDialogs, ArrowKeysMoveWithinTheBasicGrid)
{
    struct Row {
        const char* id;
        COLORREF initial;  // selects the starting cell
        std::vector<UINT> keys;
        int nCell;
    };
    const Row rows[] = {
        {"right, down", RGB(255, 0, 0), {VK_RIGHT, VK_DOWN}, 25},
        {"left at the left edge", RGB(255, 0, 0), {VK_LEFT}, 16},
        {"up at the top edge", RGB(255, 0, 0), {VK_UP, VK_UP, VK_UP}, 0},
        {"down at the bottom edge", RGB(0, 0, 0), {VK_DOWN}, 40},
        {"right at the right edge", RGB(255, 255, 255), {VK_RIGHT}, 47},
        {"nothing selected: the first cell", RGB(10, 20, 30), {VK_RIGHT}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CHOOSECOLOR cc = Record(nullptr, custom.data(), CC_RGBINIT, row.initial);
        ColorView view;
        COLORREF cellColor = 0;
        HWND hFocus = nullptr;
        HWND hBasic = nullptr;
        const BOOL bOK = Run(cc, [&](HWND hDlg) {
            hFocus = m_driver.Focus();
            hBasic = Item(hDlg, COLOR_BOX1);
            for (UINT vk : row.keys)
                m_driver.PressKey(vk);
            m_driver.RunUntilIdle();
            view = View(hDlg);
            cellColor = CellColor(hDlg, COLOR_BOX1, row.nCell);
            m_driver.PressKey(VK_RETURN);
        });
        EXPECT_TRUE(bOK);
        EXPECT_EQ(hFocus, hBasic) << "the basic colours take the focus first";
        EXPECT_EQ(view.nBasic, row.nCell);
        CString red;
        red.Format("%d", GetRValue(cellColor));
        EXPECT_EQ(view.red, red);
        EXPECT_EQ(cc.rgbResult, cellColor);
    }
}

// A click on a cell of either grid chooses it and clears the other grid's
// selection; the sample shows the colour.
TEST_F(ColorDialogs, ClicksChooseACellAndTheSampleShowsIt)
{
    custom[3] = RGB(12, 34, 56);
    CHOOSECOLOR cc = Record(nullptr, custom.data());
    ColorView afterBasic;
    ColorView afterCustom;
    COLORREF sampleBasic = 0;
    COLORREF sampleCustom = 0;
    COLORREF basicCell = 0;
    COLORREF basicPixel = 0;
    const BOOL bOK = Run(cc, [&](HWND hDlg) {
        const HWND hBasic = Item(hDlg, COLOR_BOX1);
        basicCell = CellColor(hDlg, COLOR_BOX1, 10);
        basicPixel = [&] {
            m_driver.RunUntilIdle();
            HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(hBasic);
            const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
            DeleteObject(hbm);
            RECT rc;
            GetClientRect(hBasic, &rc);
            const POINT pt = CellMiddle(hBasic, kBasicRows, 10);
            return pixels.at(static_cast<size_t>(pt.y * rc.right + pt.x));
        }();
        Click(hBasic, CellMiddle(hBasic, kBasicRows, 10));
        afterBasic = View(hDlg);
        sampleBasic = MiddlePixel(Item(hDlg, COLOR_CURRENT));
        const HWND hCustom = Item(hDlg, COLOR_CUSTOM1);
        Click(hCustom, CellMiddle(hCustom, kCustomRows, 3));
        afterCustom = View(hDlg);
        sampleCustom = MiddlePixel(Item(hDlg, COLOR_CURRENT));
        ClickItem(hDlg, IDOK);
    });
    EXPECT_TRUE(bOK);
    EXPECT_EQ(basicPixel, basicCell) << "the cell shows its colour";
    EXPECT_EQ(afterBasic.nBasic, 10);
    EXPECT_EQ(afterBasic.nCustom, -1);
    EXPECT_EQ(sampleBasic, basicCell);
    EXPECT_EQ(afterCustom.nBasic, -1);
    EXPECT_EQ(afterCustom.nCustom, 3);
    EXPECT_EQ(afterCustom.red, "12");
    EXPECT_EQ(afterCustom.green, "34");
    EXPECT_EQ(afterCustom.blue, "56");
    EXPECT_EQ(sampleCustom, RGB(12, 34, 56));
    EXPECT_EQ(cc.rgbResult, RGB(12, 34, 56));
}

// The fields make the colour: a number above 255 is put back as 255, an
// empty field counts as 0, and a grid selects a cell that shows the typed
// colour.
TEST_F(ColorDialogs, FieldsMakeTheColour)
{
    struct Row {
        const char* id;
        const char* red;
        const char* green;
        const char* blue;
        const char* redShown;
        COLORREF color;
        int nBasic;
    };
    const Row rows[] = {
        {"in range", "12", "200", "7", "12", RGB(12, 200, 7), -1},
        {"above 255", "300", "1", "2", "255", RGB(255, 1, 2), -1},
        {"empty", "", "5", "6", "", RGB(0, 5, 6), -1},
        {"a basic colour typed", "0", "0", "255", "0", RGB(0, 0, 255), 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CHOOSECOLOR cc = Record(nullptr, custom.data(), CC_RGBINIT, RGB(255, 0, 0));
        ColorView view;
        COLORREF sample = 0;
        const BOOL bOK = Run(cc, [&](HWND hDlg) {
            TypeInto(hDlg, COLOR_RED, row.red);
            TypeInto(hDlg, COLOR_GREEN, row.green);
            TypeInto(hDlg, COLOR_BLUE, row.blue);
            view = View(hDlg);
            sample = MiddlePixel(Item(hDlg, COLOR_CURRENT));
            m_driver.PressKey(VK_RETURN);
        });
        EXPECT_TRUE(bOK);
        EXPECT_EQ(view.red, row.redShown);
        EXPECT_EQ(view.nBasic, row.nBasic);
        EXPECT_EQ(sample, row.color);
        EXPECT_EQ(cc.rgbResult, row.color);
    }
}

// "Add to Custom Colors" fills the custom cells in turn, or the one the
// user chose; the caller's array gets them however the dialog ends, and the
// next run shows them.
TEST_F(ColorDialogs, CustomColoursAreAddedAndKept)
{
    struct Row {
        const char* id;
        int nExit;
    };
    const Row rows[] = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        custom.fill(RGB(255, 255, 255));
        CHOOSECOLOR cc = Record(nullptr, custom.data(), CC_RGBINIT, RGB(9, 9, 9));
        const BOOL bOK = Run(cc, [&](HWND hDlg) {
            TypeInto(hDlg, COLOR_RED, "100");
            ClickItem(hDlg, COLOR_ADD);
            TypeInto(hDlg, COLOR_RED, "101");
            ClickItem(hDlg, COLOR_ADD);
            // A chosen cell takes the next addition.
            const HWND hCustom = Item(hDlg, COLOR_CUSTOM1);
            Click(hCustom, CellMiddle(hCustom, kCustomRows, 9));
            TypeInto(hDlg, COLOR_BLUE, "77");
            ClickItem(hDlg, COLOR_ADD);
            EXPECT_EQ(SendMessage(hCustom, CGM_GETSEL, 0, 0), 9);
            ClickItem(hDlg, row.nExit);
        });
        EXPECT_EQ(bOK, row.nExit == IDOK);
        EXPECT_EQ(custom[0], RGB(100, 9, 9));
        EXPECT_EQ(custom[1], RGB(101, 9, 9));
        EXPECT_EQ(custom[9], RGB(255, 255, 77));
        EXPECT_EQ(custom[2], RGB(255, 255, 255));
        EXPECT_EQ(cc.rgbResult, row.nExit == IDOK ? RGB(255, 255, 77) : RGB(9, 9, 9));

        CHOOSECOLOR again = Record(nullptr, custom.data());
        std::vector<COLORREF> shown;
        Run(again, [&](HWND hDlg) {
            for (int i : {0, 1, 9})
                shown.push_back(CellColor(hDlg, COLOR_CUSTOM1, i));
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(shown, (std::vector<COLORREF>{RGB(100, 9, 9), RGB(101, 9, 9), RGB(255, 255, 77)}));
    }
}

// Escape, the Cancel button and the close box answer FALSE and leave the
// colour alone; a record of the wrong size opens nothing.
TEST_F(ColorDialogs, CancelLeavesTheColour)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> cancel;
    };
    const Row rows[] = {
        {"Escape", [this](HWND) { m_driver.PressKey(VK_ESCAPE); }},
        {"Cancel", [this](HWND hDlg) { ClickItem(hDlg, IDCANCEL); }},
        {"close box", [](HWND hDlg) { SendMessage(hDlg, WM_CLOSE, 0, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CHOOSECOLOR cc = Record(nullptr, custom.data(), CC_RGBINIT, RGB(1, 2, 3));
        const BOOL bOK = Run(cc, [&](HWND hDlg) {
            TypeInto(hDlg, COLOR_GREEN, "99");
            row.cancel(hDlg);
        });
        EXPECT_FALSE(bOK);
        EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
    }
    CHOOSECOLOR wrong = Record(nullptr, custom.data());
    wrong.lStructSize = 12;
    EXPECT_FALSE(ChooseColor(&wrong));
    EXPECT_FALSE(ChooseColor(nullptr));
}

// Tab walks the grids, the fields and the buttons in that order; a label's
// mnemonic gives the focus to what follows it, and an arrow in a grid
// without a selection takes its first cell.
TEST_F(ColorDialogs, TabAndMnemonicsReachEveryPart)
{
    CHOOSECOLOR cc = Record(nullptr, custom.data(), CC_RGBINIT, RGB(10, 20, 30));
    std::vector<int> order;
    int nAfterAltL = 0;
    int nAfterAltC = 0;
    ColorView afterArrow;
    const BOOL bOK = Run(cc, [&](HWND hDlg) {
        for (int i = 0; i < 9; ++i) {
            order.push_back(GetDlgCtrlID(m_driver.Focus()));
            m_driver.PressKey(VK_TAB);
            m_driver.RunUntilIdle();
        }
        m_driver.PressKeyWith('L', {VK_MENU});
        m_driver.RunUntilIdle();
        nAfterAltL = GetDlgCtrlID(m_driver.Focus());
        m_driver.PressKeyWith('C', {VK_MENU});
        m_driver.RunUntilIdle();
        nAfterAltC = GetDlgCtrlID(m_driver.Focus());
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        afterArrow = View(hDlg);
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_TRUE(bOK);
    EXPECT_EQ(order,
              (std::vector<int>{COLOR_BOX1, COLOR_CUSTOM1, COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD,
                                IDOK, IDCANCEL, COLOR_BOX1}));
    EXPECT_EQ(nAfterAltL, COLOR_BLUE) << "B&lue";
    EXPECT_EQ(nAfterAltC, COLOR_CUSTOM1);
    EXPECT_EQ(afterArrow.nCustom, 0);
    EXPECT_EQ(afterArrow.red, "255");
    EXPECT_EQ(cc.rgbResult, RGB(255, 255, 255));
}
