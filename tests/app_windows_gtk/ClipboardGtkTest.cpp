// The map view's clipboard with another program on the desktop, on a
// private X server, xclip being the other program. Text copied from the
// shape text editor, Latin and Greek on two lines, reads as UTF-8 with LF;
// copied shapes read as a PNG of their size on the screen. A PNG and a text
// that xclip offers paste as a picture and a text box, and the view then
// shows exactly what the headless host shows after the same data was pasted
// there. Pictures of both are written for a person to look at
// (KESTRAV_CLIPBOARD_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/PictureFiles.h"
#include "tests/app_windows_gtk/ClipboardGtkFixture.h"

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

// What was pasted: a picture (Paste tries an embedded object first,
// which a picture alone makes a static one of), then a text box.
void ExpectPictureAndTextBox(CVelmoraView* pView)
{
    CGroup* pRoot = pView->GetPageGroup();
    ASSERT_EQ(pRoot->GetMemberCount(), 3) << "the box, a picture and a text box";
    EXPECT_EQ(pRoot->GetMember(1)->GetType(), SHAPE_OLE) << "a static picture";
    CTextBlock* pText = pRoot->GetMember(2)->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(std::string(pText->GetText()), kBoxText);
}

using ClipboardGtkTest = CClipboardGtkTest;

TEST_F(ClipboardGtkTest, CopiedEditorTextAndShapesReachAnotherProgram)
{
    const std::string path = WriteOneBoxMap("copy.tvd");
    ASSERT_FALSE(path.empty());
    platform::SetHost(m_host);
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 90000, CloseWhatWaits);

    // The editor's text, typed on the server's keyboard (xdotool maps the
    // letters' keysyms onto spare keys) once the editor is open, selected
    // and copied.
    RunTool({"xdotool", "mousemove", std::to_string(kGtkScreenWidth - 1),
             std::to_string(kGtkScreenHeight - 1), "key", "--delay", "150", "ctrl+a", "F2"});
    ASSERT_TRUE(RunAppLoop([&] { return pView->IsEditingText(); })) << "F2 opens the editor";
    RunTool({"xdotool", "key", "--delay", "150", "eacute", "Greek_alpha", "Greek_beta", "Return", "x",
             "ctrl+shift+Home", "ctrl+c"});
    ASSERT_TRUE(pView->IsEditingText());
    EXPECT_EQ(RunTool({"xclip", "-o", "-selection", "clipboard"}), kTypedUtf8);

    // The box, selected and copied once the editor has closed, as a picture
    // of its size on the screen (200 x 80 pixels and its outline).
    RunTool({"xdotool", "key", "Escape"});
    ASSERT_TRUE(RunAppLoop([&] { return !pView->IsEditingText(); })) << "Escape closes the editor";
    RunTool({"xdotool", "key", "--delay", "150", "ctrl+a", "ctrl+c"});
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
        ASSERT_TRUE(RunAppLoop([&] { return ::IsClipboardFormatAvailable(offer.format) != FALSE; },
                               testenv::kPatientMs));
        const int nBefore = pView->GetPageGroup()->GetMemberCount();
        RunTool({"xdotool", "key", "ctrl+v"});
        ASSERT_TRUE(RunAppLoop([&] { return pView->GetPageGroup()->GetMemberCount() == nBefore + 1; },
                               testenv::kPatientMs));
    }
    ExpectPictureAndTextBox(pView);
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        testenv::kPatientMs);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/paste-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/paste-*.png";
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
