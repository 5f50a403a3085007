// The dialog tests' fixture: stand-in controls, the logging dialog procedure,
// the template builder and the modeless loop.
#include "tests/platform/user/DialogFixture.h"

#include <cstring>

#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"

using namespace wmtest;

namespace dlgtest {
namespace {

DlgHandler& CurrentDlgHandler()
{
    static DlgHandler s_handler;
    return s_handler;
}

std::vector<Logged>& DialogMessages()
{
    static std::vector<Logged> s_log;
    return s_log;
}

std::vector<Logged>& ControlMessagesLog()
{
    static std::vector<Logged> s_log;
    return s_log;
}

CString ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// What the standard control of each class answers to WM_GETDLGCODE.
LRESULT DialogCode(HWND hwnd)
{
    // Class names are compared without regard to case, as window classes are looked up.
    const CString cls = ClassOf(hwnd);
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (cls.CompareNoCase("Button") == 0) {
        // The kind is read from the current style, so the answer follows BM_SETSTYLE: a button
        // given BS_DEFPUSHBUTTON reports DLGC_DEFPUSHBUTTON from then on.
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        // A group box is a button by class only; it answers as a static so that it is not treated
        // as one that can be pressed.
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    }
    if (cls.CompareNoCase("Static") == 0)
        return DLGC_STATIC;
    // A multiline edit also asks for all keys, which lets Enter reach it instead of pressing the
    // default button.
    if (cls.CompareNoCase("Edit") == 0)
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL
            | ((style & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    if (cls.CompareNoCase("ListBox") == 0 || cls.CompareNoCase("ComboBox") == 0)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (cls.CompareNoCase(kTabTaker) == 0)
        return DLGC_WANTTAB;
    // The scroll bar and the trackbar end up here.
    return DLGC_WANTARROWS;
}

// Window bytes of a stand-in: the check state, then the font.
constexpr int kCheck = 0;
// Each slot holds a LONG_PTR of up to 8 bytes, so the font starts at 8 and the two slots fill the
// 16 extra bytes that SetUp reserves.
constexpr int kFont = 8;

LRESULT StandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before acting, so a message stands ahead of those its handling sends on.
    ControlMessagesLog().push_back({hwnd, message, wParam, lParam});
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        CreationData entry{hwnd, {}};
        if (const auto* data = static_cast<const BYTE*>(cs->lpCreateParams)) {
            WORD size = 0;
            // The first word is the size, copied bytewise because the data need not be aligned.
            // Copying starts at that word, so the entry includes it: a size of 5 gives the word
            // and three bytes after it. Size 0 leaves the entry empty.
            std::memcpy(&size, data, 2);
            entry.bytes.assign(data, data + size);
        }
        CreationLog().push_back(entry);
        return 0;
    }
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_SETFONT:
        SetWindowLong(hwnd, kFont, static_cast<LONG_PTR>(wParam));
        return 0;
    case WM_GETFONT:
        return GetWindowLong(hwnd, kFont);
    case BM_GETCHECK:
        return GetWindowLong(hwnd, kCheck);
    case BM_SETCHECK:
        SetWindowLong(hwnd, kCheck, static_cast<LONG_PTR>(wParam));
        return 0;
    // Only the kind bits are replaced; the window styles, such as WS_TABSTOP, must survive or the
    // tab order would change.
    case BM_SETSTYLE:
        SetWindowLong(hwnd, GWL_STYLE,
                      static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        return 0;
    // The check state changes before the parent is told, so a WM_COMMAND handler reads the new
    // state. An auto radio button checks only itself here and does not clear its group.
    case BM_CLICK: {
        const DWORD kind = style & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX)
            SetWindowLong(hwnd, kCheck,
                          GetWindowLong(hwnd, kCheck) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        else if (kind == BS_AUTORADIOBUTTON)
            SetWindowLong(hwnd, kCheck, BST_CHECKED);
        SendMessage(GetParent(hwnd), WM_COMMAND, MAKELONG(GetDlgCtrlID(hwnd), BN_CLICKED),
                    reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

constexpr const char* kStandIns[] = {"Button",   "Static",    "Edit",    "ListBox",
                                     "ComboBox", "ScrollBar", kTabTaker, "msctls_trackbar32"};

}  // namespace

std::vector<CreationData>& CreationLog()
{
    static std::vector<CreationData> s_log;
    return s_log;
}

void SetDlgHandler(DlgHandler handler)
{
    CurrentDlgHandler() = std::move(handler);
}

INT_PTR TestDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logging comes first, so the entry exists even if the handler destroys the dialog.
    DialogMessages().push_back({hDlg, message, wParam, lParam});
    if (CurrentDlgHandler()) {
        // The handler runs in place, so it must not call SetDlgHandler: that would destroy the
        // lambda while it executes. An answer of 0 and no answer both come out as FALSE.
        if (auto answer = CurrentDlgHandler()(hDlg, message, wParam, lParam))
            return *answer;
    }
    return FALSE;
}

void DialogTest::SetUp()
{
    WindowTest::SetUp();
    ClearLogs();
    SetDlgHandler({});
    for (const char* name : kStandIns) {
        WNDCLASS wc;
        wc.lpfnWndProc = StandInProc;
        wc.cbWndExtra = 16;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0) << name;
    }
}

// The handler is dropped before the base cleans up. It may hold references to locals of the
// finished test, and a message sent to a dialog during the cleanup would use them.
void DialogTest::TearDown()
{
    SetDlgHandler({});
    WindowTest::TearDown();
}

std::vector<Logged> DialogTest::DlgLog(UINT message) const
{
    std::vector<Logged> out;
    for (const Logged& entry : DialogMessages()) {
        if (entry.message == message)
            out.push_back(entry);
    }
    return out;
}

// Returns a copy in order of arrival, which later messages do not alter. Entries are matched by
// handle value, so a destroyed control can still be asked about.
std::vector<Logged> DialogTest::ControlLog(HWND hwnd, UINT message) const
{
    std::vector<Logged> out;
    for (const Logged& entry : ControlMessagesLog()) {
        if (entry.hwnd == hwnd && entry.message == message)
            out.push_back(entry);
    }
    return out;
}

// Empties the base fixture's log too, but leaves the handler installed.
void DialogTest::ClearLogs()
{
    DialogMessages().clear();
    ControlMessagesLog().clear();
    CreationLog().clear();
    ClearLog();
}

HWND DialogTest::Make(UINT nId, HWND hOwner)
{
    return CreateDialogParam(nullptr, MAKEINTRESOURCE(nId), hOwner, TestDlgProc, 0);
}

void DialogTest::Pump(HWND hDlg)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessage has already processed the message when it returns TRUE; dispatching it
        // again would deliver it twice.
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void DialogTest::Press(HWND hDlg, UINT vk, std::initializer_list<UINT> modifiers)
{
    m_driver.PressKeyWith(vk, modifiers);
    Pump(hDlg);
}

TemplateBuilder::TemplateBuilder(bool bExtended, DWORD style, DWORD exStyle, RECT rcUnits,
                                 const std::u16string& caption, DWORD helpId)
    : m_bExtended(bExtended)
    , m_style(style)
    , m_exStyle(exStyle)
    , m_helpId(helpId)
    , m_rc(rcUnits)
    , m_caption(caption)
{
}

// The DS_SETFONT bit tells the reader that font fields follow the caption, so the bit and the
// fields must come together. Weight and italic are written in the extended form only.
TemplateBuilder& TemplateBuilder::Font(WORD pointSize, const std::u16string& face, WORD weight, BYTE italic)
{
    m_bFont = true;
    m_style |= DS_SETFONT;
    m_pointSize = pointSize;
    m_face = face;
    m_weight = weight;
    m_italic = italic;
    return *this;
}

TemplateBuilder& TemplateBuilder::Class(const std::u16string& name)
{
    m_class = name;
    return *this;
}

TemplateBuilder& TemplateBuilder::Control(const std::u16string& className, const std::u16string& text,
                                          DWORD id, DWORD style, RECT rcUnits, DWORD exStyle, DWORD helpId,
                                          std::vector<BYTE> data)
{
    AddControl(&className, 0, text, 0, id, style, rcUnits, exStyle, helpId, data);
    return *this;
}

TemplateBuilder& TemplateBuilder::Control(WORD classOrdinal, const std::u16string& text, DWORD id,
                                          DWORD style, RECT rcUnits, DWORD exStyle, DWORD helpId,
                                          std::vector<BYTE> data, WORD ordinalText)
{
    AddControl(nullptr, classOrdinal, text, ordinalText, id, style, rcUnits, exStyle, helpId, data);
    return *this;
}

// Writes UTF-16 units and a closing zero, so an empty string is a single zero word.
void TemplateBuilder::String(const std::u16string& text)
{
    for (char16_t c : text)
        Word(static_cast<WORD>(c));
    Word(0);
}

// Pads with zeros up to a multiple of n, which must not be 0: with n = 4, 18 bytes grow to 20.
void TemplateBuilder::Align(size_t n)
{
    while (m_bytes.size() % n != 0)
        m_bytes.push_back(0);
}

void TemplateBuilder::AddControl(const std::u16string* className, WORD classOrdinal,
                                 const std::u16string& text, WORD ordinalText, DWORD id, DWORD style, RECT rc,
                                 DWORD exStyle, DWORD helpId, const std::vector<BYTE>& data)
{
    std::vector<BYTE> saved;
    // The writing helpers append to m_bytes, so its content is set aside while the control is
    // built and swapped back at the end.
    saved.swap(m_bytes);
    // The two forms order these fields differently: the extended one puts the help id first and
    // the style last, the plain one starts with the style.
    if (m_bExtended) {
        Dword(helpId);
        Dword(exStyle);
        Dword(style);
    } else {
        Dword(style);
        Dword(exStyle);
    }
    Word(static_cast<WORD>(rc.left));
    Word(static_cast<WORD>(rc.top));
    // The template stores a width and a height, while the rectangle holds edges: left 10 and right
    // 50 give 40.
    Word(static_cast<WORD>(rc.right - rc.left));
    Word(static_cast<WORD>(rc.bottom - rc.top));
    if (m_bExtended)
        Dword(id);
    else
        Word(static_cast<WORD>(id));
    if (className != nullptr) {
        String(*className);
    } else {
        // 0xFFFF announces that an ordinal follows in place of a string.
        Word(0xFFFF);
        Word(classOrdinal);
    }
    if (ordinalText != 0) {
        Word(0xFFFF);
        Word(ordinalText);
    } else {
        String(text);
    }
    // The plain form's size counts its own word; the extended one's does not.
    if (data.empty())
        Word(0);
    else
        Word(static_cast<WORD>(m_bExtended ? data.size() : data.size() + 2));
    // Three bytes of data follow a size word of 5 in the plain form and of 3 in the extended one.
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    m_controls.push_back(m_bytes);
    m_bytes.swap(saved);
}

// Builds everything anew from the stored fields, so it can be called again after more controls are
// added. The pointer refers to the builder's own memory and holds until the next call or the
// builder's end.
LPCDLGTEMPLATE TemplateBuilder::Get()
{
    m_bytes.clear();
    if (m_bExtended) {
        // These two words mark the extended form; a plain template has its style in their place.
        Word(1);
        Word(0xFFFF);
        Dword(m_helpId);
        Dword(m_exStyle);
        Dword(m_style);
    } else {
        Dword(m_style);
        Dword(m_exStyle);
    }
    Word(static_cast<WORD>(m_controls.size()));
    Word(static_cast<WORD>(m_rc.left));
    Word(static_cast<WORD>(m_rc.top));
    Word(static_cast<WORD>(m_rc.right - m_rc.left));
    Word(static_cast<WORD>(m_rc.bottom - m_rc.top));
    Word(0);  // no menu
    if (m_class.empty())
        Word(0);
    else
        String(m_class);
    String(m_caption);
    if (m_bFont) {
        Word(m_pointSize);
        if (m_bExtended) {
            Word(m_weight);
            m_bytes.push_back(m_italic);
            m_bytes.push_back(1);  // DEFAULT_CHARSET
        }
        String(m_face);
    }
    for (const std::vector<BYTE>& control : m_controls) {
        // Each control must start on a 4-byte boundary. This is done here because a block's offset
        // is known only once those before it are in place.
        Align(4);
        m_bytes.insert(m_bytes.end(), control.begin(), control.end());
    }
    // The size is rounded up to whole 4-byte elements, so 50 bytes take 13 of them, with zeros
    // after the end.
    m_aligned.assign((m_bytes.size() + 3) / 4, 0);
    std::memcpy(m_aligned.data(), m_bytes.data(), m_bytes.size());
    return reinterpret_cast<LPCDLGTEMPLATE>(m_aligned.data());
}

}  // namespace dlgtest
