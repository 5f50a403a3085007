// A dialog run by CDialog::DoModal through the GTK host: the server shows
// the pixels of its headless snapshot, and input sent by xdotool as a person
// gives it (clicks where our window manager placed the controls, typed text
// with a non-ASCII letter, Enter) reaches the controls and ends the dialog.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <functional>
#include <memory>

#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/Caret.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/SpareKeys.h"
#include "tests/platform/host/gtk/SteppedDialog.h"
#include "tests/support/DialogResources.h"

using namespace gtktest;

namespace {

constexpr UINT kIddEntry = 23300;
constexpr int kEdit = 101;
constexpr int kCheck = 102;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

using testdialog::Control;

const platform::DialogControlResource s_entry[] = {
    Control("Edit", "", kEdit, 7, 7, 120, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
    Control("Button", "&Remember", kCheck, 7, 25, 80, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX),
    Control("Button", "OK", IDOK, 7, 42, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON),
    Control("Button", "Cancel", IDCANCEL, 62, 42, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON),
};

platform::DialogResource EntryDialog()
{
    platform::DialogResource dialog = testdialog::Dialog(kIddEntry,
                                                         DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                         "Entry", s_entry, std::size(s_entry), 135, 62);
    dialog.x = 40;
    dialog.y = 30;
    return dialog;
}

const platform::DialogResource s_dialogs[] = {EntryDialog()};
const platform::ResourceModule s_module = {"gtk-tests", 3, nullptr, 0, s_dialogs, std::size(s_dialogs)};

// A text field and a check box exchanged with members.
class CEntryBase : public CDialog {
public:
    CEntryBase()
        : CDialog(kIddEntry)
    {
    }

    CString m_strText;
    int m_nCheck = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEdit, m_strText);
        DDX_Check(pDX, kCheck, m_nCheck);
    }
};

using CEntryDlg = CSteppedDialog<CEntryBase>;

// Run through DoModal's protected steps, its owner disabled or left enabled.
class COwnedEntryDlg : public CEntryDlg {
public:
    COwnedEntryDlg(CWnd* pOwner, bool bDisableOwner)
        : m_bDisableOwner(bDisableOwner)
    {
        m_pParentWnd = pOwner;
    }
    INT_PTR DoModal() override
    {
        const HWND hWndOwner = FindModalOwner();
        return RunModalWindow(LoadModalTemplate(), hWndOwner,
                              m_bDisableOwner ? DisableModalOwner(hWndOwner) : FALSE);
    }

private:
    bool m_bDisableOwner;
};

POINT Middle(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class GtkDialogWindow : public GtkTest {
protected:
    void SetUp() override
    {
        m_resources = std::make_unique<platform::ResourceModuleRegistrar>(s_module);
        GtkTest::SetUp();
    }

    std::unique_ptr<platform::ResourceModuleRegistrar> m_resources;
};

}  // namespace

