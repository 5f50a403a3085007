// The fixture of the rich-edit control's message and notification tests: a
// logging parent holding one control, the notifications it received in one
// readable list, a switch that refuses EN_PROTECTED, and readings of the
// control's text and selection.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/user/RichEdit.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {

constexpr int kRichEditId = 1172;
// The mask the map view gives its editor.
constexpr DWORD kEditorMask = ENM_CHANGE | ENM_REQUESTRESIZE | ENM_SELCHANGE | ENM_PROTECTED;

class RichEditTest : public WindowTest {
public:
    using WindowTest::m_driver;

    void SetUp() override;

    // A visible control in m_hwndParent with the event mask, focused.
    HWND MakeRichEdit(DWORD style = ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL, RECT rc = {10, 10, 310, 110},
                      DWORD dwMask = kEditorMask);

    // Sets the text with every character protected (as the view loads it)
    // and forgets the notifications.
    void SetProtectedText(const char* text);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void Select(LONG cpMin, LONG cpMax) const;
    CHARRANGE Selection() const;
    std::string Text() const;

    // What reached the parent, in order: "PROTECTED <msg> <wParam> <min>-<max>",
    // "REQUESTRESIZE <height>", "SELCHANGE <min>-<max> <type>", "CHANGE",
    // "MAXTEXT", "SETFOCUS"...
    std::vector<std::string> m_notes;
    // The answer to EN_PROTECTED; a test may replace it.
    std::function<LRESULT(const ENPROTECTED&)> m_onProtected;
    // Called for every notification after it is noted.
    std::function<void(const std::string&)> m_onNote;
    REQRESIZE m_lastResize{};
    HWND m_hwndParent = nullptr;
    HWND m_hwndEdit = nullptr;
};

// "WM_CHAR"-style names of the messages EN_PROTECTED names.
std::string ProtectedMessageName(UINT msg);

}  // namespace wmtest
