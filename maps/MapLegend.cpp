// The legend: its build and the Insert Legend and Refresh Legend commands.
#include "maps/MapLegend.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/ShapeDeletion.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// Page units at any drawing scale: between the symbol and the name columns
// and between rows.
constexpr double kSpacing = 20.0;
// A new legend's frame: a solid line of weight 1 in colour 15, no fill.
constexpr int kFrameLinePattern = 1;
constexpr int kFrameLineWeight = 1;
constexpr BYTE kFrameLineColor = 15;

std::function<void(int)>& RowProbe()
{
    static std::function<void(int)> probe;
    return probe;
}

bool IsLegend(const CPaint* pShape)
{
    return pShape != nullptr && pShape->GetRole() == ROLE_LEGEND;
}

// The first object of each quick-symbol code on the page, by code - 25
// (legends are not walked); empty without the symbols library.
std::vector<CPaint*> CollectSymbols(CGroup* pPage)
{
    std::vector<CPaint*> slots;
    if (pPage == nullptr || GetCodesLibrary() == nullptr)
        return slots;
    slots.assign(static_cast<size_t>(GetSymbolCount() + ROLE_FIRST_QUICK_SYMBOL), nullptr);
    for (int i = 0; i < pPage->GetMemberCount(); i++)
        pPage->GetMember(i)->PlaceByRole(slots);
    return slots;
}

bool AnySymbol(const std::vector<CPaint*>& slots)
{
    return std::any_of(slots.begin(), slots.end(), [](const CPaint* p) { return p != nullptr; });
}

CTransformCells& Cells(CPaint* pShape)
{
    return *pShape->GetTransformCells();
}

// A plain value in place of whatever the cell held.
void SetPlain(CDoubleCell& cell, double dValue)
{
    if (!cell.IsPlainValue())
        cell.Clear();
    cell.SetValue(dValue);
}

// The frame: a rectangle of the legend's size, its pin in the middle.
std::unique_ptr<CShape> NewFrame()
{
    auto pFrame = std::make_unique<CShape>();
    CTransformCells& xf = Cells(pFrame.get());
    xf.Width.SetValue(1.0);
    xf.Height.SetValue(1.0);
    xf.PinX.SetValue(0.5);
    xf.PinY.SetValue(0.5);
    xf.LocPinX.SetValue(0.5);
    xf.LocPinY.SetValue(0.5);
    pFrame->UpdateLocPinCache();
    return pFrame;
}

// Sizes the frame to w x h at the middle of the group, its outline made
// then (a section of plain corners, as the libraries' boxes have).
void PlaceFrame(CShape* pFrame, double w, double h)
{
    CTransformCells& xf = Cells(pFrame);
    SetPlain(xf.Width, w);
    SetPlain(xf.Height, h);
    SetPlain(xf.PinX, w / 2.0);
    SetPlain(xf.PinY, h / 2.0);
    SetPlain(xf.LocPinX, w / 2.0);
    SetPlain(xf.LocPinY, h / 2.0);
    pFrame->UpdateLocPinCache();
    pFrame->DeleteAllSections();
    pFrame->AppendSection(std::make_unique<CGeometry>(pFrame));
    CGeometry* pSection = pFrame->GetSection(0);
    const CDPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<CGeometryRow> pRow;
        if (i == 0)
            pRow = std::make_unique<CStartRow>(pFrame, 0, pSection, 0);
        else
            pRow = std::make_unique<CSegmentRow>(pFrame, i, pSection, 0, ROW_KIND_LINETO);
        pRow->X.Clear();
        pRow->Y.Clear();
        pRow->X.SetValue(corners[i].x);
        pRow->Y.SetValue(corners[i].y);
        pSection->AddRow(std::move(pRow));
    }
    pSection->GetLastRow()->X.SetFormulaText("Geometry1.X1");
    pSection->GetLastRow()->Y.SetFormulaText("Geometry1.Y1");
    pSection->SetClosed(TRUE);
    for (int i = 0; i < pSection->GetRowCount(); ++i) {
        pSection->GetRow(i)->UpdateGeometry();
        pSection->GetRow(i)->RecomputeSamples();
    }
}

