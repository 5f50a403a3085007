// CControl on the real controls of a dialog run modally through the test
// driver: check boxes and a radio group, an edit field, a list box with
// single and extended selection, a drop-down list, a trackbar and a label. What the
// wrapper reads must be what the user did; what it writes must be what the
// user then sees. A control outside a dialog is wrapped through its window.
#include "dialogs/Control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/dialogs/DialogTestIds.h"

namespace {

using platform::ModalKind;

class ControlOnRealControls : public testing::Test {
protected:
    // Opens the test dialog modally, runs body inside its loop, then closes
    // it with Escape.
    void RunDialog(const std::function<void(CDialog&)>& body)
    {
        CDialog dlg(IDD_PEL_TEST_CONTROLS, &m_main);
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
            body(dlg);
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }

    void ClickItem(CDialog& dlg, int nID)
    {
        const HWND hItem = Item(dlg, nID);
        m_driver.Click(hItem, dialogtest::Middle(hItem));
        m_driver.RunUntilIdle();
    }

    // A click on a list box's row, with the modifier keys held.
    void ClickRow(HWND hList, int nRow, std::initializer_list<UINT> modifiers = {})
    {
        RECT rc{};
        ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
        for (UINT vk : modifiers)
            m_driver.KeyDown(vk);
        m_driver.Click(hList, {rc.left + 5, (rc.top + rc.bottom) / 2});
        for (UINT vk : modifiers)
            m_driver.KeyUp(vk);
        m_driver.RunUntilIdle();
    }

    // A key pressed and handled as the dialog's loop would handle it.
    void Press(UINT vk)
    {
        m_driver.PressKey(vk);
        m_driver.RunUntilIdle();
    }

    static HWND Item(CDialog& dlg, int nID) { return ::GetDlgItem(dlg.m_hWnd, nID); }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Kestrav"};
    dialogtest::CHelpWindow m_main;
};

std::vector<CString> Items(const CControl& control)
{
    std::vector<CString> items;
    for (int i = 0; i < control.GetCount(); ++i) {
        CString text;
        control.GetString(i, text);
        items.push_back(text);
    }
    return items;
}

}  // namespace

// A click handler toggles a box with SetValue(!GetValue()); what the user
// clicked reads back through GetValue.
TEST_F(ControlOnRealControls, ButtonsGiveAndTakeTheirCheckState)
{
    RunDialog([&](CDialog& dlg) {
        CControl check(&dlg, IDC_PEL_TEST_CHECK, ctlButton);
        CControl round(&dlg, IDC_PEL_TEST_RADIO, ctlButton);
        CControl square(&dlg, IDC_PEL_TEST_RADIO2, ctlButton);
        CControl colour(&dlg, IDC_PEL_TEST_COLOR, ctlOwnerDrawButton);

        EXPECT_EQ(check.GetValue(), BST_UNCHECKED);
        ClickItem(dlg, IDC_PEL_TEST_CHECK);
        EXPECT_EQ(check.GetValue(), BST_CHECKED) << "the user's click";
        check.SetValue(!check.GetValue());
        EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_PEL_TEST_CHECK), BST_UNCHECKED) << "toggled back";
        check.SetValue(BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_PEL_TEST_CHECK), BST_CHECKED);

        ClickItem(dlg, IDC_PEL_TEST_RADIO2);
        EXPECT_EQ(round.GetValue(), BST_UNCHECKED);
        EXPECT_EQ(square.GetValue(), BST_CHECKED);
        ClickItem(dlg, IDC_PEL_TEST_RADIO);
        EXPECT_EQ(round.GetValue(), BST_CHECKED);
        EXPECT_EQ(square.GetValue(), BST_UNCHECKED) << "the group keeps one checked";
        // Arrows move the check within the group, as a person would.
        Press(VK_RIGHT);
        EXPECT_EQ(square.GetValue(), BST_CHECKED);
        EXPECT_EQ(round.GetValue(), BST_UNCHECKED);

        // An owner-drawn button keeps no check: setting one changes nothing.
        colour.SetValue(BST_CHECKED);
        EXPECT_EQ(colour.GetValue(), BST_UNCHECKED);
    });
}

