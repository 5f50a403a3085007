// CDialog: modal runs answered through the test driver (each way of ending
// one, the owner disabled meanwhile, a parentless one inside another, a
// missing template, OK and Cancel through the map, EndDialog while
// initialising), modeless dialogs, the dialog operations, and the
// exchanges of check boxes and radio groups.
#include "platform/mfc/Dialog.h"

#include <gtest/gtest.h>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SysCommand.h"
#include "tests/platform/mfc/DialogFixture.h"

using namespace mfctest;
using platform::ModalKind;

namespace {

// Modal tests queue a callback with AnswerModal, then call DoModal, which runs the callback while
// the dialog is up and returns the value the dialog ended with. The callbacks copy window handles
// and enabled states into locals, since these change or vanish when the run ends. CFieldsDlg
// records its handlers and exchanges in m_events, so the order of calls can be checked afterwards.
// Modeless tests call Create instead, work on the window directly and destroy it themselves.
class Dialogs : public DialogTest {};

// A main window for dialogs to be owned by.
class CMainWnd : public CWnd {};

}  // namespace

TEST_F(Dialogs, EachWayOfEndingAModalDialog)
{
    struct Row {
        const char* id;
        // Ends the dialog from inside the modal run; it gets the dialog's handle.
        std::function<void(HWND)> end;
        INT_PTR result;
        std::vector<std::string> handlers;  // "ok" / "cancel" reached
    };
    // The first five ways pass through OnOK or OnCancel, by button, key or system command.
    // EndDialog(42) ends the run directly, so its value comes back unchanged and no handler is
    // expected.
    const Row rows[] = {
        {"OK clicked", [this](HWND hDlg) { ClickItem(hDlg, IDOK); }, IDOK, {"ok"}},
        {"Cancel clicked", [this](HWND hDlg) { ClickItem(hDlg, IDCANCEL); }, IDCANCEL, {"cancel"}},
        {"Enter", [this](HWND) { m_driver.PressKey(VK_RETURN); }, IDOK, {"ok"}},
        {"Esc", [this](HWND) { m_driver.PressKey(VK_ESCAPE); }, IDCANCEL, {"cancel"}},
        {"close box",
         [](HWND hDlg) { ::SendMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); },
         IDCANCEL,
         {"cancel"}},
        {"EndDialog",
         [](HWND hDlg) { DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandle(hDlg))->EndDialog(42); },
         42,
         {}},
    };
    CMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFieldsDlg dlg(&main, kIddChoices);
        // A copy of the handle is needed for the check after the run, because dlg.m_hWnd is null
        // by then.
        HWND hDlg = nullptr;
        // Starts as true, the opposite of what is expected, so the test also fails if the callback
        // never runs.
        bool bMainEnabled = true;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hwnd) {
            hDlg = hwnd;
            bMainEnabled = main.IsWindowEnabled() != FALSE;
            EXPECT_TRUE(::IsWindowVisible(hwnd));
            EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), main.m_hWnd);
            row.end(hwnd);
        });
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_FALSE(bMainEnabled);
        EXPECT_TRUE(main.IsWindowEnabled());
        EXPECT_EQ(CWnd::GetActiveWindow(), &main);
        EXPECT_FALSE(::IsWindow(hDlg));
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        // m_events holds other entries too, such as "exchange in", so only the two handler names
        // are kept for the comparison.
        std::vector<std::string> handlers;
        for (const std::string& event : dlg.m_events) {
            if (event == "ok" || event == "cancel")
                handlers.push_back(event);
        }
        EXPECT_EQ(handlers, row.handlers);
    }
}

TEST_F(Dialogs, TheOwnerIsTheParentsTopLevelWindowOrTheMainWindow)
{
    CWinApp app("Dialog Test");
    CMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    CMainWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 10, 100, 100), &other, 9));
    // A dialog without a parent finds its owner through the application object, so the first row
    // depends on this pointer being set.
    app.m_pMainWnd = &main;
    struct Row {
        const char* id;
        CWnd* pParent;
        HWND hOwner;
    };
    // Both rows expect a top-level window as owner. The second passes a child of "other", so the
    // owner has to be found by climbing from the child, not taken from the main window.
    const Row rows[] = {
        {"no parent: the main window", nullptr, main.m_hWnd},
        {"a child's top-level window", &child, other.m_hWnd},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFieldsDlg dlg(row.pParent, kIddChoices);
        HWND hOwner = nullptr;
        bool bOwnerEnabled = true;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hwnd) {
            hOwner = ::GetWindow(hwnd, GW_OWNER);
            bOwnerEnabled = ::IsWindowEnabled(row.hOwner) != FALSE;
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(hOwner, row.hOwner);
        EXPECT_FALSE(bOwnerEnabled);
        EXPECT_TRUE(::IsWindowEnabled(row.hOwner));
    }
    // main is declared after app and therefore destroyed before it; clearing the pointer keeps app
    // from holding the address of a dead window object.
    app.m_pMainWnd = nullptr;
}

