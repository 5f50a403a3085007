// CGeneralProp: the summary texts in and out of their fields.
#include "dialogs/GeneralProp.h"

#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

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
                m_fields.push_back(std::make_unique<CControl>(this, field.nID, ctlEdit));
        }))
        return FALSE;
    for (size_t i = 0; i < std::size(kFields); ++i)
        m_fields[i]->SetText(this->*kFields[i].pMember);
    return TRUE;
}

BOOL CGeneralProp::OnKillActive()
{
    for (const std::unique_ptr<CControl>& field : m_fields)
        ReadField(*field);
    return TRUE;
}

void CGeneralProp::DeleteControls()
{
    m_fields.clear();
}

void CGeneralProp::OnFieldKillFocus(UINT nID)
{
    for (const std::unique_ptr<CControl>& field : m_fields) {
        if (field->GetID() == nID)
            ReadField(*field);
    }
}

void CGeneralProp::ReadField(const CControl& field)
{
    for (const Field& entry : kFields) {
        if (entry.nID == field.GetID())
            field.GetText(this->*entry.pMember);
    }
}