// GetValue's selection (start low, end high) fed back to SetValue selects
// the same range; typing then replaces it. GetModify follows the user's
// typing; Disable makes the field refuse it and Enable gives it back.
TEST_F(ControlOnRealControls, EditFieldTextSelectionModifyAndEnabling)
{
    RunDialog([&](CDialog& dlg) {
        CControl edit(&dlg, IDC_PEL_TEST_EDIT, ctlEdit);
        const HWND hEdit = edit.GetHWND();
        EXPECT_EQ(hEdit, Item(dlg, IDC_PEL_TEST_EDIT));

        edit.SetText("12.5 mm");
        CString text;
        edit.GetText(text);
        EXPECT_EQ(text, "12.5 mm");
        EXPECT_FALSE(edit.GetModify()) << "a text set by the program is no change of the user's";

        edit.SetFocus();
        edit.SetSelText(0, -1);
        EXPECT_EQ(edit.GetValue(), MAKELONG(0, 7)) << "the whole text";
        edit.SetSelText(2, 4);
        const LONG nSel = edit.GetValue();
        EXPECT_EQ(nSel, MAKELONG(2, 4));
        edit.SetSelText(0, 0);
        edit.SetValue(nSel);
        EXPECT_EQ(edit.GetValue(), nSel) << "the range read comes back";
        m_driver.TypeText("7");
        m_driver.RunUntilIdle();
        edit.GetText(text);
        EXPECT_EQ(text, "127 mm");
        EXPECT_TRUE(edit.GetModify());
        edit.SetModify(FALSE);
        EXPECT_FALSE(edit.GetModify());

        EXPECT_EQ(edit.Disable(), TRUE);
        EXPECT_FALSE(::IsWindowEnabled(hEdit));
        EXPECT_TRUE(::GetWindowLong(hEdit, GWL_STYLE) & ES_READONLY);
        EXPECT_NE(m_driver.Focus(), hEdit) << "a disabled field keeps no focus";
        ClickItem(dlg, IDC_PEL_TEST_EDIT);
        m_driver.TypeText("x");
        m_driver.RunUntilIdle();
        edit.GetText(text);
        EXPECT_EQ(text, "127 mm") << "a disabled field takes no typing";

        EXPECT_EQ(edit.Enable(), TRUE);
        EXPECT_TRUE(::IsWindowEnabled(hEdit));
        EXPECT_FALSE(::GetWindowLong(hEdit, GWL_STYLE) & ES_READONLY);
        ClickItem(dlg, IDC_PEL_TEST_EDIT);
        EXPECT_EQ(m_driver.Focus(), hEdit);
        Press(VK_END);
        m_driver.TypeText("x");
        m_driver.RunUntilIdle();
        edit.GetText(text);
        EXPECT_EQ(text, "127 mmx");
    });
}

