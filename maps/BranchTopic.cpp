// The boxed forms' topic box sized to its text.
#include "maps/BranchTopic.h"

#include <array>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapBranchLook.h"

namespace {

// How much larger than its text a topic's frame must be for the outline
// drawn in it to hold the text: a rectangle's is the frame itself, an
// ellipse's inscribed rectangle is the frame over the square root of 2, a
// star's (inner corners at 0.6 of the outer ones) smaller still.
double OutlineFactor(int nRole)
{
    switch (nRole) {
    case ROLE_MAIN_CLOUDY:
    case ROLE_MAIN_ROUND:
        return 1.45;
    case ROLE_MAIN_STAR:
        return 2.2;
    default:
        return 1.0;
    }
}

struct CellFormula {
    CCell* pCell;
    CString strFormula;
};

}  // namespace

CPaint* GetTopicBox(CPaint& branch)
{
    const int nRole = branch.GetRole();
    if (nRole < ROLE_MAIN_ARROW || nRole > ROLE_SUB_ARROW)
        return nullptr;
    CPaint* pBox = branch.GetMember(1);
    if (pBox == nullptr || pBox->GetType() != SHAPE_PATH || pBox->GetTextBlock(0) == nullptr)
        return nullptr;
    return pBox;
}

void FitTopicToText(CPaint& branch, CViewContext& context)
{
    CPaint* pBox = GetTopicBox(branch);
    if (pBox == nullptr)
        return;
    CTextBlock& text = *pBox->GetTextBlock(0);
    // A box that has no text yet keeps the master's size, the place where
    // the user types; it follows its text once it has one.
    if (text.GetText().IsEmpty())
        return;
    CTransformCells& xf = *pBox->GetTransformCells();
    const double dFactor = OutlineFactor(branch.GetRole());
    // A margin of a few millimetres keeps the text off the outline; a short
    // text still leaves a box to click into.
    CString strWidth, strHeight;
    strWidth.Format("=_max(TextWidth*%g+3 mm;10 mm)", dFactor);
    strHeight.Format("=_max(TextHeight*%g+2 mm;5 mm)", dFactor);
    // A main branch's box ends where the branch ends, on the line's side:
    // its sub-branches start at that end and leave the box outward, not
    // through it. A sub-branch's box stays centred on its end, clear of the
    // parent's box its line comes from.
    const CString strLocPinX = IsMainBranchRole(branch.GetRole())
        ? CString("=_if(Parent.Controls.X2>=Parent.Controls.X1;Width;0)")
        : CString("=Width*0.5");
    const std::array<CellFormula, 6> formulas{{
        {&text.TextWidth, "=_textwidth(thetext)"},
        {&text.TextHeight, "=_textheight(thetext;TextWidth)"},
        {&xf.Width, strWidth},
        {&xf.Height, strHeight},
        {&xf.LocPinX, strLocPinX},
        {&xf.LocPinY, "=Height*0.5"},
    }};
    for (const CellFormula& f : formulas) {
        if (f.pCell->IsFormula() && f.pCell->GetFormulaText() == f.strFormula)
            continue;
        pBox->RecordCellChange(f.pCell);
        f.pCell->SetAndCompileFormula(f.strFormula, pBox);
    }
    // Measured again even when the formulas were in place: the text's font
    // or size may have changed since, and no cell of the formulas says so.
    context.BeginRecalc();
    for (const CellFormula& f : formulas)
        context.QueueRecalc(f.pCell, pBox);
    context.EndRecalc();
    // The outline, pins and text frame follow the size once it is known:
    // told before, they would follow the old size and keep it.
    context.BeginRecalc();
    for (const CellFormula& f : formulas)
        pBox->OnCellChanged(f.pCell);
    context.EndRecalc();
    pBox->UpdateBounds();
    branch.UpdateBounds();
}
