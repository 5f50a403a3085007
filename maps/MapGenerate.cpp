// Generating a map from a shape tree and placing it.
#include <algorithm>
#include <memory>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/PageBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"
#include "resources/MapsIds.h"

namespace {

// Bits of a placed shape: its position is re-expressed relative to its
// parent after the next recalculation, and its relative control cells
// refreshed once its formulas are written.
constexpr int32_t kPlacedBits = kUpdRelativeB | kUpdEndPointsDone;

// The shapes of the node's children in child order, each followed by its
// attached objects.
std::vector<CPaint*> ChildList(const CShapeTreeItem& item)
{
    std::vector<CPaint*> list;
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        item.GetChild(i, child);
        CPaint* pShape = child.GetShape();
        if (pShape == nullptr)
            continue;
        list.push_back(pShape);
        for (CPaint* pAttached : pShape->GetAttachedObjects())
            list.push_back(pAttached);
    }
    return list;
}

// Whether the shape came in an attached-object list: decided before the
// shapes are prepared, since preparing lets go of an attachment that no
// formula ties yet.
class CAttachedSet {
public:
    explicit CAttachedSet(const std::vector<CPaint*>& list)
    {
        for (CPaint* pShape : list)
            for (CPaint* pAttached : pShape->GetAttachedObjects())
                m_shapes.push_back(pAttached);
    }
    bool operator()(const CPaint* pShape) const
    {
        return std::find(m_shapes.begin(), m_shapes.end(), pShape) != m_shapes.end();
    }

private:
    std::vector<const CPaint*> m_shapes;
};

// The text set again, in the locale's character set.
void RenewText(CPaint* pShape, CViewContext& context, BOOL bAll, BYTE nCharSet)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    if (pText == nullptr)
        return;
    CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : pShape;
    context.BeginRecalc();
    context.QueueRecalc(pText->GetTextCell(), pHolder);
    pHolder->OnCellChanged(pText->GetTextCell());
    if (bAll) {
        const CString strText = pText->GetText();
        pText->SetText(strText, nullptr, &nCharSet);
    }
    context.EndRecalc();
}

// Puts the generated shapes (which the group takes over) into the group at
// nPos, in one undo group: each attached object moves the place one up, so
// the attached objects keep their list's order below the branches.
void InsertGenerated(const std::vector<CPaint*>& list, CGroup& group, int nPos, const CTransform& transform,
                     CViewContext& context, int nLayer, const CAttachedSet& isAttached)
{
    context.BeginUndoGroup();
    for (CPaint* pShape : list) {
        pShape->SetParent(&group);
        pShape->SetViewContext(&context);
        pShape->SetParentTransform(transform);
        group.InsertMember(nPos, std::unique_ptr<CPaint>(pShape));
        if (isAttached(pShape))
            nPos++;
        pShape->AllocateID();
        pShape->SetLayer(nLayer);
        pShape->Recalculate(&context, &list);
    }
    context.EndUndoGroup();
}

// Holds the page's refresh for the generation: otherwise each recalculation
// bracket would have the page's bounds computed again over every shape,
// which makes a large map quadratic. The page is refreshed once at the end.
class CPageRefreshHold {
public:
    explicit CPageRefreshHold(CViewContext& context)
        : m_Context(context)
        , m_pPage(context.GetPage())
    {
        if (m_pPage != nullptr)
            m_pPage->SetUpdateLock(m_pPage->GetUpdateLock() + 1);
    }
    ~CPageRefreshHold()
    {
        if (m_pPage == nullptr)
            return;
        m_pPage->SetUpdateLock(m_pPage->GetUpdateLock() - 1);
        m_Context.SetShapesChanged(1);
        m_Context.BeginRecalc();
        m_Context.EndRecalc();
    }
    CPageRefreshHold(const CPageRefreshHold&) = delete;
    CPageRefreshHold& operator=(const CPageRefreshHold&) = delete;

private:
    CViewContext& m_Context;
    CPageBase* m_pPage;
};

}  // namespace

void CMapBranches::Step()
{
    if (m_pProgress != nullptr)
        m_pProgress->StepIt();
}

void CMapBranches::GenerateMap(CShapeTreeItem root, BOOL bAllValues)
{
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    CGroup* pGroup = m_view.GetMapPageGroup();
    if (!root.IsValid() || root.GetShape() == nullptr || pDoc == nullptr || pGroup == nullptr
        || m_view.GetMapContext() == nullptr)
        return;
    m_view.EndMapTextEdit();
    m_view.ClearMapSelection();
    pDoc->BeginWaitCursor();

    const int nSteps = 3 * root.GetNode()->CountNodes() - 2;
    m_pProgress = m_view.CreateMapProgress();
    if (m_pProgress != nullptr) {
        m_pProgress->SetRange(0, nSteps);
        CString strText;
        strText.LoadString(IDS_GENERATE_MAP);
        m_pProgress->SetText(strText);
    }
    m_Centre = m_view.GetMapPageCentre();
    m_Transform = pGroup->GetLocalToPageTransform();
    m_bAllValues = bAllValues;

    try {
        CPageRefreshHold hold(*m_view.GetMapContext());
        PlaceMapTree(root);
    } catch (CCancelException&) {
        // The window goes first; the shapes placed so far stay.
        m_view.DestroyMapProgress(m_pProgress);
        m_pProgress = nullptr;
        pDoc->EndWaitCursor();
        throw CCancelException();
    }

    pDoc->UpdateAllScrollBars();
    pDoc->SetModifiedFlag(TRUE);
    m_view.RefreshMapViews();
    m_view.DestroyMapProgress(m_pProgress);
    m_pProgress = nullptr;
    pDoc->EndWaitCursor();
    // The page's bounds take the new map in, so that the whole of it is shown.
    pGroup->UpdateBounds();
    m_view.ViewEntireMap();
}

