// The fixture of the dialog manager's tests: stand-in control classes
// ("Button", "Static", "Edit", ...) that answer WM_GETDLGCODE as the standard
// controls do and log what they receive, a dialog procedure that logs and
// lets a test answer, a builder of in-memory templates, and the loop a
// program runs for a modeless dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/Dialog.h"
#include "tests/platform/user/WindowFixture.h"

namespace dlgtest {

// The answer a test gives to a dialog message; no value answers FALSE.
using DlgHandler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;
void SetDlgHandler(DlgHandler handler);
INT_PTR TestDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The creation data each stand-in control received with WM_CREATE (empty
// for none), in creation order.
struct CreationData {
    HWND hwnd = nullptr;
    std::vector<BYTE> bytes;
};
std::vector<CreationData>& CreationLog();

// A class that takes Tab itself (DLGC_WANTTAB).
constexpr const char* kTabTaker = "TabTaker";

class DialogTest : public wmtest::WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages the dialog procedure and the stand-in controls received.
    std::vector<wmtest::Logged> DlgLog(UINT message) const;
    std::vector<wmtest::Logged> ControlLog(HWND hwnd, UINT message) const;
    void ClearLogs();

    // A modeless dialog from a template of the test resources.
    HWND Make(UINT nId, HWND hOwner = nullptr);
    HWND Item(HWND hDlg, int nId) const { return GetDlgItem(hDlg, nId); }
    // Dispatches what is queued as a program's loop does for a modeless
    // dialog: IsDialogMessage first.
    void Pump(HWND hDlg);
    // Queues keys (a modifier list is held around the key) and pumps.
    void Press(HWND hDlg, UINT vk, std::initializer_list<UINT> modifiers = {});
};

// Writes in-memory templates, plain or extended, field by field.
class TemplateBuilder {
public:
    TemplateBuilder(bool bExtended, DWORD style, DWORD exStyle, RECT rcUnits, const std::u16string& caption,
                    DWORD helpId = 0);
    TemplateBuilder& Font(WORD pointSize, const std::u16string& face, WORD weight = 0, BYTE italic = 0);
    TemplateBuilder& Class(const std::u16string& name);
    // Class and text by name (text may be an ordinal: ordinalText != 0).
    TemplateBuilder& Control(const std::u16string& className, const std::u16string& text, DWORD id,
                             DWORD style, RECT rcUnits, DWORD exStyle = 0, DWORD helpId = 0,
                             std::vector<BYTE> data = {});
    TemplateBuilder& Control(WORD classOrdinal, const std::u16string& text, DWORD id, DWORD style,
                             RECT rcUnits, DWORD exStyle = 0, DWORD helpId = 0, std::vector<BYTE> data = {},
                             WORD ordinalText = 0);
    LPCDLGTEMPLATE Get();

private:
    void Word(WORD w)
    {
        m_bytes.push_back(static_cast<BYTE>(w)), m_bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    void Dword(DWORD d) { Word(static_cast<WORD>(d)), Word(static_cast<WORD>(d >> 16)); }
    void String(const std::u16string& text);
    void Align(size_t n);
    void AddControl(const std::u16string* className, WORD classOrdinal, const std::u16string& text,
                    WORD ordinalText, DWORD id, DWORD style, RECT rc, DWORD exStyle, DWORD helpId,
                    const std::vector<BYTE>& data);

    bool m_bExtended = false;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    DWORD m_helpId = 0;
    RECT m_rc{};
    std::u16string m_caption;
    std::u16string m_class;
    bool m_bFont = false;
    WORD m_pointSize = 0;
    WORD m_weight = 0;
    BYTE m_italic = 0;
    std::u16string m_face;
    std::vector<std::vector<BYTE>> m_controls;
    std::vector<BYTE> m_bytes;
    std::vector<uint32_t> m_aligned;  // the template, 4-byte aligned in memory
};

}  // namespace dlgtest