TEST_F(GtkDialogWindow, ShowsItsHeadlessPixelsAndTakesXInput)
{
    CEntryDlg headlessDlg;
    const Pixels headless = HeadlessDialogPixels(headlessDlg);
    ASSERT_FALSE(headless.empty());

    // The letters typed that no key of the server's map has: on keys before
    // xdotool starts, it finds them there and never maps them for a moment,
    // which loses one this process reads after the map is changed back.
    const CSpareKeys spareKeys({"udiaeresis", "ssharp"});
    ASSERT_EQ(spareKeys.Error(), "");

    enum class Phase { Compare, Keys, Input, Typing, Enter } phase = Phase::Compare;
    int nCompares = 0;
    int nKeyWaits = 0;
    size_t nDifferences = 0;
    testenv::CChildProcess xdotool;
    testenv::CChildProcess enter;
    std::string toolError;
    CEntryDlg dlg;
    dlg.m_onStep = [&](CEntryDlg& d) {
        switch (phase) {
        case Phase::Compare: {
            // Before input, and without the caret, as the snapshot was taken.
            if (nCompares == 0)
                HideCaret(GetFocus());
            nDifferences = ServerDifferences(d.m_hWnd, headless);
            if (nDifferences != 0 && ++nCompares < 100)
                return;
            ShowCaret(d.GetDlgItem(kEdit)->m_hWnd);
            phase = Phase::Keys;
            return;
        }
        case Phase::Keys: {
            // Until this process's key map has the letters too, as the key
            // events will be read with it.
            if (!spareKeys.KnownToGdk()) {
                if (++nKeyWaits >= 100) {
                    toolError = "the letters put on spare keys never reached GDK's key map";
                    d.EndDialog(IDABORT);
                }
                return;
            }
            phase = Phase::Input;
            return;
        }
        case Phase::Input: {
            const POINT ptCheck = Middle(d.GetDlgItem(kCheck)->m_hWnd);
            const POINT ptEdit = Middle(d.GetDlgItem(kEdit)->m_hWnd);
            std::string error;
            if (!xdotool.Start({"xdotool", "mousemove", std::to_string(ptCheck.x), std::to_string(ptCheck.y),
                                "click", "1", "mousemove", std::to_string(ptEdit.x), std::to_string(ptEdit.y),
                                "click", "1", "type", "--delay", "30",
                                "Gr\xc3\xbc\xc3\x9f"
                                "e"},
                               error)) {
                toolError = error;
                d.EndDialog(IDABORT);
            }
            phase = Phase::Typing;
            return;
        }
        case Phase::Typing:
        case Phase::Enter: {
            // "type" takes every argument after it: Enter is a second run.
            testenv::CChildProcess& tool = phase == Phase::Typing ? xdotool : enter;
            if (!tool.Poll())
                return;
            std::string error;
            if (tool.ExitCode() != 0) {
                toolError = "xdotool failed: " + tool.Output();
                d.EndDialog(IDABORT);
            } else if (phase == Phase::Typing && !enter.Start({"xdotool", "key", "Return"}, error)) {
                toolError = error;
                d.EndDialog(IDABORT);
            }
            phase = Phase::Enter;
            return;
        }
        }
    };
    const INT_PTR result = dlg.DoModal();
    // The dialog ends on Enter's press: the tool is let finish its release,
    // since one killed between the two leaves the key held on the server and
    // the next press of that key in this process unseen.
    EXPECT_TRUE(enter.Wait(CEntryDlg::kWatchdogMs)) << "xdotool never finished pressing Enter";
    EXPECT_EQ(toolError, "");
    EXPECT_FALSE(dlg.m_bWatchdog) << "the dialog never ended: an event was lost";
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_STREQ(static_cast<LPCTSTR>(dlg.m_strText),
                 "Gr\xfc\xdf"
                 "e");
}

// On the server an owned dialog is transient for its owner; it carries the
// modal hint only while its owner is disabled.
TEST_F(GtkDialogWindow, AnOwnerLeftEnabledGivesATransientDialogWithoutTheModalHint)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                               nullptr));
    struct Row {
        const char* id;
        bool bDisableOwner;
    };
    for (const Row& row : {Row{"owner disabled", true}, Row{"owner left enabled", false}}) {
        SCOPED_TRACE(row.id);
        COwnedEntryDlg dlg(&owner, row.bDisableOwner);
        bool bTransient = false;
        bool bModalHint = !row.bDisableOwner;
        dlg.m_onStep = [&](CEntryDlg& d) {
            platform::PresentChanges();
            m_host->Flush();
            GdkWindow* window = m_host->WindowOf(d.m_hWnd);
            GdkWindow* ownerWindow = m_host->WindowOf(owner.m_hWnd);
            if (window == nullptr || ownerWindow == nullptr)
                return;
            gdk_display_sync(gdk_display_get_default());
            ::Window transientFor = 0;
            if (!XGetTransientForHint(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), GDK_WINDOW_XID(window),
                                      &transientFor)
                || transientFor != GDK_WINDOW_XID(ownerWindow))
                return;
            bTransient = true;
            bModalHint = gdk_window_get_modal_hint(window) != FALSE;
            d.EndDialog(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(dlg.m_bWatchdog);
        EXPECT_TRUE(bTransient);
        EXPECT_EQ(bModalHint, row.bDisableOwner);
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
    owner.DestroyWindow();
}

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