// The name as the label's text formula: a quoted text constant. The
// formula language has no escape for a double quote, so a name holding one
// gets no formula and stays plain text.
void SetLabelText(CPaint* pLabel, const CString& strName)
{
    CTextBlock* pBlock = pLabel->GetTextBlock(0);
    if (pBlock == nullptr)
        return;
    CPaint* pHolder = pBlock->GetOwner() != nullptr ? pBlock->GetOwner() : pLabel;
    const BYTE nCharSet = LocaleCharSet();
    pBlock->SetText(strName, nullptr, &nCharSet);
    if (strName.Find('"') >= 0)
        return;
    CString strFormula;
    strFormula.Format("=\"%s\"", static_cast<LPCTSTR>(strName));
    pBlock->GetTextCell()->SetAndCompileFormula(strFormula, pHolder);
}

// A new member of the legend group, in the group's units.
void AddMember(CGroup* pGroup, std::unique_ptr<CPaint> pShape, CViewContext* pContext)
{
    CPaint* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pGroup->AddChild(std::move(pShape));
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
}

void Recalculate(CPaint* pShape, CViewContext* pContext)
{
    const std::vector<CPaint*> list{pShape};
    pShape->Recalculate(pContext, &list);
}

// The box of the page's objects, page units; false when the page is empty.
bool PageContentsBox(CGroup* pPage, CDPoint& min, CDPoint& max)
{
    BOOL bFirst = TRUE;
    for (int i = 0; i < pPage->GetMemberCount(); i++)
        pPage->GetMember(i)->GetBoundsRect(min, max, bFirst);
    return !bFirst;
}

}  // namespace

void CMapLegend::SetRowProbe(std::function<void(int)> probe)
{
    RowProbe() = std::move(probe);
}

CMapLegend::CMapLegend(CMapViewRole& view)
    : m_view(view)
{
}

BOOL CMapLegend::CanInsertLegend() const
{
    return GetCodesLibrary() != nullptr && AnySymbol(CollectSymbols(m_view.GetMapPageGroup())) ? TRUE : FALSE;
}

