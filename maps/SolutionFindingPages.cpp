// The Solution Finding Assistant's list pages.
#include "maps/SolutionFindingPages.h"

#include "dialogs/Control.h"
#include "maps/SolutionFindingSheet.h"
#include "platform/base/Exceptions.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/MapsIds.h"

// The list entry -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListEntryPage, CPropertyPage)

// clang-format off
BEGIN_MESSAGE_MAP(CListEntryPage, CPropertyPage)
    ON_BN_CLICKED(IDC_SF_ADD, OnAddToList)
    ON_BN_CLICKED(IDC_SF_REMOVE, OnRemoveFromList)
END_MESSAGE_MAP()
// clang-format on

CListEntryPage::CListEntryPage(UINT nIDTemplate, UINT nIDEdit, UINT nIDList)
    : CPropertyPage(nIDTemplate)
    , m_nIDEdit(nIDEdit)
    , m_nIDList(nIDList)
{
}

// Defined here because the header only forward-declares CControl, and unique_ptr needs the whole
// type to delete the wrappers.
CListEntryPage::~CListEntryPage() = default;

// The base call comes first, and the two wrappers are then bound to the controls of the page's
// window. They are kept as a pair: if the second cannot be made, the first is dropped too.
// CSituationFactorsPage takes FALSE as the sign to stop its own set-up.
BOOL CListEntryPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    try {
        m_pEdit = std::make_unique<CControl>(static_cast<CDialog*>(this), m_nIDEdit, ctlEdit);
        m_pList = std::make_unique<CControl>(static_cast<CDialog*>(this), m_nIDList, ctlListBox);
    } catch (CException&) {
        m_pEdit.reset();
        m_pList.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CListEntryPage::OnSetActive()
{
    // Set on every activation, since the buttons belong to the sheet and the page shown before may
    // have left others. GetWizardButtons is virtual, so the last step gets Finish through this
    // same call.
    GetParentSheet()->SetWizardButtons(GetWizardButtons());
    return CPropertyPage::OnSetActive();
}

DWORD CListEntryPage::GetWizardButtons() const
{
    return PSWIZB_BACK | PSWIZB_NEXT;
}

BOOL CListEntryPage::PreTranslateMessage(MSG* pMsg)
{
    // Only Enter typed in the edit box itself is taken. With the focus on a button or the list,
    // the message goes on to the usual handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_pEdit != nullptr
        && pMsg->hwnd == m_pEdit->GetHWND()) {
        OnAddToList();
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// Reached from the Add button and from Enter in the edit box. Only a text of length 0 is refused;
// blanks and texts already in the list are added as they are.
void CListEntryPage::OnAddToList()
{
    if (m_pEdit == nullptr || m_pList == nullptr)
        return;
    CString strText;
    m_pEdit->GetText(strText);
    if (strText.IsEmpty())
        return;
    m_pEdit->SetText("");
    m_pList->AddString(strText);
    m_pEdit->SetFocus();
}

void CListEntryPage::OnRemoveFromList()
{
    if (m_pList == nullptr)
        return;
    // The selection itself: a single-selection list's caret stands on a
    // line even when none is selected.
    const auto nSelected = static_cast<int>(::SendMessage(m_pList->GetHWND(), LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives LB_ERR, which is -1, when no line is selected.
    if (nSelected >= 0)
        m_pList->DeleteString(nSelected);
}

std::vector<CString> CListEntryPage::GetLines() const
{
    std::vector<CString> lines;
    if (m_pList == nullptr)
        return lines;
    const int nCount = m_pList->GetCount();
    // The count may come back negative as an error. Cast to size_t, -1 would be a huge number and
    // reserve would throw, so it is raised to 0; the loop below then runs no times and the result
    // is empty.
    lines.reserve(static_cast<size_t>(nCount > 0 ? nCount : 0));
    for (int i = 0; i < nCount; ++i) {
        CString strLine;
        m_pList->GetString(i, strLine);
        lines.push_back(strLine);
    }
    return lines;
}

void CListEntryPage::SetLines(const std::vector<CString>& lines)
{
    if (m_pList == nullptr)
        return;
    // Emptied first, so that the lines replace those shown instead of following them.
    m_pList->Clear();
    for (const CString& strLine : lines)
        m_pList->AddString(strLine);
}

// Step 2 ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSituationFactorsPage, CListEntryPage)

// clang-format off
BEGIN_MESSAGE_MAP(CSituationFactorsPage, CListEntryPage)
    ON_CBN_SELCHANGE(IDC_SF_CATEGORY, OnSelchangeCategory)
END_MESSAGE_MAP()
// clang-format on

CSituationFactorsPage::CSituationFactorsPage(const std::vector<CString>& categories, CFactorMap& factors)
    : CListEntryPage(IDD_SOLUTION_STEP2, IDC_SF_FACTOR, IDC_SF_FACTORS)
    , m_Categories(categories)
    , m_Factors(factors)
{
}

CSituationFactorsPage::~CSituationFactorsPage() = default;

// The base class binds the edit box and the list box, and without them the combo box is not tried.
// If only the combo box fails, adding and removing still work, but SwitchCategory does nothing.
BOOL CSituationFactorsPage::OnInitDialog()
{
    if (!CListEntryPage::OnInitDialog())
        return FALSE;
    try {
        m_pCategoryCombo =
            std::make_unique<CControl>(static_cast<CDialog*>(this), IDC_SF_CATEGORY, ctlComboBox);
    } catch (CException&) {
        return FALSE;
    }
    m_pCategoryCombo->Clear();
    for (const CString& strCategory : m_Categories)
        m_pCategoryCombo->AddString(strCategory);
    if (!m_Categories.empty()) {
        m_pCategoryCombo->SetValue(0);
        // Kept in step with the combo box's first line, as SwitchCategory files the list under
        // this name the first time it runs.
        m_strCategory = m_Categories.front();
    }
    return TRUE;
}

// The combo box has not changed here, so SwitchCategory stores the lines and shows the same ones
// again; what counts is the storing.
LRESULT CSituationFactorsPage::OnWizardNext()
{
    SwitchCategory();
    return CListEntryPage::OnWizardNext();
}

void CSituationFactorsPage::OnSelchangeCategory()
{
    SwitchCategory();
}

// The order matters, as the combo box already stands on the new category when this runs. With "x"
// and "y" listed under A and B just chosen, the two lines are stored under A, the name becomes B,
// and B's lines are shown. Reading the combo box first would file A's lines under B.
void CSituationFactorsPage::SwitchCategory()
{
    if (m_pList == nullptr || m_pCategoryCombo == nullptr)
        return;
    m_Factors[m_strCategory] = GetLines();
    const LONG nSelected = m_pCategoryCombo->GetValue();
    // Without a selection the name stays, and the lines just stored are shown again.
    if (nSelected >= 0)
        m_pCategoryCombo->GetLBText(nSelected, m_strCategory);
    // For a category without an entry, operator[] makes an empty one and the list box is simply
    // cleared.
    SetLines(m_Factors[m_strCategory]);
}

// Steps 3 and 4 ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKnownBarriersPage, CListEntryPage)

CKnownBarriersPage::CKnownBarriersPage()
    : CListEntryPage(IDD_SOLUTION_STEP3, IDC_SF_BARRIER, IDC_SF_BARRIERS)
{
}

IMPLEMENT_DYNAMIC(CKnownSolutionsPage, CListEntryPage)

CKnownSolutionsPage::CKnownSolutionsPage()
    : CListEntryPage(IDD_SOLUTION_STEP4, IDC_SF_SOLUTION, IDC_SF_SOLUTIONS)
{
}

DWORD CKnownSolutionsPage::GetWizardButtons() const
{
    return PSWIZB_BACK | PSWIZB_FINISH;
}

// The answers are taken before the base class lets the wizard end, because GetLines reads them
// from the list box windows, which are gone once DoModal has returned.
BOOL CKnownSolutionsPage::OnWizardFinish()
{
    if (auto* pSheet = dynamic_cast<CSolutionFindingSheet*>(GetParentSheet()))
        pSheet->TakeAnswers();
    return CListEntryPage::OnWizardFinish();
}
