// COptionPage: the guard around the page's control wrappers, their end with
// the page's window, the refusal of a field, and the lengths in a unit.
#include "dialogs/OptionPage.h"

#include "dialogs/Control.h"
#include "dialogs/DialogCommon.h"
#include "engine/cells/Measure.h"
#include "platform/user/MessageBox.h"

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
    DeleteControls();
    CPropertyPage::OnDestroy();
}

BOOL COptionPage::RefuseField(UINT nMessage, CControl& field, const CString& strAccepted)
{
    AfxMessageBox(nMessage, MB_OK | MB_ICONINFORMATION);
    field.SetText(strAccepted);
    field.SetFocus();
    return FALSE;
}

CString FormatLength(double dValue, int nUnit)
{
    CString strText;
    FormatMeasure(strText, dValue, ToDecimalUnit(nUnit), TRUE);
    return strText;
}

double ParseLength(const CString& strText, int nUnit)
{
    CString strCopy = strText;
    return ParseMeasure(strCopy, ToDecimalUnit(nUnit));
}

double ParseLength(const CControl& field, int nUnit)
{
    CString strText;
    field.GetText(strText);
    return ParseLength(strText, nUnit);
}
