// Library objects brought onto the page: a copy of the library bar's
// selected master made for the mouse, placed at a point or sized to a drag,
// the Get Object From Library and Copy Library Item commands, and the
// placement's shared steps (the copy joined to the page's root, centred on
// a point, recorded and selected) that the held object's placement uses too.
#include "view/VelmoraView.h"

#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/Transform.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/IconRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataSource.h"
#include "resources/DocumentIds.h"
#include "view/LibraryItemSource.h"
#include "view/ReleaseCompletions.h"

namespace {

// The master's copy; null when it cannot be made.
std::unique_ptr<CPaint> CopyOfMaster(const CPaint& master)
{
    try {
        return master.Clone();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CPaint* SelectedMaster()
{
    CLibraryItemSource* pSource = GetLibraryItemSource();
    return pSource != nullptr ? pSource->GetSelectedItem() : nullptr;
}

// The object's incoming font ids mapped onto the document's font list.
void ImportLibraryFonts(CVelmoraDoc* pDoc, CPaint* pObject)
{
    CLibraryItemSource* pSource = GetLibraryItemSource();
    if (pDoc != nullptr && pSource != nullptr && pSource->GetSelectedLibraryFontTable() != nullptr)
        pDoc->ImportFontMap({pObject}, pSource->GetSelectedLibraryFontTable());
}

// One cell set to a value as a recorded change of the shape: its formula
// (if any) recorded, the value stored, queued and reported to the shape.
void SetCellRecorded(CViewContext& context, CPaint& shape, CDoubleCell& cell, double dValue)
{
    shape.SetCellValueUndoable(&cell, 1);
    cell.SetValue(dValue);
    context.QueueRecalc(&cell, &shape);
    shape.OnCellChanged(&cell);
}

}  // namespace

CPaint* CVelmoraView::AddLibraryCopy(std::unique_ptr<CPaint> pCopy)
{
    CPaint* pObject = pCopy.get();
    m_pContext->BeginUndoGroup();
    m_pPageGroup->AddChild(std::move(pCopy));
    pObject->SetParent(m_pPageGroup);
    pObject->SetViewContext(m_pContext.get());
    pObject->AllocateID();
    CVelmoraDoc* pDoc = GetDocument();
    pObject->SetLayer(pDoc != nullptr ? pDoc->GetDrawing()->GetActiveLayer() : 0);
    pObject->SetParentTransform(m_pPageGroup->GetLocalToPageTransform());
    const std::vector<CPaint*> inserted{pObject};
    pObject->Recalculate(m_pContext.get(), &inserted);
    // A master drawn at scale 1 takes the page's scale through the size
    // formulas that read it.
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (m_pContext->GetDrawingScale() != 1.0 && pDrawing != nullptr) {
        m_pContext->BeginRecalc();
        pObject->ApplyAutoSize();
        m_pContext->QueueRecalc(pDrawing->GetScaleCell(), nullptr);
        m_pContext->EndRecalc();
    }
    return pObject;
}

CPaint* CVelmoraView::CreateFromLibraryItem()
{
    const CPaint* pMaster = SelectedMaster();
    if (pMaster == nullptr || m_pPageGroup == nullptr || !m_pContext)
        return nullptr;
    std::unique_ptr<CPaint> pCopy = CopyOfMaster(*pMaster);
    if (pCopy == nullptr)
        return nullptr;
    CPaint* pObject = AddLibraryCopy(std::move(pCopy));
    m_pContext->EndUndoGroup();
    pObject->ResetHandles();
    pObject->UpdateParentLink();
    ImportLibraryFonts(GetDocument(), pObject);
    pObject->UpdateTextLayout();
    return pObject;
}

void CVelmoraView::CenterPlacedObject(CPaint* pObject, const CDPoint& point)
{
    CDPoint min;
    CDPoint max;
    pObject->ComputeBounds(m_pPageGroup->GetLocalToPageTransform(), min, max, 0);
    // The move is in the root's own axes: on a turned or mirrored root the
    // page offset would miss the point.
    const CDPoint centre((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
    const CDPoint offset = m_pPageGroup->PageToLocal(point) - m_pPageGroup->PageToLocal(centre);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return;
    // Shape glue lets the line's ends slide along their targets; for the
    // move they are held at their points and get it back afterwards.
    const bool bLine = !pObject->Is2D();
    const bool bBeginShapeGlue = bLine && pObject->GetConnectTypeBegin() == 1;
    const bool bEndShapeGlue = bLine && pObject->GetConnectTypeEnd() == 1;
    if (bBeginShapeGlue)
        pObject->ToggleGlueType(0);
    if (bEndShapeGlue)
        pObject->ToggleGlueType(1);
    pObject->MoveWithGlue(offset, {pObject});
    if (bBeginShapeGlue && pObject->GetConnectTypeBegin() == 0)
        pObject->ToggleGlueType(0);
    if (bEndShapeGlue && pObject->GetConnectTypeEnd() == 0)
        pObject->ToggleGlueType(1);
    // The move lets go of targets that stay behind: a line's ends glue
    // again to what they were put down on.
    if (bLine && m_pContext->IsGlueOn())
        pObject->ReglueEnds(1);
}

void CVelmoraView::RecordPlacedObject(CPaint* pObject)
{
    SelectShape(pObject, TRUE);
    pObject->UpdateTextLayout();
    RecordObjectAdded(*this, pObject);
}

void CVelmoraView::FinishPlacement()
{
    m_pContext->SetShapesChanged(1);
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->UpdateAllScrollBars();
}

int CVelmoraView::PlaceLibraryMasterAt(CDPoint point)
{
    const CPaint* pMaster = SelectedMaster();
    if (pMaster == nullptr || m_pPageGroup == nullptr || !m_pContext)
        return 0;
    const int nConnect = m_pContext->GetConnectMode();
    const int nTool = m_pContext->GetMode();
    CPaint* pPartner = GetConnectionPartner(TRUE);
    std::unique_ptr<CPaint> pCopy = CopyOfMaster(*pMaster);
    if (pCopy == nullptr)
        return 0;
    DeselectAll(-1);
    CPaint* pObject = AddLibraryCopy(std::move(pCopy));
    m_pContext->EndUndoGroup();
    m_pContext->BeginRecalc();
    pObject->ResetHandles();
    pObject->UpdateParentLink();
    CenterPlacedObject(pObject, point);
    ImportLibraryFonts(GetDocument(), pObject);
    // A routed connector's controls, put back where the master had them
    // once its ends are settled.
    std::vector<CGluedControl> controls;
    if (pObject->IsConnector()) {
        const CShapeControlList& rows = pObject->GetControls();
        for (size_t j = 0; j < rows.size(); ++j)
            controls.push_back(
                CGluedControl{0, static_cast<int>(j), CDPoint(rows[j]->X.GetValue(), rows[j]->Y.GetValue())});
    }
    pObject->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    m_pContext->EndRecalc();
    RecordPlacedObject(pObject);
    if (!controls.empty())
        UpdateGluedConnectors(controls, {pObject});
    RecordEndGlue(*this, pObject);
    if (pPartner != nullptr) {
        const BOOL bDirect = nConnect != CViewContext::kConnectNone ? nConnect == CViewContext::kConnectDirect
                                                                    : nTool == TOOL_DIRECT_CONNECTOR;
        ConnectShapes({pPartner, pObject}, bDirect);
    }
    FinishPlacement();
    return 1;
}

void CVelmoraView::SizeNewShapeToDrag(CPaint* pShape)
{
    if (pShape == nullptr || m_pPageGroup == nullptr || !m_pContext)
        return;
    const double dUnit = m_pContext->GetDrawingScale();
    const double dWidth = std::fmax(std::fabs(m_ptCur.x - m_ptDown.x), dUnit);
    const double dHeight = std::fmax(std::fabs(m_ptCur.y - m_ptDown.y), dUnit);
    CTransformCells& x = *pShape->GetTransformCells();
    // Upright on the page whatever the root's turn and mirroring.
    const CTransform& parent = pShape->GetParentTransform();
    const double dAngle = NormalizeAngle(-(parent.angle * parent.flipX * parent.flipY));
    m_pContext->BeginRecalc();
    SetCellRecorded(*m_pContext, *pShape, x.Width, dWidth);
    SetCellRecorded(*m_pContext, *pShape, x.Height, dHeight);
    SetCellRecorded(*m_pContext, *pShape, x.Angle, dAngle);
    m_pContext->EndRecalc();

    const CDPoint dragCentre((m_ptDown.x + m_ptCur.x) / 2.0, (m_ptDown.y + m_ptCur.y) / 2.0);
    const CDPoint target = m_pPageGroup->PageToLocal(dragCentre);
    const CDPoint own = m_pPageGroup->PageToLocal(pShape->LocalToPage(CDPoint(dWidth / 2.0, dHeight / 2.0)));
    m_pContext->BeginRecalc();
    SetCellRecorded(*m_pContext, *pShape, x.PinX, x.PinX.GetValue() + target.x - own.x);
    SetCellRecorded(*m_pContext, *pShape, x.PinY, x.PinY.GetValue() + target.y - own.y);
    pShape->AddFlags(kUpdEndPointsDone | kUpdRelativeB);
    m_pContext->EndRecalc();
}

void CVelmoraView::OnGetObjectFromLibrary()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr)
        return;
    CWaitCursor wait;
    const CDPoint point = GetMapViewCentre();
    pDoc->BeginUndoTransaction();
    int nPlaced = 0;
    try {
        nPlaced = PlaceLibraryMasterAt(point);
    } catch (const std::bad_alloc&) {
        nPlaced = 0;
    }
    // A failed placement changed nothing: its empty step is dropped.
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
    if (!nPlaced)
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
}

void CVelmoraView::OnCopyLibraryItem()
{
    CVelmoraDoc* pDoc = GetDocument();
    CLibraryItemSource* pSource = GetLibraryItemSource();
    CPaint* pMaster = pSource != nullptr ? pSource->GetSelectedItem() : nullptr;
    if (pDoc == nullptr || pMaster == nullptr)
        return;
    // Nothing is reported: on any error the clipboard keeps what it holds.
    try {
        std::unique_ptr<CGroup> pGroup = WrapCloneInGroup(pMaster);
        if (pGroup == nullptr)
            return;
        auto pItem = std::make_unique<CVelmSrvrItem>(pDoc, pGroup.get(), TRUE);
        pGroup.release();
        pItem->SetNativeFormat(::RegisterClipboardFormat("Tavolen Library Object"));
        pItem->SetLibraryItem(pSource->MakeIconRecord());
        pItem->SetFontTable(pSource->GetSelectedLibraryFontTable());
        FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        if (COleDataSource* pData = pItem->GetDataSource())
            pData->DelayRenderData(CF_METAFILEPICT, &format);
        pItem->CopyToClipboard(TRUE);
    } catch (CException&) {
    } catch (const std::bad_alloc&) {
    }
}
