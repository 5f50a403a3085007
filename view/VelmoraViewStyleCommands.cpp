// The style commands of the toolbars' pickers and colour popups: line width
// and style, arrowheads, fill pattern, line, fill and shadow colours, and
// Page Breaks. Each sets the drawing's default format, which new shapes
// take, and changes the same property of every target as one undo step
// through the document's undo engine (the defaults are not undone). A value
// its kind refuses changes neither the objects nor the defaults.
#include <algorithm>
#include <memory>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoKindTable.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "resources/KestravIds.h"
#include "view/PaletteChoice.h"
#include "view/VelmoraView.h"

namespace {

// What a picker row does with its two numbers.
enum class PickerWork { LineWeight, LinePattern, Arrowheads, FillPattern };

// One menu or toolbar item and what it applies. The meaning of nFirst depends on work: a weight, a
// line pattern, the begin arrowhead or a fill pattern.
struct PickerRow {
    UINT nID;
    PickerWork work;
    int nFirst;
    int nSecond;  // the end arrowhead; 0 for the others
};

// The items do not follow the pattern numbers: style item 3 is pattern 5,
// 4 is 3 and 5 is 4.
constexpr PickerRow kPickerRows[] = {
    {ID_LINE_WIDTH_NONE, PickerWork::LinePattern, 0, 0}, {ID_LINE_WIDTH_1, PickerWork::LineWeight, 1, 0},
    {ID_LINE_WIDTH_4, PickerWork::LineWeight, 4, 0},     {ID_LINE_WIDTH_8, PickerWork::LineWeight, 8, 0},
    {ID_LINE_WIDTH_12, PickerWork::LineWeight, 12, 0},   {ID_LINE_WIDTH_16, PickerWork::LineWeight, 16, 0},
    {ID_LINE_WIDTH_20, PickerWork::LineWeight, 20, 0},   {ID_LINE_WIDTH_24, PickerWork::LineWeight, 24, 0},
    {ID_LINE_WIDTH_28, PickerWork::LineWeight, 28, 0},   {ID_LINE_STYLE_NONE, PickerWork::LinePattern, 0, 0},
    {ID_LINE_STYLE_1, PickerWork::LinePattern, 1, 0},    {ID_LINE_STYLE_2, PickerWork::LinePattern, 2, 0},
    {ID_LINE_STYLE_3, PickerWork::LinePattern, 5, 0},    {ID_LINE_STYLE_4, PickerWork::LinePattern, 3, 0},
    {ID_LINE_STYLE_5, PickerWork::LinePattern, 4, 0},    {ID_ARROW_NONE, PickerWork::Arrowheads, 0, 0},
    {ID_ARROW_1, PickerWork::Arrowheads, 4, 0},          {ID_ARROW_2, PickerWork::Arrowheads, 0, 4},
    {ID_ARROW_3, PickerWork::Arrowheads, 4, 4},          {ID_ARROW_4, PickerWork::Arrowheads, 3, 0},
    {ID_ARROW_5, PickerWork::Arrowheads, 0, 3},          {ID_ARROW_6, PickerWork::Arrowheads, 3, 3},
    {ID_ARROW_7, PickerWork::Arrowheads, 20, 0},         {ID_ARROW_8, PickerWork::Arrowheads, 0, 20},
    {ID_ARROW_9, PickerWork::Arrowheads, 20, 20},        {ID_ARROW_10, PickerWork::Arrowheads, 12, 0},
    {ID_ARROW_11, PickerWork::Arrowheads, 0, 12},        {ID_ARROW_12, PickerWork::Arrowheads, 12, 12},
    {ID_PATTERN_NONE, PickerWork::FillPattern, 0, 0},    {ID_PATTERN_1, PickerWork::FillPattern, 1, 0},
    {ID_PATTERN_2, PickerWork::FillPattern, 2, 0},       {ID_PATTERN_3, PickerWork::FillPattern, 3, 0},
    {ID_PATTERN_4, PickerWork::FillPattern, 4, 0},       {ID_PATTERN_5, PickerWork::FillPattern, 5, 0},
    {ID_PATTERN_6, PickerWork::FillPattern, 6, 0},       {ID_PATTERN_7, PickerWork::FillPattern, 7, 0},
    {ID_LINE_COLOR_NONE, PickerWork::LinePattern, 0, 0}, {ID_FILL_COLOR_NONE, PickerWork::FillPattern, 0, 0},
};

// Between a solid fill and a hatched one the two colours change places, so
// that the colour seen stays: the solid colour becomes the hatch's.
bool SwapsFillColors(int nCurrent, int nCode)
{
    // Only a change between solid and hatch counts. From one hatch to another, or to and from no
    // fill, both colours stay where they are.
    return (nCode == kFillSolid && IsHatchPattern(nCurrent))
        || (IsHatchPattern(nCode) && nCurrent == kFillSolid);
}

// The colour a fill shows as its own: the pattern's for a hatch, the fill
// colour otherwise.
int VisibleFillColor(const CFillRecord& fill)
{
    return IsHatchPattern(fill.FillPattern) ? fill.FillPatColor : fill.FillColor.GetValue();
}

}  // namespace

