// The map view's clipboard with another program on the desktop, on a
// private X server, xclip being the other program. Text copied from the
// shape text editor, Latin and Greek on two lines, reads as UTF-8 with LF;
// copied shapes read as a PNG of their size on the screen. A PNG and a text
// that xclip offers paste as a picture and a text box, and the view then
// shows exactly what the headless host shows after the same data was pasted
// there; damaged or huge pictures it offers are told once and paste nothing. Pictures of both are written for
// a person to look at (KESTRAV_CLIPBOARD_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {
namespace {

// What the editor types, then what the desktop reads: "é", "αβ", a line
// break and "x".
const char kTypedUtf8[] = "\xC3\xA9\xCE\xB1\xCE\xB2\nx";
// The text another program offers, and what the text box holds.
const char kOfferedUtf8[] = "Gr\xC3\xBC\xC3\x9F"
                            "e\nzwei";
const char kBoxText[] = "Gr\xFC\xDF"
                        "e\nzwei";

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

// The width and height a PNG's header names (0 when it is none).
std::pair<uint32_t, uint32_t> PngSize(const std::string& png)
{
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0)
        return {0, 0};
    const auto at = [&](size_t n) {
        return (uint32_t(uint8_t(png[n])) << 24) | (uint32_t(uint8_t(png[n + 1])) << 16)
            | (uint32_t(uint8_t(png[n + 2])) << 8) | uint8_t(png[n + 3]);
    };
    return {at(16), at(20)};
}

class ClipboardGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_CLIPBOARD_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "clipboard-gtk"; }

    // Runs a tool while the program's loop turns (it serves the clipboard);
    // its output, with a failure when it did not end well.
    std::string RunTool(const std::vector<std::string>& argv, const std::string* input = nullptr)
    {
        testenv::CChildProcess tool;
        std::string error;
        if (!tool.Start(argv, error, input)) {
            ADD_FAILURE() << error;
            return {};
        }
        EXPECT_TRUE(RunAppLoop([&] { return tool.Poll(); }, 40000)) << argv[0] << " did not end";
        EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
        return tool.Output();
    }

    // A PNG of 60 x 40: blue with a red square at its top left.
    std::string OfferedPng()
    {
        testenv::Pixels pixels(60 * 40, 0x0000FF);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels[static_cast<size_t>(y) * 60 + static_cast<size_t>(x)] = 0xFF0000;
        const std::string path = m_dir + "/offered.png";
        if (!testenv::SavePng(pixels, 60, 40, path))
            return {};
        return testenv::ReadFile(path);
    }

    // The headless clipboard with what the desktop host makes of the data:
    // the picture as a DIB and a bitmap, the text as 8-bit and wide text.
    void SetHeadlessClipboard(const std::string& dib, const CString& text, const std::u16string& wide)
    {
        const HWND hwnd = AfxGetMainWnd()->GetSafeHwnd();
        ASSERT_TRUE(::OpenClipboard(hwnd));
        ::EmptyClipboard();
        if (!dib.empty()) {
            ::SetClipboardData(CF_DIB, Block(dib.data(), dib.size()));
            ::SetClipboardData(CF_BITMAP, platform::CreateBitmapFromPackedDib(dib.data(), dib.size()));
        }
        if (!text.IsEmpty()) {
            ::SetClipboardData(CF_TEXT, Block(static_cast<LPCTSTR>(text), text.GetLength() + 1));
            ::SetClipboardData(CF_UNICODETEXT, Block(wide.c_str(), (wide.size() + 1) * sizeof(char16_t)));
        }
        ::CloseClipboard();
    }
    static HGLOBAL Block(const void* bytes, size_t cb)
    {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, cb);
        std::memcpy(::GlobalLock(h), bytes, cb);
        ::GlobalUnlock(h);
        return h;
    }

    // What was pasted: a picture (Paste tries an embedded object first,
    // which a picture alone makes a static one of), then a text box.
    static void ExpectPictureAndTextBox(CVelmoraView* pView)
    {
        CGroup* pRoot = pView->GetPageGroup();
        ASSERT_EQ(pRoot->GetMemberCount(), 3) << "the box, a picture and a text box";
        EXPECT_EQ(pRoot->GetMember(1)->GetType(), SHAPE_OLE) << "a static picture";
        CTextBlock* pText = pRoot->GetMember(2)->GetTextBlock(0);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::string(pText->GetText()), kBoxText);
    }
};

