// COptionPage: the guard around the page's control wrappers, their end with
// the page's window, the refusal of a field, and the lengths in a unit.
#include "dialogs/OptionPage.h"

#include "dialogs/Control.h"
#include "dialogs/DialogCommon.h"
#include "engine/cells/Measure.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"

// Keeps a list of bindings, each pairing a control wrapper with a pointer to one string or one
// flag of the derived page. The page fills the list inside MakeControls; ShowBound then copies
// members to controls and ReadBound copies them back. OnDestroy empties the list, after which both
// do nothing. The free functions turn lengths into text and back.
IMPLEMENT_DYNAMIC(COptionPage, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionPage, CPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COptionPage::COptionPage(UINT nIDTemplate)
    : CPropertyPage(nIDTemplate)
{
}

COptionPage::~COptionPage() = default;

BOOL COptionPage::MakeControls(const std::function<void()>& make)
{
    if (MakeControlWrappers(make))
        return TRUE;
    EndDialog(IDCANCEL);
    return FALSE;
}

void COptionPage::DeleteControls()
{
}

void COptionPage::OnDestroy()
{
    // The derived page's own wrappers and the bound ones both go before the base class handles the
    // message.
    DeleteControls();
    m_bindings.clear();
    CPropertyPage::OnDestroy();
}

BOOL COptionPage::RefuseField(UINT nMessage, CControl& field, const CString& strAccepted)
{
    AfxMessageBox(nMessage, MB_OK | MB_ICONINFORMATION);
    field.SetText(strAccepted);
    field.SetFocus();
    return FALSE;
}

void COptionPage::BindText(UINT nID, CString& rMember)
{
    // Exactly one of the two pointers is set, and a non-null pText marks a text binding. The
    // member's address is kept, so the member must outlive the binding.
    m_bindings.push_back({std::make_unique<CControl>(this, nID, ctlEdit), &rMember, nullptr});
}

void COptionPage::BindCheck(UINT nID, int& rMember)
{
    m_bindings.push_back({std::make_unique<CControl>(this, nID, ctlButton), nullptr, &rMember});
}

void COptionPage::ShowBound()
{
    for (const Binding& binding : m_bindings) {
        if (binding.pText != nullptr)
            binding.pControl->SetText(*binding.pText);
        else
            binding.pControl->SetValue(*binding.pFlag != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void COptionPage::ReadBound()
{
    for (const Binding& binding : m_bindings)
        Read(binding);
}

void COptionPage::ReadBound(UINT nID)
{
    // An id that was never bound changes nothing.
    for (const Binding& binding : m_bindings) {
        if (binding.pControl->GetID() == nID)
            Read(binding);
    }
}

void COptionPage::Read(const Binding& binding)
{
    // A flag comes back as 0 or 1 only: a member of 5 ticks its box and reads back as 1.
    if (binding.pText != nullptr)
        binding.pControl->GetText(*binding.pText);
    else
        *binding.pFlag = binding.pControl->GetValue() == BST_CHECKED ? 1 : 0;
}

CString FormatLength(double dValue, int nUnit)
{
    CString strText;
    FormatMeasure(strText, dValue, ToDecimalUnit(nUnit), TRUE);
    return strText;
}

double ParseLength(const CString& strText, int nUnit)
{
    // ParseMeasure works on a copy, so the caller's string stays as it was.
    CString strCopy = strText;
    return ParseMeasure(strCopy, ToDecimalUnit(nUnit));
}

double ParseLength(const CControl& field, int nUnit)
{
    CString strText;
    field.GetText(strText);
    return ParseLength(strText, nUnit);
}
