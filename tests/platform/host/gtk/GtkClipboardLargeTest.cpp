// Large blocks through the GTK host's clipboard: a registered format's block
// of several MiB goes out and comes in whole, byte for byte, with xclip and
// with a second connection of ours as the other program; a peer that sends
// more than 256 MiB, or goes silent before its data is complete, gives no
// format, and nothing else on the clipboard changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/host/gtk/DesktopSelection.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/FakeSelectionOwner.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kTarget = "application/x-kestrav-test-block";
constexpr size_t kMiB = size_t(1) << 20;

// Bytes in which a lost, doubled or shifted piece shows.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

class GtkClipboardLarge : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        m_hwnd = CreateWindowEx(0, "Static", "clipboard", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        m_format = RegisterClipboardFormat("Kestrav Test Block");
    }

    void Copy(const std::string& bytes)
    {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        EmptyClipboard();
        SetClipboardData(m_format, h);
        CloseClipboard();
    }

    // The block we paste, or "absent".
    std::string Paste()
    {
        std::string bytes = "absent";
        EXPECT_TRUE(OpenClipboard(m_hwnd));
        if (HANDLE h = GetClipboardData(m_format)) {
            bytes.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return bytes;
    }

    HWND m_hwnd = nullptr;
    UINT m_format = 0;
};

}  // namespace

TEST_F(GtkClipboardLarge, LargeBlocksTravelWholeBothWays)
{
    const struct {
        const char* id;
        size_t size;
    } rows[] = {
        {"just over one piece", 256 * 1024 + 3},
        {"many pieces", 3 * kMiB + 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string block = Pattern(row.size);
        {
            SCOPED_TRACE("ours, read by xclip");
            Copy(block);
            testenv::CChildProcess xclip;
            StartTool(xclip, {"xclip", "-o", "-selection", "clipboard", "-t", kTarget});
            ASSERT_TRUE(RunLoop([&] { return xclip.Poll(); })) << "xclip got no answer";
            EXPECT_EQ(xclip.ExitCode(), 0);
            EXPECT_TRUE(xclip.Output() == block) << "xclip read " << xclip.Output().size() << " bytes";
        }
        {
            SCOPED_TRACE("ours, read by a second connection");
            Copy(block);
            auto other = platform::gtkhost::CDesktopSelection::Open(nullptr);
            ASSERT_NE(other, nullptr);
            auto read = std::make_shared<platform::gtkhost::SelectionRead>();
            other->Request(kTarget, read, platform::gtkhost::kMaxIncomingBytes);
            ASSERT_TRUE(RunLoop([&] { return read->bDone; }));
            EXPECT_TRUE(read->bComplete);
            EXPECT_TRUE(read->bytes.view() == block) << "read " << read->bytes.size() << " bytes";
        }
        {
            SCOPED_TRACE("xclip's, pasted");
            testenv::CChildProcess xclip;
            StartTool(xclip, {"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", kTarget}, &block);
            ASSERT_TRUE(RunLoop([&] { return IsClipboardFormatAvailable(m_format) != FALSE; }));
            const std::string pasted = Paste();
            EXPECT_TRUE(pasted == block) << "pasted " << pasted.size() << " bytes";
        }
    }
}

TEST_F(GtkClipboardLarge, APeerSendingTooMuchOrFallingSilentGivesNoFormat)
{
    using Data = CFakeSelectionOwner::Data;
    constexpr size_t kPiece = CFakeSelectionOwner::kPieceBytes;
    constexpr size_t kNoEnd = SIZE_MAX;
    const struct {
        const char* id;
        Data data;
        size_t nPieces;    // what the peer sends before we stop reading (or it stops)
        bool bSilent;      // ends by the 2 s bound
        size_t nExpected;  // bytes pasted; 0: absent
    } rows[] = {
        {"a sound transfer in pieces", Data{kTarget, false, 2 * kPiece, 2, true}, 2, false, 2 * kPiece},
        {"more than 256 MiB announced", Data{kTarget, false, 300 * kMiB, 100, true}, 0, false, 0},
        {"more than announced, past 256 MiB", Data{kTarget, false, kMiB, kNoEnd, true},
         platform::gtkhost::kMaxIncomingBytes / kPiece + 1, false, 0},
        {"silent when the data is asked for", Data{kTarget, true, 0, 0, true}, 0, true, 0},
        {"silent after two pieces", Data{kTarget, false, 10 * kPiece, 2, false}, 2, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CFakeSelectionOwner owner({"UTF8_STRING", kTarget}, "hello", false, row.data);
        ASSERT_TRUE(owner.Holds());
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        // Text in three formats and the block.
        ASSERT_EQ(CountClipboardFormats(), 4);
        const DWORD start = GetTickCount();
        HANDLE h = GetClipboardData(m_format);
        const DWORD elapsed = GetTickCount() - start;
        // Refused as soon as the size shows: never read (or sent) further.
        EXPECT_EQ(owner.PiecesSent(), row.nPieces);
        if (row.nExpected != 0) {
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(GlobalSize(h), row.nExpected);
            EXPECT_EQ(CountClipboardFormats(), 4);
        } else {
            EXPECT_EQ(h, nullptr);
            EXPECT_FALSE(IsClipboardFormatAvailable(m_format));
            EXPECT_EQ(CountClipboardFormats(), 3);
        }
        if (row.bSilent) {
            EXPECT_GE(elapsed, 2000u) << "gave up before its bound";
        }
        // Nothing else changed.
        HANDLE hText = GetClipboardData(CF_TEXT);
        ASSERT_NE(hText, nullptr);
        EXPECT_STREQ(static_cast<const char*>(GlobalLock(hText)), "hello");
        GlobalUnlock(hText);
        CloseClipboard();
    }
}
