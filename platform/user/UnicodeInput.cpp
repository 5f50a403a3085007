// The input method's text on its way to the focus window: queued as input
// events, so it keeps its place among the keys; InputRouting.cpp picks the
// message when the queue reaches it.
#include "platform/user/UnicodeInput.h"

#include <algorithm>

#include "platform/base/String.h"
#include "platform/base/WideText.h"
#include "platform/user/InputEvent.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/Window.h"

namespace platform {

// Turns input method text into queued input events and carries UTF-16 text into window messages.
// Committed text is split into one event per code point, while a composition travels whole in a
// single event. Sending, unlike queuing, reaches the window procedure before the call returns.
void QueueUnicodeText(std::string_view utf8)
{
    std::u16string wide;
    Utf8ToUtf16(utf8, wide);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        // A surrogate without its partner fails this test and is queued unchanged as its own
        // event.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00
            && wide[i + 1] <= 0xDFFF) {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        InputEvent event;
        event.kind = InputKind::UnicodeChar;
        event.nChar = static_cast<UINT>(cp);
        QueueInputEvent(event);
    }
}

void QueuePreedit(std::string_view utf8, int nCursor)
{
    InputEvent event;
    event.kind = InputKind::Preedit;
    event.strUnicode = std::string(utf8);
    // Only the lower bound is enforced here; a cursor past the end of the text passes through.
    event.nPreeditCursor = nCursor < 0 ? 0 : nCursor;
    QueueInputEvent(event);
}

bool TakesUnicodeChars(HWND hwnd)
{
    // Only an answer of exactly TRUE counts, not just any nonzero value.
    return IsWindow(hwnd) && SendMessage(hwnd, WM_UNICHAR, UNICODE_NOCHAR, 0) == TRUE;
}

}  // namespace platform

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if ((Msg != EM_REPLACESEL && Msg != WM_SETTEXT) || lParam == 0)
        return SendMessage(hWnd, Msg, wParam, lParam);
    if (Msg == EM_REPLACESEL) {
        char szClass[32] = {};
        GetClassName(hWnd, szClass, sizeof szClass);
        if (CompareNoCaseAscii(szClass, RICHEDIT_CLASS10A) == 0
            || CompareNoCaseAscii(szClass, RICHEDIT_CLASSA) == 0)
            return SendMessage(hWnd, platform::richedit::kReplaceSelWide, wParam, lParam);
    }
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    // Length -1 makes the count include the terminating null; 0 means the conversion failed.
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // At least one byte, so a failed conversion sends an empty string.
    std::string ansi(static_cast<size_t>(std::max(nBytes, 1)), '\0');
    if (nBytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), nBytes, nullptr, nullptr);
    return SendMessage(hWnd, Msg, wParam, reinterpret_cast<LPARAM>(ansi.c_str()));
}
