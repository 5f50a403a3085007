// The Solution Finding Assistant's sheet, its situational-analysis tree and
// the command's run of it.
#include "maps/SolutionFindingSheet.h"

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchList.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/MindWizard.h"
#include "maps/SolutionMap.h"
#include "platform/base/Exceptions.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;
using map_support::SetShapeText;

// The name the master is looked up by. The text the shape shows is loaded from the resources
// instead.
constexpr const char* kSituationalAnalysis = "Situational Analysis";
// Used only in the message shown when step 1 gives no goal shape.
constexpr const char* kTextBox = "TextBox";

void ReportMissingMaster(const char* pszName)
{
    CString strMessage;
    strMessage.Format(LoadText(IDS_MISSING_MASTER), pszName, map_support::kBranchesLibrary);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

// The role's master name; a role outside the table (a damaged format map's)
// names nothing.
const char* RoleMasterName(int nRole)
{
    return nRole >= 0 && static_cast<size_t>(nRole) < BranchMasterNames.size()
        ? BranchMasterNames[static_cast<size_t>(nRole)]
        : "";
}

// Null without a document or an active map view. BuildSituationTree then makes its shapes without
// giving them a context.
CViewContext* DocumentContext(CVelmoraDoc* pDoc)
{
    CMapViewBase* pView = pDoc != nullptr ? pDoc->GetActiveMapView() : nullptr;
    return pView != nullptr ? pView->GetViewContext() : nullptr;
}

}  // namespace

// Splitting "A  B " at the blank gives "A", "" and "B": the second blank closes an empty piece,
// and nothing is left after the last one. An empty text gives no pieces.
std::vector<CString> SplitText(const CString& strText, char chSeparator)
{
    std::vector<CString> pieces;
    const int nLength = strText.GetLength();
    int nStart = 0;
    for (int i = 0; i < nLength; ++i) {
        if (strText[i] != chSeparator)
            continue;
        pieces.push_back(strText.Mid(nStart, i - nStart));
        nStart = i + 1;
    }
    if (nStart < nLength)
        pieces.push_back(strText.Mid(nStart));
    return pieces;
}

IMPLEMENT_DYNAMIC(CSolutionFindingSheet, CPropertySheet)

// clang-format off
BEGIN_MESSAGE_MAP(CSolutionFindingSheet, CPropertySheet)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()
// clang-format on

// Each page's template carries the caption the wizard shows.
CSolutionFindingSheet::CSolutionFindingSheet(CVelmoraDoc* pDoc)
    : CPropertySheet("")
    , m_pDocument(pDoc)
{
    // The names are cut at blanks, so a category is a single word. The list must be complete
    // before the pages are made, since step 2 fills its combo box from it.
    m_Categories = SplitText(LoadText(IDS_SF_CATEGORIES), ' ');
    for (const CString& strCategory : m_Categories)
        m_Factors[strCategory];
    // Step 1's picture chooser keeps the assistant's document it is made with.
    SetMindWizardDoc(pDoc);
    m_pStep1 = std::make_unique<CMindwizStep1>(IDD_SOLUTION_STEP1);
    // The page keeps references to both members, not copies. They are declared before the page
    // pointers in the class, so they are destroyed after the page.
    m_pStep2 = std::make_unique<CSituationFactorsPage>(m_Categories, m_Factors);
    m_pStep3 = std::make_unique<CKnownBarriersPage>();
    m_pStep4 = std::make_unique<CKnownSolutionsPage>();
    // The sheet gets plain pointers while the unique_ptr members keep the ownership. The order of
    // these calls is the order of the steps.
    AddPage(m_pStep1.get());
    AddPage(m_pStep2.get());
    AddPage(m_pStep3.get());
    AddPage(m_pStep4.get());
    SetWizardMode();
}

// Defined here, where CPaint and the page classes the members own are fully known.
CSolutionFindingSheet::~CSolutionFindingSheet() = default;