TEST_F(ClipboardGtkTest, CopiedEditorTextAndShapesReachAnotherProgram)
{
    const std::string path = WriteOneBoxMap("copy.tvd");
    ASSERT_FALSE(path.empty());
    platform::SetHost(m_host);
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 90000, CloseWhatWaits);

    // The editor's text, typed on the server's keyboard (xdotool maps the
    // letters' keysyms onto spare keys), selected and copied.
    RunTool({"xdotool",
             "mousemove",
             std::to_string(kGtkScreenWidth - 1),
             std::to_string(kGtkScreenHeight - 1),
             "key",
             "--delay",
             "150",
             "ctrl+a",
             "F2",
             "sleep",
             "2",
             "key",
             "--delay",
             "150",
             "eacute",
             "Greek_alpha",
             "Greek_beta",
             "Return",
             "x",
             "ctrl+shift+Home",
             "ctrl+c"});
    ASSERT_TRUE(pView->IsEditingText());
    EXPECT_EQ(RunTool({"xclip", "-o", "-selection", "clipboard"}), kTypedUtf8);

    // The box, selected and copied, as a picture of its size on the screen
    // (200 x 80 pixels and its outline).
    RunTool({"xdotool", "key", "Escape", "sleep", "1", "key", "--delay", "150", "ctrl+a", "ctrl+c"});
    ASSERT_FALSE(pView->IsEditingText());
    const std::string png = RunTool({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    testenv::WriteFile(m_shots + "/copied-shapes.png", png);
    const auto [cx, cy] = PngSize(png);
    EXPECT_GE(cx, 200u) << "see " << m_shots << "/copied-shapes.png";
    EXPECT_LE(cx, 210u);
    EXPECT_GE(cy, 80u);
    EXPECT_LE(cy, 90u);
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

TEST_F(ClipboardGtkTest, APictureAndATextFromAnotherProgramPasteAsTheHeadlessHostPastesThem)
{
    const std::string path = WriteOneBoxMap("paste.tvd");
    ASSERT_FALSE(path.empty());
    const std::string png = OfferedPng();
    ASSERT_FALSE(png.empty());
    const std::string dib = platform::PngToDib(png);
    ASSERT_FALSE(dib.empty());

    // Headless: the same data on the clipboard, pasted with Ctrl+V.
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    m_driver.MoveMouseOnScreen(POINT{kGtkScreenWidth - 1, kGtkScreenHeight - 1});
    SetHeadlessClipboard(dib, CString(), std::u16string());
    Key('V', {VK_CONTROL});
    SetHeadlessClipboard(std::string(),
                         CString("Gr\xFC\xDF"
                                 "e\r\nzwei"),
                         u"Gr\u00fc\u00dfe\r\nzwei");
    Key('V', {VK_CONTROL});
    m_driver.Advance(1000);
    ExpectPictureAndTextBox(pView);
    const HWND hHeadless = pView->GetSafeHwnd();
    RECT rcHeadless{};
    ::GetWindowRect(hHeadless, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hHeadless);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/paste-headless.png");
    ASSERT_EQ(Stop(), 0);

    // The desktop: xclip offers each, Ctrl+V on the server's keyboard.
    platform::SetHost(m_host);
    pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const HWND hwnd = pView->GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    ASSERT_EQ(rc.left, rcHeadless.left);
    ASSERT_EQ(rc.top, rcHeadless.top);
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 90000, CloseWhatWaits);
    RunTool(
        {"xdotool", "mousemove", std::to_string(kGtkScreenWidth - 1), std::to_string(kGtkScreenHeight - 1)});
    const std::string text = kOfferedUtf8;
    struct Offer {
        const char* target;
        const std::string* bytes;
        UINT format;  // listed once xclip holds the selection
    };
    for (const Offer& offer : {Offer{"image/png", &png, CF_DIB}, Offer{"UTF8_STRING", &text, CF_TEXT}}) {
        SCOPED_TRACE(offer.target);
        testenv::CChildProcess xclip;
        std::string error;
        // In the foreground, serving the selection until it is killed.
        ASSERT_TRUE(xclip.Start({"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", offer.target},
                                error, offer.bytes))
            << error;
        ASSERT_TRUE(RunAppLoop([&] { return ::IsClipboardFormatAvailable(offer.format) != FALSE; }, 20000));
        const int nBefore = pView->GetPageGroup()->GetMemberCount();
        RunTool({"xdotool", "key", "ctrl+v"});
        ASSERT_TRUE(
            RunAppLoop([&] { return pView->GetPageGroup()->GetMemberCount() == nBefore + 1; }, 20000));
    }
    ExpectPictureAndTextBox(pView);
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        5000);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/paste-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/paste-*.png";
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

// Pictures another program offers that cannot be read, or are beyond what
// the platform decodes: Paste tells so once and adds nothing.
TEST_F(ClipboardGtkTest, DamagedOrHugePicturesFromAnotherProgramAreToldOnceAndPasteNothing)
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
        ASSERT_TRUE(RunAppLoop([&] { return ::IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 20000));
        const size_t nBefore = g_answered.texts.size();
        RunTool({"xdotool", "key", "ctrl+v"});
        ASSERT_TRUE(RunAppLoop([&] { return g_answered.texts.size() > nBefore; }, 20000))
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