void CMapBranches::BuildMapFromTree(CShapeTreeItem root, const CTransform& transform, const CDPoint& offset,
                                    CProgressSink* pProgress, BOOL bAllValues)
{
    // The generation's state for this run, cleared again however it ends.
    struct CRun {
        CMapBranches& self;
        ~CRun() { self.m_pProgress = nullptr; }
    } run{*this};
    m_pProgress = pProgress;
    m_Centre = offset;
    m_Transform = transform;
    m_bAllValues = bAllValues;
    PlaceMapTree(root);
}

void CMapBranches::PlaceMapTree(CShapeTreeItem root)
{
    CGroup* pGroup = m_view.GetMapPageGroup();
    CViewContext* pContext = m_view.GetMapContext();
    CDrawing* pDrawing = GetDrawing();
    CPaint* pRoot = root.GetShape();
    if (pRoot == nullptr || pGroup == nullptr || pContext == nullptr || pDrawing == nullptr)
        return;
    const BOOL bAll = m_bAllValues;

    std::vector<CPaint*> list{pRoot};
    for (CPaint* pShape : ChildList(root))
        list.push_back(pShape);
    pRoot->SetRole(ROLE_CENTRAL_THEME);
    const int nMainRole = pDrawing->GetFormatMap().GetTopicRole();
    for (int i = 0; i < root.GetChildCount(); i++) {
        CShapeTreeItem child;
        root.GetChild(i, child);
        if (child.GetShape() != nullptr)
            child.GetShape()->SetRole(nMainRole);
    }
    const BYTE nCharSet = LocaleCharSet();
    const CAttachedSet IsAttached(list);

    // New attached objects first in the page's list, then the main
    // branches in reverse order, then the theme, all under what was there.
    InsertGenerated(list, *pGroup, 0, m_Transform, *pContext, pDrawing->GetActiveLayer(), IsAttached);

    for (CPaint* pShape : list) {
        if (IsAttached(pShape))
            continue;
        pContext->BeginRecalc();
        pShape->ResetHandles();
        pShape->MoveWithGlue(m_Centre, list);
        pShape->AddFlags(kPlacedBits);
        if (pShape->GetRole() == ROLE_CENTRAL_THEME)
            pShape->FitCentralThemeSize();
        pContext->EndRecalc();
        RenewText(pShape, *pContext, bAll, nCharSet);
        if (pShape == pRoot) {
            if (CPaint* pHolder = pRoot->GetTextHolder())
                pHolder->RefreshText(0);
        }
        Step();
    }

    const int nPoint = pRoot->AddChildConnection();
    const int nLayout = pDrawing->GetMapLayout();
    const int nMain = root.GetChildCount();
    const double dScale = pContext->GetDrawingScale();
    // Already at the drawing scale.
    const double dGap = pContext->GetBranchDistance();
    double u = 0.0;
    bool bRightSeen = false;
    for (int i = 0; i < nMain && nPoint >= 0; i++) {
        CShapeTreeItem child;
        root.GetChild(i, child);
        CPaint* pBranch = child.GetShape();
        if (pBranch == nullptr || pBranch->GetControls().size() < 2)
            continue;
        FormatBranch(pBranch, bAll);
        pContext->BeginRecalc();
        GlueToConnection(pBranch, pRoot, nPoint, &list);
        pBranch->AddFlags(kUpdControls);

        bool bLeft = i <= (nMain - 1) / 2;
        if (nLayout == MAP_LAYOUT_LEFT)
            bLeft = true;
        else if (nLayout == MAP_LAYOUT_RIGHT)
            bLeft = false;
        if (!bLeft && !bRightSeen) {
            bRightSeen = true;
            if (nLayout != MAP_LAYOUT_RIGHT)
                u = 0.0;
        }
        // The theme's box may have grown to its text since its bounds were
        // last taken: measure its outline as it is drawn now.
        pRoot->UpdateBounds();
        const CDPoint min = *pRoot->GetBoundsMin();
        const CDPoint max = *pRoot->GetBoundsMax();
        // The theme's pin on the page (its group is the page's).
        const CTransformCells& xf = *pRoot->GetTransformCells();
        const double dPinY = pGroup->LocalToPage(CDPoint(xf.PinX.GetValue(), xf.PinY.GetValue())).y;
        const bool bUp = (bLeft && nLayout == MAP_LAYOUT_TOP) || (!bLeft && nLayout == MAP_LAYOUT_BOTTOM);
        const CDPoint tip(bLeft ? min.x - 200.0 * dScale : max.x + 200.0 * dScale,
                          bUp ? dPinY - u : dPinY + u);
        u += dGap;

        // The tip follows the start at its present offset.
        const CDPoint local = pBranch->PageToLocal(tip);
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        pBranch->RecordCellChange(&second.X);
        pBranch->RecordCellChange(&second.Y);
        second.X.SetValue(local.x);
        second.Y.SetValue(local.y);
        CString strX, strY;
        strX.Format("Controls.X1+%f", local.x - first.X.GetValue());
        strY.Format("Controls.Y1+%f", local.y - first.Y.GetValue());
        second.X.SetAndCompileFormula(strX, pBranch);
        second.Y.SetAndCompileFormula(strY, pBranch);
        pContext->QueueRecalc(&second.X, pBranch);
        pContext->QueueRecalc(&second.Y, pBranch);
        pBranch->AddFlags(kUpdControls);
        pContext->EndRecalc();
        pContext->AddConnection(pRoot, pBranch, 0);
        Step();
    }

    int nStep = 0;
    for (int i = 0; i < nMain; i++) {
        CShapeTreeItem child;
        root.GetChild(i, child);
        CreateSubBranches(child, &m_Transform, nStep, bAll);
    }

    m_view.LayoutTheme(root, m_pProgress);
    // The layout measures each topic as drawn before it moves the tips, and
    // the texts turn with the lines it moves: the sub-branches all began at
    // one tip of their parent. Laid out once more, the topics are measured
    // as they now stand and keep clear of each other.
    m_view.LayoutTheme(root, nullptr);
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        CPaint* pShape = pGroup->GetMember(i);
        if (pShape != nullptr && pShape->GetParentBranch() == nullptr)
            pShape->UpdateLevel();
    }
}

