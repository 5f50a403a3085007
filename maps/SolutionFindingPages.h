// The Solution Finding Assistant's steps 2 to 4: texts typed into an edit
// box and added to an unsorted list (CListEntryPage), the situation's
// factors kept per category (CSituationFactorsPage), the known barriers and
// the known solutions.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/PropertySheet.h"

class CControl;

// Category name -> its factors in entry order.
using CFactorMap = std::map<CString, std::vector<CString>>;

// A page with an edit box, "Add to list" and "Remove from list" over a list
// box whose lines keep their entry order.
class CListEntryPage : public CPropertyPage {
    DECLARE_DYNAMIC(CListEntryPage)
public:
    CListEntryPage(UINT nIDTemplate, UINT nIDEdit, UINT nIDList);
    ~CListEntryPage() override;

    // Enter in the page's edit box adds its text and is taken, so it never
    // presses Next or Finish; the sheet offers it here first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The list box's lines in order; none before the page was shown.
    std::vector<CString> GetLines() const;

    // The wrappers of the page's edit box and list box (owned), made when
    // the page's window is.
    std::unique_ptr<CControl> m_pEdit;
    std::unique_ptr<CControl> m_pList;

protected:
    // Binds the wrappers; FALSE when they cannot be made (the page then
    // adds and removes nothing).
    BOOL OnInitDialog() override;
    // Back and Next; the last step asks for Finish.
    BOOL OnSetActive() override;
    virtual DWORD GetWizardButtons() const;
    // The edit box's text appended as the last line, the box emptied and
    // focused; an empty text adds nothing.
    afx_msg void OnAddToList();
    // The selected line deleted; nothing without a selection.
    afx_msg void OnRemoveFromList();
    // The list box emptied and filled with the lines.
    void SetLines(const std::vector<CString>& lines);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nIDEdit = 0;
    UINT m_nIDList = 0;
};

// Step 2: a list of factors for each category; the combo box chooses the
// category whose list is shown.
class CSituationFactorsPage : public CListEntryPage {
    DECLARE_DYNAMIC(CSituationFactorsPage)
public:
    // The categories in order and the factors they keep (the sheet's, not
    // owned).
    CSituationFactorsPage(const std::vector<CString>& categories, CFactorMap& factors);
    ~CSituationFactorsPage() override;

    // The category combo box's wrapper (owned).
    std::unique_ptr<CControl> m_pCategoryCombo;
    // The category whose factors the list box shows.
    CString m_strCategory;

protected:
    BOOL OnInitDialog() override;
    // The list shown is stored before the sheet goes on, so the factors of
    // the last category shown are kept.
    LRESULT OnWizardNext() override;
    afx_msg void OnSelchangeCategory();
    DECLARE_MESSAGE_MAP()

private:
    // The list box's lines become m_strCategory's factors, the combo box's
    // category is shown with its own.
    void SwitchCategory();

    const std::vector<CString>& m_Categories;
    CFactorMap& m_Factors;
};

// Step 3: the known barriers.
class CKnownBarriersPage : public CListEntryPage {
    DECLARE_DYNAMIC(CKnownBarriersPage)
public:
    CKnownBarriersPage();
};

// Step 4: the known solutions; Finish hands the answers to the sheet.
class CKnownSolutionsPage : public CListEntryPage {
    DECLARE_DYNAMIC(CKnownSolutionsPage)
public:
    CKnownSolutionsPage();

protected:
    DWORD GetWizardButtons() const override;
    BOOL OnWizardFinish() override;
};
