// The dialog tests' fixture: the test templates and the fields dialog.
#include "tests/platform/mfc/DialogFixture.h"

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "tests/support/DialogResources.h"

namespace mfctest {
namespace {

using testdialog::Control;
using testdialog::Dialog;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets the user type beyond the visible width. Without it an edit control refuses
// characters that do not fit, and the long test numbers could be cut short.
constexpr DWORD kField = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The order of the entries is the tab order, and WS_GROUP starts a group that lasts until the next
// control with that style. The first radio group thus runs from kRadioOne to kRadioThree with the
// label inside it, kAfterGroup ends it, and kOtherRadio stands in a group of its own.
const platform::DialogControlResource s_fields[] = {
    Control("Edit", "", kInt, 60, 7, 80, 12, kField | WS_GROUP),
    Control("Edit", "", kUInt, 60, 21, 80, 12, kField),
    Control("Edit", "", kLong, 60, 35, 80, 12, kField),
    Control("Edit", "", kULong, 60, 49, 80, 12, kField),
    Control("Edit", "", kDouble, 60, 63, 80, 12, kField),
    Control("Edit", "", kFloat, 60, 77, 80, 12, kField),
    Control("Edit", "", kText, 60, 91, 80, 12, kField),
    Control("Button", "&Check", kCheck, 150, 7, 50, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX),
    // A radio group with a label between its buttons, ended by a label.
    Control("Button", "&One", kRadioOne, 150, 20, 50, 10,
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON),
    Control("Static", "between", kBetween, 150, 32, 50, 8, kChild | SS_LEFT),
    Control("Button", "&Two", kRadioTwo, 150, 42, 50, 10, kChild | BS_AUTORADIOBUTTON),
    Control("Button", "T&hree", kRadioThree, 150, 54, 50, 10, kChild | BS_AUTORADIOBUTTON),
    Control("Static", "after", kAfterGroup, 150, 66, 50, 8, kChild | WS_GROUP | SS_LEFT),
    Control("Button", "Ot&her", kOtherRadio, 150, 76, 50, 10,
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON),
    Control("ComboBox", "", kCombo, 60, 107, 80, 60,
            kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL),
    Control("ListBox", "", kList, 150, 90, 50, 40, kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY),
    Control("Button", "OK", IDOK, 60, 135, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON),
    Control("Button", "Cancel", IDCANCEL, 115, 135, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON),
};

// With neither kRadioOne nor kInt here, CFieldsDlg exchanges just the check box.
const platform::DialogControlResource s_modeless[] = {
    Control("Button", "&Check", kCheck, 7, 7, 50, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX),
    Control("Button", "OK", IDOK, 7, 25, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON),
    Control("Button", "Cancel", IDCANCEL, 62, 25, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON),
};

// There is no kInt here, so CFieldsDlg::DoDataExchange returns after the check box and the radio
// group.
const platform::DialogControlResource s_choices[] = {
    Control("Button", "&Check", kCheck, 7, 7, 50, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX),
    Control("Button", "&One", kRadioOne, 7, 20, 50, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON),
    Control("Static", "between", kBetween, 7, 32, 50, 8, kChild | SS_LEFT),
    Control("Button", "&Two", kRadioTwo, 7, 42, 50, 10, kChild | BS_AUTORADIOBUTTON),
    Control("Button", "T&hree", kRadioThree, 7, 54, 50, 10, kChild | BS_AUTORADIOBUTTON),
    Control("Static", "after", kAfterGroup, 7, 66, 50, 8, kChild | WS_GROUP | SS_LEFT),
    Control("Button", "Ot&her", kOtherRadio, 7, 76, 50, 10,
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON),
    Control("Button", "OK", IDOK, 7, 92, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON),
    Control("Button", "Cancel", IDCANCEL, 62, 92, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON),
};

// Only the modeless template has WS_VISIBLE. A Fields dialog made with Create stays hidden until
// ShowWindow, which DialogData calls in its set-up.
const platform::DialogResource s_dialogs[] = {
    Dialog(kIddFields, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "Fields", s_fields,
           std::size(s_fields), 210, 155),
    Dialog(kIddModeless, WS_POPUP | WS_CAPTION | WS_VISIBLE, "Modeless", s_modeless, std::size(s_modeless),
           120, 45),
    Dialog(kIddChoices, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "Choices", s_choices,
           std::size(s_choices), 120, 112),
};

// The size counts the terminating NUL: "Red" takes 4, and the accented text 6, as its last letter
// is two bytes in UTF-8. The id is cast because braces do not allow narrowing an int to a WORD.
platform::DialogInitItem Item(int id, WORD message, const char* text, size_t size)
{
    return {static_cast<WORD>(id), message, {text, size}};
}

// The lists as a resource editor writes them: UTF-8 texts with their NULs.
const platform::DialogInitItem s_fieldItems[] = {
    Item(kCombo, DLGINIT_CB_ADDSTRING, "Red", 4),         Item(kCombo, DLGINIT_CB_ADDSTRING, "Green", 6),
    Item(kCombo, DLGINIT_CB_ADDSTRING, "Caf\xc3\xa9", 6), Item(kList, DLGINIT_LB_ADDSTRING, "One", 4),
    Item(kList, DLGINIT_LB_ADDSTRING, "Two", 4),
};

// List contents are tied to a template by its id; only Fields has any.
const platform::DialogInitResource s_inits[] = {{kIddFields, s_fieldItems, std::size(s_fieldItems)}};

const platform::ResourceModule s_module = {"dialog-tests",       3,       nullptr,           0, s_dialogs,
                                           std::size(s_dialogs), s_inits, std::size(s_inits)};

// Returns null for every message but these three, so WindowProc records nothing else and tests can
// compare the start of m_events exactly.
const char* MessageName(UINT message)
{
    switch (message) {
    case WM_NCCREATE:
        return "WM_NCCREATE";
    case WM_CREATE:
        return "WM_CREATE";
    case WM_INITDIALOG:
        return "WM_INITDIALOG";
    default:
        return nullptr;
    }
}

}  // namespace

CFieldsDlg::CFieldsDlg(CWnd* pParent, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParent)
{
}

// The order matters. The first count is taken before the base class fills the lists and loads the
// members, the second after it, and m_onInit runs last so that it sees the finished dialog.
// Returning TRUE leaves the initial focus to the system.
BOOL CFieldsDlg::OnInitDialog()
{
    m_events.push_back("init");
    m_nItemsBefore = SendDlgItemMessage(kCombo, CB_GETCOUNT);
    CDialog::OnInitDialog();
    m_nItemsAfter = SendDlgItemMessage(kCombo, CB_GETCOUNT);
    if (m_onInit)
        m_onInit(*this);
    return TRUE;
}

// The event is recorded before the base class reads the fields, so a refused OK is logged too,
// followed by its "exchange in".
void CFieldsDlg::OnOK()
{
    m_events.push_back("ok");
    CDialog::OnOK();
}

void CFieldsDlg::OnCancel()
{
    m_events.push_back("cancel");
    CDialog::OnCancel();
}

// The pass is recorded first, so one that fails midway still shows in m_events. Looking each
// control up lets the same class serve templates that lack some of them. A field that fails ends
// the function at once, leaving its own member and those after it unchanged.
void CFieldsDlg::DoDataExchange(CDataExchange* pDX)
{
    m_events.push_back(pDX->m_bSaveAndValidate ? "exchange in" : "exchange out");
    if (GetDlgItem(kCheck) != nullptr)
        DDX_Check(pDX, kCheck, m_nCheck);
    if (GetDlgItem(kRadioOne) != nullptr)
        DDX_Radio(pDX, kRadioOne, m_nRadio);
    if (GetDlgItem(kInt) == nullptr)
        return;  // a template without the text fields
    DDX_Text(pDX, kInt, m_nInt);
    // A check has to follow the DDX call of its own field directly, since a failure puts the focus
    // on the control that was exchanged last.
    if (m_bIntRange)
        DDV_MinMaxInt(pDX, m_nInt, m_nIntMin, m_nIntMax);
    DDX_Text(pDX, kUInt, m_nUInt);
    DDX_Text(pDX, kLong, m_lLong);
    DDX_Text(pDX, kULong, m_ulULong);
    DDX_Text(pDX, kDouble, m_dDouble);
    if (m_bDoubleRange)
        DDV_MinMaxDouble(pDX, m_dDouble, m_dMin, m_dMax);
    DDX_Text(pDX, kFloat, m_fFloat);
    DDX_Text(pDX, kText, m_strText);
    // When loading, this call sets the edit control's typing limit; when reading, it checks the
    // length.
    if (m_nMaxChars > 0)
        DDV_MaxChars(pDX, m_strText, m_nMaxChars);
}

// Messages are recorded before they are handled, which puts "WM_INITDIALOG" ahead of the "init"
// that its handling produces.
LRESULT CFieldsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const char* name = MessageName(message))
        m_events.push_back(name);
    return CDialog::WindowProc(message, wParam, lParam);
}

