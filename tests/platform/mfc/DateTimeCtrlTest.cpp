// CDateTimeCtrl over the real picker: made by Create or attached to a
// window made elsewhere and detached again, and its dates as COleDateTime
// and as fields, an invalid one refused without a change.
#include "platform/mfc/DateTimeCtrl.h"

#include <gtest/gtest.h>

#include "platform/user/CommonControls.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Each test runs with a visible top-level parent for the picker and with the "C" time locale. The
// locale is set before the window exists and reset only after the parent is destroyed and the base
// class has torn down.
class DateTimeCtrlTest : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        platform::SetTimeLocale("C");
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs without a
        // parent window.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                      300, nullptr, nullptr));
    }

    void TearDown() override
    {
        m_parent.DestroyWindow();
        WndTest::TearDown();
        platform::SetTimeLocale(nullptr);
    }

    CWnd m_parent;
};

TEST_F(DateTimeCtrlTest, SetAndGetTimeAsDates)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_UPDOWN, CRect(10, 10, 150, 32), &m_parent, 3102));
    struct Case {
        const char* id;
        COleDateTime value;
        BOOL bTaken;
    };
    // The refused values carry a real date and differ from a good one only in m_status, so a
    // refusal can only come from the status and not from the number in m_dt.
    COleDateTime invalid(2024, 1, 1, 0, 0, 0);
    invalid.m_status = COleDateTime::invalid;
    COleDateTime null(2024, 1, 1, 0, 0, 0);
    null.m_status = COleDateTime::null;
    const Case cases[] = {
        {"a leap day in the afternoon", COleDateTime(2024, 2, 29, 15, 20, 5), TRUE},
        {"a date before 1900", COleDateTime(1850, 7, 4, 0, 0, 0), TRUE},
        {"an invalid value", invalid, FALSE},
        {"a null value", null, FALSE},
        {"the last day", COleDateTime(9999, 12, 31, 23, 59, 59), TRUE},
    };
    // This holds the date the picker should show: first the one it was created with, then the last
    // one it took. The invalid and null rows must therefore still read 4 July 1850.
    COleDateTime kept;
    ASSERT_TRUE(picker.GetTime(kept));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(picker.SetTime(c.value), c.bTaken);
        if (c.bTaken)
            kept = c.value;
        // The starting value matches no expected date, so a GetTime that returned TRUE without
        // writing would fail the comparison below.
        COleDateTime got(-1.0);
        ASSERT_TRUE(picker.GetTime(got));
        EXPECT_EQ(got.m_status, COleDateTime::valid);
        EXPECT_DOUBLE_EQ(got.m_dt, kept.m_dt);
        SYSTEMTIME st;
        EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
        EXPECT_EQ(st.wYear, kept.GetYear());
        EXPECT_EQ(st.wMonth, kept.GetMonth());
        EXPECT_EQ(st.wDay, kept.GetDay());
        EXPECT_EQ(st.wHour, kept.GetHour());
    }
    // The cast selects the SYSTEMTIME overload; a null pointer is refused there with FALSE.
    EXPECT_FALSE(picker.SetTime(static_cast<const SYSTEMTIME*>(nullptr)));
}

// A picker of a template is reached through a wrapper attached to it; after
// Detach the window lives on, unowned, with the date the wrapper set.
TEST_F(DateTimeCtrlTest, AttachAndDetach)
{
    HWND hwnd = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 140, 22,
                               m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(3103)), nullptr,
                               nullptr);
    ASSERT_NE(hwnd, nullptr);
    {
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Attach(hwnd));
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &picker);
        CDateTimeCtrl second;
        EXPECT_FALSE(second.Attach(hwnd)) << "one wrapper per window";
        EXPECT_TRUE(picker.SetTime(COleDateTime(2031, 3, 1, 0, 0, 0)));
        // Detaching before the block ends means that the wrapper's destructor no longer holds the
        // window, which the IsWindow check after the block confirms.
        EXPECT_EQ(picker.Detach(), hwnd);
        EXPECT_EQ(picker.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    }
    ASSERT_TRUE(IsWindow(hwnd)) << "a detached wrapper leaves its window alone";
    SYSTEMTIME st;
    // No wrapper is left, so the date is read with the control's own message. The window itself
    // goes with m_parent in TearDown.
    ASSERT_EQ(SendMessage(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
    EXPECT_EQ(st.wYear, 2031);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 1);
}

}  // namespace