TEST_F(Dialogs, AParentlessDialogInsideAModalOneIsOwnedByIt)
{
    CWinApp app("Dialog Test");
    CMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    app.m_pMainWnd = &main;
    CFieldsDlg outer(&main, kIddChoices);
    HWND hOuter = nullptr;
    HWND hInnerOwner = nullptr;
    bool bOuterEnabledInside = true;
    bool bOuterEnabledAfter = false;
    bool bMainEnabledAfter = true;
    HWND hActiveAfter = nullptr;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hwnd) {
        hOuter = hwnd;
        CFieldsDlg inner(nullptr, kIddChoices);
        // Queued while the outer answer is still running, so it serves the inner dialog. The inner
        // DoModal runs its own loop to the end inside the outer callback.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hInner) {
            hInnerOwner = ::GetWindow(hInner, GW_OWNER);
            bOuterEnabledInside = ::IsWindowEnabled(hOuter) != FALSE;
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
        // These three are read between the two runs, when the inner dialog is gone and the outer
        // one is still modal.
        bOuterEnabledAfter = ::IsWindowEnabled(hOuter) != FALSE;
        bMainEnabledAfter = main.IsWindowEnabled() != FALSE;
        hActiveAfter = ::GetActiveWindow();
        // Pressed only after the inner run has returned, so this second Esc reaches the outer
        // dialog.
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_EQ(hInnerOwner, hOuter);
    EXPECT_FALSE(bOuterEnabledInside);
    // The outer dialog gets its run back; the main window waits for it.
    EXPECT_TRUE(bOuterEnabledAfter);
    EXPECT_FALSE(bMainEnabledAfter);
    EXPECT_EQ(hActiveAfter, hOuter);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(CWnd::GetActiveWindow(), &main);
    app.m_pMainWnd = nullptr;
}

TEST_F(Dialogs, AMissingTemplateGivesMinusOne)
{
    CFieldsDlg missing(nullptr, kIddMissing);
    EXPECT_EQ(missing.DoModal(), -1);
    // No events at all means that not even window creation began, which would have logged
    // "WM_NCCREATE".
    EXPECT_TRUE(missing.m_events.empty());
    // By Windows convention a resource name of "#" and digits stands for the integer id, so this
    // takes the constructor for names but still looks up a number.
    CDialog byName("#23199");
    EXPECT_EQ(byName.DoModal(), -1);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

TEST_F(Dialogs, DerivedOkAndCancelAreReachedThroughTheMap)
{
    // OnOK and OnCancel are virtual: the map's entries reach the overrides,
    // and the base's OnOK reads the fields back.
    CFieldsDlg dlg(nullptr, kIddChoices);
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        ClickItem(hDlg, kCheck);
        // Lets the click take effect before OK is sent. SendMessage calls the dialog directly and
        // would overtake input that is still queued, so OK could read the box while it is
        // unchecked.
        m_driver.RunUntilIdle();
        ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDOK, BN_CLICKED)),
                      reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_EQ(dlg.m_events.back(), "exchange in");
    // The override logs "ok" before the base OnOK reads the fields, so "ok" comes last but one and
    // "exchange in" last.
    EXPECT_EQ(dlg.m_events[dlg.m_events.size() - 2], "ok");
}

