// The Grid command through the real view and the headless driver's modal
// answers: the dialog shows the view's grid in the document's unit, OK
// writes what was typed and chosen back and repaints, Cancel changes
// nothing, texts that are no plain length within the limit are refused with
// the grid unchanged, and what OK set is what a save keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/RulGridDlg.h"
#include "document/Drawing.h"
#include "engine/cells/UnitTable.h"
#include "platform/host/TestDriver.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// What the dialog edits of the view's grid.
struct Grid {
    double dSpacingX = 0.0;
    double dSpacingY = 0.0;
    int nDensityX = 1;
    int nDensityY = 1;
    int nFollowZoom = 1;
};

bool operator==(const Grid& a, const Grid& b)
{
    return a.dSpacingX == b.dSpacingX && a.dSpacingY == b.dSpacingY && a.nDensityX == b.nDensityX
        && a.nDensityY == b.nDensityY && a.nFollowZoom == b.nFollowZoom;
}

std::ostream& operator<<(std::ostream& os, const Grid& g)
{
    return os << "{" << g.dSpacingX << ", " << g.dSpacingY << ", " << g.nDensityX << ", " << g.nDensityY
              << ", " << g.nFollowZoom << "}";
}

class ViewGridDlg : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
        Pump();
    }

    void Put(const Grid& g)
    {
        View()->m_dGridBaseX = g.dSpacingX;
        View()->m_dGridBaseY = g.dSpacingY;
        View()->m_bGridFlagA = g.nDensityX;
        View()->m_bGridFlagB = g.nDensityY;
        View()->m_bShowFineGrid = g.nFollowZoom;
    }
    Grid Get() const { return Get(*View()); }
    static Grid Get(const CVelmoraView& view)
    {
        return {view.m_dGridBaseX, view.m_dGridBaseY, view.m_bGridFlagA, view.m_bGridFlagB,
                view.m_bShowFineGrid};
    }

    // The Grid command with the answer inside the dialog's loop.
    void RunGrid(const std::function<void(HWND)>& answer)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, answer);
        View()->SendMessage(WM_COMMAND, ID_GRID_SETTINGS);
        Pump();
    }
    HWND Item(HWND hDlg, int nID) const { return m_driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString Text(HWND hDlg, int nID) const
    {
        char buffer[256] = {};
        ::GetWindowText(Item(hDlg, nID), buffer, sizeof(buffer));
        return CString(buffer);
    }
    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hwnd = Item(hDlg, nID);
        RECT rc{};
        ::GetClientRect(hwnd, &rc);
        m_driver.Click(hwnd, POINT{rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    // Types over the whole text of a spacing field.
    void TypeInto(HWND hDlg, int nID, const char* pszText)
    {
        ClickItem(hDlg, nID);
        ::SendMessage(Item(hDlg, nID), EM_SETSEL, 0, -1);
        if (*pszText != '\0')
            m_driver.TypeText(pszText);
        else
            m_driver.PressKey(VK_DELETE);
        m_driver.RunUntilIdle();
    }
    int Selection(HWND hDlg, int nID) const
    {
        return static_cast<int>(::SendMessage(Item(hDlg, nID), CB_GETCURSEL, 0, 0));
    }
    int Checked(HWND hDlg, int nID) const
    {
        return static_cast<int>(::SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0));
    }
};

// The dialog shows the fixed spacings in the document's unit, the two
// densities and the one switch as its radio buttons.
TEST_F(ViewGridDlg, ShowsTheViewsGrid)
{
    struct Case {
        const char* id;
        int nUnit;
        Grid grid;
        const char* horz;
        const char* vert;
    };
    const Case cases[] = {
        {"fixed, millimetres", UNIT_MILLIMETERS, {100.0, 250.0, 0, 2, 0}, "10 mm", "25 mm"},
        {"following the zoom, centimetres", UNIT_CENTIMETERS, {100.0, 250.0, 2, 1, 1}, "1 cm", "2.5000 cm"},
        {"feet and fractional inches in decimal feet",
         UNIT_FEET_FRACTIONAL_INCHES,
         {3050.0, 0.0, 1, 0, 0},
         "1 ft",
         "0 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Doc()->SetUnitsIndex(c.nUnit);
        Put(c.grid);
        RunGrid([&](HWND hDlg) {
            EXPECT_EQ(Text(hDlg, IDC_GRID_HORZ_SPACING), c.horz);
            EXPECT_EQ(Text(hDlg, IDC_GRID_VERT_SPACING), c.vert);
            EXPECT_EQ(Selection(hDlg, IDC_GRID_HORZ_DENSITY), c.grid.nDensityX);
            EXPECT_EQ(Selection(hDlg, IDC_GRID_VERT_DENSITY), c.grid.nDensityY);
            EXPECT_EQ(Checked(hDlg, IDC_GRID_FIXED), c.grid.nFollowZoom == 0 ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(Checked(hDlg, IDC_GRID_NONFIXED),
                      c.grid.nFollowZoom != 0 ? BST_CHECKED : BST_UNCHECKED);
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Get(), c.grid);
    }
}

// OK writes the typed spacings of a fixed grid back in page units, and
// repaints the view.
TEST_F(ViewGridDlg, OKWritesTheFixedSpacingsBack)
{
    struct Case {
        const char* id;
        const char* horz;
        const char* vert;
        double dX;
        double dY;
    };
    const Case cases[] = {
        {"bare numbers in the unit", "12.5", "30", 125.0, 300.0},
        {"decimal comma and unit word", "12,5 mm", "3 cm", 125.0, 300.0},
        {"blanks around", "  7 ", " 320 mm", 70.0, 3200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Put({100.0, 100.0, 1, 1, 0});
        Pump();
        RunGrid([&](HWND hDlg) {
            TypeInto(hDlg, IDC_GRID_HORZ_SPACING, c.horz);
            TypeInto(hDlg, IDC_GRID_VERT_SPACING, c.vert);
            ClickItem(hDlg, IDOK);
        });
        EXPECT_EQ(Get(), (Grid{c.dX, c.dY, 1, 1, 0}));
    }
    // The view was invalidated: its next paint draws the new grid.
    Put({100.0, 100.0, 1, 1, 0});
    Pump();
    bool bInvalid = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        TypeInto(hDlg, IDC_GRID_HORZ_SPACING, "20");
        ClickItem(hDlg, IDOK);
    });
    View()->SendMessage(WM_COMMAND, ID_GRID_SETTINGS);
    bInvalid = ::GetUpdateRect(ViewHwnd(), nullptr, FALSE) != FALSE;
    Pump();
    EXPECT_TRUE(bInvalid);
}

// Non-Fixed with other densities: the switch and the densities are written,
// the spacings stay.
TEST_F(ViewGridDlg, OKWritesTheSwitchAndTheDensities)
{
    Put({100.0, 150.0, 1, 1, 0});
    RunGrid([&](HWND hDlg) {
        ClickItem(hDlg, IDC_GRID_NONFIXED);
        ::SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_SETCURSEL, 0, 0);
        ::SendMessage(Item(hDlg, IDC_GRID_VERT_DENSITY), CB_SETCURSEL, 2, 0);
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(Get(), (Grid{100.0, 150.0, 0, 2, 1}));

    // And back to a fixed grid.
    RunGrid([&](HWND hDlg) {
        ClickItem(hDlg, IDC_GRID_FIXED);
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(Get(), (Grid{100.0, 150.0, 0, 2, 0}));
}

// Cancel (the button or Escape) leaves the grid as it was, whatever was
// typed and chosen.
TEST_F(ViewGridDlg, CancelChangesNothing)
{
    for (const int nCancel : {IDCANCEL, 0}) {
        SCOPED_TRACE(nCancel == IDCANCEL ? "Cancel button" : "Escape");
        const Grid grid{100.0, 150.0, 1, 1, 0};
        Put(grid);
        RunGrid([&](HWND hDlg) {
            TypeInto(hDlg, IDC_GRID_HORZ_SPACING, "40");
            ClickItem(hDlg, IDC_GRID_NONFIXED);
            ::SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_SETCURSEL, 2, 0);
            if (nCancel == IDCANCEL)
                ClickItem(hDlg, IDCANCEL);
            else
                m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Get(), grid);
    }
}

// A text that is no plain length in the unit, or lies outside (0, 3200 x
// drawing scale], is refused by the dialog: the box names the limit, the
// dialog stays open, and the grid is unchanged after Cancel. A drawing
// scale that is not positive (a damaged map) is the drawing's smallest:
// no spacing passes and nothing is written.
TEST_F(ViewGridDlg, BadSpacingsAreRefused)
{
    struct Case {
        const char* id;
        const char* text;
        double dScale;
        bool bRefused;
        const char* limit;
    };
    const Case cases[] = {
        {"empty", "", 1.0, true, "320 mm"},
        {"blanks only", "   ", 1.0, true, "320 mm"},
        {"letters", "abc", 1.0, true, "320 mm"},
        {"letters after the number", "12abc", 1.0, true, "320 mm"},
        {"an unknown unit word", "12 abc", 1.0, true, "320 mm"},
        {"two unit words", "12 mm mm", 1.0, true, "320 mm"},
        {"a minus sign", "-5", 1.0, true, "320 mm"},
        {"a plus sign", "+5", 1.0, true, "320 mm"},
        {"an exponent", "1e2", 1.0, true, "320 mm"},
        {"an exponent with a sign", "5E-1", 1.0, true, "320 mm"},
        {"inf", "inf", 1.0, true, "320 mm"},
        {"nan", "nan", 1.0, true, "320 mm"},
        {"two decimal marks", "1.2.3", 1.0, true, "320 mm"},
        {"zero", "0", 1.0, true, "320 mm"},
        {"beyond the limit", "320.5", 1.0, true, "320 mm"},
        {"far beyond", "99999999999999999999999999999", 1.0, true, "320 mm"},
        {"beyond in another unit", "33 cm", 1.0, true, "320 mm"},
        {"within at scale 2", "640", 2.0, false, ""},
        {"beyond at scale 2", "641", 2.0, true, "640 mm"},
        {"scale 0: the drawing's smallest", "1", 0.0, true, "3.2000e-010 mm"},
        {"negative scale: the drawing's smallest", "1", -2.0, true, "3.2000e-010 mm"},
        {"an angle unit", "5 deg", 1.0, true, "320 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Doc()->GetDrawing()->GetScaleCell()->SetValue(c.dScale);
        const Grid grid{100.0, 150.0, 1, 1, 0};
        Put(grid);
        std::string boxText;
        bool bStillOpen = false;
        RunGrid([&](HWND hDlg) {
            TypeInto(hDlg, IDC_GRID_VERT_SPACING, c.text);
            if (c.bRefused)
                m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                    boxText = std::string(text);
                    return IDOK;
                });
            // Enter in the field is the OK button.
            m_driver.PressKey(VK_RETURN);
            m_driver.RunUntilIdle();
            if (!c.bRefused)
                return;
            bStillOpen = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
            m_driver.PressKey(VK_ESCAPE);
        });
        if (c.bRefused) {
            EXPECT_TRUE(bStillOpen);
            EXPECT_EQ(boxText,
                      std::string("The value is not valid. Please enter the number between 0 and ")
                          + c.limit);
            EXPECT_EQ(Get(), grid);
        } else {
            EXPECT_EQ(Get().dSpacingY, 6400.0);
        }
    }
    Doc()->GetDrawing()->GetScaleCell()->SetValue(1.0);
}

// What OK set is saved with the map and comes back when it is opened.
TEST_F(ViewGridDlg, WhatOKSetIsSavedWithTheMap)
{
    AddBox(1000.0, 800.0, 200.0, 100.0, "Theme");
    Put({100.0, 100.0, 1, 1, 1});
    RunGrid([&](HWND hDlg) {
        ClickItem(hDlg, IDC_GRID_FIXED);
        ::SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_SETCURSEL, 2, 0);
        ::SendMessage(Item(hDlg, IDC_GRID_VERT_DENSITY), CB_SETCURSEL, 0, 0);
        TypeInto(hDlg, IDC_GRID_HORZ_SPACING, "12.5");
        TypeInto(hDlg, IDC_GRID_VERT_SPACING, "4 cm");
        ClickItem(hDlg, IDOK);
    });
    const Grid set{125.0, 400.0, 2, 0, 0};
    ASSERT_EQ(Get(), set);

    const std::string path = testenv::MakeTempDir("grid-dialog-save") + "/map.tvd";
    ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    m_pApp->CloseAllDocuments(TRUE);
    Pump();
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(path.c_str()));
    Pump();
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetNextView(pos)) : nullptr;
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Get(*pView), set);
}

}  // namespace
}  // namespace viewtest
