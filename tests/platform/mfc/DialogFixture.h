// The dialog tests' fixture: a resource module of test dialog templates
// (every kind of field with its DLGINIT lists; buttons only, modal and
// modeless), a dialog class that exchanges a member of every type with the
// controls it finds and records what it sees, and helpers that read, type
// into and click a running dialog's controls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {

// Template ids (no other module defines them) and control ids.
constexpr UINT kIddFields = 23100;
constexpr UINT kIddModeless = 23101;
constexpr UINT kIddChoices = 23102;  // the check box, radio group, OK and Cancel
constexpr UINT kIddMissing = 23199;
enum FieldId : int {
    kInt = 101,
    kUInt = 102,
    kLong = 103,
    kULong = 104,
    kDouble = 105,
    kFloat = 106,
    kText = 107,
    kCheck = 110,
    kRadioOne = 111,
    kRadioTwo = 112,
    kRadioThree = 113,
    kAfterGroup = 114,
    kBetween = 115,
    kOtherRadio = 116,
    kCombo = 120,
    kList = 121,
};

// A dialog exchanging one member of every kind with the controls its
// template has (all of them in "Fields").
class CFieldsDlg : public CDialog {
public:
    explicit CFieldsDlg(CWnd* pParent = nullptr, UINT nIDTemplate = kIddFields);

    int m_nInt = 0;
    UINT m_nUInt = 0;
    long m_lLong = 0;
    unsigned long m_ulULong = 0;
    double m_dDouble = 0;
    float m_fFloat = 0;
    CString m_strText;
    int m_nCheck = 0;
    int m_nRadio = -1;
    // The checks applied while exchanging (off unless set).
    bool m_bIntRange = false;
    int m_nIntMin = 0;
    int m_nIntMax = 0;
    bool m_bDoubleRange = false;
    double m_dMin = 0;
    double m_dMax = 0;
    int m_nMaxChars = 0;  // 0: no limit

    // What the object saw, in order: "init" when OnInitDialog starts, the
    // window messages of WindowProc named below, "exchange in"/"exchange
    // out" per pass, "ok", "cancel".
    std::vector<std::string> m_events;
    // The combo box's item count when OnInitDialog started and after the
    // base class's OnInitDialog.
    LRESULT m_nItemsBefore = -1;
    LRESULT m_nItemsAfter = -1;
    // Runs at the end of OnInitDialog (inside the creation).
    std::function<void(CFieldsDlg&)> m_onInit;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class DialogTest : public WndTest {
protected:
    void SetUp() override;

    // The text of a dialog's control, and a text typed over it (as the user
    // would: the field focused, its text selected, then replaced).
    static CString Text(HWND hDlg, int nID);
    void Type(HWND hDlg, int nID, LPCTSTR text);
    // Clicks a control in its middle.
    void ClickItem(HWND hDlg, int nID);

    std::unique_ptr<platform::ResourceModuleRegistrar> m_resources;
};

}  // namespace mfctest