TEST_F(Dialogs, EndDialogDuringInitialisationEndsAtOnce)
{
    CFieldsDlg dlg(nullptr, kIddChoices);
    // Ends the run while the dialog is still being set up. No answer is queued, so the run has to
    // finish without waiting for input, and DoModal must still return the 7.
    dlg.m_onInit = [](CFieldsDlg& self) { self.EndDialog(7); };
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

TEST_F(Dialogs, ModelessDialogsLiveUntilDestroyed)
{
    CMainWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    CFieldsDlg dlg(nullptr, kIddModeless);
    // Set before Create, because initialisation loads the members into the controls. The box
    // therefore starts checked, and one click brings it to 0.
    dlg.m_nCheck = 1;
    ASSERT_TRUE(dlg.Create(kIddModeless, &main));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(main.IsWindowEnabled()) << "a modeless dialog leaves its owner enabled";
    EXPECT_EQ(::GetWindow(dlg.m_hWnd, GW_OWNER), main.m_hWnd);
    EXPECT_EQ(dlg.m_events.front(), "WM_NCCREATE");
    EXPECT_EQ(dlg.m_nIDHelp, kIddModeless);

    // The member was loaded; a click changes the control, which reads back.
    ClickItem(dlg.m_hWnd, kCheck);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nCheck, 0);
    // Keys reach the dialog manager through the walk the application's loop
    // makes.
    MSG msg;
    // Addressed to the focused control, as a real keystroke would be. The walk climbs from that
    // window to the dialog, so the focus has to lie inside dlg, which is checked before the walk.
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(::IsChild(dlg.m_hWnd, msg.hwnd));
    // TRUE means the key was consumed on the way up, and an application loop would then not
    // dispatch it any further.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(dlg.m_hWnd, &msg));
    EXPECT_EQ(dlg.m_events.back(), "cancel");
    EXPECT_FALSE(dlg.IsWindowVisible()) << "EndDialog hides a modeless dialog";
    // Hiding does not destroy: the window stays until DestroyWindow is called, which also clears
    // m_hWnd.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    CFieldsDlg missing;
    EXPECT_FALSE(missing.Create(kIddMissing, &main));
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

TEST_F(Dialogs, OperationsOnTheControls)
{
    CFieldsDlg dlg(nullptr, kIddChoices);
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        // The default button.
        EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
        // The default id is returned in the low word and the DC_HASDEFID mark in the high word,
        // hence the LOWORD in the next check.
        dlg.SetDefID(IDCANCEL);
        EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
        // Focus moves.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, IDCANCEL));
        // The tab order used here ends with OK, then Cancel. One step back from Cancel gives OK;
        // of the two steps forward, the first reaches Cancel and the second passes the end.
        dlg.PrevDlgCtrl();
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, IDOK));
        dlg.NextDlgCtrl();
        dlg.NextDlgCtrl();
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, kCheck)) << "round to the first tab stop";
        // Radio buttons by id range.
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioOne, kRadioThree), 0);
        // Checks the third button and clears the others in the id range, so the later call with
        // kRadioTwo must leave just that one checked.
        dlg.CheckRadioButton(kRadioOne, kRadioThree, kRadioThree);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioOne, kRadioThree), kRadioThree);
        dlg.CheckRadioButton(kRadioOne, kRadioThree, kRadioTwo);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioOne, kRadioThree), kRadioTwo);
        // Dialog units, with the dialog's font.
        CRect rc(0, 0, 4, 8);
        // A copy, because both conversions write over their rectangle. Horizontal dialog units are
        // a quarter of the font's average character width and vertical ones an eighth of its
        // height, so 4 by 8 units is one character cell in pixels.
        RECT expected = rc;
        ::MapDialogRect(hDlg, &expected);
        dlg.MapDialogRect(&rc);
        EXPECT_EQ(rc, CRect(expected));
        EXPECT_GT(rc.Width(), 0);
        // Enter, on the check box, now presses Cancel, the new default.
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, CheckBoxesAndRadioGroupsExchange)
{
    CFieldsDlg dlg(nullptr, kIddChoices);
    // Created modeless, so the test can move data back and forth directly, without an answer
    // running inside a modal loop.
    ASSERT_TRUE(dlg.Create(kIddChoices));
    dlg.ShowWindow(SW_SHOW);
    const HWND hDlg = dlg.m_hWnd;
    // A radio button beyond the group keeps its state whatever the group's.
    ::CheckDlgButton(hDlg, kOtherRadio, BST_CHECKED);
    struct Row {
        const char* id;
        int nCheck;
        // Zero-based position in the group, not a control id: 1 selects kRadioTwo.
        int nRadio;
        UINT expectedCheck;
        std::vector<UINT> expectedRadios;  // One, Two, Three
    };
    // In the third row 7 is no valid check state and clears the box, and 5 lies beyond the three
    // buttons and leaves none of them checked.
    const Row rows[] = {
        {"checked, second", 1, 1, BST_CHECKED, {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}},
        {"cleared, third", 0, 2, BST_UNCHECKED, {BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}},
        {"out of range: cleared, none", 7, 5, BST_UNCHECKED, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {"first", 1, 0, BST_CHECKED, {BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        dlg.m_nCheck = row.nCheck;
        dlg.m_nRadio = row.nRadio;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, kCheck), row.expectedCheck);
        const std::vector<UINT> radios = {::IsDlgButtonChecked(hDlg, kRadioOne),
                                          ::IsDlgButtonChecked(hDlg, kRadioTwo),
                                          ::IsDlgButtonChecked(hDlg, kRadioThree)};
        EXPECT_EQ(radios, row.expectedRadios);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, kOtherRadio), static_cast<UINT>(BST_CHECKED));
        // Reading gives back what the controls show.
        dlg.m_nCheck = -1;
        // Neither this nor the -1 above is a value the row's controls could give back, so a read
        // that left the members alone would be noticed.
        dlg.m_nRadio = 99;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nCheck, static_cast<int>(row.expectedCheck));
        // Positions 0 to 2 come back as they were set. The row with 5 left no button checked, and
        // that reads as -1 instead of the 5.
        EXPECT_EQ(dlg.m_nRadio, row.nRadio <= 2 ? row.nRadio : -1);
    }
    // The user's clicks read back.
    ClickItem(hDlg, kRadioThree);
    ClickItem(hDlg, kCheck);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // The last row left the box checked and the first button selected, so one click on each target
    // gives position 2 and a cleared box.
    EXPECT_EQ(dlg.m_nRadio, 2);
    EXPECT_EQ(dlg.m_nCheck, 0);
    dlg.DestroyWindow();
}
