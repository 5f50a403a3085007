// Outline import into a map view (see OutlineImport.h).
#include "maps/OutlineImport.h"

#include <cstdio>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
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
#include "maps/MasterLibrary.h"
#include "maps/OutlineItems.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

namespace {

// Builds one map from outline text and puts it on a view's page. The masters are found first; the
// text is then cut into items, and each becomes a cloned shape in a tree that belongs to no page
// yet. Only when that tree is complete is the page emptied and the tree handed to the map
// generation. Until a page takes a shape, the code here must delete it on failure, and a null
// parent is what marks such a shape. Reading the file is a separate step that returns raw bytes
// and touches no view.
CString Text(const std::string& s)
{
    return CString(s.c_str());
}

// Looks at the group's direct members only, so a theme inside a nested group is not found. A null
// group gives null.
const CPaint* FirstCentralTheme(CGroup* pGroup)
{
    if (pGroup == nullptr)
        return nullptr;
    for (int n = 0; n < pGroup->GetMemberCount(); ++n)
        if (CPaint* pMember = pGroup->GetMember(n); pMember != nullptr && pMember->IsRole1())
            return pMember;
    return nullptr;
}

const CPaint* MasterForRole(int nRole)
{
    // A role outside the name table gives null, which makes FindOutlineMasters return FALSE.
    if (nRole < 0 || nRole >= kBranchRoleCount)
        return nullptr;
    return FindBranchMaster(BranchMasterNames[static_cast<std::size_t>(nRole)]);
}

// The text of a shape not yet on a page: its text block's, in the locale's
// character set; the page recalculates it when the map takes it.
void SetShapeText(CPaint* pShape, const CString& strText, BYTE nCharSet)
{
    if (CTextBlock* pBlock = pShape->GetTextBlock(0))
        pBlock->SetText(strText, nullptr, &nCharSet);
}

// Deletes the tree's shapes that no page took.
void DeleteUnplaced(CShapeTree& tree)
{
    // An explicit stack keeps a deeply nested outline from exhausting the call stack. Children are
    // pushed before their parent's shape is deleted.
    std::vector<CShapeTreeItem> stack = {tree.GetRoot()};
    while (!stack.empty()) {
        const CShapeTreeItem item = stack.back();
        stack.pop_back();
        for (int n = 0; n < item.GetChildCount(); ++n) {
            CShapeTreeItem child;
            if (item.GetChild(n, child))
                stack.push_back(child);
        }
        CPaint* pShape = item.GetShape();
        // A shape with a parent already belongs to a page's group and must not be deleted here.
        if (pShape != nullptr && pShape->GetParent() == nullptr)
            delete pShape;
    }
}

}  // namespace

BOOL FindOutlineMasters(CMapViewRole& view, const CString& strMindDataFolder, COutlineMasters& masters,
                        std::unique_ptr<CMasterLibrary>& library)
{
    masters = COutlineMasters();
    CVelmoraDoc* pDoc = view.GetMapDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    if (pDrawing != nullptr) {
        for (int n = 0; n < pDrawing->GetPageCount() && masters.pTheme == nullptr; ++n)
            if (CPage* pPage = pDrawing->GetPage(n))
                masters.pTheme = FirstCentralTheme(pPage->GetRootGroup());
    }
    // Covers a view without a drawing, or pages that hold no top-level theme.
    if (masters.pTheme == nullptr)
        masters.pTheme = FirstCentralTheme(view.GetMapPageGroup());
    if (masters.pTheme == nullptr) {
        // The theme and its font table belong to the library, so the caller must keep library
        // alive as long as it uses masters.
        library = ReadMasterLibrary(strMindDataFolder + "/0.tvl", nullptr);
        if (library != nullptr && library->GetItemCount() > 0) {
            masters.pTheme = library->GetItemShape(0);
            masters.pThemeFonts = &library->GetFontTable();
        }
    }
    const CFormatMap* pMap = pDrawing != nullptr ? &pDrawing->GetFormatMap() : nullptr;
    // Without a drawing there is no format map to ask, and the curved forms are used.
    masters.pMain = MasterForRole(pMap != nullptr ? pMap->GetTopicRole() : ROLE_MAIN_CURVED);
    masters.pSub = MasterForRole(pMap != nullptr ? pMap->GetSubTopicRole() : ROLE_SUB_CURVED);
    masters.pBranchFonts = GetBranchesFontTable();
    return masters.pTheme != nullptr && masters.pMain != nullptr && masters.pSub != nullptr ? TRUE : FALSE;
}

