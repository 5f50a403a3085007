// A dialog of the dialog library run by DoModal through the GTK host: before
// any input, with the caret hidden, the server shows exactly the pixels of
// its headless snapshot.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/RulGridDlg.h"
#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/SteppedDialog.h"

using namespace gtktest;

namespace {

using CGridDlg = CSteppedDialog<CRulGridDlg>;

// A fixed grid: both spacing fields filled, the density lists off.
void FillFixedGrid(CRulGridDlg& dlg)
{
    dlg.m_bFixed = 1;
    dlg.m_bNonFixed = 0;
    dlg.m_strHorz = "10 mm";
    dlg.m_strVert = "5 mm";
    dlg.m_nUnits = 8;
}

// Far beyond what showing the dialog takes.
constexpr int kMaxDialogCompares = 100;

class GtkPellomar : public GtkTest {};

}  // namespace

TEST_F(GtkPellomar, GridDialogShowsItsHeadlessPixels)
{
    CGridDlg headlessDlg;
    FillFixedGrid(headlessDlg);
    const Pixels headless = HeadlessDialogPixels(headlessDlg);
    // A dialog that drew nothing would match any blank window.
    ASSERT_GT(std::set<uint32_t>(headless.begin(), headless.end()).size(), 3u);

    CGridDlg dlg;
    FillFixedGrid(dlg);
    int nCompares = 0;
    size_t nDifferences = 0;
    dlg.m_onStep = [&](CGridDlg& d) {
        if (nCompares == 0)
            HideCaret(GetFocus());
        nDifferences = ServerDifferences(d.m_hWnd, headless);
        if (nDifferences == 0 || ++nCompares == kMaxDialogCompares)
            d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bWatchdog) << "the dialog never ended";
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
}
