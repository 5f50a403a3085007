// The fixture of the list and combo box tests: a logging parent window on
// the test driver, controls made under it, the notification codes they sent
// and the points of their items.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/ListBox.h"
#include "tests/platform/user/WindowFixture.h"

namespace listtest {

constexpr int kListId = 100;
constexpr int kComboId = 200;
// The edit control of a combo box that has one.
constexpr int kComboEditId = 1001;

class ListTest : public wmtest::WindowTest {
protected:
    void SetUp() override;

    // A visible child list box (WS_CHILD | WS_VISIBLE | style) of the parent.
    HWND MakeList(DWORD style, RECT rc = {10, 10, 160, 170}, int id = kListId);
    // A visible child combo box; rc's height is the dropped height.
    HWND MakeCombo(DWORD style, RECT rc = {10, 10, 160, 170}, int id = kComboId);
    void AddStrings(HWND hwnd, std::initializer_list<const char*> texts, UINT message = LB_ADDSTRING);

    // The codes of the WM_COMMAND messages the control with this id sent.
    std::vector<int> Codes(int id) const;
    // The middle of an item, in the list's client coordinates.
    POINT ItemPoint(HWND hwndList, int nIndex) const;
    std::string Text(HWND hwndList, int nIndex) const;

    HWND m_parent = nullptr;
};

// "SELCHANGE, DBLCLK"-style names of list and combo notification codes.
std::string ListCodeNames(const std::vector<int>& codes);
std::string ComboCodeNames(const std::vector<int>& codes);
std::string ComboNames(std::initializer_list<int> codes);

// A window's rectangle on the screen.
RECT WindowRectOf(HWND hwnd);

}  // namespace listtest
