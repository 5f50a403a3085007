// The solution-finding map.
#include "maps/SolutionMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PositionFormulas.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"

namespace {

using map_support::SetShapeText;

// Puts a new shape (which the group takes over) at the end of the group's
// members, prepared with the shapes inserted together.
void InsertShape(std::unique_ptr<CPaint> pOwned, CGroup& group, const CTransform& transform,
                 CViewContext& context, int nLayer, const std::vector<CPaint*>& list)
{
    CPaint* pShape = pOwned.get();
    pShape->SetParent(&group);
    pShape->SetViewContext(&context);
    pShape->SetParentTransform(transform);
    group.AddChild(std::move(pOwned));
    pShape->AllocateID();
    pShape->SetLayer(nLayer);
    pShape->Recalculate(&context, &list);
}

// Stores a value and reports it; inside the caller's recalculation bracket.
// A value that is not finite (a damaged master's size) is not written.
void SetCell(CPaint& shape, CCell& cell, double dValue, CViewContext& context)
{
    if (!std::isfinite(dValue))
        return;
    cell.SetResult(dValue);
    context.QueueRecalc(&cell, &shape);
    shape.OnCellChanged(&cell);
}

// The cell takes dValue as dValue / dBase of its size cell. A base that is
// 0 or not finite carries no factor: the cell is a plain value then.
void SetRelativeValue(CPaint& shape, CCell& cell, CCell& size, double dValue, double dBase,
                      CViewContext& context)
{
    const double dFactor = dValue / dBase;
    if (dBase != 0.0 && std::isfinite(dBase) && std::isfinite(dFactor)) {
        if (cell.IsRelative())
            cell.SetFactor(dFactor);
        else
            cell.SetRelative(&size, dFactor);
    } else {
        cell.Clear();
    }
    SetCell(shape, cell, dValue, context);
}

// What a shape's text takes: the width of its longest line, and its height
// laid out at the width of the text box (unbroken when the box has none).
// Both 0 for a shape without a text block.
double TextWidth(CPaint& shape)
{
    CTextBlock* pText = shape.GetTextBlock(0);
    return pText != nullptr ? pText->MeasureTextWidth(pText->GetText(), 0.0, 0) : 0.0;
}

double TextHeight(CPaint& shape)
{
    CTextBlock* pText = shape.GetTextBlock(0);
    if (pText == nullptr)
        return 0.0;
    double dWidth = pText->GetTextWidthCell()->GetNumber();
    if (!(dWidth > 0.0) || !std::isfinite(dWidth))
        dWidth = pText->MeasureTextWidth(pText->GetText(), 0.0, 0);
    return pText->MeasureTextHeight(pText->GetText(), dWidth);
}

// Glues an end of the line to connection point nPoint of the target. The
// line's position snapshot carries the glue: putting it back with the
// target's point makes the end follow it and lists the line with the page
// as glued to the target.
void GlueEndToPoint(CPaint& line, int nEnd, CPaint& target, int nPoint)
{
    const CCellPoint* pPoint = target.GetConnectionPoint(nPoint);
    if (pPoint == nullptr)
        return;
    std::unique_ptr<CPositionFormulas> pSnapshot = line.SavePositionFormulas();
    CPositionFormulas::EndGlue& glue = pSnapshot->m_Glue[nEnd];
    glue.hTarget = CFormulaHandles::GetShapeHandle(&target);
    glue.nType = 0;
    glue.hX = CFormulaHandles::GetCellHandle(const_cast<CDoubleCell*>(&pPoint->X));
    glue.hY = CFormulaHandles::GetCellHandle(const_cast<CDoubleCell*>(&pPoint->Y));
    line.RestorePositionFormulas(*pSnapshot);
}

CTransformCells& Xf(CPaint& shape)
{
    return *shape.GetTransformCells();
}

// One undo group of the view context, closed however the scope ends.
class CUndoGroupScope {
public:
    explicit CUndoGroupScope(CViewContext& context)
        : m_Context(context)
    {
        m_Context.BeginUndoGroup();
    }
    ~CUndoGroupScope() { m_Context.EndUndoGroup(); }
    CUndoGroupScope(const CUndoGroupScope&) = delete;
    CUndoGroupScope& operator=(const CUndoGroupScope&) = delete;

private:
    CViewContext& m_Context;
};

// The drawing's arrangement style, put back when the scope ends, whether
// the build went through or was cancelled.
class CStyleKeeper {
public:
    explicit CStyleKeeper(CViewContext& context)
        : m_Context(context)
        , m_nStyle(context.GetArrangeStyle())
    {
    }
    ~CStyleKeeper() { m_Context.SetArrangeStyle(m_nStyle); }
    CStyleKeeper(const CStyleKeeper&) = delete;
    CStyleKeeper& operator=(const CStyleKeeper&) = delete;

private:
    CViewContext& m_Context;
    int m_nStyle;
};

}  // namespace

