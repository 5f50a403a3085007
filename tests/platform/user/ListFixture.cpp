// The list and combo box tests' fixture: making the controls, reading the
// notifications from the parent's log, and readable notification names.
#include "tests/platform/user/ListFixture.h"

using namespace wmtest;

namespace listtest {

// Makes controls under one visible parent and turns what they send or hold into plain values that
// a test can compare. SetUp has to run first: the controls are created in m_parent and Codes reads
// that window's log. The driver runs until idle before a test starts, so the parent's pending work
// is done by then. The free functions turn notification codes into text, which makes a failed
// comparison readable.
void ListTest::SetUp()
{
    WindowTest::SetUp();
    m_parent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 450, 450});
    m_driver.RunUntilIdle();
}

HWND ListTest::MakeList(DWORD style, RECT rc, int id)
{
    // For a child window the menu argument carries the control id. It comes back in the low word
    // of WM_COMMAND, where Codes looks for it.
    HWND hwnd = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, m_parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    // ASSERT_NE can't be used in a function that returns a value, so after a failure the test goes
    // on with a null handle.
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

HWND ListTest::MakeCombo(DWORD style, RECT rc, int id)
{
    HWND hwnd = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, m_parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

void ListTest::AddStrings(HWND hwnd, std::initializer_list<const char*> texts, UINT message)
{
    for (const char* text : texts)
        SendMessage(hwnd, message, 0, reinterpret_cast<LPARAM>(text));
}

// Keeps the codes in log order. The cast to short preserves negative ones: LBN_ERRSPACE comes out
// as -2, not 65534.
std::vector<int> ListTest::Codes(int id) const
{
    std::vector<int> codes;
    for (const Logged& entry : Log(m_parent, WM_COMMAND)) {
        if (LOWORD(entry.wParam) == id)
            codes.push_back(static_cast<short>(HIWORD(entry.wParam)));
    }
    return codes;
}

POINT ListTest::ItemPoint(HWND hwndList, int nIndex) const
{
    RECT rc{};
    SendMessage(hwndList, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

std::string ListTest::Text(HWND hwndList, int nIndex) const
{
    const auto nLength = SendMessage(hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    if (nLength < 0)
        return "<error>";
    // The length leaves out the terminator that LB_GETTEXT writes, so "abc" needs 4 bytes here and
    // is cut back to 3 afterwards.
    std::string text(static_cast<size_t>(nLength) + 1, '\0');
    SendMessage(hwndList, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(nLength));
    return text;
}

namespace {

// A code is used as an index into names. One outside the table, or with a null entry, is written
// as its number, so 1 and 9 from a list give "SELCHANGE, 9".
std::string Join(const std::vector<int>& codes, const char* const* names, int nNames)
{
    std::string out;
    for (int code : codes) {
        if (!out.empty())
            out += ", ";
        if (code >= 0 && code < nNames && names[code] != nullptr)
            out += names[code];
        else
            out += std::to_string(code);
    }
    return out;
}

}  // namespace

std::string ListCodeNames(const std::vector<int>& codes)
{
    // The position of each name is its code's value, with 0 unused. The count passed to Join must
    // match the table's length, or Join would miss names or read past the end.
    static const char* const names[] = {nullptr, "SELCHANGE", "DBLCLK", "SELCANCEL", "SETFOCUS", "KILLFOCUS"};
    return Join(codes, names, 6);
}

std::string ComboCodeNames(const std::vector<int>& codes)
{
    static const char* const names[] = {nullptr,     "SELCHANGE",  "DBLCLK",      "SETFOCUS",
                                        "KILLFOCUS", "EDITCHANGE", "EDITUPDATE",  "DROPDOWN",
                                        "CLOSEUP",   "SELENDOK",   "SELENDCANCEL"};
    return Join(codes, names, 11);
}

std::string ComboNames(std::initializer_list<int> codes)
{
    return ComboCodeNames(std::vector<int>(codes));
}

RECT WindowRectOf(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
}

}  // namespace listtest
