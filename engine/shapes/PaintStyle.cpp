// The shape base's line, fill and shadow setters, each recording the value it
// replaces for undo, the wrappers that redraw around them and update the
// bounds, the resize behaviour, and the format protection of symbols.
#include "engine/shapes/Paint.h"

#include <algorithm>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/UndoPayload.h"
#include "engine/render/ViewContext.h"

namespace {

// The steps a wrapper takes around its setter, besides the redraw after it.
enum StyleStep : int {
    STYLE_REDRAW_BEFORE = 0x1,   // Invalidate before the change
    STYLE_BOUNDS = 0x2,          // the change may alter the extent
    STYLE_CHANGED_BEFORE = 0x4,  // the page's changed flag before the last redraw
    STYLE_CHANGED_AFTER = 0x8,   // ... or after it
};

// What changes the extent of a shape: line weight and line ends.
constexpr int kExtentSteps = STYLE_REDRAW_BEFORE | STYLE_BOUNDS | STYLE_CHANGED_AFTER;

// Keeps the low eight bits, so values outside 0 to 255 wrap instead of clamping: 256 becomes 0 and
// -1 becomes 255.
int LowByte(int nValue)
{
    return nValue & 0xFF;
}

}  // namespace

// The second test is a range: a role numbered at or above ROLE_FIRST_QUICK_SYMBOL counts as
// protected, and so will one added after it.
BOOL CPaint::IsFormatProtected() const
{
    const int nRole = GetRole();
    return nRole == ROLE_SPECIAL_SYMBOL || nRole >= ROLE_FIRST_QUICK_SYMBOL ? TRUE : FALSE;
}

// The setters' common gate, to be called before the field is assigned, because the caller passes
// the value about to be replaced. FALSE means refused: nothing is recorded and the field must stay
// as it is. Old and new values are not compared, so setting the same value again still adds a
// record.
BOOL CPaint::BeginStyleChange(int nKind, int nOldValue)
{
    if (IsFormatProtected())
        return FALSE;
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    // Without a drawing or an open transaction the change still goes ahead; it only leaves no undo
    // record.
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(nKind, this, nOldValue, nullptr);
    return TRUE;
}

// As in the other plain setters, 0 means stored and 1 means refused by the format protection.
// Redraw and bounds are left to the wrapper.
int CPaint::SetLineWeight(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_WEIGHT, m_LineFormat.LineWeight))
        return 1;
    m_LineFormat.LineWeight = nValue;
    return 0;
}

int CPaint::SetLinePattern(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_PATTERN, m_LineFormat.LinePattern))
        return 1;
    m_LineFormat.LinePattern = nValue;
    return 0;
}

int CPaint::SetLineColor(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_COLOR, m_LineFormat.LineColor))
        return 1;
    m_LineFormat.LineColor = static_cast<BYTE>(LowByte(nValue));
    return 0;
}

int CPaint::SetLineBegin(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_BEGIN, m_LineFormat.LineBegin))
        return 1;
    m_LineFormat.LineBegin = nValue;
    return 0;
}

int CPaint::SetLineEnd(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_END, m_LineFormat.LineEnd))
        return 1;
    m_LineFormat.LineEnd = nValue;
    return 0;
}

int CPaint::SetLineEndSize(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_LINE_END_SIZE, m_LineFormat.LineEndSize))
        return 1;
    // Out-of-range sizes go to the nearest end: 7 is stored as 4 and -3 as 0.
    m_LineFormat.LineEndSize = std::clamp(nValue, 0, 4);
    return 0;
}

// Only pattern 0 is replaced, by 1; a line that already has a pattern keeps it and gets no undo
// record. Both cases answer 0.
int CPaint::ShowLine()
{
    if (IsFormatProtected())
        return 1;
    if (m_LineFormat.LinePattern == 0)
        SetLinePattern(1);
    return 0;
}

// The fill colour lives in a cell, not a plain field. Its lock and formula are not looked at here;
// SetFillColorUndoable deals with both before it calls this.
int CPaint::SetFillColor(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_FILL_COLOR, m_Fill.FillColor.GetValue()))
        return 1;
    m_Fill.FillColor.SetValue(static_cast<BYTE>(LowByte(nValue)));
    return 0;
}

int CPaint::SetFillPatColor(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_FILL_PAT_COLOR, m_Fill.FillPatColor))
        return 1;
    m_Fill.FillPatColor = static_cast<BYTE>(LowByte(nValue));
    return 0;
}

int CPaint::SetShadowColor(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_SHADOW_COLOR, m_Fill.ShadowColor))
        return 1;
    m_Fill.ShadowColor = static_cast<BYTE>(LowByte(nValue));
    return 0;
}

int CPaint::SetShadowPatColor(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_SHADOW_PAT_COLOR, m_Fill.ShadowPatColor))
        return 1;
    m_Fill.ShadowPatColor = static_cast<BYTE>(LowByte(nValue));
    return 0;
}