// Lists the objects a style command changes, in selection order. The pointers are borrowed from
// the selection, and an empty list means that only the defaults change.
std::vector<CPaint*> CVelmoraView::GetFormatTargets() const
{
    std::vector<CPaint*> targets;
    targets.reserve(m_selection.size());
    for (const auto& pItem : m_selection) {
        // A shape selected inside another takes the format instead of the one around it.
        CPaint* pTarget = pItem->m_pSubShape != nullptr ? pItem->m_pSubShape : pItem->m_pShape;
        if (pTarget != nullptr)
            targets.push_back(pTarget);
    }
    return targets;
}

// The route by which the commands here change a property of an object so that it can be undone.
// The caller opens the undo transaction first and closes it after the last target.
void CVelmoraView::ApplyFormatRecord(int nKind, CPaint* pTarget, int nValue)
{
    CUndoRecord record(nKind, pTarget, nValue);
    GetDocument()->ApplyUndoRecord(record, 1);
}

// Ends the commands that can change how far an object reaches beyond its outline: line weight,
// arrowheads and shadow. The page is updated first, then the scroll bars, then the views are
// redrawn.
void CVelmoraView::FinishExtentChange()
{
    CVelmoraDoc* pDoc = GetDocument();
    // A context whose page is not a CPage skips this step, but the scroll bars and views are still
    // brought up to date.
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews();
}

// The colour popups send the chosen index in the high word of the command's wParam. Outside a
// WM_COMMAND message the result is -1, and the callers put the value through IsFormatValueAccepted
// before using it.
int CVelmoraView::GetCommandColorIndex()
{
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg == nullptr || pMsg->message != WM_COMMAND)
        return -1;
    return HIWORD(pMsg->wParam);
}

// ---- The workers ----

void CVelmoraView::ApplyLineWeight(int nWeight)
{
    CVelmoraDoc* pDoc = GetDocument();
    // The test comes before the first write, so a refused weight leaves the default line as it was
    // too.
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_LINE_WEIGHT, nWeight))
        return;
    CLineFormat& line = *pDoc->GetDrawing()->GetDefaultLine();
    line.LineWeight = nWeight;
    // Pattern 0 draws no line, so a new shape would not show the chosen weight. Other patterns,
    // such as a dashed one, are kept.
    if (line.LinePattern == 0)
        line.LinePattern = 1;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    // The recalculation bracket lies inside the undo transaction and spans all targets; both must
    // be closed again in reverse order. The empty selection has returned before either is opened.
    m_pContext->BeginRecalc();
    for (CPaint* pTarget : targets) {
        // A width chosen for a line that is off switches it on.
        pTarget->ShowLine();
        ApplyFormatRecord(UNDO_KIND_LINE_WEIGHT, pTarget, nWeight);
    }
    m_pContext->EndRecalc();
    pDoc->EndUndoTransaction();
    FinishExtentChange();
}

void CVelmoraView::ApplyLinePattern(int nPattern)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_LINE_PATTERN, nPattern))
        return;
    // Here 0 is a real choice, no line, and it is stored as it is. ApplyLineWeight and the line
    // colour commands turn such a default back to 1.
    pDoc->GetDrawing()->GetDefaultLine()->LinePattern = nPattern;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : targets)
        ApplyFormatRecord(UNDO_KIND_LINE_PATTERN, pTarget, nPattern);
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
}

void CVelmoraView::ApplyArrowheads(int nBegin, int nEnd)
{
    CVelmoraDoc* pDoc = GetDocument();
    // Both ends are tested before either is stored, so a pair with one refused end changes
    // nothing.
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_LINE_BEGIN, nBegin)
        || !IsFormatValueAccepted(UNDO_KIND_LINE_END, nEnd))
        return;
    CLineFormat& line = *pDoc->GetDrawing()->GetDefaultLine();
    line.LineBegin = nBegin;
    line.LineEnd = nEnd;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    // Each target gets two records, but they share one transaction, so a single undo takes back
    // both ends.
    for (CPaint* pTarget : targets) {
        ApplyFormatRecord(UNDO_KIND_LINE_BEGIN, pTarget, nBegin);
        ApplyFormatRecord(UNDO_KIND_LINE_END, pTarget, nEnd);
    }
    pDoc->EndUndoTransaction();
    FinishExtentChange();
}

