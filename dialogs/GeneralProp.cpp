// CGeneralProp: the summary texts in and out of their fields.
#include "dialogs/GeneralProp.h"

#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Ties each summary member to its edit field through one table, so that filling the page, reading
// a single field as it loses the focus and reading them all when the page is left work from the
// same pairs.
IMPLEMENT_DYNCREATE(CGeneralProp, COptionPage)

namespace {

struct Field {
    UINT nID;
    CString CGeneralProp::*pMember;
};

constexpr Field kFields[] = {
    {IDC_DOC_AUTHOR, &CGeneralProp::m_strAuthor},
    {IDC_DOC_COMPANY, &CGeneralProp::m_strCompany},
    {IDC_DOC_DESCRIPTION, &CGeneralProp::m_strDescription},
    {IDC_DOC_SUBJECT, &CGeneralProp::m_strSubject},
    {IDC_DOC_TITLE, &CGeneralProp::m_strTitle},
};

}  // namespace

// The range is numeric: a field whose id lies outside it is read only by OnKillActive.
BEGIN_MESSAGE_MAP(CGeneralProp, COptionPage)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DOC_AUTHOR, IDC_DOC_SUBJECT, OnFieldKillFocus)
END_MESSAGE_MAP()

CGeneralProp::CGeneralProp()
    : COptionPage(IDD_DOC_GENERAL)
{
}

CGeneralProp::~CGeneralProp() = default;

BOOL CGeneralProp::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            for (const Field& field : kFields)
                BindText(field.nID, this->*field.pMember);
        }))
        return FALSE;
    // Needs the bindings made above.
    ShowBound();
    return TRUE;
}

BOOL CGeneralProp::OnKillActive()
{
    ReadBound();
    return TRUE;
}

void CGeneralProp::OnFieldKillFocus(UINT nID)
{
    ReadBound(nID);
}
