// Pictures that another program offers on the desktop's clipboard (xclip,
// on a private X server) and that cannot be read, or are beyond what the
// platform decodes: a PNG cut short, the header of a PNG of 72 million
// pixels, a BMP without its rows. Paste tells so once (the message box is
// answered here) and adds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"
#include "tests/app_windows_gtk/ClipboardGtkFixture.h"

namespace apptest {
namespace {

// A PNG chunk: length, type, data and the CRC of type and data.
std::string PngChunk(const char* type, const std::string& data)
{
    const auto be32 = [](uint32_t n) {
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    };
    const std::string body = std::string(type, 4) + data;
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : body) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crc ^ 0xFFFFFFFFu);
}

// A PNG's signature and header of cx x cy, 8-bit RGB, with no pixels.
std::string PngHeaderOnly(uint32_t cx, uint32_t cy)
{
    const std::string ihdr{char(cx >> 24),
                           char(cx >> 16),
                           char(cx >> 8),
                           char(cx),
                           char(cy >> 24),
                           char(cy >> 16),
                           char(cy >> 8),
                           char(cy),
                           8,
                           2,
                           0,
                           0,
                           0};
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IEND", "");
}

// The texts of the message boxes shown while it runs, each answered with OK
// (a timer procedure, so that it runs inside the box's loop).
struct AnsweredBoxes {
    std::vector<unsigned> serials;
    std::vector<std::string> texts;
};
AnsweredBoxes g_answered;

BOOL CALLBACK CollectText(HWND hwnd, LPARAM lParam)
{
    char text[512] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    *reinterpret_cast<std::string*>(lParam) += std::string(text) + "|";
    return TRUE;
}

void AnswerBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    for (const platform::ModalLoopInfo& loop : platform::GetModalLoops()) {
        if (loop.kind != platform::ModalKind::MessageBox || !::IsWindowVisible(loop.hwnd))
            continue;
        if (std::find(g_answered.serials.begin(), g_answered.serials.end(), loop.nSerial)
            != g_answered.serials.end())
            continue;
        std::string text;
        ::EnumChildWindows(loop.hwnd, CollectText, reinterpret_cast<LPARAM>(&text));
        g_answered.serials.push_back(loop.nSerial);
        g_answered.texts.push_back(text);
        ::PostMessage(loop.hwnd, WM_COMMAND, IDOK, 0);
    }
}

using ClipboardRefusedGtkTest = CClipboardGtkTest;

// Pictures another program offers that cannot be read, or are beyond what
// the platform decodes: Paste tells so once and adds nothing.
TEST_F(ClipboardRefusedGtkTest, DamagedOrHugePicturesFromAnotherProgramAreToldOnceAndPasteNothing)
{
    const std::string path = WriteOneBoxMap("refused.tvd");
    ASSERT_FALSE(path.empty());
    const std::string png = OfferedPng();
    ASSERT_GT(png.size(), 60u);
    // A BMP file header and an info header that announce 60 x 40 at 24 bits,
    // and no rows.
    std::string bmp = "BM";
    bmp += std::string{
        char(0x36 + 60 * 40 * 3), char((0x36 + 60 * 40 * 3) >> 8), 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    bmp += std::string{40, 0, 0, 0, 60, 0, 0, 0, 40, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0};
    bmp += std::string(20, '\0');
    struct Case {
        const char* id;
        const char* target;
        std::string bytes;
    };
    const Case cases[] = {
        {"a PNG cut short", "image/png", png.substr(0, png.size() / 2)},
        {"a PNG of 9000 x 8000 pixels", "image/png", PngHeaderOnly(9000, 8000)},
        {"a BMP without its rows", "image/bmp", bmp},
    };
    platform::SetHost(m_host);
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 120000, CloseWhatWaits);
    const UINT_PTR nAnswer = ::SetTimer(nullptr, 0, 100, AnswerBoxes);
    g_answered = AnsweredBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testenv::CChildProcess xclip;
        std::string error;
        // In the foreground, serving the selection until it is killed.
        ASSERT_TRUE(xclip.Start({"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", c.target}, error,
                                &c.bytes))
            << error;
        ASSERT_TRUE(
            RunAppLoop([&] { return ::IsClipboardFormatAvailable(CF_DIB) != FALSE; }, testenv::kPatientMs));
        const size_t nBefore = g_answered.texts.size();
        RunTool({"xdotool", "key", "ctrl+v"});
        ASSERT_TRUE(RunAppLoop([&] { return g_answered.texts.size() > nBefore; }, testenv::kPatientMs))
            << "nothing was told";
        ASSERT_EQ(g_answered.texts.size(), nBefore + 1);
        EXPECT_NE(g_answered.texts.back().find("The clipboard data cannot be read."), std::string::npos)
            << g_answered.texts.back();
        EXPECT_EQ(pView->GetPageGroup()->GetMemberCount(), 1) << "nothing pasted";
    }
    ::KillTimer(nullptr, nAnswer);
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