CMapLegend::Result CMapLegend::BuildLegend(CPaint* pOld, CPaint** ppNew)
{
    if (ppNew != nullptr)
        *ppNew = nullptr;
    CGroup* pPage = m_view.GetMapPageGroup();
    CViewContext* pContext = m_view.GetMapContext();
    const std::vector<CPaint*> slots = CollectSymbols(pPage);
    if (pPage == nullptr || pContext == nullptr || !AnySymbol(slots))
        return Result::NoSymbols;
    CPaint* pMaster = FindBranchMaster(BranchMasterNames[kTextBoxRole]);
    if (pMaster == nullptr) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_MISSING_MASTER), BranchMasterNames[kTextBoxRole], "Branches.tvl");
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return Result::Failed;
    }

    // Built apart from the page: the page sees it only complete.
    std::unique_ptr<CPaint> pOwned;
    CGroup* pInserted = nullptr;
    bool bFailed = false;
    try {
        pOwned = std::make_unique<CGroup>();
        CGroup* pGroup = static_cast<CGroup*>(pOwned.get());
        pGroup->SetParent(pPage);
        pGroup->SetViewContext(pContext);
        pGroup->SetParentTransform(pPage->GetLocalToPageTransform());
        double w = 0.0;
        for (const CPaint* pSymbol : slots)
            if (pSymbol != nullptr)
                w = std::max(w, pSymbol->GetTransformCells()->Width.GetValue());

        std::unique_ptr<CShape> pOwnedFrame = NewFrame();
        CShape* pFrame = pOwnedFrame.get();
        CGroup* pOldGroup = dynamic_cast<CGroup*>(pOld);
        CPaint* pOldFrame = pOldGroup != nullptr && pOldGroup->GetMemberCount() > 0 ? pOldGroup->GetMember(0)
                                                                                    : nullptr;
        if (pOldFrame != nullptr) {
            *pFrame->GetLineFormat() = *pOldFrame->GetLineFormat();
            pFrame->GetFillRecord()->Copy(*pOldFrame->GetFillRecord());
        } else {
            CLineFormat& line = *pFrame->GetLineFormat();
            line.LinePattern = kFrameLinePattern;
            line.LineWeight = kFrameLineWeight;
            line.LineColor = kFrameLineColor;
            pFrame->GetFillRecord()->FillPattern = 0;
        }
        AddMember(pGroup, std::move(pOwnedFrame), pContext);
        const double h = pFrame->GetLineFormat()->LineWeight / 2.0;

        double y = kSpacing + h;
        int nRow = 0;
        for (CPaint* pSource : slots) {
            if (pSource == nullptr)
                continue;
            if (RowProbe())
                RowProbe()(nRow);
            ++nRow;
            std::unique_ptr<CPaint> pOwnedSymbol = pSource->Clone();
            std::unique_ptr<CPaint> pOwnedLabel = pMaster->Clone();
            if (!pOwnedSymbol || !pOwnedLabel)
                AfxThrowMemoryException();
            CPaint* pSymbol = pOwnedSymbol.get();
            CPaint* pLabel = pOwnedLabel.get();

            // The symbol's pin is its upper left corner.
            CTransformCells& sym = Cells(pSymbol);
            SetPlain(sym.PinX, h);
            SetPlain(sym.PinY, y);
            SetPlain(sym.LocPinX, 0.0);
            SetPlain(sym.LocPinY, 0.0);
            AddMember(pGroup, std::move(pOwnedSymbol), pContext);
            Recalculate(pSymbol, pContext);

            pLabel->GetLineFormat()->LinePattern = 0;
            pLabel->GetFillRecord()->FillPattern = 0;
            AddMember(pGroup, std::move(pOwnedLabel), pContext);
            if (CVelmoraDoc* pDoc = m_view.GetMapDocument())
                pDoc->ImportFontMap({pLabel}, GetBranchesFontTable());
            SetLabelText(pLabel, pSource->GetName());
            CTransformCells& label = Cells(pLabel);
            label.Width.SetAndCompileFormula("=_textwidth(thetext)", pLabel);
            label.Height.SetAndCompileFormula("=_textheight(thetext; width)", pLabel);
            // The rows are measured below: the label takes its text's size
            // now, the width first, as the height reads it.
            label.Width.Recalculate();
            label.Height.Recalculate();
            SetPlain(label.PinX, w + kSpacing + h);
            SetPlain(label.PinY, y);
            SetPlain(label.LocPinX, 0.0);
            SetPlain(label.LocPinY, 0.0);
            pLabel->UpdateLocPinCache();
            pSymbol->UpdateLocPinCache();
            Recalculate(pLabel, pContext);

            // The taller of the two sets the row (the label when equal);
            // the other is centred on it.
            const double dSymbolHeight = sym.Height.GetValue();
            const double dLabelHeight = label.Height.GetValue();
            const double dRow = std::max(dSymbolHeight, dLabelHeight);
            if (dSymbolHeight > dLabelHeight)
                SetPlain(label.PinY, y + (dRow - dLabelHeight) / 2.0);
            else
                SetPlain(sym.PinY, y + (dRow - dSymbolHeight) / 2.0);
            y += dRow + kSpacing;
        }

        // The frame around the members, grown by half its line.
        double dRight = 1.0;
        double dBottom = 1.0;
        for (int i = 1; i < pGroup->GetMemberCount(); i++) {
            CTransformCells& xf = Cells(pGroup->GetMember(i));
            dRight = std::max(dRight, xf.PinX.GetValue() - xf.LocPinX.GetValue() + xf.Width.GetValue());
            dBottom = std::max(dBottom, xf.PinY.GetValue() - xf.LocPinY.GetValue() + xf.Height.GetValue());
        }
        const double W = dRight + h;
        const double H = dBottom + h;

        // Its upper left corner: the old legend's, else the lower right
        // corner of what the page holds.
        CDPoint corner;
        if (pOld != nullptr) {
            CTransformCells& old = Cells(pOld);
            corner = pPage->LocalToPage(CDPoint(old.PinX.GetValue() - old.LocPinX.GetValue(),
                                                old.PinY.GetValue() - old.LocPinY.GetValue()));
        } else {
            CDPoint min;
            CDPoint max;
            if (PageContentsBox(pPage, min, max))
                corner = max;
        }
        const CDPoint at = pPage->PageToLocal(corner);
        CTransformCells& xf = Cells(pGroup);
        xf.Width.SetValue(W);
        xf.Height.SetValue(H);
        SetPlain(xf.LocPinX, W / 2.0);
        SetPlain(xf.LocPinY, H / 2.0);
        xf.PinX.SetValue(at.x + W / 2.0);
        xf.PinY.SetValue(at.y + H / 2.0);
        pGroup->UpdateLocPinCache();
        PlaceFrame(pFrame, W, H);
        pGroup->SetRole(ROLE_LEGEND);
        pGroup->SetLockWidth(TRUE);
        pGroup->SetLockHeight(TRUE);

        m_view.ClearMapSelection();
        pPage->AddChild(std::move(pOwned));
        pInserted = pGroup;
        pGroup->SetParentTransform(pPage->GetLocalToPageTransform());
        pGroup->AllocateID();
        const CDrawingBase* pDrawing = pContext->GetDrawing();
        pGroup->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);
        Recalculate(pGroup, pContext);
        pGroup->UpdateBounds();
    } catch (const CException&) {
        bFailed = true;
    } catch (const std::exception&) {
        bFailed = true;
    }
    if (bFailed) {
        // What was made goes, with the references its formulas left in the
        // page's registry; the page is as it was.
        if (pInserted != nullptr) {
            const int nIndex = pPage->IndexOfMember(pInserted);
            if (nIndex >= 0)
                pOwned = pPage->RemoveMember(nIndex);
            pInserted->ReleaseID();
        }
        if (pOwned) {
            pOwned->DropCellReferences(0);
            pOwned.reset();
        }
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return Result::Failed;
    }
    m_view.AddToMapSelection(pInserted);
    map_undo::Add(m_view,
                  std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pInserted,
                                                std::make_unique<CUndoShapeRef>(pPage)));
    pInserted->Invalidate();
    if (pOld == nullptr)
        m_view.ScrollShapeIntoView(pInserted);
    if (ppNew != nullptr)
        *ppNew = pInserted;
    return Result::Built;
}