int CMapBranches::CreateSubBranches(CShapeTreeItem item, const CTransform* pTransform, int& rnStep,
                                    BOOL bAllValues)
{
    if (item.GetChildCount() == 0)
        return 0;
    // Each node's children, then each child's subtree in child order: a
    // walk of its own, so that an outline nested however deep takes no
    // stack.
    std::vector<CShapeTreeItem> pending{item};
    while (!pending.empty()) {
        const CShapeTreeItem node = pending.back();
        pending.pop_back();
        PlaceChildren(node, pTransform, bAllValues);
        for (int i = node.GetChildCount() - 1; i >= 0; i--) {
            CShapeTreeItem child;
            if (node.GetChild(i, child) && child.GetChildCount() > 0)
                pending.push_back(child);
        }
    }
    (void)rnStep;
    return 1;
}

void CMapBranches::PlaceChildren(CShapeTreeItem item, const CTransform* pTransform, BOOL bAllValues)
{
    CPaint* pParent = item.GetShape();
    CGroup* pGroup = m_view.GetMapPageGroup();
    CViewContext* pContext = m_view.GetMapContext();
    CDrawing* pDrawing = GetDrawing();
    if (item.GetChildCount() == 0 || pParent == nullptr || pGroup == nullptr || pContext == nullptr
        || pDrawing == nullptr)
        return;
    const CTransform transform = pTransform != nullptr ? *pTransform : pGroup->GetLocalToPageTransform();

    const std::vector<CPaint*> list = ChildList(item);
    const int nSubRole = pDrawing->GetFormatMap().GetSubTopicRole();
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        item.GetChild(i, child);
        if (child.GetShape() != nullptr)
            child.GetShape()->SetRole(nSubRole);
    }
    const BYTE nCharSet = LocaleCharSet();
    const CAttachedSet IsAttached(list);

    // Each new branch goes under the branches already on the page; an
    // attached object moves the place one up, keeping its list's order.
    int nPos = 0;
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        if (pGroup->GetMember(i)->IsMapObject()) {
            nPos = i;
            break;
        }
    }
    InsertGenerated(list, *pGroup, nPos, transform, *pContext, pDrawing->GetActiveLayer(), IsAttached);

    for (CPaint* pShape : list) {
        if (IsAttached(pShape))
            continue;
        FormatBranch(pShape, bAllValues);
        pShape->ResetHandles();
        pContext->BeginRecalc();
        pShape->MoveWithGlue(m_Centre, list);
        pContext->EndRecalc();
        RenewText(pShape, *pContext, bAllValues, nCharSet);
        Step();
    }

    // Every child hangs on the one connection point of its parent.
    const int nPoint = pParent->AddChildConnection();
    for (int i = 0; i < item.GetChildCount() && nPoint >= 0; i++) {
        CShapeTreeItem child;
        item.GetChild(i, child);
        CPaint* pShape = child.GetShape();
        if (pShape == nullptr || pShape->GetControls().empty())
            continue;
        pContext->BeginRecalc();
        GlueToConnection(pShape, pParent, nPoint, &list);
        pShape->AddFlags(kUpdControls);
        pShape->PlaceBranchEnd(pParent, 0);
        pContext->EndRecalc();
        pContext->AddConnection(pParent, pShape, 0);
        Step();
    }
}
