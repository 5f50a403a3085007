// UpdateData: the direction reaches DoDataExchange, and a failed check ends
// the pass with FALSE, the focus on the control being read when reading.
#include <gtest/gtest.h>

#include "platform/mfc/DataExchange.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Stands in for a form with one field: it counts the passes, keeps the direction it was given, and
// fails when told to.
class CFormWnd : public CWnd {
public:
    bool m_bFail = false;
    int m_nPasses = 0;
    BOOL m_bLastDirection = FALSE;
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++m_nPasses;
        m_bLastDirection = pDX->m_bSaveAndValidate;
        EXPECT_EQ(pDX->m_pDlgWnd, this);
        // Names the control being handled, so it must come before the failure, which puts the
        // focus there when reading.
        pDX->PrepareEditCtrl(7);
        if (m_bFail)
            pDX->Fail();
    }
};

class DataExchange : public WndTest {};

}  // namespace

TEST_F(DataExchange, AFailedCheckEndsThePass)
{
    CFormWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // The id matches the one prepared in DoDataExchange; the second control only holds the focus
    // beforehand.
    const HWND hEdit = MakePlain(wnd.m_hWnd, 7);
    const HWND hOther = MakePlain(wnd.m_hWnd, 8);
    struct Row {
        const char* id;
        BOOL bSave;
        bool bFail;
        BOOL expected;
        HWND hFocus;
    };
    const Row rows[] = {
        {"reading succeeds", TRUE, false, TRUE, hOther},
        {"writing succeeds", FALSE, false, TRUE, hOther},
        {"reading fails: focus on the control", TRUE, true, FALSE, hEdit},
        {"writing fails: focus stays", FALSE, true, FALSE, hOther},
    };
    // Each row starts with the focus on the second control, so finding it on the first proves that
    // the failed read moved it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ::SetFocus(hOther);
        wnd.m_bFail = row.bFail;
        // Reset for each row, so that the count of 1 shows a single pass for each call, even a
        // failing one.
        wnd.m_nPasses = 0;
        EXPECT_EQ(wnd.UpdateData(row.bSave), row.expected);
        EXPECT_EQ(wnd.m_nPasses, 1);
        EXPECT_EQ(wnd.m_bLastDirection, row.bSave);
        EXPECT_EQ(::GetFocus(), row.hFocus);
    }
}
