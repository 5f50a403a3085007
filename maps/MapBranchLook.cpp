// Role tests, the look a branch copies from its parent and the central
// theme's text control.
#include "maps/MapBranchLook.h"

#include <memory>

#include "document/Drawing.h"
#include "engine/render/ClipboardText.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/Locale.h"
#include "resources/DocumentIds.h"

namespace {

constexpr int kPathType = 2;

}  // namespace

bool IsSubBranchRole(int nRole)
{
    return nRole == ROLE_SUB_CURVED || nRole == ROLE_SUB_ANGLED || nRole == ROLE_SUB_RECTANGULAR
        || nRole == ROLE_SUB_ARROW;
}

bool IsMainBranchRole(int nRole)
{
    // The second test is a range, so the role values from ROLE_MAIN_CURVED_NARROW to
    // ROLE_MAIN_STAR must stay consecutive: 7 and 16 are in, while 17, a sub-branch form, falls
    // just outside.
    return nRole == ROLE_MAIN_CURVED || (nRole >= ROLE_MAIN_CURVED_NARROW && nRole <= ROLE_MAIN_STAR);
}

CPaint* GetFillPath(CPaint* pShape)
{
    if (pShape == nullptr || pShape->GetType() == kPathType)
        return pShape;
    // Searched from the end, so the last path wins: with paths at 0 and 2 and something else at 1,
    // member 2 is returned. Only direct members are looked at, not those of a nested group.
    for (int i = pShape->GetMemberCount() - 1; i >= 0; i--) {
        CPaint* pMember = pShape->GetMember(i);
        if (pMember != nullptr && pMember->GetType() == kPathType)
            return pMember;
    }
    return nullptr;
}

void CopyBranchLook(CPaint& shape, CPaint& parent, bool bFromSubBranch)
{
    // A parent without a fill path hands down nothing at all, neither its line nor its text
    // format.
    CPaint* pPath = GetFillPath(&parent);
    if (pPath == nullptr)
        return;
    const CFillRecord& fill = *pPath->GetFillRecord();
    shape.SetFillColor(fill.FillColor.GetValue());
    shape.SetFillPatColor(fill.FillPatColor);
    shape.SetShadowColor(fill.ShadowColor);
    shape.SetShadowPatColor(fill.ShadowPatColor);
    shape.SetFillPattern(fill.FillPattern);
    shape.SetShadowPattern(fill.ShadowPattern);
    if (!bFromSubBranch)
        return;
    const CLineFormat& line = *pPath->GetLineFormat();
    shape.SetLinePattern(line.LinePattern);
    shape.SetLineWeight(line.LineWeight);
    shape.SetLineBegin(line.LineBegin);
    shape.SetLineEnd(line.LineEnd);
    shape.SetLineEndSize(line.LineEndSize);

    CTextBlock* pFrom = parent.GetTextBlock(0);
    if (pFrom == nullptr || shape.GetTextBlock(0) == nullptr)
        return;
    // Only run 0 is read: a parent text that begins bold and goes on plain hands down bold. The
    // mask limits each call to one property.
    if (const CCharacterRun* pRun = pFrom->GetCharacterRun(0)) {
        shape.ApplyTextFormat(pRun->Font.GetValue(), TEXT_MASK_FACE, 0, -1);
        shape.ApplyTextFormat(pRun->Size.GetValue(), TEXT_MASK_SIZE, 0, -1);
        shape.ApplyTextFormat(pRun->CharStyle.GetValue(), TEXT_MASK_STYLE, 0, -1);
        shape.ApplyTextFormat(pRun->Color.GetValue(), TEXT_MASK_COLOR, 0, -1);
    }
    // The undo kind also selects the property, by its offset: 0 alignment, 1 first indent, 2 left,
    // 3 right. These kinds must stay consecutive and in this order, and so must the five of the
    // text block below.
    if (const CParagraphRun* pPara = pFrom->GetParagraphRun(0)) {
        shape.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN, pPara->HAlign.GetValue(), 0, -1);
        shape.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN + 1, pPara->FirstInd.GetValue(), 0, -1);
        shape.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN + 2, pPara->LeftInd.GetValue(), 0, -1);
        shape.ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN + 3, pPara->RightInd.GetValue(), 0, -1);
    }
    shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN, pFrom->GetVerticalAlignCell()->GetValue());
    shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN + 1, pFrom->GetTopMarginCell()->GetValue());
    shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN + 2, pFrom->GetBottomMarginCell()->GetValue());
    shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN + 3, pFrom->GetLeftMarginCell()->GetValue());
    shape.ApplyTextBlockFormat(UNDO_KIND_BLOCK_VALIGN + 4, pFrom->GetRightMarginCell()->GetValue());
}

