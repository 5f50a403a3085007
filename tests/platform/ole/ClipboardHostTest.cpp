// What the clipboard tells a desktop host: the data changed hands when it is
// closed after being set, and a read is coming before it is opened or asked
// for a format; what the host brings in from another program replaces the
// data and belongs to no window of ours.
#include "platform/ole/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/host/HeadlessHost.h"
#include "tests/platform/ole/DataBlocks.h"
#include "tests/support/TestWindow.h"

using oletest::TextBlock;

namespace {

// A host that notes the clipboard's calls, and may bring in another
// program's text when asked.
class CRecordingHost : public platform::CHeadlessHost {
public:
    void ClipboardChanged() override { m_calls += "changed "; }
    void ClipboardNeeded() override
    {
        m_calls += "needed ";
        if (m_pszDesktop != nullptr)
            platform::SetClipboardFromDesktop({{CF_TEXT, TextBlock(m_pszDesktop)}});
    }

    std::string m_calls;
    const char* m_pszDesktop = nullptr;
};

class ClipboardHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClipboard();
        m_previous = platform::SetHost(&m_host);
    }
    void TearDown() override
    {
        platform::SetHost(m_previous);
        platform::ResetClipboard();
        testenv::DestroyTestWindows();
    }

    CRecordingHost m_host;
    platform::CHost* m_previous = nullptr;
};

}  // namespace

TEST_F(ClipboardHost, TheHostHearsOfSettingAndOfReads)
{
    struct Row {
        const char* id;
        void (*use)(HWND);
        const char* calls;
    };
    const Row rows[] = {
        {"set and closed",
         [](HWND hwnd) {
             OpenClipboard(hwnd);
             EmptyClipboard();
             SetClipboardData(CF_TEXT, TextBlock("a"));
             CloseClipboard();
         },
         "needed changed "},
        {"opened and closed without a change",
         [](HWND hwnd) {
             OpenClipboard(hwnd);
             GetClipboardData(CF_TEXT);
             CloseClipboard();
         },
         "needed "},
        {"emptied without an owner changes nothing of ours",
         [](HWND) {
             OpenClipboard(nullptr);
             EmptyClipboard();
             CloseClipboard();
         },
         "needed "},
        {"a format asked for while closed", [](HWND) { IsClipboardFormatAvailable(CF_TEXT); }, "needed "},
        {"opening again while open asks nothing",
         [](HWND hwnd) {
             OpenClipboard(hwnd);
             OpenClipboard(hwnd);
             IsClipboardFormatAvailable(CF_TEXT);
             CloseClipboard();
         },
         "needed "},
    };
    HWND hwnd = testenv::TestWindow("editor");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_host.m_calls.clear();
        row.use(hwnd);
        EXPECT_EQ(m_host.m_calls, row.calls);
    }
}

TEST_F(ClipboardHost, AnotherProgramsDataReplacesOursAndHasNoOwner)
{
    HWND hwnd = testenv::TestWindow("editor");
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    HGLOBAL ours = TextBlock("ours");
    SetClipboardData(CF_TEXT, ours);
    SetClipboardData(CF_LOCALE, TextBlock("\x09\x04\0"));
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), hwnd);

    m_host.m_pszDesktop = "theirs";
    ASSERT_TRUE(OpenClipboard(hwnd));
    HANDLE theirs = GetClipboardData(CF_TEXT);
    ASSERT_NE(theirs, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(theirs)), "theirs");
    GlobalUnlock(theirs);
    EXPECT_EQ(GetClipboardData(CF_LOCALE), nullptr);
    EXPECT_EQ(GlobalFlags(ours), GMEM_INVALID_HANDLE);  // freed with the rest of ours
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(platform::PeekClipboardData(CF_TEXT), theirs);
    CloseClipboard();
    EXPECT_EQ(platform::PeekClipboardData(CF_TEXT), theirs);
    EXPECT_EQ(platform::PeekClipboardData(CF_BITMAP), nullptr);
}