// Registering the templates here makes them available before a derived fixture or a test creates a
// dialog.
void DialogTest::SetUp()
{
    WndTest::SetUp();
    m_resources = std::make_unique<platform::ResourceModuleRegistrar>(s_module);
}

// The buffer starts empty, so a call that writes nothing gives an empty text; longer texts are cut
// to 255 characters.
CString DialogTest::Text(HWND hDlg, int nID)
{
    char text[256] = "";
    ::GetDlgItemText(hDlg, nID, text, sizeof text);
    return text;
}

// The text goes in as keystrokes, so the field's typing limit and a subclassed control's OnChar
// both apply. Selecting everything first makes the first character replace the old text.
void DialogTest::Type(HWND hDlg, int nID, LPCTSTR text)
{
    HWND hWndField = ::GetDlgItem(hDlg, nID);
    ::SetFocus(hWndField);
    ::SendMessage(hWndField, EM_SETSEL, 0, -1);
    m_driver.TypeText(text);
    m_driver.RunUntilIdle();
    // An empty text is typed as a deletion of the selection.
    if (*text == '\0') {
        m_driver.PressKey(VK_DELETE);
        m_driver.RunUntilIdle();
    }
}

// The point is in the control's client coordinates. The message loop is not run here, so a caller
// that looks at the outcome must first call RunUntilIdle.
void DialogTest::ClickItem(HWND hDlg, int nID)
{
    HWND hWndItem = ::GetDlgItem(hDlg, nID);
    RECT rc;
    ::GetClientRect(hWndItem, &rc);
    m_driver.Click(hWndItem, {rc.right / 2, rc.bottom / 2});
}

}  // namespace mfctest
