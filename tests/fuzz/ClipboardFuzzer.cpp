// Fuzz target: the readers of text that another program put on the
// clipboard: the in-place text editor's Paste (the text with its character
// set from the locale block) and an edit control's WM_PASTE. The input is a
// flags byte (1: a CF_TEXT block, 2: a CF_LOCALE block, 4: a multi-line
// edit), the locale block's length, its bytes, then the text block's bytes.
// Whatever the blocks hold (no terminator, a short locale, any locale id),
// the readers stay inside them and the text read is the block's up to its
// first zero.
#include "engine/render/ClipboardText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/fuzz/GlobalBlock.h"

namespace {

using fuzz_block::Block;

// A hidden top-level window to open the clipboard with, made once.
HWND Owner()
{
    static const HWND hwnd = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "KestravFuzzClipboard";
        RegisterClass(&wc);
        return CreateWindowEx(0, "KestravFuzzClipboard", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    }();
    return hwnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t nFlags = data[0];
    const size_t nLocale = std::min<size_t>(data[1], size - 2);
    const uint8_t* pLocale = data + 2;
    const uint8_t* pText = pLocale + nLocale;
    const size_t nText = size - 2 - nLocale;

    std::vector<std::pair<UINT, HANDLE>> blocks;
    if (nFlags & 1)
        blocks.emplace_back(CF_TEXT, Block(pText, nText));
    if (nFlags & 2)
        blocks.emplace_back(CF_LOCALE, Block(pLocale, nLocale));
    platform::SetClipboardFromDesktop(blocks);

    // The text editor's Paste: the text up to the first zero, or none.
    CString strText;
    BYTE nCharset = 0xEE;
    const int nRead = PasteTextFromClipboard(Owner(), &strText, &nCharset);
    if (nRead == 1) {
        if (!(nFlags & 1))
            std::abort();
        const size_t nLength = strnlen(reinterpret_cast<const char*>(pText), nText);
        if (strText.str() != std::string(reinterpret_cast<const char*>(pText), nLength))
            std::abort();
    }

    // An edit control's paste.
    const DWORD nStyle = WS_CHILD | ((nFlags & 4) ? ES_MULTILINE : 0);
    HWND hEdit = CreateWindowEx(0, "Edit", "", nStyle, 0, 0, 200, 60, Owner(), nullptr, nullptr, nullptr);
    if (hEdit != nullptr) {
        SendMessage(hEdit, WM_PASTE, 0, 0);
        char buffer[64];
        (void)GetWindowText(hEdit, buffer, sizeof buffer);
        DestroyWindow(hEdit);
    }
    platform::ResetClipboard();
    return 0;
}