BOOL CSolutionFindingSheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CPropertyPage* pActive = GetActivePage();
        // Step 1 is left out, so Enter there has its usual effect in a wizard.
        const bool bListPage = pActive != nullptr
            && (pActive == m_pStep2.get() || pActive == m_pStep3.get() || pActive == m_pStep4.get());
        // A page has no window until it is first shown. When the page does not take the key, the
        // sheet handles it below.
        if (bListPage && pActive->GetSafeHwnd() != nullptr && pActive->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CSolutionFindingSheet::OnHelp()
{
}

BOOL CSolutionFindingSheet::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // The high bit of GetKeyState is set while the key is down.
    if ((::GetKeyState(VK_SHIFT) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000)
        || (::GetKeyState(VK_MENU) & 0x8000))
        return CPropertySheet::OnHelpInfo(pHelpInfo);
    return TRUE;
}

// Called by step 4 while the wizard is still open, as the lists are read from live list boxes. The
// factors need no step here: step 2 stored them when Next was pressed. The goal may come back
// null, which RunSolutionAssistant checks.
void CSolutionFindingSheet::TakeAnswers()
{
    m_Barriers = m_pStep3->GetLines();
    m_Solutions = m_pStep4->GetLines();
    m_pGoalShape = m_pStep1->BuildCentralTheme();
}

// Works from m_Categories and m_Factors alone, so it can run after the wizard's windows are gone.
// The nodes point at their shapes without owning them: whoever drops the tree must first call
// DeleteUnplacedTreeShapes.
std::unique_ptr<CShapeTree> CSolutionFindingSheet::BuildSituationTree()
{
    // The document's format map chooses the roles of the main and sub branches; without a document
    // the curved ones are used.
    const CFormatMap* pMap = m_pDocument != nullptr ? &m_pDocument->GetDrawing()->GetFormatMap() : nullptr;
    const char* pszMain = RoleMasterName(pMap != nullptr ? pMap->GetTopicRole() : ROLE_MAIN_CURVED);
    const char* pszSub = RoleMasterName(pMap != nullptr ? pMap->GetSubTopicRole() : ROLE_SUB_CURVED);
    // Every master first: a tree without one of them would be half built.
    for (const char* pszName : {kSituationalAnalysis, pszMain, pszSub}) {
        if (FindBranchMaster(pszName) == nullptr) {
            ReportMissingMaster(pszName);
            return nullptr;
        }
    }
    // The loop above has found both, so they are used below without another test.
    const CPaint* pMainMaster = FindBranchMaster(pszMain);
    const CPaint* pSubMaster = FindBranchMaster(pszSub);
    CViewContext* pContext = DocumentContext(m_pDocument);

    std::unique_ptr<CPaint> pRoot = FindBranchMaster(kSituationalAnalysis)->Clone();
    if (!pRoot)
        return nullptr;
    pRoot->SetParent(nullptr);
    if (pContext != nullptr)
        pRoot->SetViewContext(pContext);
    SetShapeText(*pRoot, LoadText(IDS_SF_SITUATIONAL_ANALYSIS), nullptr, pContext);
    CTransformCells& cells = *pRoot->GetTransformCells();
    // Clear drops what the master's cell carried, so that the pin is a plain value and not a
    // formula.
    cells.PinX.Clear();
    cells.PinX.SetValue(0.0);
    cells.PinY.Clear();
    cells.PinY.SetValue(0.0);

    // Lists each shape made, without owning it, for the single font import at the end.
    std::vector<CPaint*> shapes{pRoot.get()};
    auto pTree = std::make_unique<CShapeTree>(pRoot.release());
    // A branch of the master holding the text, a web address made its link.
    const BYTE nCharSet = LocaleCharSet();
    // A failed clone throws instead of giving null, so the catch below removes the half-built tree
    // and no node is left without a shape.
    auto makeBranch = [&](const CPaint& master, const CString& strText) {
        std::unique_ptr<CPaint> pShape = master.Clone();
        if (!pShape)
            AfxThrowMemoryException();
        if (pContext != nullptr)
            pShape->SetViewContext(pContext);
        SetShapeText(*pShape, strText, &nCharSet, pContext);
        LinkWebAddress(*pShape, strText);
        // Listed while pShape still owns the branch: if push_back throws, the branch is freed.
        shapes.push_back(pShape.get());
        return pShape.release();
    };
    try {
        CShapeTreeNode* pRootNode = pTree->GetRoot().GetNode();
        for (const CString& strCategory : m_Categories) {
            CShapeTreeNode* pCategory = pRootNode->AddChild(makeBranch(*pMainMaster, strCategory));
            // Looked up with find so that the map is not changed. A category without an entry
            // keeps its main branch with nothing below it.
            const auto it = m_Factors.find(strCategory);
            if (it == m_Factors.end())
                continue;
            for (const CString& strFactor : it->second)
                pCategory->AddChild(makeBranch(*pSubMaster, strFactor));
        }
    } catch (...) {
        // Needed before the tree goes out of scope, as its nodes would otherwise vanish and leave
        // their shapes behind.
        DeleteUnplacedTreeShapes(pTree->GetRoot());
        throw;
    }
    if (m_pDocument != nullptr && GetBranchesFontTable() != nullptr)
        m_pDocument->ImportFontMap(shapes, GetBranchesFontTable());
    return pTree;
}

