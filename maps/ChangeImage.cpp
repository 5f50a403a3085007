// Change Central Theme Image.
#include "maps/ChangeImage.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/CentralImageDlg.h"
#include "maps/MapBranchLook.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/PictureTheme.h"
#include "maps/ShapeDeletion.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::Touch;

// Double-click actions: edit the text, open the hyperlink.
constexpr int kDblClickEditText = 2;
constexpr int kDblClickOpenLink = 5;
// Hyperlink kind of no link.
constexpr int kNoLinkKind = -1;

// The first control whose comment is the "Reposition Text" one, or null.
CShapeControl* FindRepositionControl(CPaint& shape)
{
    CString strComment;
    strComment.LoadString(IDS_ACTION_REPOSITION_TEXT);
    for (const auto& pControl : shape.GetControls())
        if (pControl != nullptr && pControl->m_strComment == strComment)
            return pControl.get();
    return nullptr;
}

// The factors by which the old theme's "Reposition Text" control sits in its
// box; false (the centre then) when the old theme has none or a side that
// is no usable length.
bool RepositionFactors(CPaint& old, double& fx, double& fy)
{
    const CShapeControl* pControl = FindRepositionControl(old);
    if (pControl == nullptr)
        return false;
    const CTransformCells& xf = *old.GetTransformCells();
    const double w = xf.Width.GetValue();
    const double h = xf.Height.GetValue();
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0))
        return false;
    fx = pControl->X.GetValue() / w;
    fy = pControl->Y.GetValue() / h;
    return std::isfinite(fx) && std::isfinite(fy);
}

// The owner of the text block takes a copy of pText (null: keeps its own);
// answers the block it holds then.
CTextBlock* TakeOverText(CTextBlock& block, const CTextBlock* pText)
{
    auto* pOwner = dynamic_cast<CShape*>(block.GetOwner());
    if (pOwner == nullptr || pText == nullptr)
        return &block;
    return pOwner->ReplaceTextBlock(pText);
}

}  // namespace

CChangeImage::CChangeImage(CMapViewRole& view)
    : m_view(view)
{
}

void CChangeImage::Run(CWnd* pParent)
{
    m_view.EndMapTextEdit();
    CPaint* pOld = m_view.GetMapSelectionCount() > 0 ? m_view.GetMapSelected(0) : nullptr;
    if (pOld == nullptr || pOld->GetRole() != ROLE_CENTRAL_THEME)
        return;
    std::unique_ptr<CPaint> pNew;
    {
        CCentralImageDlg dlg(pParent, m_view.GetMapDocument());
        if (dlg.DoModal() == IDOK)
            pNew.reset(dlg.TakeImage());
    }
    if (pNew)
        ReplaceTheme(pOld, std::move(pNew));
}