void CVelmoraView::ApplyFillPattern(int nCode)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_FILL_PATTERN, nCode))
        return;
    CFillRecord& fill = *pDoc->GetDrawing()->GetDefaultFillRecord();
    // The swap depends on the old pattern, so it must come before the new one is stored below.
    if (SwapsFillColors(fill.FillPattern, nCode)) {
        // Held aside because the next line overwrites it. A solid default with fill colour 5 and
        // pattern colour 9 becomes a hatch with pattern colour 5 and fill colour 9.
        const BYTE nPatColor = fill.FillPatColor;
        fill.FillPatColor = fill.FillColor.GetValue();
        fill.FillColor.SetValue(nPatColor);
    }
    fill.FillPattern = nCode;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    m_pContext->BeginRecalc();
    for (CPaint* pTarget : targets) {
        // A group's colours are its members' business.
        const CFillRecord& own = *pTarget->GetFillRecord();
        if (pTarget->GetType() != SHAPE_GROUP && SwapsFillColors(own.FillPattern, nCode)) {
            // Both colours are copied before either record is applied. own refers to the target's
            // live record, so reading the second colour after the first change could give the new
            // value.
            const int nFillColor = own.FillColor.GetValue();
            const int nPatColor = own.FillPatColor;
            ApplyFormatRecord(UNDO_KIND_FILL_PAT_COLOR, pTarget, nFillColor);
            ApplyFormatRecord(UNDO_KIND_FILL_COLOR, pTarget, nPatColor);
        }
        // Comes last for each target, since the swap test above needs the pattern the object had
        // before.
        ApplyFormatRecord(UNDO_KIND_FILL_PATTERN, pTarget, nCode);
    }
    m_pContext->EndRecalc();
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
}

// Sets the colour that is seen, which is the pattern colour for a hatch and the fill colour
// otherwise. The popup and the palette dialog both end here.
void CVelmoraView::ApplyFillColor(int nColor)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_FILL_COLOR, nColor))
        return;
    CFillRecord& fill = *pDoc->GetDrawing()->GetDefaultFillRecord();
    if (IsHatchPattern(fill.FillPattern))
        fill.FillPatColor = static_cast<BYTE>(nColor);
    else
        fill.FillColor.SetValue(static_cast<BYTE>(nColor));
    // A colour picked while the default has no fill would not show on new shapes, so the fill
    // becomes solid. A hatch stays a hatch.
    if (fill.FillPattern == kFillNone)
        fill.FillPattern = kFillSolid;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    m_pContext->BeginRecalc();
    for (CPaint* pTarget : targets) {
        // Decided for each target by its own pattern, so in a mixed selection a hatched object
        // gets a new pattern colour while a solid one gets a new fill colour.
        const bool bHatch = IsHatchPattern(pTarget->GetFillRecord()->FillPattern);
        ApplyFormatRecord(bHatch ? UNDO_KIND_FILL_PAT_COLOR : UNDO_KIND_FILL_COLOR, pTarget, nColor);
        pTarget->ShowFill();
    }
    m_pContext->EndRecalc();
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
}

// ---- The commands ----

void CVelmoraView::OnStylePicker(UINT nID)
{
    const PickerRow* pEnd = std::end(kPickerRows);
    // The table is searched by command ID, so the order of its rows does not matter. An ID without
    // a row does nothing.
    const PickerRow* pRow =
        std::find_if(std::begin(kPickerRows), pEnd, [nID](const PickerRow& row) { return row.nID == nID; });
    if (pRow == pEnd)
        return;
    switch (pRow->work) {
    case PickerWork::LineWeight:
        ApplyLineWeight(pRow->nFirst);
        break;
    case PickerWork::LinePattern:
        ApplyLinePattern(pRow->nFirst);
        break;
    case PickerWork::Arrowheads:
        // The begin arrowhead comes first: ID_ARROW_8 holds 0 and 20, which clears the begin and
        // puts arrowhead 20 at the end.
        ApplyArrowheads(pRow->nFirst, pRow->nSecond);
        break;
    case PickerWork::FillPattern:
        ApplyFillPattern(pRow->nFirst);
        break;
    }
}

