// Shapes of the program's private formats pasted at a point: the record
// read whole and checked first (nothing changes for one that cannot be
// read), then its objects added to the page in one undo step, brought to
// the page's scale, centred on the point, selected and joined to the
// connection anchor. Paste in Place shares the insertion.
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "document/DrawingClipRecord.h"
#include "document/Page.h"
#include "document/ShapeDragState.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "view/VelmoraView.h"

namespace {

// The state bits a pasted object gets: its cells' relative forms and its
// ends are settled again on the page, its glue guarded meanwhile.
constexpr int32_t kPastedFlags[] = {kUpdRelativeB, kUpdEndPointsDone, kUpdGlueGuard};

// The context's id-pair table while pasted objects take their new ids, so
// that formulas naming another pasted object follow it; gone however the
// paste ends.
class CPastingMark {
public:
    explicit CPastingMark(CViewContext* pContext)
        : m_pContext(pContext)
    {
        m_pContext->SetIdMap(&m_map);
    }
    ~CPastingMark() { m_pContext->SetIdMap(nullptr); }
    CPastingMark(const CPastingMark&) = delete;
    CPastingMark& operator=(const CPastingMark&) = delete;

private:
    CViewContext* m_pContext;
    CIdMap m_map;
};

// The pasted object that is, or holds, pShape; null when none does.
CPaint* PastedHolder(CPaint* pShape, const std::unordered_set<const CPaint*>& pasted)
{
    for (CPaint* p = pShape; p != nullptr; p = p->GetParent())
        if (pasted.count(p) != 0)
            return p;
    return nullptr;
}

// What moves with the object, for its glue: itself and the pasted objects
// holding its ends' targets. The whole list would make every line's test
// walk every pasted object.
std::vector<CPaint*> MovedWith(CPaint* pObject, const std::unordered_set<const CPaint*>& pasted)
{
    std::vector<CPaint*> moved{pObject};
    for (CPaint* pTarget : {pObject->GetConnectBegin(), pObject->GetConnectEnd()})
        if (CPaint* pHolder = pTarget != nullptr ? PastedHolder(pTarget, pasted) : nullptr)
            moved.push_back(pHolder);
    return moved;
}

}  // namespace

CPaint* CVelmoraView::GetPasteAnchor() const
{
    // Only a connect mode: the connector tools alone do not join a paste.
    if (!m_pContext || m_pContext->GetConnectMode() == CViewContext::kConnectNone)
        return nullptr;
    return GetConnectionPartner(FALSE);
}

