// The end of the document element: what the file referred to forward is
// resolved now that every table and page is known (colours, layer colours,
// hyperlinks with their pages, fonts and then the texts' code pages, glue).
#include <cmath>
#include <memory>
#include <unordered_map>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "xml/XmlImportBuilder.h"

namespace {

// The longest face name a font entry keeps.
constexpr int kMaxFaceLength = 32;

// The target's connection point at the page point (within a hundredth of a
// page unit), or null.
CCellPoint* PointAt(CPaint& target, const CDPoint& page)
{
    constexpr double kTolerance = 0.01;
    for (const auto& pPoint : target.GetConnections()) {
        const CDPoint at = target.LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()));
        if (std::abs(at.x - page.x) <= kTolerance && std::abs(at.y - page.y) <= kTolerance)
            return pPoint.get();
    }
    return nullptr;
}

}  // namespace

void CXMLImportBuilder::EndDocument()
{
    // A new document takes the file's properties only, not the ones it was
    // made with (its window title among them).
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing != nullptr && !m_st.bMergeIntoTemplate) {
        void (CDrawing::*const setters[])(CString) = {&CDrawing::SetTitle, &CDrawing::SetSubject,
                                                      &CDrawing::SetAuthor, &CDrawing::SetCompany,
                                                      &CDrawing::SetDesc};
        for (unsigned n = 0; n < std::size(setters); ++n) {
            if ((m_st.nPropertiesGiven & (1u << n)) == 0)
                (pDrawing->*setters[n])(CString());
        }
    }
    ResolveColors();
    ResolveHyperlinks();
    ResolveFonts();
    ResolveGlue();
}

void CXMLImportBuilder::ResolveColors()
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing != nullptr) {
        for (const auto& ref : m_st.colorRefs)
            *ref.pTarget = static_cast<BYTE>(pDrawing->FindColor(ref.colour));
        for (const auto& layer : m_st.layerColors) {
            if (CLayer* pLayer = pDrawing->GetLayer(layer.nLayer))
                pLayer->Color = pDrawing->GetPaletteColor(layer.nEntry);
        }
    }
    m_st.colorRefs.clear();
    m_st.layerColors.clear();
}

void CXMLImportBuilder::ResolveHyperlinks()
{
    CDrawing* pDrawing = GetDrawing();
    const auto& table = m_st.linkTable;
    if (pDrawing != nullptr && m_st.bLinkTable) {
        for (const auto& ref : m_st.linkRefs) {
            if (ref.pShape == nullptr || ref.nIndex < 0 || ref.nIndex >= static_cast<int>(table.size()))
                continue;
            const CHyperlink* pEntry = table[static_cast<std::size_t>(ref.nIndex)].get();
            if (pEntry == nullptr)
                continue;
            auto pLink = std::make_unique<CHyperlink>();
            pLink->Copy(*pEntry);
            if (pLink->m_nLinkType == LINK_PAGE) {
                // The file's page ID becomes the page made for it; its index
                // is the id the pages take when they are renumbered after
                // the parse. A merge also reaches the template's own pages.
                CPage* pPage = pLink->m_nPage >= 0 ? FindFilePage(pLink->m_nPage) : nullptr;
                if (pPage == nullptr && m_st.bMergeIntoTemplate && pLink->m_nPage >= 0)
                    pPage = pDrawing->GetPageByID(pLink->m_nPage);
                if (pPage == nullptr)
                    continue;
                pLink->m_nPage = pDrawing->FindPage(pPage);
                if (ref.pShape->GetDblClickAction() == 9)
                    ref.pShape->SetDblClickTarget(pLink->m_nPage);
            }
            ref.pShape->ReplaceHyperlink(std::move(pLink));
        }
    }
    m_st.linkRefs.clear();
    m_st.linkTable.clear();
    m_st.bLinkTable = false;
}

void CXMLImportBuilder::ResolveFonts()
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing != nullptr && !m_st.fontRefs.empty()) {
        const auto& table = m_st.fontTable;
        std::vector<CIntCell*> unknown;
        for (const auto& ref : m_st.fontRefs) {
            const int i = ref.pTarget->GetValue();
            if (i < 0 || i >= static_cast<int>(table.size())) {
                unknown.push_back(ref.pTarget);
                continue;
            }
            const CString strFace = table[static_cast<std::size_t>(i)].Left(kMaxFaceLength);
            const BYTE nCharSet = static_cast<BYTE>(ref.nCharSet);
            int k = pDrawing->FindFont(strFace, nCharSet);
            if (k < 0) {
                CFontFace face;
                face.Set(strFace, nCharSet, 0);
                k = pDrawing->AppendFont(face);
            }
            ref.pTarget->SetValue(k);
        }
        // A run naming no entry of the table takes the default text's font
        // rather than keep a number the drawing's list does not mean.
        const int nFonts = static_cast<int>(pDrawing->GetFontList()->size());
        const int nDefault = pDrawing->GetDefaultCharacter()->Font.GetValue();
        for (CIntCell* pTarget : unknown)
            pTarget->SetValue(nDefault >= 0 && nDefault < nFonts ? nDefault : 0);
    }
    m_st.fontRefs.clear();
    m_st.fontTable.clear();
    m_st.bFontTable = false;
    ConvertTextBlocks();
}

