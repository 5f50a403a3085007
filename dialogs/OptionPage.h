// COptionPage: the base of the library's property-sheet pages. A page names
// its template in its argument-less constructor, keeps its values in public
// members that hold from construction on (a page never shown keeps the
// caller's), makes its control wrappers as its window starts and frees them
// when the window goes. Also the lengths the pages show and read in a unit.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/user/FileDialog.h"

class CControl;

class COptionPage : public CPropertyPage {
    DECLARE_DYNAMIC(COptionPage)
public:
    ~COptionPage() override;

protected:
    explicit COptionPage(UINT nIDTemplate);

    // Runs make, which creates the page's control wrappers in OnInitDialog.
    // When a wrapper cannot be made the user hears that memory ran out, the
    // sheet ends as cancelled and the answer is FALSE: OnInitDialog returns
    // at once.
    BOOL MakeControls(const std::function<void()>& make);
    // Frees the page's control wrappers; runs as the page's window goes.
    virtual void DeleteControls();
    afx_msg void OnDestroy();

    // A field's text refused by OnKillActive: the message (information
    // icon), the last accepted text back in the field, the focus on it.
    // Answers FALSE, which keeps the page.
    BOOL RefuseField(UINT nMessage, CControl& field, const CString& strAccepted);

    // Binds a control to a member of the page: an edit field's text to a
    // string, a check box to a flag (1 ticked, 0 not). Called inside
    // MakeControls (the wrapper throws when the item is missing); the
    // bindings go with the page's window.
    void BindText(UINT nID, CString& rMember);
    void BindCheck(UINT nID, int& rMember);
    // Every bound member into its control (a non-zero flag ticks its box).
    void ShowBound();
    // Every bound control back into its member.
    void ReadBound();
    // The bound control with the id back into its member.
    void ReadBound(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    struct Binding {
        std::unique_ptr<CControl> pControl;
        CString* pText = nullptr;  // not owned; the page's member
        int* pFlag = nullptr;      // not owned; the page's member
    };
    static void Read(const Binding& binding);

    std::vector<Binding> m_bindings;
};

// The flags of the pages' open-file dialogs: a file that exists, no
// read-only box.
constexpr DWORD kBrowseFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// A length in page units (0.1 mm) as the pages show it: the decimal form of
// the unit (feet and inches in decimal feet, fractional inches in decimal
// inches) with its abbreviation.
CString FormatLength(double dValue, int nUnit);
// A length typed in a page, read in the decimal form of the unit (a unit
// word typed after it wins); page units.
double ParseLength(const CString& strText, int nUnit);
// The same for the text of an edit field.
double ParseLength(const CControl& field, int nUnit);