CPaint* CChangeImage::ReplaceTheme(CPaint* pOld, std::unique_ptr<CPaint> pOwned)
{
    CViewContext* pContext = m_view.GetMapContext();
    CGroup* pGroup = m_view.GetMapPageGroup();
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    auto* pDrawing = pContext != nullptr ? dynamic_cast<CDrawing*>(pContext->GetDrawing()) : nullptr;
    if (pOld == nullptr || !pOwned || pContext == nullptr || pGroup == nullptr || pDrawing == nullptr
        || pOld->GetRole() != ROLE_CENTRAL_THEME)
        return nullptr;

    // A plain picture gets its text box from the branches library: checked
    // before anything changes.
    CPaint* pTextBoxMaster = nullptr;
    if (pOwned->GetTextBlock(0) == nullptr) {
        pTextBoxMaster = FindBranchMaster(BranchMasterNames[kTextBoxRole]);
        if (pTextBoxMaster == nullptr) {
            CString strFormat, strMessage;
            strFormat.LoadString(IDS_MISSING_MASTER);
            strMessage.Format(strFormat, BranchMasterNames[kTextBoxRole], map_support::kBranchesLibrary);
            AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    }

    CPaint* pNew = pOwned.get();
    CTextBlock* pOldText = pOld->GetTextBlock(0);
    pNew->SetParent(pGroup);
    pNew->SetViewContext(pContext);
    CTextBlock* pText = pNew->GetTextBlock(0);
    double fx = 0.5;
    double fy = 0.5;
    const bool bFactors = RepositionFactors(*pOld, fx, fy);
    CShapeControl* pMoved = nullptr;
    if (pText != nullptr) {
        // A master that carries text: its own "Reposition Text" control
        // takes the old one's place in its box.
        CShapeControl* pControl = FindRepositionControl(*pNew);
        if (bFactors && pControl != nullptr) {
            CTransformCells& xf = *pNew->GetTransformCells();
            const double w = xf.Width.GetValue();
            const double h = xf.Height.GetValue();
            pNew->DropCellReference(&pControl->X);
            pNew->DropCellReference(&pControl->Y);
            pControl->X.SetValue(fx * w);
            pControl->Y.SetValue(fy * h);
            pControl->X.SetRelative(&xf.Width, fx);
            pControl->Y.SetRelative(&xf.Height, fy);
            pMoved = pControl;
        }
        pText = TakeOverText(*pText, pOldText);
    } else {
        auto builder = [&](CGroup& theme, double x, double y) -> std::unique_ptr<CPaint> {
            std::unique_ptr<CPaint> pBox = pTextBoxMaster->Clone();
            if (!pBox)
                return pBox;
            pBox->SetParent(&theme);
            pBox->GetTransformCells()->PinX.SetValue(x);
            pBox->GetTransformCells()->PinY.SetValue(y);
            if (CTextBlock* pBlock = pBox->GetTextBlock(0))
                TakeOverText(*pBlock, pOldText);
            return pBox;
        };
        CPictureTextStart start;
        start.bCentre = !bFactors;
        start.fx = fx;
        start.fy = fy;
        std::unique_ptr<CPaint> pTheme = BuildPictureTheme(std::move(pOwned), builder, start);
        if (!pTheme) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            return nullptr;
        }
        pOwned = std::move(pTheme);
        pNew = pOwned.get();
        pNew->SetParent(pGroup);
        pNew->SetViewContext(pContext);
        pText = pNew->GetTextBlock(0);
    }

    // The theme as built (a plain picture's group) takes the old theme's
    // hyperlink, so that its double-click opens it, and its note and name.
    if (pOld->GetHyperlink() != nullptr) {
        bool bCopied = true;
        try {
            pNew->CopyHyperlinkFrom(*pOld);
        } catch (const std::bad_alloc&) {
            bCopied = false;
        }
        if (!bCopied || pNew->GetHyperlink() == nullptr) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            return nullptr;
        }
    }
    // The double-click opens a link the theme carries, else edits its text;
    // set through a record applied at once, not kept for Undo.
    const CHyperlink* pLink = pNew->GetHyperlink();
    const bool bLink = pLink != nullptr && pLink->m_nLinkType != kNoLinkKind;
    const int nAction = bLink || pText == nullptr ? kDblClickOpenLink : kDblClickEditText;
    if (pDoc != nullptr) {
        CUndoRecord local(UNDO_KIND_DBL_CLICK, pNew,
                          std::make_unique<CUndoInts>(nAction, pNew->GetDblClickTarget()));
        static_cast<CDocumentBase*>(pDoc)->ApplyUndoRecord(local, FALSE);
    } else {
        pNew->ApplyActionRecord(nAction, pNew->GetDblClickTarget());
    }
    pNew->SetDesc(pOld->GetDesc());
    pNew->SetName(pOld->GetName());
    m_view.ClearMapSelection();
    if (pDoc != nullptr)
        pDoc->BeginWaitCursor();

    // The old theme's placement and the branches glued to it.
    CTransformCells& oldXf = *pOld->GetTransformCells();
    const std::array<double, 5> saved{oldXf.PinX.GetNumber(), oldXf.PinY.GetNumber(), oldXf.Angle.GetNumber(),
                                      oldXf.FlipX.GetNumber(), oldXf.FlipY.GetNumber()};
    std::vector<CPaint*> glued;
    if (const std::vector<CCellOwner*>* pList = pContext->GetConnections(pOld))
        for (CCellOwner* pOwner : *pList)
            if (auto* pBranch = dynamic_cast<CPaint*>(pOwner);
                pBranch != nullptr && !pBranch->GetControls().empty())
                glued.push_back(pBranch);

    map_undo::Begin(m_view);
    pNew->SetParent(pGroup);
    pNew->SetViewContext(pContext);
    pNew->SetLayer(pDrawing->GetActiveLayer());
    pNew->SetRole(ROLE_CENTRAL_THEME);
    pNew->SetParentTransform(pOld->GetParentTransform());

    const int nIndex = pGroup->IndexOfMember(pOld);
    // Deleting turns the formulas by which the old theme's connection points
    // follow it into values: recorded first, Undo brings them back with it.
    for (const auto& pPoint : pOld->GetConnections()) {
        pOld->RecordCellChange(&pPoint->X);
        pOld->RecordCellChange(&pPoint->Y);
    }
    CShapeDeletion(m_view).DeleteShape(pOld, TRUE);
    if (nIndex >= 0)
        pGroup->InsertMember(nIndex, std::move(pOwned));
    else
        pGroup->AddChild(std::move(pOwned));
    pNew->AllocateID();
    const std::vector<CPaint*> inserted{pNew};
    pNew->Recalculate(pContext, &inserted);

    CTransformCells& xf = *pNew->GetTransformCells();
    {
        // What the new theme takes before it is recorded: Undo removes it
        // whole.
        map_undo::CRecordingOff off(m_view);
        pContext->BeginRecalc();
        if (!pNew->Is2D()) {
            const double dx = saved[0] - xf.PinX.GetValue();
            const double dy = saved[1] - xf.PinY.GetValue();
            for (auto [pCell, d] : {std::pair{&pNew->BeginX, dx}, std::pair{&pNew->BeginY, dy},
                                    std::pair{&pNew->EndX, dx}, std::pair{&pNew->EndY, dy}}) {
                pCell->SetValue(pCell->GetValue() + d);
                Touch(*pContext, *pNew, *pCell);
            }
        }
        const std::array<CCell*, 5> cells{&xf.PinX, &xf.PinY, &xf.Angle, &xf.FlipX, &xf.FlipY};
        for (size_t i = 0; i < cells.size(); i++) {
            pNew->DropCellReference(cells[i]);
            cells[i]->Clear();
            cells[i]->SetResult(saved[i]);
        }
        if (pNew->Is2D())
            pNew->FitCentralThemeSize();
        for (CCell* pCell : cells)
            Touch(*pContext, *pNew, *pCell);
        pNew->ResetHandles();
        pNew->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
        if (pText != nullptr) {
            CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : pNew;
            Touch(*pContext, *pHolder, *pText->GetTextCell());
        }
        if (pMoved != nullptr) {
            Touch(*pContext, *pNew, pMoved->X);
            Touch(*pContext, *pNew, pMoved->Y);
        }
        pContext->EndRecalc();

        if (pContext->GetDrawingScale() != 1.0) {
            pContext->BeginRecalc();
            pNew->ApplyAutoSize();
            pContext->EndRecalc();
        }
    }

    m_view.AddToMapSelection(pNew);
    int nPoint = -1;
    {
        // The point is the new theme's own, gone with it on Undo.
        map_undo::CRecordingOff off(m_view);
        nPoint = pNew->AddChildConnection();
    }
    map_undo::Add(
        m_view,
        std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pNew, std::make_unique<CUndoShapeRef>(pGroup)));

    if (nPoint >= 0) {
        const int nID = pNew->ObjID();
        for (CPaint* pBranch : glued) {
            CShapeControl& first = *pBranch->GetControls()[0];
            pBranch->RecordCellChange(&first.X);
            pBranch->RecordCellChange(&first.Y);
            pContext->BeginRecalc();
            pBranch->WriteGlueFormula(first.X, CPaint::FormatConnectionGlue(0, nID, nPoint));
            first.X.Recalculate();
            pBranch->WriteGlueFormula(first.Y, CPaint::FormatConnectionGlue(1, nID, nPoint));
            first.Y.Recalculate();
            // A formula that did not take: the control keeps its place by
            // its behaviour.
            if (!first.X.IsFormula())
                pBranch->ApplyControlBehaviour(0, 1);
            if (!first.Y.IsFormula())
                pBranch->ApplyControlBehaviour(0, 0);
            Touch(*pContext, *pBranch, first.X);
            Touch(*pContext, *pBranch, first.Y);
            pContext->EndRecalc();
            pContext->AddConnection(pNew, pBranch, 0);
        }
    }
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_CHANGE_IMAGE);
    map_undo::End(m_view);

    pNew->UpdateBounds();
    pNew->Invalidate();
    pContext->SetShapesChanged(1);
    if (CPage* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
        pPage->UpdateChanged();
    if (pDoc != nullptr) {
        pDoc->UpdateAllScrollBars();
        pDoc->EndWaitCursor();
    }
    m_view.RefreshMapViews();
    return pNew;
}
