// What the desktop clipboard tests share: the program on both hosts
// (AppGtkFixture.h), tools such as xclip run while the program's loop turns
// (it serves the clipboard), a small PNG to offer and the headless
// clipboard filled as the desktop host fills it from another program's data.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ole/Clipboard.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {

class CClipboardGtkTest : public CAppGtkTest {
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
        EXPECT_TRUE(RunAppLoop([&] { return tool.Poll(); }, testenv::kPatientMs))
            << argv[0] << " did not end";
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
};

}  // namespace apptest
