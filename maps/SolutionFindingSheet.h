// CSolutionFindingSheet: the Solution Finding Assistant, a four-step wizard
// asking for a goal, the factors of the present situation by category, the
// known barriers and the known solutions. After Finish it gives the
// situational-analysis tree, the goal's shape and the two lists the solution
// map is built from; RunSolutionAssistant is the whole command on a new
// document's view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/shapes/ShapeTree.h"
#include "maps/SolutionFindingPages.h"
#include "platform/base/String.h"
#include "platform/mfc/PropertySheet.h"

class CMapViewRole;
class CMindwizStep1;
class CPaint;
class CVelmoraDoc;

// The text cut at every separator: each piece before a separator is kept,
// an empty one too; the piece after the last separator only when it is not
// empty.
std::vector<CString> SplitText(const CString& strText, char chSeparator);

class CSolutionFindingSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CSolutionFindingSheet)
public:
    // The four pages in step order and every category with no factors.
    // The document (not owned, may be null) is the assistant's: it is set
    // before step 1 is made, whose picture chooser keeps it.
    explicit CSolutionFindingSheet(CVelmoraDoc* pDoc = nullptr);
    ~CSolutionFindingSheet() override;

    // Enter goes to the active list page first: it adds a line there
    // rather than pressing Next or Finish.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Step 4's Finish: the barriers and solutions from the lists and the
    // goal's shape from step 1.
    void TakeAnswers();

    // The central shape "Situational Analysis" with one main branch per
    // category, in the categories' order, and the factors of each below it
    // (new shapes the caller owns until they are placed; the root's pin at
    // 0, 0). Null, after a message naming it, when the branches library
    // lacks a master the tree needs.
    std::unique_ptr<CShapeTree> BuildSituationTree();

    // The categories in order, and their factors.
    std::vector<CString> m_Categories;
    CFactorMap m_Factors;
    // Filled by Finish.
    std::vector<CString> m_Barriers;
    std::vector<CString> m_Solutions;
    // The goal's central-theme shape, the sheet's until the map takes it.
    std::unique_ptr<CPaint> m_pGoalShape;
    CVelmoraDoc* m_pDocument = nullptr;  // not owned

    std::unique_ptr<CMindwizStep1> m_pStep1;
    std::unique_ptr<CSituationFactorsPage> m_pStep2;
    std::unique_ptr<CKnownBarriersPage> m_pStep3;
    std::unique_ptr<CKnownSolutionsPage> m_pStep4;

protected:
    // No help page is given for the assistant: Help and F1 are taken and do
    // nothing (F1 with Shift, Control or Alt gets the usual processing).
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};

// What builds the solution map on the view's page from the analysis tree,
// the goal and the two lists (CSolutionMap::Build's contract).
using SolutionMapBuilder =
    std::function<void(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                       const std::vector<CString>& solutions)>;

// Command 34828 on a new document: the assistant runs over the document's
// view; Finish replaces the page's shapes (without undo) by the solution
// map, built by build (none: CSolutionMap on the view). FALSE for any other
// end, a missing master or a cancelled build: the caller closes the
// document then.
BOOL RunSolutionAssistant(CVelmoraDoc& doc, CMapViewRole& view, const SolutionMapBuilder& build = {});
