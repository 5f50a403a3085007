// The brainstorm dialog's "Generate Map": the outline as a tree of master
// copies (a central theme at the root, main branches for the first level,
// sub-branches below), and the program start's run that generates the map
// from it on the new document's page.
#include "maps/BrainstormDlg.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchList.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/MasterLibrary.h"
#include "maps/MindWizard.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/View.h"
#include "platform/user/MessageBox.h"
#include "resources/BrainstormIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// The branch master of a role, or null (after a message naming it) when
// Branches.tvl lacks it.
const CPaint* BranchMaster(int nRole)
{
    if (nRole < 0 || nRole >= kBranchRoleCount)
        nRole = ROLE_MAIN_CURVED;
    const char* pszName = BranchMasterNames[static_cast<size_t>(nRole)];
    if (const CPaint* pMaster = FindBranchMaster(pszName))
        return pMaster;
    CString strMessage;
    strMessage.Format(LoadText(IDS_MISSING_MASTER), pszName, map_support::kBranchesLibrary);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

// A copy holding the topic's text in the locale's character set, with an
// Internet link when the text holds a web address.
CPaint* CopyWithText(const CPaint& master, const std::string& label)
{
    std::unique_ptr<CPaint> pShape = master.Clone();
    if (!pShape)
        return nullptr;
    // The copy took its master's group with its style; it is nobody's member
    // until the generation places it, and unplaced copies are deleted.
    pShape->SetParent(nullptr);
    const CString strText(label.c_str());
    if (CTextBlock* pBlock = pShape->GetTextBlock(0)) {
        const BYTE nCharSet = LocaleCharSet();
        pBlock->SetText(strText, nullptr, &nCharSet);
    }
    LinkWebAddress(*pShape, strText);
    return pShape.release();
}

}  // namespace

void CBrainstormDlg::OnOK()
{
    EndEdit();
    if (!BuildResult()) {
        ResumeEdit();
        return;
    }
    EndDialog(IDOK);
}

BOOL CBrainstormDlg::BuildResult()
{
    const std::vector<CIdeaTopic> topics = GetTopics();
    if (topics.empty())
        return FALSE;
    // Every master the tree copies is there, or nothing is made (the ideas
    // stay in the dialog).
    const CPaint* pTheme = m_pDocument != nullptr ? m_pDocument->FindFirstMapObject() : nullptr;
    std::unique_ptr<CMasterLibrary> pLibrary;
    if (pTheme == nullptr) {
        const CString strPath = m_strMindDataFolder + "/0.tvl";
        pLibrary = ReadMasterLibrary(strPath, nullptr);
        if (pLibrary != nullptr && pLibrary->GetItemCount() > 0)
            pTheme = pLibrary->GetItemShape(0);
        if (pTheme == nullptr) {
            AfxMessageBox(LoadText(IDS_CANT_LOAD_LIBRARY) + " " + strPath, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    const CFormatMap* pMap = m_pDocument != nullptr ? &m_pDocument->GetDrawing()->GetFormatMap() : nullptr;
    bool bSub = false;
    for (const CIdeaTopic& topic : topics)
        bSub = bSub || topic.nDepth > 1;
    const CPaint* pMain = nullptr;
    const CPaint* pSub = nullptr;
    if (topics.size() > 1
        && (pMain = BranchMaster(pMap != nullptr ? pMap->GetTopicRole() : ROLE_MAIN_CURVED)) == nullptr)
        return FALSE;
    if (bSub && (pSub = BranchMaster(pMap != nullptr ? pMap->GetSubTopicRole() : ROLE_SUB_CURVED)) == nullptr)
        return FALSE;

    std::unique_ptr<CPaint> pNewRoot(CopyWithText(*pTheme, topics.front().label));
    if (pNewRoot == nullptr)
        return FALSE;
    // The theme starts at the page's origin; the generation places it.
    CTransformCells* pXform = pNewRoot->GetTransformCells();
    pXform->PinX.Clear();
    pXform->PinX.SetValue(0.0);
    pXform->PinY.Clear();
    pXform->PinY.SetValue(0.0);
    auto pTree = std::make_unique<CShapeTree>(pNewRoot.get());
    CPaint* pRoot = pNewRoot.release();  // the tree's from here on
    try {
        if (pLibrary != nullptr && m_pDocument != nullptr)
            m_pDocument->ImportFontMap({pRoot}, &pLibrary->GetFontTable());
        // path[d] is the node of the last topic of depth d; each topic is at
        // most one deeper than the one before it.
        std::vector<CShapeTreeNode*> path{pTree->GetRoot().GetNode()};
        std::vector<CPaint*> branches;
        for (size_t i = 1; i < topics.size(); ++i) {
            const size_t nDepth = std::min(static_cast<size_t>(std::max(1, topics[i].nDepth)), path.size());
            path.resize(nDepth);
            std::unique_ptr<CPaint> pShape(CopyWithText(nDepth == 1 ? *pMain : *pSub, topics[i].label));
            if (pShape == nullptr)
                throw std::bad_alloc();
            CShapeTreeNode* pNode = path.back()->AddChild(pShape.get());
            branches.push_back(pShape.release());
            path.push_back(pNode);
        }
        if (m_pDocument != nullptr && !branches.empty() && GetBranchesFontTable() != nullptr)
            m_pDocument->ImportFontMap(branches, GetBranchesFontTable());
    } catch (...) {
        DeleteUnplacedTreeShapes(pTree->GetRoot());
        throw;
    }
    if (m_pResultTree)
        DeleteUnplacedTreeShapes(m_pResultTree->GetRoot());
    m_pResultTree = std::move(pTree);
    return TRUE;
}

BOOL RunBrainstorm(CVelmoraDoc& doc, CMapViewRole& view, const CString& strMindDataFolder)
{
    std::unique_ptr<CShapeTree> pTree;
    {
        CMapViewBase* pView = doc.GetActiveMapView();
        CBrainstormDlg dlg(pView != nullptr ? pView->GetViewWindow() : nullptr, &doc, strMindDataFolder);
        if (dlg.DoModal() == IDOK)
            pTree = dlg.DetachResult();
    }
    if (!pTree)
        return FALSE;
    // What the generation did not place (all of it after an early Cancel,
    // or when anything else ends it) is still the tree's.
    struct CUnplacedShapes {
        CShapeTree& tree;
        ~CUnplacedShapes() { DeleteUnplacedTreeShapes(tree.GetRoot()); }
    } unplaced{*pTree};
    try {
        branch_list::DeleteAllShapes(view);
        CMapBranches(view).GenerateMap(pTree->GetRoot(), TRUE);
    } catch (CCancelException&) {
        return FALSE;
    }
    return TRUE;
}