namespace {

// Builds the control without attaching it. The position is kept as a value and as a share of the
// size: 1 on a width of 4 gives 0.25. A size of zero cannot be divided by, so the share is then
// 0.5.
std::unique_ptr<CShapeControl> MakeRepositionControl(CPaint& shape, double dX, double dY)
{
    CTransformCells& xf = *shape.GetTransformCells();
    auto pControl = std::make_unique<CShapeControl>();
    const double dWidth = xf.Width.GetValue();
    const double dHeight = xf.Height.GetValue();
    pControl->X.SetValue(dX);
    pControl->Y.SetValue(dY);
    pControl->X.SetRelative(&xf.Width, dWidth != 0.0 ? dX / dWidth : 0.5);
    pControl->Y.SetRelative(&xf.Height, dHeight != 0.0 ? dY / dHeight : 0.5);
    pControl->XDyn.SetFormulaText("Width*0.5");
    pControl->YDyn.SetFormulaText("Height*0.5");
    pControl->XBehaviour.SetValue(0);
    pControl->YBehaviour.SetValue(0);
    pControl->m_nFlag = 0;
    CString strComment;
    strComment.LoadString(IDS_ACTION_REPOSITION_TEXT);
    pControl->m_strComment = strComment;
    return pControl;
}

// The dynamic formulas are only text until they are compiled against the shape, which happens here
// once the control is in its list. With two controls present the new one gets index 2 and the
// answer is 3, the number used in Controls.X3.
int AppendControl(CPaint& shape, std::unique_ptr<CShapeControl> pControl)
{
    const int nIndex = static_cast<int>(shape.GetControls().size());
    shape.InsertControlAt(pControl, nIndex);
    CShapeControl& control = *shape.GetControls()[static_cast<size_t>(nIndex)];
    control.XDyn.CompileFormula(&shape);
    control.XDyn.Recalculate();
    control.YDyn.CompileFormula(&shape);
    control.YDyn.Recalculate();
    return nIndex + 1;
}

}  // namespace

int AppendRepositionControl(CPaint& shape, double dX, double dY)
{
    return AppendControl(shape, MakeRepositionControl(shape, dX, dY));
}

void AddRepositionControl(CPaint& shape, CTextBlock& text, CDrawing& drawing, CViewContext& context)
{
    if (text.TextOriginX.IsRelative() && text.TextOriginY.IsRelative()) {
        const int n = AppendControl(
            shape, MakeRepositionControl(shape, text.TextOriginX.GetValue(), text.TextOriginY.GetValue()));
        // The record counts controls from 0 and the formulas from 1: for n = 3 it holds index 2
        // beside =Controls.X3. Each origin cell is recorded before it changes, while it still has
        // its old content.
        drawing.AddUndoRecord(UNDO_KIND_CONTROL_ADDED, &shape, n - 1, nullptr);
        CString strX, strY;
        strX.Format("=Controls.X%d", n);
        strY.Format("=Controls.Y%d", n);
        shape.RecordCellChange(&text.TextOriginX);
        text.TextOriginX.SetAndCompileFormula(strX, &shape);
        shape.RecordCellChange(&text.TextOriginY);
        text.TextOriginY.SetAndCompileFormula(strY, &shape);
    }
    // An existing formula is kept. Otherwise, with the shape at 30 degrees, the text angle becomes
    // -30 when it is unflipped or flipped both ways, and 30 when it is flipped one way only.
    if (!text.TextAngle.IsFormula()) {
        shape.RecordCellChange(&text.TextAngle);
        text.TextAngle.SetAndCompileFormula("=_if(_xor(FlipX;FlipY);Angle;-Angle)", &shape);
        text.TextAngle.Recalculate();
        context.BeginRecalc();
        context.QueueRecalc(&text.TextAngle, &shape);
        shape.OnCellChanged(&text.TextAngle);
        context.EndRecalc();
    }
}

BYTE LocaleCharSet()
{
    BYTE nCharSet = 0;
    CharsetFromLocale(GetUserDefaultLCID(), &nCharSet);
    return nCharSet;
}