CSolutionMap::CSolutionMap(CMapViewRole& view, CMapBranches& branches)
    : m_view(view)
    , m_Branches(branches)
{
}

void CSolutionMap::Step()
{
    if (m_pProgress != nullptr)
        m_pProgress->StepIt();
}

void CSolutionMap::Build(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                         const std::vector<CString>& solutions)
{
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    if (!root.IsValid() || root.GetShape() == nullptr || pGoal == nullptr || pDoc == nullptr
        || pDoc->GetDrawing() == nullptr || m_view.GetMapPageGroup() == nullptr
        || m_view.GetMapContext() == nullptr)
        return;

    // All three masters before anything goes onto the page: a map without
    // one of them would be half built.
    CPaint* masters[3] = {nullptr, nullptr, nullptr};
    const char* names[3] = {kBarriers, kSolutions, kGoal};
    for (int i = 0; i < 3; i++) {
        masters[i] = FindBranchMaster(names[i]);
        if (masters[i] == nullptr) {
            CString strFormat, strMessage;
            strFormat.LoadString(IDS_MISSING_MASTER);
            strMessage.Format(strFormat, names[i], map_support::kBranchesLibrary);
            AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
            throw CCancelException();
        }
    }

    pDoc->BeginWaitCursor();
    m_pProgress = m_view.CreateMapProgress();
    if (m_pProgress != nullptr) {
        m_pProgress->SetRange(0, 3 * root.GetNode()->CountNodes() + static_cast<int>(solutions.size()) + 1);
        CString strText;
        strText.LoadString(IDS_GENERATE_MAP);
        m_pProgress->SetText(strText);
    }
    try {
        Assemble(root, pGoal, barriers, solutions, masters[0], masters[1], masters[2]);
    } catch (CCancelException&) {
        m_view.DestroyMapProgress(m_pProgress);
        m_pProgress = nullptr;
        pDoc->EndWaitCursor();
        throw CCancelException();
    }

    CViewContext& context = *m_view.GetMapContext();
    context.SetShapesChanged(1);
    if (CPage* pPage = dynamic_cast<CPage*>(context.GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->SetModifiedFlag(TRUE);
    m_view.RefreshMapViews();
    m_view.DestroyMapProgress(m_pProgress);
    m_pProgress = nullptr;
    pDoc->EndWaitCursor();
    m_view.ViewEntireMap();
}

void CSolutionMap::Assemble(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                            const std::vector<CString>& solutions, CPaint* pBarriersMaster,
                            CPaint* pSolutionsMaster, CPaint* pGoalMaster)
{
    CParts parts;
    parts.pMaster = pSolutionsMaster;
    parts.pGoal = pGoal;
    parts.pTheme = root.GetShape();
    // The copies stay ours until the page takes them.
    std::unique_ptr<CPaint> pBlock = pBarriersMaster->Clone();
    std::unique_ptr<CPaint> pGoalBlock = pGoalMaster->Clone();
    std::vector<std::unique_ptr<CPaint>> lines;
    for (size_t i = 0; i < solutions.size(); i++) {
        lines.push_back(pSolutionsMaster->Clone());
        if (!lines.back())
            return;
    }
    if (!pBlock || !pGoalBlock)
        return;
    parts.pBlock = pBlock.get();
    parts.pGoalBlock = pGoalBlock.get();
    for (const auto& pLine : lines)
        parts.lines.push_back(pLine.get());

    Insert(parts, std::move(pBlock), std::move(lines), std::move(pGoalBlock));
    SetTexts(parts, barriers, solutions);
    PlaceLines(parts);

    // The situational analysis: its theme's right edge at the lines' start,
    // its branches laid out to the left.
    CViewContext& context = *m_view.GetMapContext();
    const CDPoint offset(parts.dBeginX - Xf(*parts.pTheme).Width.GetValue() / 2, parts.centre.y);
    {
        CStyleKeeper keeper(context);
        context.SetArrangeStyle(MAP_LAYOUT_LEFT);
        m_Branches.BuildMapFromTree(root, parts.transform, offset, m_pProgress, TRUE);
    }

    PlaceGoal(parts);
    GlueLines(parts);
}

void CSolutionMap::Insert(CParts& parts, std::unique_ptr<CPaint> pBlock,
                          std::vector<std::unique_ptr<CPaint>> lines, std::unique_ptr<CPaint> pGoalBlock)
{
    CVelmoraDoc& doc = *m_view.GetMapDocument();
    CGroup& group = *m_view.GetMapPageGroup();
    CViewContext& context = *m_view.GetMapContext();
    parts.centre = m_view.GetMapPageCentre();
    parts.transform = group.GetLocalToPageTransform();
    const int nLayer = doc.GetDrawing()->GetActiveLayer();
    CFontTable* pFonts = GetBranchesFontTable();
    auto insert = [&](std::unique_ptr<CPaint> pShape, const std::vector<CPaint*>& list, bool bFonts) {
        InsertShape(std::move(pShape), group, parts.transform, context, nLayer, list);
        if (bFonts && pFonts != nullptr)
            doc.ImportFontMap(list, pFonts);
    };

    // The block, the lines from the middle of the list outward (the upper
    // half, then the lower half), the goal block and the goal.
    Xf(*parts.pBlock).PinX.SetValue(parts.centre.x);
    Xf(*parts.pBlock).PinY.SetValue(parts.centre.y);
    {
        CUndoGroupScope undoGroup(context);
        insert(std::move(pBlock), {parts.pBlock}, true);
        Step();
        for (int i : parts.InsertionOrder()) {
            insert(std::move(lines[static_cast<size_t>(i)]), {parts.lines[static_cast<size_t>(i)]}, true);
            Step();
        }
        const std::vector<CPaint*> goalList{parts.pGoalBlock, parts.pGoal};
        insert(std::move(pGoalBlock), goalList, true);
        insert(std::unique_ptr<CPaint>(parts.pGoal), goalList, false);
    }
    Step();
}

void CSolutionMap::SetTexts(CParts& parts, const std::vector<CString>& barriers,
                            const std::vector<CString>& solutions)
{
    CViewContext& context = *m_view.GetMapContext();
    const BYTE nCharSet = LocaleCharSet();
    CPaint& B = *parts.pBlock;
    CTransformCells& b = Xf(B);

    // The barriers a blank line apart; the block as wide as the widest
    // solution text with room to spare.
    if (B.GetTextBlock(0) != nullptr && !barriers.empty()) {
        CString strText;
        for (size_t i = 0; i < barriers.size(); i++) {
            if (i > 0)
                strText += "\n\n";
            strText += barriers[i];
        }
        SetShapeText(B, strText, &nCharSet, &context);
    }
    double w = b.Width.GetValue();
    for (size_t i = 0; i < parts.lines.size(); i++) {
        CPaint& s = *parts.lines[i];
        if (s.GetTextBlock(0) == nullptr)
            continue;
        SetShapeText(s, solutions[i], &nCharSet, &context);
        w = std::max(w, TextWidth(s) + 100.0);
    }
    context.BeginRecalc();
    if (w != b.Width.GetValue()) {
        SetCell(B, b.Width, w, context);
        parts.q = w / 6.0;
    } else if (!parts.pMaster->GetControls().empty()) {
        parts.q = parts.pMaster->GetControls()[0]->X.GetNumber();
    }
    context.EndRecalc();
    // The barriers' height at the block's new width.
    const double dBarriersHeight = TextHeight(B);
    if (dBarriersHeight > b.Height.GetValue()) {
        context.BeginRecalc();
        SetCell(B, b.Height, dBarriersHeight, context);
        context.EndRecalc();
    }
}

void CSolutionMap::PlaceLines(CParts& parts)
{
    CViewContext& context = *m_view.GetMapContext();
    const CTransformCells& b = Xf(*parts.pBlock);
    CPaint& M = *parts.pMaster;
    const std::vector<CPaint*>& S = parts.lines;
    const int n = static_cast<int>(S.size());
    const int nMiddle = (n - 1) / 2;

    // Across the block and q beyond it on each side, control 1 q in from the
    // begin whatever the line's length becomes.
    parts.dBeginX = b.PinX.GetValue() - b.Width.GetValue() / 2 - parts.q;
    parts.dEndX = b.PinX.GetValue() + b.Width.GetValue() / 2 + parts.q;
    const double y0 =
        M.GetControls().size() > 1 ? std::fabs(M.GetControls()[1]->Y.GetNumber()) - TextHeight(M) / 2 : 0.0;
    const double dStep = n > 0 ? TextHeight(*S[0]) : 0.0;
    context.BeginRecalc();
    for (CPaint* pS : S) {
        SetCell(*pS, pS->BeginX, parts.dBeginX, context);
        SetCell(*pS, pS->EndX, parts.dEndX, context);
        if (!pS->GetControls().empty())
            SetRelativeValue(*pS, pS->GetControls()[0]->X, Xf(*pS).Width, parts.q,
                             parts.dEndX - parts.dBeginX, context);
    }
    // Stacked away from the block by the first line's text height: the
    // upper half upward from its top, the lower half downward from its
    // bottom with control 2 turned over, so the list runs top to bottom.
    double y = b.PinY.GetValue() - b.Height.GetValue() / 2 + y0;
    for (int i = nMiddle; i >= 0 && n > 0; i--) {
        CPaint& s = *S[static_cast<size_t>(i)];
        SetCell(s, s.BeginY, y, context);
        SetCell(s, s.EndY, y, context);
        y -= dStep;
    }
    y = b.PinY.GetValue() + b.Height.GetValue() / 2 - y0;
    for (int i = nMiddle + 1; i < n; i++) {
        CPaint& s = *S[static_cast<size_t>(i)];
        if (s.GetControls().size() > 1) {
            CCell& cell = s.GetControls()[1]->Y;
            SetRelativeValue(s, cell, Xf(s).Height, -cell.GetNumber(), Xf(s).Height.GetNumber(), context);
        }
        SetCell(s, s.BeginY, y, context);
        SetCell(s, s.EndY, y, context);
        y += dStep;
    }
    context.EndRecalc();
}

void CSolutionMap::PlaceGoal(CParts& parts)
{
    CViewContext& context = *m_view.GetMapContext();
    const CTransformCells& b = Xf(*parts.pBlock);
    CPaint& R = *parts.pTheme;
    CPaint& G = *parts.pGoalBlock;
    CPaint& X = *parts.pGoal;
    CTransformCells& r = Xf(R);
    CTransformCells& g = Xf(G);
    CTransformCells& x = Xf(X);

    // The theme and the goal block at least as high as the lines' span.
    double h = b.Height.GetValue();
    if (!parts.lines.empty())
        h = 2 * (b.PinY.GetValue() - parts.lines[0]->BeginY.GetValue() + 50.0);
    context.BeginRecalc();
    if (r.Height.GetValue() < h)
        SetCell(R, r.Height, h, context);
    context.EndRecalc();

    // The goal's text moves to the block, whose left edge is the lines' end.
    const BYTE nCharSet = LocaleCharSet();
    CString strGoal;
    if (CTextBlock* pText = X.GetTextBlock(0))
        strGoal = pText->GetText();
    SetShapeText(G, strGoal, &nCharSet, &context);
    SetShapeText(X, CString(), &nCharSet, &context);
    context.BeginRecalc();
    SetCell(G, g.PinY, b.PinY.GetValue(), context);
    SetCell(G, g.PinX, parts.dEndX + g.Width.GetValue() / 2, context);
    if (g.Height.GetValue() < h)
        SetCell(G, g.Height, h, context);
    context.EndRecalc();

    // The goal, scaled to 0.8 of the block's width, hangs centred under the
    // block's text and becomes a central theme.
    context.BeginRecalc();
    const double dWidth = 0.8 * g.Width.GetValue();
    const double dOldWidth = x.Width.GetValue();
    const double dHeight = dOldWidth != 0.0 && std::isfinite(dOldWidth)
        ? x.Height.GetValue() * dWidth / dOldWidth
        : x.Height.GetValue();
    SetCell(X, x.Width, dWidth, context);
    SetCell(X, x.Height, dHeight, context);
    context.EndRecalc();
    const CDPoint under =
        G.LocalToPage(CDPoint(0.5 * g.Width.GetValue(), g.LocPinY.GetValue() + TextHeight(G) / 2));
    context.BeginRecalc();
    SetCell(X, x.PinY, x.Height.GetValue() / 2 + under.y, context);
    SetCell(X, x.PinX, g.PinX.GetValue(), context);
    context.EndRecalc();
    X.SetRole(ROLE_CENTRAL_THEME);
}

void CSolutionMap::GlueLines(CParts& parts)
{
    CViewContext& context = *m_view.GetMapContext();
    CGroup& group = *m_view.GetMapPageGroup();
    CPaint& R = *parts.pTheme;
    CPaint& G = *parts.pGoalBlock;
    // Each line from a point of its own on the theme to one on the goal
    // block, so that both ends follow when either moves.
    for (CPaint* pS : parts.lines) {
        context.BeginRecalc();
        R.AddConnectionPoint(group.LocalToPage(CDPoint(pS->BeginX.GetValue(), pS->BeginY.GetValue())));
        GlueEndToPoint(*pS, 0, R, static_cast<int>(R.GetConnections().size()) - 1);
        G.AddConnectionPoint(group.LocalToPage(CDPoint(pS->EndX.GetValue(), pS->EndY.GetValue())));
        GlueEndToPoint(*pS, 1, G, static_cast<int>(G.GetConnections().size()) - 1);
        context.EndRecalc();
        Step();
    }
}

std::vector<int> CSolutionMap::CParts::InsertionOrder() const
{
    const int n = static_cast<int>(lines.size());
    std::vector<int> order;
    for (int i = (n - 1) / 2; i >= 0 && n > 0; i--)
        order.push_back(i);
    for (int i = (n - 1) / 2 + 1; i < n; i++)
        order.push_back(i);
    return order;
}
