// The class library's colour dialog: the record its constructor prepares,
// the owner of its run, the colour it gives back, and the custom colours
// that one dialog leaves to the next.
#include "platform/mfc/ColorDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;
using namespace platform;

namespace {

// Runs the real colour dialog under a scripted user. The helpers click and type into its controls
// from callbacks given to AnswerModal, which must be set up before DoModal because that call does
// not return until the dialog closes. The saved custom colours outlive a single dialog object, so
// SetUp resets them before each test.
class CColorDialogs : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        // White in all 16 places gives a known start; without it a colour added by one test would
        // still be there in the next.
        std::fill_n(CColorDialog::GetSavedCustomColors(), 16, RGB(255, 255, 255));
    }
    void ClickItem(HWND hDlg, int nId)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nId);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        // Clicks the middle of the item in its own client coordinates, then lets the queue run dry
        // so the click has taken effect before the caller goes on.
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    void TypeInto(HWND hDlg, int nId, const char* text)
    {
        // The click gives the field the focus, and selecting everything makes the typed text
        // replace the old value: "40" over "1" gives 40, not a mix of both.
        ClickItem(hDlg, nId);
        ::SendMessage(::GetDlgItem(hDlg, nId), EM_SETSEL, 0, -1);
        m_driver.TypeText(text);
        m_driver.RunUntilIdle();
    }
};

}  // namespace

TEST_F(CColorDialogs, TheConstructorPreparesTheRecord)
{
    struct Row {
        const char* id;
        COLORREF initial;
        DWORD flags;
        DWORD expectedFlags;
    };
    // Black is treated as no initial colour, so CC_RGBINIT stays off, yet GetColor still returns
    // black.
    const Row rows[] = {
        {"black: no initial colour", RGB(0, 0, 0), 0, 0},
        {"a colour", RGB(1, 2, 3), 0, CC_RGBINIT},
        {"flags kept", RGB(1, 2, 3), CC_FULLOPEN, CC_FULLOPEN | CC_RGBINIT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CColorDialog dlg(row.initial, row.flags);
        EXPECT_EQ(dlg.m_cc.lStructSize, sizeof(CHOOSECOLOR));
        EXPECT_EQ(dlg.m_cc.Flags, row.expectedFlags);
        EXPECT_EQ(dlg.GetColor(), row.initial);
        // The record points at the shared array itself, not at a copy, which is how colours pass
        // between dialogs.
        EXPECT_EQ(dlg.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    }
}

// The parent's top-level window owns the run and waits for it; OK gives the
// colour chosen, Escape the one handed in.
TEST_F(CColorDialogs, RunsOwnedByTheParentsWindowAndGivesTheColour)
{
    CWinApp app("Colour Test");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 10, 100, 100), &main, 9));
    struct Row {
        const char* id;
        UINT key;
        INT_PTR result;
        COLORREF color;
    };
    // Both rows type 40 into the red field. Return turns RGB(1, 2, 3) into RGB(40, 2, 3); Escape
    // drops the typed value.
    const Row rows[] = {
        {"OK", VK_RETURN, IDOK, RGB(40, 2, 3)},
        {"Escape", VK_ESCAPE, IDCANCEL, RGB(1, 2, 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CColorDialog dlg(RGB(1, 2, 3), 0, &child);
        HWND hOwner = nullptr;
        // Starts as true, so the later expectation can only hold if the callback ran and saw the
        // owner disabled.
        bool bOwnerEnabled = true;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            hOwner = ::GetWindow(hDlg, GW_OWNER);
            bOwnerEnabled = main.IsWindowEnabled() != FALSE;
            TypeInto(hDlg, COLOR_RED, "40");
            m_driver.PressKey(row.key);
        });
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(dlg.GetColor(), row.color);
        // The dialog was given the child, but its owner must be the top-level window above it.
        EXPECT_EQ(hOwner, main.m_hWnd);
        EXPECT_FALSE(bOwnerEnabled);
        EXPECT_TRUE(main.IsWindowEnabled());
    }
}

TEST_F(CColorDialogs, CustomColoursPassFromOneDialogToTheNext)
{
    {
        CColorDialog first(RGB(7, 8, 9));
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            // Adds the current colour to the custom colours, and the dialog is then cancelled: the
            // addition survives although the choice of colour does not.
            ClickItem(hDlg, COLOR_ADD);
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(first.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(7, 8, 9));
    CColorDialog second;
    COLORREF shown = 0;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        // Read from the control while the dialog is up, which proves that the second dialog
        // displays the saved colour and does not merely keep it in the array.
        shown = static_cast<COLORREF>(::SendDlgItemMessage(hDlg, COLOR_CUSTOM1, CGM_GETCOLOR, 0, 0));
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, RGB(7, 8, 9));
}