void CMapLegend::InsertLegend()
{
    CGroup* pPage = m_view.GetMapPageGroup();
    if (pPage == nullptr)
        return;
    m_view.EndMapTextEdit();
    CShapeDeletion deletion(m_view);
    bool bHadLegend = false;
    map_undo::Begin(m_view);
    for (int i = pPage->GetMemberCount() - 1; i >= 0; i--) {
        if (i >= pPage->GetMemberCount())
            continue;
        CPaint* pShape = pPage->GetMember(i);
        if (!IsLegend(pShape))
            continue;
        bHadLegend = true;
        // A legend goes only when its successor is complete, or when there
        // is nothing left to show.
        if (BuildLegend(pShape) == Result::Failed)
            break;
        deletion.DeleteShape(pShape, TRUE);
    }
    if (!bHadLegend)
        BuildLegend(nullptr);
    map_undo::End(m_view);
    m_view.RefreshMapViews();
}

BOOL CMapLegend::RefreshLegend()
{
    CPaint* pOld = m_view.GetMapSelectionCount() > 0 ? m_view.GetMapSelected(0) : nullptr;
    if (!IsLegend(pOld))
        return FALSE;
    m_view.EndMapTextEdit();
    map_undo::Begin(m_view);
    if (BuildLegend(pOld) != Result::Failed)
        CShapeDeletion(m_view).DeleteShape(pOld, TRUE);
    map_undo::End(m_view);
    m_view.RefreshMapViews();
    return TRUE;
}