// The command's run ---------------------------------------------------------

BOOL RunSolutionAssistant(CVelmoraDoc& doc, CMapViewRole& view, const SolutionMapBuilder& build)
{
    // Declared outside the block because the sheet is destroyed at its end, before the map is
    // built; the answers are moved out of it.
    std::unique_ptr<CShapeTree> pTree;
    std::unique_ptr<CPaint> pGoal;
    std::vector<CString> barriers;
    std::vector<CString> solutions;
    {
        CSolutionFindingSheet sheet(&doc);
        if (sheet.DoModal() == ID_WIZFINISH) {
            // The goal is a "TextBox" copy, or holds one, unless a topical
            // set's master holding text was chosen.
            if (!sheet.m_pGoalShape)
                ReportMissingMaster(kTextBox);
            else
                pTree = sheet.BuildSituationTree();
            pGoal = std::move(sheet.m_pGoalShape);
            barriers = std::move(sheet.m_Barriers);
            solutions = std::move(sheet.m_Solutions);
        }
        // Undoes what the sheet's constructor set, after Finish and Cancel alike.
        SetMindWizardDoc(nullptr);
    }
    // The page is still untouched here. A goal without a tree is freed by pGoal.
    if (!pTree)
        return FALSE;
    BOOL bBuilt = TRUE;
    try {
        // Done only now that the tree exists, as this cannot be undone: a cancelled wizard or a
        // master missing from the tree leaves the page's shapes alone.
        branch_list::DeleteAllShapes(view);
        if (build) {
            build(pTree->GetRoot(), pGoal.get(), barriers, solutions);
        } else {
            // A named object, since CSolutionMap takes it by reference and uses it throughout
            // Build. The goal is passed as a plain pointer that Build hands to the page, so for a
            // while both the page and pGoal hold it; the test of its parent below settles who
            // deletes it.
            CMapBranches branches(view);
            CSolutionMap(view, branches).Build(pTree->GetRoot(), pGoal.get(), barriers, solutions);
        }
    } catch (CCancelException&) {
        // Build also throws this after its own message about a missing master. Other exceptions
        // pass through to the caller.
        bBuilt = FALSE;
    }
    // What the page took is the page's; the rest (all of it after a Cancel
    // early on) is still ours.
    if (pGoal != nullptr && pGoal->GetParent() != nullptr)
        static_cast<void>(pGoal.release());
    DeleteUnplacedTreeShapes(pTree->GetRoot());
    return bBuilt;
}
