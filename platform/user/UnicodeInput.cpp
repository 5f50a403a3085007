// The input method's text on its way to the focus window: queued as input
// events, so it keeps its place among the keys; InputRouting.cpp picks the
// message when the queue reaches it.
#include "platform/user/UnicodeInput.h"

#include "platform/base/WideText.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Window.h"

namespace platform {

void QueueUnicodeText(std::string_view utf8)
{
    std::u16string wide;
    Utf8ToUtf16(utf8, wide);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00
            && wide[i + 1] <= 0xDFFF) {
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
    event.nPreeditCursor = nCursor < 0 ? 0 : nCursor;
    QueueInputEvent(event);
}

bool TakesUnicodeChars(HWND hwnd)
{
    return IsWindow(hwnd) && SendMessage(hwnd, WM_UNICHAR, UNICODE_NOCHAR, 0) == TRUE;
}

}  // namespace platform
