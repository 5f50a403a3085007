// ResetWindowManager leaves the window manager as a fresh process has it: a
// program's classes are gone, classes the platform declares come back on
// first use with their declared values, and changed system colours are the
// classic ones again.
#include <gtest/gtest.h>

#include "platform/user/ModalLoop.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace {

constexpr const char* kDeclared = "KestravTestDeclared";

LRESULT CALLBACK DeclaredProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK OtherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declared once per process, as a module declares its classes when it loads.
void DeclareOnce()
{
    static const bool s_bDeclared = [] {
        WNDCLASSEX wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DeclaredProc;
        wc.cbWndExtra = 8;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kDeclared;
        return platform::DeclareSystemClass(wc) != FALSE;
    }();
    ASSERT_TRUE(s_bDeclared);
}

class Reset : public testing::Test {
protected:
    void SetUp() override
    {
        DeclareOnce();
        platform::ResetWindowManager();
    }
    void TearDown() override { platform::ResetWindowManager(); }
};

TEST_F(Reset, DeclaredClassesRegisterOnFirstUseAgainAfterEachReset)
{
    WNDCLASSEX twice;
    twice.lpfnWndProc = OtherProc;
    twice.lpszClassName = "kestravtestdeclared";
    EXPECT_FALSE(platform::DeclareSystemClass(twice)) << "a name is declared once";

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Changed in the round before: the reset gives the declared values back.
        WNDCLASS info;
        ASSERT_TRUE(GetClassInfo(nullptr, kDeclared, &info));
        EXPECT_EQ(info.lpfnWndProc, DeclaredProc);
        EXPECT_EQ(info.style, UINT(CS_DBLCLKS));
        EXPECT_EQ(info.cbWndExtra, 8);
        HWND hwnd = CreateWindowEx(0, "KESTRAVTESTDECLARED", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetClassLong(hwnd, GCL_STYLE), ULONG_PTR(CS_DBLCLKS));
        SetClassLong(hwnd, GCL_STYLE, CS_HREDRAW);
        SetClassLong(hwnd, GCL_WNDPROC, reinterpret_cast<LONG_PTR>(OtherProc));
        platform::ResetWindowManager();
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST_F(Reset, AProgramsClassGoesAndMayTakeADeclaredName)
{
    WNDCLASS wc;
    wc.lpfnWndProc = OtherProc;
    wc.lpszClassName = "KestravTestProgramClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    platform::ResetWindowManager();
    WNDCLASS info;
    EXPECT_FALSE(GetClassInfo(nullptr, "KestravTestProgramClass", &info));

    // A program's class of a declared name stands in its place until the reset.
    wc.lpszClassName = kDeclared;
    ASSERT_NE(RegisterClass(&wc), 0);
    ASSERT_TRUE(GetClassInfo(nullptr, kDeclared, &info));
    EXPECT_EQ(info.lpfnWndProc, OtherProc);
    platform::ResetWindowManager();
    ASSERT_TRUE(GetClassInfo(nullptr, kDeclared, &info));
    EXPECT_EQ(info.lpfnWndProc, DeclaredProc);
}

TEST_F(Reset, SystemColoursAreClassicAgain)
{
    const COLORREF classic = GetSysColor(COLOR_WINDOW);
    HBRUSH hbrClassic = GetSysColorBrush(COLOR_WINDOW);
    const int index = COLOR_WINDOW;
    const COLORREF pink = RGB(255, 192, 203);
    ASSERT_TRUE(SetSysColors(1, &index, &pink));
    HBRUSH hbrPink = GetSysColorBrush(COLOR_WINDOW);
    platform::ResetWindowManager();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), classic);
    HBRUSH hbrAfter = GetSysColorBrush(COLOR_WINDOW);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(hbrAfter, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, classic);
    ASSERT_EQ(GetObject(hbrPink, sizeof lb, &lb), int(sizeof lb)) << "a brush given out stays valid";
    EXPECT_EQ(lb.lbColor, pink);
    EXPECT_NE(hbrClassic, nullptr);
}

}  // namespace
