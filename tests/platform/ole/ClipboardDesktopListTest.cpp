// Formats another program lists without their data: the clipboard shows them
// as available at once and asks the host for each one when it is first read,
// keeping what is sound and dropping the format otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ole/Clipboard.h"
#include "tests/platform/ole/DataBlocks.h"
#include "tests/support/TestWindow.h"

using oletest::Block;

namespace {

// A host whose desktop lists the formats of m_data and renders them on request.
class CListingHost : public platform::CHeadlessHost {
public:
    // Each format goes in with a null handle, which stands for data still to be fetched. Nothing
    // is counted in m_renders here, so a test can tell listing from reading.
    void ClipboardNeeded() override
    {
        std::vector<std::pair<UINT, HANDLE>> listed;
        for (const auto& [format, bytes] : m_data)
            listed.emplace_back(format, nullptr);
        platform::SetClipboardFromDesktop(listed);
    }
    HANDLE RenderDesktopFormat(UINT format) override
    {
        // Counted before the throw and the lookup, so a request that fails still shows up in the
        // count.
        ++m_renders[format];
        if (m_bThrow)
            throw std::runtime_error("the peer went away");
        const auto found = m_data.find(format);
        return found == m_data.end() || found->second.empty() ? nullptr : Block(found->second);
    }

    std::map<UINT, std::string> m_data;  // empty bytes: the peer refuses
    std::map<UINT, int> m_renders;
    bool m_bThrow = false;
};

class ClipboardDesktopList : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClipboard();
        // SetHost hands back the host it replaces. TearDown must put that one back, because m_host
        // dies with the fixture.
        m_previous = platform::SetHost(&m_host);
    }
    void TearDown() override
    {
        platform::SetHost(m_previous);
        platform::ResetClipboard();
        testenv::DestroyTestWindows();
    }

    CListingHost m_host;
    platform::CHost* m_previous = nullptr;
};

}  // namespace

TEST_F(ClipboardDesktopList, ListedFormatsAreBroughtInOnceWhenReadAndUnsoundOnesReadAsAbsent)
{
    const UINT drawing = RegisterClipboardFormat("Tavolen Drawing");
    struct Row {
        const char* id;
        UINT format;
        std::string bytes;
        bool bPresent;
    };
    // The explicit length 4 takes in the literal's closing zero, while plain "abc" converts to
    // three bytes with no zero. The two text rows differ in that byte alone.
    const Row rows[] = {
        {"text with its zero", CF_TEXT, std::string("abc", 4), true},
        {"text without a zero", CF_TEXT, "abc", false},
        {"a locale of 4 bytes", CF_LOCALE, std::string("\x09\x04\0\0", 4), true},
        {"a locale of 3 bytes", CF_LOCALE, std::string("\x09\x04\0", 3), false},
        {"a locale of 5 bytes", CF_LOCALE, std::string("\x09\x04\0\0\0", 5), false},
        {"a registered format", drawing, "any bytes", true},
        {"a refusing peer", drawing, "", false},
    };
    HWND hwnd = testenv::TestWindow("editor");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        platform::ResetClipboard();
        // The Unicode text is a sound neighbour in each row: four bytes, the letter and a zero as
        // 16-bit units. It must still be readable after the row's own format was dropped.
        m_host.m_data = {{row.format, row.bytes}, {CF_UNICODETEXT, std::string("a\0\0\0", 4)}};
        m_host.m_renders.clear();
        ASSERT_TRUE(OpenClipboard(hwnd));
        // Even the unsound rows are available at this point, since nothing has looked at their
        // bytes yet.
        EXPECT_TRUE(IsClipboardFormatAvailable(row.format));
        EXPECT_TRUE(m_host.m_renders.empty()) << "listing reads no data";
        HANDLE h = GetClipboardData(row.format);
        EXPECT_EQ(h != nullptr, row.bPresent);
        EXPECT_EQ(GetClipboardData(row.format), h);
        // Two reads, one request: a failed format is remembered as absent just as a good one is
        // kept, so the host is not asked again.
        EXPECT_EQ(m_host.m_renders[row.format], 1);
        EXPECT_EQ(IsClipboardFormatAvailable(row.format) != FALSE, row.bPresent);
        // Nothing else changes.
        EXPECT_NE(GetClipboardData(CF_UNICODETEXT), nullptr);
        EXPECT_EQ(GetClipboardOwner(), nullptr);
        CloseClipboard();
    }
}

TEST_F(ClipboardDesktopList, AHostThatThrowsWhileBringingDataInLeavesTheFormatAbsent)
{
    m_host.m_data = {{CF_TEXT, std::string("abc", 4)}};
    m_host.m_bThrow = true;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // The host's exception must end inside GetClipboardData and come out as null. The bytes
    // themselves are sound, so the throw alone makes the format go away.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}