std::unique_ptr<CShapeTree> BuildOutlineTree(std::string_view text, const COutlineMasters& masters,
                                             std::vector<CPaint*>& branches)
{
    const BYTE nCharSet = LocaleCharSet();
    // There is at least one item even for empty text, so the root always gets its text from item
    // 0.
    const std::vector<COutlineItemRange> items = CutOutlineItems(text);
    std::unique_ptr<CPaint> pRoot = masters.pTheme->Clone();
    CPaint* pTheme = pRoot.get();
    // The theme starts at the page's origin; the generation places it.
    CTransformCells* pXform = pTheme->GetTransformCells();
    pXform->PinX.Clear();
    pXform->PinX.SetValue(0.0);
    pXform->PinY.Clear();
    pXform->PinY.SetValue(0.0);
    auto pTree = std::make_unique<CShapeTree>(pRoot.release());
    try {
        COutlineLevels levels;
        CShapeTreeItem parent = pTree->GetRoot();
        int nDepth = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const COutlineItemParts parts =
                ParseOutlineItem(text.substr(items[i].begin, items[i].end - items[i].begin));
            CPaint* pShape = pTheme;
            if (i > 0) {
                // The level depends on the widths seen so far, so items must be passed in text
                // order. Blanks of 2, 4, 4, 2 give levels 1, 2, 2, 1.
                const int nLevel = levels.GetOutlineLevel(items[i].nBlanks);
                pShape = (nLevel == 1 ? masters.pMain : masters.pSub)->Clone().release();
                branches.push_back(pShape);
                // parent is the item that receives shapes of level nDepth. Level 1 goes straight
                // back to the root, whatever the depth was.
                if (nLevel == 1) {
                    parent = pTree->GetRoot();
                    nDepth = 1;
                } else if (nLevel < nDepth) {
                    // One step up per level: going from level 4 to 2 climbs twice, from a level 3
                    // parent to a level 1 parent.
                    for (; nDepth > nLevel; --nDepth)
                        parent.GetParent(parent);
                } else if (nLevel > nDepth) {
                    // One level deeper at most: the last child becomes the parent.
                    nDepth = nLevel;
                    // The last child exists, because the previous item was added under this same
                    // parent.
                    parent.GetChild(parent.GetChildCount() - 1, parent);
                }
                parent.AddChild(pShape);
            }
            SetShapeText(pShape, Text(parts.text), nCharSet);
            if (!parts.note.empty())
                pShape->SetDesc(Text(parts.note));
            // A link line takes precedence, even an empty one; only items without it have their
            // text searched for a URL.
            if (parts.bHasLink) {
                pShape->SetHyperlinkFromText(Text(parts.link), -1);
            } else {
                CString strUrl = Text(parts.text);
                if (FindUrlInText(strUrl))
                    pShape->SetHyperlinkFromText(strUrl, 3);
            }
        }
    } catch (...) {
        DeleteUnplaced(*pTree);
        // The pointers in the list now refer to deleted shapes.
        branches.clear();
        throw;
    }
    return pTree;
}

void ImportOutlineText(CMapViewRole& view, std::string_view text, const COutlineMasters& masters)
{
    // Checked before anything is deleted, so a missing master leaves the page as it was.
    if (masters.pTheme == nullptr || masters.pMain == nullptr || masters.pSub == nullptr)
        return;
    std::vector<CPaint*> branches;
    // The tree must be built before the page is emptied: the master theme may itself stand on that
    // page, and a failure while building leaves the page untouched.
    const std::unique_ptr<CShapeTree> pTree = BuildOutlineTree(text, masters, branches);
    CPaint* pTheme = pTree->GetRoot().GetShape();
    try {
        branch_list::DeleteAllShapes(view);
        CVelmoraDoc* pDoc = view.GetMapDocument();
        if (pDoc != nullptr) {
            // Null means the theme came from the document itself, so its fonts need no mapping.
            if (masters.pThemeFonts != nullptr)
                pDoc->ImportFontMap({pTheme}, masters.pThemeFonts);
            if (masters.pBranchFonts != nullptr && !branches.empty())
                pDoc->ImportFontMap(branches, masters.pBranchFonts);
        }
        CMapBranches(view).GenerateMap(pTree->GetRoot(), TRUE);
    } catch (...) {
        // The generation may have placed some shapes before it failed; those stay with their page.
        DeleteUnplaced(*pTree);
        throw;
    }
}

OutlineReadResult ReadOutlineFile(const CString& strPath, std::string& bytes)
{
    bytes.clear();
    FILE* pFile = std::fopen(platform::PathToFileSystem(strPath).c_str(), "rb");
    if (pFile == nullptr)
        return OutlineReadResult::kCannotOpen;
    OutlineReadResult result = OutlineReadResult::kOk;
    // Stays negative when the seek fails, which is reported as a file that cannot be opened.
    long long nSize = -1;
    if (std::fseek(pFile, 0, SEEK_END) == 0) {
        nSize = ftello(pFile);
        std::rewind(pFile);
    }
    if (nSize < 0) {
        result = OutlineReadResult::kCannotOpen;
    } else if (nSize > kMaxOutlineFileSize) {
        // Tested before the buffer is sized, so an oversized file costs no memory. A file of
        // exactly the limit is accepted.
        result = OutlineReadResult::kTooLarge;
    } else {
        bytes.resize(static_cast<std::size_t>(nSize));
        // An empty file reads 0 of 0 bytes and returns kOk; the caller has to check for empty
        // bytes.
        if (std::fread(bytes.data(), 1, bytes.size(), pFile) != bytes.size())
            result = OutlineReadResult::kShortRead;
        else if (bytes.find('\0') != std::string::npos)
            result = OutlineReadResult::kNotText;
    }
    std::fclose(pFile);
    if (result != OutlineReadResult::kOk)
        bytes.clear();
    return result;
}