int CPaint::SetFillPattern(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_FILL_PATTERN, m_Fill.FillPattern))
        return 1;
    m_Fill.FillPattern = nValue;
    return 0;
}

int CPaint::SetShadowPattern(int nValue)
{
    if (!BeginStyleChange(UNDO_KIND_SHADOW_PATTERN, m_Fill.ShadowPattern))
        return 1;
    m_Fill.ShadowPattern = nValue;
    return 0;
}

int CPaint::ShowFill()
{
    if (IsFormatProtected())
        return 1;
    if (m_Fill.FillPattern == 0)
        SetFillPattern(1);
    return 0;
}

// Answers 1 when applied and 0 when refused, the reverse of the setters. The setter's own result
// can be dropped because the protection test here is the one BeginStyleChange makes.
int CPaint::ApplyStyleUndoable(int (CPaint::*pSetter)(int), int nValue, int nSteps)
{
    if (IsFormatProtected())
        return 0;
    auto changed = [this] {
        if (m_Context != nullptr)
            m_Context->SetShapesChanged(1);
    };
    // Has to come before the setter, while the shape still has its old look and extent.
    if (nSteps & STYLE_REDRAW_BEFORE)
        Invalidate();
    (this->*pSetter)(nValue);
    // Needs the new value in place, and comes before the last Invalidate so that the redraw works
    // with the new extent.
    if (nSteps & STYLE_BOUNDS)
        UpdateBounds();
    if (nSteps & STYLE_CHANGED_BEFORE)
        changed();
    Invalidate();
    if (nSteps & STYLE_CHANGED_AFTER)
        changed();
    return 1;
}

int CPaint::SetLinePatternUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLinePattern, LowByte(nValue), STYLE_REDRAW_BEFORE);
}

// The weight is passed whole, not cut to a byte as patterns and colours are: 300 stays 300, where
// LowByte would make it 44.
int CPaint::SetLineWeightUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLineWeight, nValue, kExtentSteps);
}

int CPaint::SetLineColorUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLineColor, LowByte(nValue), 0);
}

int CPaint::SetLineBeginUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLineBegin, LowByte(nValue), kExtentSteps);
}

int CPaint::SetLineEndUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLineEnd, LowByte(nValue), kExtentSteps);
}

// No LowByte here, since SetLineEndSize clamps: 256 ends as 4, while masking first would turn it
// into 0.
int CPaint::SetLineEndSizeUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetLineEndSize, nValue, kExtentSteps);
}

int CPaint::SetShadowPatternUndoable(int nValue)
{
    // The shadow adds to the extent; the page hears of it before the redraw.
    return ApplyStyleUndoable(&CPaint::SetShadowPattern, LowByte(nValue),
                              STYLE_REDRAW_BEFORE | STYLE_BOUNDS | STYLE_CHANGED_BEFORE);
}

int CPaint::SetShadowColorUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetShadowColor, LowByte(nValue), 0);
}

int CPaint::SetShadowPatColorUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetShadowPatColor, LowByte(nValue), 0);
}

int CPaint::SetFillPatColorUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetFillPatColor, LowByte(nValue), 0);
}

int CPaint::SetFillPatternUndoable(int nValue)
{
    return ApplyStyleUndoable(&CPaint::SetFillPattern, LowByte(nValue), 0);
}

// Does not go through ApplyStyleUndoable, because a cell also needs its lock respected, its
// formula turned into a value and a recalculation queued. The value is cut to a byte in
// SetFillColor.
int CPaint::SetFillColorUndoable(int nValue)
{
    CByteCell& cell = m_Fill.FillColor;
    // The lock must be tested here: SetCellValueUndoable merely returns on a locked cell, and
    // SetFillColor would then write over it.
    if (IsFormatProtected() || cell.IsLocked())
        return 0;
    // A formula in the cell becomes a value first, so that undoing the
    // change gives the formula back.
    SetCellValueUndoable(&cell, 1);
    SetFillColor(nValue);
    // Queued after the write, so that the recalculation finds the new colour in the cell.
    if (m_Context != nullptr)
        m_Context->QueueRecalc(&cell, this);
    Invalidate();
    return 1;
}

// Behaviour 1 fixes the size by turning the size cells' formulas into values; any other value goes
// to MakeRelativeToParentB. SetCellValueUndoable skips cells that are locked or already plain
// values.
void CPaint::SetResizeBehaviour(int nBehaviour)
{
    m_ResizeBehaviour = nBehaviour;
    if (nBehaviour == 1) {
        OnCellChanged(&m_Xform.Height);
        SetCellValueUndoable(&m_Xform.Height, 1);
        // A shape without m_2D keeps its Width cell as it is; only its Height is fixed.
        if (m_2D) {
            SetCellValueUndoable(&m_Xform.Width, 1);
            OnCellChanged(&m_Xform.Width);
        }
    } else {
        MakeRelativeToParentB();
    }
    Invalidate();
}