// Item upkeep of a list box and a drop-down list: AddString and InsertString
// answer 1, a negative index inserts at the top, DeleteString answers the
// items left, Clear empties; the selection the user makes reads back.
TEST_F(ControlOnRealControls, ListAndComboItemsAndSelection)
{
    struct Case {
        const char* id;
        int nID;
        controls kind;
    };
    const Case cases[] = {
        {"list box", IDC_PEL_TEST_LIST, ctlListBox},
        {"drop-down list", IDC_PEL_TEST_COMBO, ctlComboBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RunDialog([&](CDialog& dlg) {
            CControl list(&dlg, static_cast<UINT>(c.nID), c.kind);
            EXPECT_EQ(list.AddString("Fine"), 1);
            EXPECT_EQ(list.AddString("Normal", 7), 1);
            EXPECT_EQ(list.AddString("Coarse"), 1);
            EXPECT_EQ(list.InsertString("None", -5), 1);
            EXPECT_EQ(list.InsertString("Medium", 3), 1);
            const std::vector<CString> expected = {"None", "Fine", "Normal", "Medium", "Coarse"};
            EXPECT_EQ(Items(list), expected);

            list.SetValue(2);
            const UINT getSel = c.kind == ctlListBox ? LB_GETCURSEL : CB_GETCURSEL;
            EXPECT_EQ(::SendMessage(list.GetHWND(), getSel, 0, 0), 2);
            EXPECT_EQ(list.GetValue(), 2);

            EXPECT_EQ(list.DeleteString(0), 4) << "the items left";
            EXPECT_EQ(list.GetCount(), 4);
            list.Clear();
            EXPECT_EQ(list.GetCount(), 0);
            CString text = "kept";
            list.GetString(0, text);
            EXPECT_EQ(text, "") << "no such item";
        });
    }
}

// The user's choice reads back: a click on a row of a list box gives its
// focused item; keys in a drop-down list, or the list it drops, give its
// selection. ShowDropDown is posted, so the list opens once the loop runs.
TEST_F(ControlOnRealControls, WhatTheUserChoosesReadsBack)
{
    RunDialog([&](CDialog& dlg) {
        CControl list(&dlg, IDC_PEL_TEST_LIST, ctlListBox);
        for (const char* item : {"Fine", "Normal", "Coarse"})
            list.AddString(item);
        m_driver.RunUntilIdle();
        ClickRow(list.GetHWND(), 2);
        EXPECT_EQ(list.GetValue(), 2);
        Press(VK_UP);
        EXPECT_EQ(list.GetValue(), 1);

        CControl combo(&dlg, IDC_PEL_TEST_COMBO, ctlComboBox);
        for (const char* item : {"Fine", "Normal", "Coarse"})
            combo.AddString(item);
        EXPECT_EQ(combo.GetValue(), -1) << "nothing selected yet";
        combo.SetFocus();
        Press(VK_DOWN);
        EXPECT_EQ(combo.GetValue(), 0);
        EXPECT_EQ(combo.SelectString(-1, "co"), 2) << "by prefix, ignoring case";
        CString text;
        combo.GetText(text);
        EXPECT_EQ(text, "Coarse") << "the field shows the selection";
        EXPECT_EQ(combo.SelectString(2, "F"), 0) << "the search wraps past the end";
        EXPECT_EQ(combo.SelectString("Nor"), 1);
        combo.GetLBText(1, text);
        EXPECT_EQ(text, "Normal");

        combo.ShowDropDown(TRUE);
        EXPECT_FALSE(::SendMessage(combo.GetHWND(), CB_GETDROPPEDSTATE, 0, 0)) << "posted, not sent";
        m_driver.RunUntilIdle();
        EXPECT_TRUE(::SendMessage(combo.GetHWND(), CB_GETDROPPEDSTATE, 0, 0));
        Press(VK_DOWN);
        Press(VK_RETURN);
        EXPECT_FALSE(::SendMessage(combo.GetHWND(), CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(combo.GetValue(), 2);
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd)) << "Enter in the dropped list chooses; the dialog stays";
    });
}

// Several rows chosen with Ctrl held read back through GetSelCount and
// GetSelItems; kinds these do not apply to answer 0.
TEST_F(ControlOnRealControls, ExtendedSelectionReadsBack)
{
    RunDialog([&](CDialog& dlg) {
        CControl multi(&dlg, IDC_PEL_TEST_MULTI, ctlListBox);
        for (const char* item : {"Red", "Green", "Blue", "Black", "White"})
            multi.AddString(item);
        m_driver.RunUntilIdle();
        ClickRow(multi.GetHWND(), 1);
        ClickRow(multi.GetHWND(), 3, {VK_CONTROL});
        ClickRow(multi.GetHWND(), 4, {VK_CONTROL});
        EXPECT_EQ(multi.GetSelCount(), 3);
        int rows[8] = {};
        EXPECT_EQ(multi.GetSelItems(8, rows), 3);
        EXPECT_EQ(std::vector<int>(rows, rows + 3), (std::vector<int>{1, 3, 4}));
        EXPECT_EQ(multi.GetSelItems(2, rows), 2) << "no more than the buffer holds";
        EXPECT_EQ(multi.GetValue(), 4) << "the focused row";

        CControl combo(&dlg, IDC_PEL_TEST_COMBO, ctlComboBox);
        combo.AddString("Red");
        combo.SetValue(0);
        EXPECT_EQ(combo.GetSelCount(), 0);
        EXPECT_EQ(combo.GetSelItems(8, rows), 0);
    });
}

// A trackbar: the range and ticks the wrapper sets, the position it writes
// (clamped, as the user then sees it) and the one the user chose with the
// keys or the mouse.
TEST_F(ControlOnRealControls, SliderRangePositionAndWhatTheUserChose)
{
    RunDialog([&](CDialog& dlg) {
        CControl slider(&dlg, IDC_PEL_TEST_SLIDER, ctlSlider);
        const HWND hSlider = slider.GetHWND();
        slider.SetRange(-10, 90);
        slider.SetTicFreq(10);
        EXPECT_EQ(::SendMessage(hSlider, TBM_GETRANGEMIN, 0, 0), -10);
        EXPECT_EQ(::SendMessage(hSlider, TBM_GETRANGEMAX, 0, 0), 90);
        EXPECT_EQ(::SendMessage(hSlider, TBM_GETNUMTICS, 0, 0), 11);

        struct Row {
            const char* id;
            LONG nSet;
            LONG nRead;
        };
        const Row rows[] = {{"inside", 35, 35},
                            {"past the maximum", 120, 90},
                            {"below the minimum", -50, -10}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.id);
            slider.SetValue(row.nSet);
            EXPECT_EQ(slider.GetValue(), row.nRead);
        }

        slider.SetValue(20);
        slider.SetFocus();
        Press(VK_RIGHT);
        EXPECT_EQ(slider.GetValue(), 21);
        Press(VK_END);
        EXPECT_EQ(slider.GetValue(), 90);

        // The thumb dragged back to the channel's start.
        RECT rcThumb{};
        ::SendMessage(hSlider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
        const POINT from{(rcThumb.left + rcThumb.right) / 2, (rcThumb.top + rcThumb.bottom) / 2};
        m_driver.Drag(hSlider, from, {-40, from.y});
        m_driver.RunUntilIdle();
        EXPECT_EQ(slider.GetValue(), -10);
    });
}

// An operation for another kind leaves a real control as it was.
TEST_F(ControlOnRealControls, OperationsOfOtherKindsLeaveTheControlAlone)
{
    RunDialog([&](CDialog& dlg) {
        CControl edit(&dlg, IDC_PEL_TEST_EDIT, ctlEdit);
        edit.SetText("Width");
        EXPECT_EQ(edit.AddString("item"), 0);
        EXPECT_EQ(edit.InsertString("item", 0), 0);
        EXPECT_EQ(edit.GetCount(), 0);
        edit.Clear();
        CString text;
        edit.GetText(text);
        EXPECT_EQ(text, "Width");

        CControl list(&dlg, IDC_PEL_TEST_LIST, ctlListBox);
        list.AddString("Fine");
        list.AddString("Fine print");
        list.SetValue(1);
        EXPECT_EQ(list.SelectString(-1, "Fine"), -1);
        EXPECT_EQ(list.GetValue(), 1) << "a list box's selection is not searched";
        list.SetSelText(0, -1);
        list.SetReadOnly(TRUE);
        EXPECT_TRUE(::IsWindowEnabled(list.GetHWND()));
        EXPECT_EQ(list.GetCount(), 2);

        CControl check(&dlg, IDC_PEL_TEST_CHECK, ctlButton);
        check.SetRange(0, 10);
        check.SetTicFreq(2);
        check.SetModify(TRUE);
        EXPECT_FALSE(check.GetModify());
        check.GetText(text);
        EXPECT_EQ(text, "Shadow");
    });
}

// The change mark on a real label and a real check box; a label's value is
// its text's length.
TEST_F(ControlOnRealControls, ChangeMarksOnLabelsAndButtons)
{
    struct Case {
        const char* id;
        int nID;
        controls kind;
        const char* text;
    };
    const Case cases[] = {
        {"label", IDC_PEL_TEST_LABEL, ctlStatic, "Width"},
        {"check box", IDC_PEL_TEST_CHECK, ctlButton, "Shadow"},
    };
    RunDialog([&](CDialog& dlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            CControl control(&dlg, static_cast<UINT>(c.nID), c.kind);
            const CString plain = c.text;
            control.SetChecked();
            EXPECT_EQ(dialogtest::WindowText(control.GetHWND()), plain + " *");
            control.SetChecked();
            EXPECT_EQ(dialogtest::WindowText(control.GetHWND()), plain + " *") << "one mark";
            control.SetUnChecked();
            EXPECT_EQ(dialogtest::WindowText(control.GetHWND()), plain);
        }
        CControl label(&dlg, IDC_PEL_TEST_LABEL, ctlStatic);
        EXPECT_EQ(label.GetValue(), 5);
        label.SetText("");
        label.SetChecked();
        EXPECT_EQ(dialogtest::WindowText(label.GetHWND()), "") << "an empty text stays empty";
    });
}

// A control inside a window that is not a dialog (a bar's edit field).
TEST_F(ControlOnRealControls, AControlOfAnyWindowIsWrappedThroughItsWindow)
{
    const HWND hEdit = ::CreateWindowEx(
        0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, m_main.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    CControl note(&m_main, 300, ctlEdit);
    EXPECT_EQ(note.GetHWND(), hEdit);
    note.SetFocus();
    m_driver.TypeText("note");
    m_driver.RunUntilIdle();
    CString text;
    note.GetText(text);
    EXPECT_EQ(text, "note");
    EXPECT_TRUE(note.GetModify());
    EXPECT_THROW(CControl(&m_main, 301, ctlEdit), CNotSupportedException);
}