std::vector<CPaint*> CVelmoraView::InsertClipRecord(CDrawingClipRecord& record, BOOL bDrawing,
                                                    const CDPoint& point, CPaint* pAnchor, BOOL bCorner)
{
    std::vector<CPaint*> pasted;
    CVelmoraDoc* pDoc = GetDocument();
    CGroup* pGroup = record.m_pGroup.get();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr || pGroup == nullptr)
        return pasted;
    const CTransform placement = m_pPageGroup->GetLocalToPageTransform();
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    const int nLayer = pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0;

    DeselectAll(-1);
    // A drag of this document's shapes under way records into its own
    // transaction.
    CShapeDragState* pDrag = CShapeDragState::Get();
    auto* pDragView = pDrag != nullptr ? dynamic_cast<CView*>(pDrag->m_pDragView) : nullptr;
    const bool bOwnTransaction = pDragView == nullptr || pDragView->GetDocument() != pDoc;
    if (bOwnTransaction)
        pDoc->BeginUndoTransaction();

    m_pContext->BeginRecalc();
    {
        CPastingMark pasting(m_pContext.get());
        m_pContext->BeginUndoGroup();
        pGroup->SetViewContext(m_pContext.get());
        const int nCount = pGroup->GetMemberCount();
        pasted.reserve(static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            CPaint* pMember = pGroup->GetMember(i);
            pMember->SetViewContext(m_pContext.get());
            pMember->AllocateID();
            pMember->SetLayer(nLayer);
            pMember->SetParent(m_pPageGroup);
            pMember->SetParentTransform(placement);
            pasted.push_back(pMember);
        }
        // Prepared while the record's group still lists them (the
        // rescaling works on that list), then handed to the page.
        {
            CGlueSearchScope glueIndex;
            for (CPaint* pMember : pasted)
                pMember->Recalculate(m_pContext.get(), &pasted);
        }
        if (bDrawing) {
            RescaleGroupToPage(pGroup, placement);
        } else if (!pasted.empty()) {
            // A library item takes the page's scale through its formulas.
            CPaint* pFirst = pasted.front();
            if (m_pContext->GetDrawingScale() != 1.0 && pDrawing != nullptr) {
                m_pContext->BeginRecalc();
                pFirst->ApplyAutoSize();
                m_pContext->QueueRecalc(pDrawing->GetScaleCell(), nullptr);
                m_pContext->EndRecalc();
            }
            CTransformCells& group = *pGroup->GetTransformCells();
            const CTransformCells& first = *pFirst->GetTransformCells();
            group.Width.SetValue(2.0 * first.PinX.GetValue());
            group.Height.SetValue(2.0 * first.PinY.GetValue());
        }
        std::vector<std::unique_ptr<CPaint>> members = pGroup->RemoveMembers(pasted, nullptr, nullptr);
        for (auto& pMember : members) {
            CPaint* pRaw = pMember.get();
            pRaw->SetParent(m_pPageGroup);
            pRaw->SetParentTransform(placement);
            m_pPageGroup->AddChild(std::move(pMember));
            pRaw->UpdateParentLink();
        }
        m_pContext->EndUndoGroup();
        pDoc->ImportFontMap(pasted, &record.m_fonts);

        const CTransformCells& box = *pGroup->GetTransformCells();
        const CDPoint local = m_pPageGroup->PageToLocal(point);
        const CDPoint offset = bCorner
            ? local
            : CDPoint(local.x - box.Width.GetValue() / 2.0, local.y - box.Height.GetValue() / 2.0);
        if (pDrawing != nullptr) {
            auto pList = std::make_unique<CUndoObjectList>();
            pList->m_Objects = pasted;
            pDrawing->AddUndoRecord(UNDO_KIND_OBJECTS_ADDED, m_pPageGroup, 0, std::move(pList));
        }
        const std::unordered_set<const CPaint*> pastedSet(pasted.begin(), pasted.end());
        for (CPaint* pObject : pasted) {
            pObject->MoveWithGlue(offset, MovedWith(pObject, pastedSet));
            SelectShape(pObject, TRUE);
            if (!pObject->Is2D() && pDrawing != nullptr) {
                if (pObject->GetConnectBegin() != nullptr)
                    pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pObject, 0, nullptr);
                if (pObject->GetConnectEnd() != nullptr)
                    pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pObject, 0, nullptr);
            }
            for (int32_t nBits : kPastedFlags)
                pObject->AddFlags(nBits);
        }
        m_pContext->EndRecalc();
    }
    if (pAnchor != nullptr && !pasted.empty()) {
        std::vector<CPaint*> joined{pAnchor};
        joined.insert(joined.end(), pasted.begin(), pasted.end());
        ConnectShapes(joined, m_pContext->GetConnectMode() == CViewContext::kConnectDirect);
    }
    if (bOwnTransaction)
        pDoc->EndUndoTransaction();
    m_pContext->SetShapesChanged(1);
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews();
    return pasted;
}

BOOL CVelmoraView::PasteNativeData(COleDataObject* pData, CDPoint point)
{
    if (pData == nullptr || !m_pContext || m_pPageGroup == nullptr)
        return FALSE;
    const auto cfDrawing = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"));
    const auto cfLibrary = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Library Object"));
    const BOOL bDrawing = pData->IsDataAvailable(cfDrawing);
    if (!bDrawing && !pData->IsDataAvailable(cfLibrary))
        return FALSE;
    CPaint* pAnchor = GetPasteAnchor();
    CDrawingClipRecord record;
    if (!record.Read(pData, bDrawing ? cfDrawing : cfLibrary, FALSE, GetDocument())) {
        ReportUnreadableClipboard();
        return FALSE;
    }
    return InsertClipRecord(record, bDrawing, point, pAnchor).empty() ? FALSE : TRUE;
}
