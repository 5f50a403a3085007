// Duplicate: a copy of each selected object 33 units (times the drawing
// scale) further right and down, stacked above the page's objects in the
// sources' order, selected in the order the sources were, in one undo
// step. A copied branch keeps its parent branch; a copy that cannot be made
// is left out.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/WinApp.h"
#include "view/VelmoraView.h"

namespace {

// The distance of a copy from its source on both page axes, in drawing
// units.
constexpr double kDuplicateOffset = 33.0;

struct CDuplicate {
    CPaint* pCopy = nullptr;
    CPaint* pSource = nullptr;
    int nSelection = 0;  // where the source stood in the selection
};

// A copy attached to a branch it was not copied with is a plain object.
void DetachOrphan(CPaint* pCopy)
{
    if (pCopy->GetRole() == ROLE_ATTACHED && pCopy->GetOwner() == nullptr)
        pCopy->SetRole(0);
}

}  // namespace

void CVelmoraView::OnEditDuplicate()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr || IsEditingText() || m_selection.empty())
        return;
    CViewContext* pContext = m_pContext.get();
    CDrawingBase* pDrawing = pContext->GetDrawing();
    const int nLayer = pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0;
    const double dOffset = kDuplicateOffset * pContext->GetDrawingScale();
    // The page offset in the root's own axes.
    const CDPoint offset =
        m_pPageGroup->PageToLocal(CDPoint(dOffset, dOffset)) - m_pPageGroup->PageToLocal(CDPoint());

    CWaitCursor wait;
    pContext->BeginUndoGroup();
    // The sources in the page's order, taken before any copy joins it.
    std::vector<CPaint*> sources;
    sources.reserve(static_cast<size_t>(m_pPageGroup->GetMemberCount()));
    for (int i = 0; i < m_pPageGroup->GetMemberCount(); ++i)
        sources.push_back(m_pPageGroup->GetMember(i));
    // Where each selected object stands in the selection (a lookup per
    // object of the page would walk the selection each time).
    std::unordered_map<const CPaint*, int> selectionIndex;
    for (size_t i = 0; i < m_selection.size(); ++i)
        selectionIndex.emplace(m_selection[i]->m_pShape, static_cast<int>(i));
    std::vector<CDuplicate> duplicates;
    std::vector<CPaint*> copies;
    const CTransform placement = m_pPageGroup->GetLocalToPageTransform();
    for (CPaint* pSource : sources) {
        const auto found = selectionIndex.find(pSource);
        if (pSource == nullptr || found == selectionIndex.end())
            continue;
        const int nSelection = found->second;
        std::unique_ptr<CPaint> pCopy;
        try {
            pCopy = pSource->Clone();
        } catch (const std::bad_alloc&) {
            pCopy = nullptr;
        }
        if (pCopy == nullptr)
            continue;
        CPaint* pRaw = pCopy.get();
        pRaw->SetParent(m_pPageGroup);
        pRaw->SetViewContext(pContext);
        pRaw->SetParentTransform(placement);
        pRaw->AllocateID();
        pRaw->SetLayer(nLayer);
        m_pPageGroup->AddChild(std::move(pCopy));
        duplicates.push_back(CDuplicate{pRaw, pSource, nSelection});
        copies.push_back(pRaw);
    }

    DeselectAll(-1);
    pDoc->BeginUndoTransaction();
    pContext->BeginRecalc();
    pContext->SetShapesChanged(1);
    {
        CGlueSearchScope glueIndex;
        for (CPaint* pCopy : copies)
            pCopy->Recalculate(pContext, &copies);
    }
    pContext->EndUndoGroup();
    if (pDrawing != nullptr && !copies.empty()) {
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects = copies;
        pDrawing->AddUndoRecord(UNDO_KIND_OBJECTS_ADDED, m_pPageGroup, 0, std::move(pList));
    }

    const std::unordered_set<const CPaint*> copied(copies.begin(), copies.end());
    std::vector<CGluedControl> controls;
    for (size_t n = 0; n < copies.size(); ++n) {
        CPaint* pCopy = copies[n];
        pCopy->UpdateParentLink();
        DetachOrphan(pCopy);
        const bool bLine = !pCopy->Is2D();
        const int32_t nGlueBits = bLine ? pCopy->GetRuntimeFlags() & (kUpdBeginGlue | kUpdEndGlue) : 0;
        if (nGlueBits != 0)
            pCopy->RemoveFlags(nGlueBits);
        // Only the copies holding a line's targets move with it.
        std::vector<CPaint*> moved{pCopy};
        for (CPaint* pTarget : {pCopy->GetConnectBegin(), pCopy->GetConnectEnd()}) {
            for (CPaint* p = pTarget; p != nullptr; p = p->GetParent()) {
                if (copied.count(p) != 0) {
                    moved.push_back(p);
                    break;
                }
            }
        }
        pCopy->MoveWithGlue(offset, moved);
        if (nGlueBits != 0)
            pCopy->AddFlags(nGlueBits);
        const CShapeControlList& rows = pCopy->GetControls();
        for (size_t j = 0; j < rows.size(); ++j)
            controls.push_back(CGluedControl{static_cast<int>(n), static_cast<int>(j),
                                             CDPoint(rows[j]->X.GetValue(), rows[j]->Y.GetValue())});
        if (!bLine)
            continue;
        pCopy->AddFlags(kUpdConnector);
        pCopy->AddFlags(kUpdGlueGuard);
        if (pDrawing != nullptr && pCopy->GetConnectBegin() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pCopy, 0, nullptr);
        if (pDrawing != nullptr && pCopy->GetConnectEnd() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pCopy, 0, nullptr);
        pCopy->AddFlags(kUpdRelativeB);
        pCopy->AddFlags(kUpdEndPointsDone);
    }

    // The copies in the order their sources were selected.
    std::vector<CDuplicate> ordered = duplicates;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CDuplicate& a, const CDuplicate& b) { return a.nSelection < b.nSelection; });
    {
        for (const CDuplicate& duplicate : ordered)
            SelectShape(duplicate.pCopy, TRUE);
    }

    pContext->EndRecalc();
    UpdateGluedConnectors(controls, copies);
    // A copied branch stays a branch of its source's parent.
    for (const CDuplicate& duplicate : duplicates) {
        CPaint* pCopy = duplicate.pCopy;
        if (!pCopy->IsMapObject() || pCopy->GetParentBranch() != nullptr)
            continue;
        if (CPaint* pParent = duplicate.pSource->GetParentBranch())
            pCopy->GlueToParentConnection(pParent);
        DetachOrphan(pCopy);
    }
    pDoc->EndUndoTransaction();
    wait.Restore();
    if (auto* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews();
}