// Unlike the workers above, this changes the objects first and the default afterwards. It
// therefore must not return early on an empty selection, or the default would not be set.
void CVelmoraView::OnSelectLineColor()
{
    CVelmoraDoc* pDoc = GetDocument();
    const int nColor = GetCommandColorIndex();
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_LINE_COLOR, nColor))
        return;
    // An empty transaction (nothing selected) is dropped at its end.
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : GetFormatTargets()) {
        pTarget->ShowLine();
        ApplyFormatRecord(UNDO_KIND_LINE_COLOR, pTarget, nColor);
    }
    pDoc->EndUndoTransaction();
    CLineFormat& line = *pDoc->GetDrawing()->GetDefaultLine();
    line.LineColor = static_cast<BYTE>(nColor);
    // A default line that is off is switched on with pattern 1, so that new shapes show the
    // colour.
    if (line.LinePattern == 0)
        line.LinePattern = 1;
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnMoreLineColors()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    std::vector<CPaint*> targets = GetFormatTargets();
    // The palette opens on the colour of the first target, or on the default when nothing is
    // selected. With mixed colours the other targets have no say.
    const int nCurrent = targets.empty() ? pDrawing->GetDefaultLine()->LineColor
                                         : targets.front()->GetLineFormat()->LineColor;
    const int nColor = ChooseFromPalette(*pDrawing, nCurrent);
    // A negative result means no colour was chosen; leaving here keeps objects, defaults and undo
    // history as they were.
    if (nColor < 0)
        return;
    if (!IsFormatValueAccepted(UNDO_KIND_LINE_COLOR, nColor))
        return;
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : targets) {
        ApplyFormatRecord(UNDO_KIND_LINE_COLOR, pTarget, nColor);
        pTarget->ShowLine();
    }
    pDoc->EndUndoTransaction();
    CLineFormat& line = *pDrawing->GetDefaultLine();
    line.LineColor = static_cast<BYTE>(nColor);
    if (line.LinePattern == 0)
        line.LinePattern = 1;
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnMoreFillColors()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    const std::vector<CPaint*> targets = GetFormatTargets();
    // Bound by reference and only read to open the palette, before ApplyFillColor changes either
    // record.
    const CFillRecord& shown = targets.empty() ? *pDrawing->GetDefaultFillRecord()
                                               : *targets.front()->GetFillRecord();
    // Opening on the visible colour matches what ApplyFillColor will change: for a hatched first
    // target both mean the pattern colour.
    const int nColor = ChooseFromPalette(*pDrawing, VisibleFillColor(shown));
    if (nColor >= 0)
        ApplyFillColor(nColor);
}

void CVelmoraView::OnSelectFillColor()
{
    ApplyFillColor(GetCommandColorIndex());
}

void CVelmoraView::OnNoShadow()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // Only the pattern is switched off. The shadow colour stays in the default record and is there
    // again when a shadow is next turned on.
    pDoc->GetDrawing()->GetDefaultFillRecord()->ShadowPattern = kFillNone;
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (targets.empty())
        return;
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : targets)
        ApplyFormatRecord(UNDO_KIND_SHADOW_PATTERN, pTarget, kFillNone);
    pDoc->EndUndoTransaction();
    FinishExtentChange();
}

void CVelmoraView::OnSelectShadowColor()
{
    CVelmoraDoc* pDoc = GetDocument();
    const int nColor = GetCommandColorIndex();
    if (pDoc == nullptr || !IsFormatValueAccepted(UNDO_KIND_SHADOW_COLOR, nColor))
        return;
    CFillRecord& fill = *pDoc->GetDrawing()->GetDefaultFillRecord();
    fill.ShadowColor = static_cast<BYTE>(nColor);
    // A default without a shadow gets a solid one along with the colour; any other shadow pattern
    // is kept.
    if (fill.ShadowPattern == kFillNone)
        fill.ShadowPattern = kFillSolid;
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : GetFormatTargets()) {
        // Colour and, where needed, pattern are separate records in one transaction, so one undo
        // takes back both the colour and the shadow that appeared with it.
        ApplyFormatRecord(UNDO_KIND_SHADOW_COLOR, pTarget, nColor);
        // A colour chosen for an object without shadow shows one.
        if (pTarget->GetFillRecord()->ShadowPattern == kFillNone)
            ApplyFormatRecord(UNDO_KIND_SHADOW_PATTERN, pTarget, kFillSolid);
    }
    pDoc->EndUndoTransaction();
    FinishExtentChange();
}

void CVelmoraView::OnPageBreaks()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // A reference into the document, so the assignment below changes the document's own setting
    // and not a copy.
    int32_t& rShow = *pDoc->GetShowPageBreaks();
    // Any value other than 0 counts as shown and turns to 0.
    rShow = rShow == 0 ? 1 : 0;
    pDoc->RefreshAllViews();
    // The switch makes no undo record, so the document has to be marked as changed here.
    pDoc->SetModifiedFlag();
}