void CXMLImportBuilder::ForgetShapeReferences(const CPaint& shape)
{
    auto within = [&](const CPaint* pOwner) {
        for (const CPaint* p = pOwner; p != nullptr; p = p->GetParent()) {
            if (p == &shape)
                return true;
        }
        return false;
    };
    std::erase_if(m_st.colorRefs, [&](const auto& ref) { return within(ref.pOwner); });
    std::erase_if(m_st.fontRefs, [&](const auto& ref) { return within(ref.pOwner); });
    std::erase_if(m_st.linkRefs, [&](const auto& ref) { return within(ref.pShape); });
    std::erase_if(m_st.glueRefs, [&](const auto& ref) { return within(ref.pShape); });
    std::erase_if(m_st.textBlocks, [&](const CTextBlock* pBlock) { return within(pBlock->GetOwner()); });
    std::erase_if(m_st.utf8Blocks, [&](const auto& entry) { return within(entry.pOwner); });
    if (m_st.pTextBlock != nullptr && within(m_st.pTextBlock->GetOwner()))
        m_st.pTextBlock = nullptr;
    // What the passes after the parse would reach.
    std::erase_if(m_st.deferred, [&](const auto& entry) { return within(entry.pShape); });
    std::erase_if(m_st.connectors, within);
    std::erase_if(m_st.masterShapes, within);
    std::erase_if(m_st.pictureShapes, within);
    std::erase_if(m_st.pictureResources, [&](const auto& entry) { return within(entry.pShape); });
    std::erase_if(m_st.connectorGeometry, [&](const auto& saved) { return within(saved.pConnector); });
}

void CXMLImportBuilder::AddGlueReference(CPaint& shape, int nBeginID, int nEndID)
{
    m_st.glueRefs.push_back({&shape, nBeginID, nEndID});
}

void CXMLImportBuilder::ResolveGlue()
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr) {
        m_st.glueRefs.clear();
        return;
    }
    std::unordered_map<const CPaint*, CPage*> pagesByRoot;
    for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
        CPage* pPage = pDrawing->GetPage(i);
        if (pPage == nullptr)
            continue;
        pagesByRoot.emplace(pPage->GetRootGroup(), pPage);
        m_st.pPage = pPage;
        // Ids handed out from now on never repeat an imported one.
        pPage->RebuildFreeShapeIDs();
    }
    // The ends are found on the shape's own page through its id index; a
    // missing id leaves that end free.
    for (const auto& ref : m_st.glueRefs) {
        CPaint* pShape = ref.pShape;
        if (pShape == nullptr || pShape->Is2D() || pShape->GetParent() == nullptr)
            continue;
        const CPaint* pRoot = pShape;
        while (pRoot->GetParent() != nullptr)
            pRoot = pRoot->GetParent();
        const auto it = pagesByRoot.find(pRoot);
        if (it == pagesByRoot.end())
            continue;
        CPage* pPage = it->second;
        CPaint* pBegin = ref.nBegin > 0 ? pPage->FindByID(ref.nBegin) : nullptr;
        CPaint* pEnd = ref.nEnd > 0 ? pPage->FindByID(ref.nEnd) : nullptr;
        // An end never glues to its own shape or to a group further up that
        // holds it; the group it is a member of may take it, as a branch
        // takes its own branch line.
        auto usable = [&](CPaint* pTarget) {
            return pTarget != nullptr && pTarget != pShape
                && (pTarget == pShape->GetParent() || !pTarget->Contains(pShape));
        };
        auto glue = [&](CPaint* pTarget, int nEnd) {
            CUndoGlueData target;
            target.m_hTarget = CFormulaHandles::GetShapeHandle(pTarget);
            // The file names the shape, not its point: the end follows the
            // connection point it lies on, else the shape as a whole.
            const CDoubleCell& x = nEnd == 0 ? pShape->BeginX : pShape->EndX;
            const CDoubleCell& y = nEnd == 0 ? pShape->BeginY : pShape->EndY;
            if (CCellPoint* pPoint = PointAt(
                    *pTarget, pShape->GetParent()->LocalToPage(CDPoint(x.GetValue(), y.GetValue())))) {
                target.m_hX = CFormulaHandles::GetCellHandle(&pPoint->X);
                target.m_hY = CFormulaHandles::GetCellHandle(&pPoint->Y);
            }
            target.m_nType = nEnd == 0 ? pShape->GetConnectTypeBegin() : pShape->GetConnectTypeEnd();
            pShape->RestoreEndGlue(target, nEnd);
        };
        const bool bBegin = usable(pBegin);
        const bool bEnd = usable(pEnd);
        if (bBegin)
            glue(pBegin, 0);
        if (bEnd)
            glue(pEnd, 1);
        if (bBegin && bEnd)
            pShape->CheckEndGlue();
    }
    m_st.glueRefs.clear();
}
