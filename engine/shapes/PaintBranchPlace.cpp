// Branch attachment and placement: control 1 of a branch glued by formulas
// to the connection point at which its parent takes children, the end
// (control 2) of a new branch put beside its siblings, and what the layout,
// the view and the arrow keys measure a branch by: the rectangle of its
// topic and the extents of the objects that belong to it.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"

namespace {

// The fixed distances of a new branch's end from its parent, at drawing
// scale 1: sideways past the parent, and upwards from the start.
constexpr double kBranchReach = 200.0;
constexpr double kBranchRise = 50.0;
// How far a branch's topic keeps ahead of the branch's start, at drawing
// scale 1, so that its line has room to come into it.
constexpr double kTopicLead = 50.0;

CDRect BoundsOf(const CPaint& shape)
{
    const CDPoint& min = *shape.GetBoundsMin();
    const CDPoint& max = *shape.GetBoundsMax();
    return CDRect(min.x, min.y, max.x, max.y);
}

void Widen(CDRect& rect, const CDRect& other)
{
    rect.left = std::min(rect.left, other.left);
    rect.top = std::min(rect.top, other.top);
    rect.right = std::max(rect.right, other.right);
    rect.bottom = std::max(rect.bottom, other.bottom);
}

// The styles whose topic is member 1 of the branch group, and among them the
// boxed main branches.
bool HasTopicMember(int nRole)
{
    return nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW;
}

bool IsBoxedBranch(int nRole)
{
    return nRole >= ROLE_FIRST_BIG_BRANCH && nRole <= ROLE_LAST_BIG_BRANCH;
}

// A branch's symbol group widens what the branch covers only when it holds
// more than the one member every branch has.
const CPaint* SymbolsOf(const CPaint& branch)
{
    // The lookup is virtual and not const, but changes nothing.
    const CPaint* pSymbols = const_cast<CPaint&>(branch).GetSymbolGroup();
    return pSymbols != nullptr && pSymbols->GetMemberCount() > 1 ? pSymbols : nullptr;
}

// The y of a new sub-branch's end among its siblings on the side of x. The
// end goes a gap below the lowest of them; when they reach below the start
// s, they are lifted by half that so that the new end stays near it.
double PlaceAmongSubBranches(const std::vector<CPaint::BranchEnd>& siblings, const CDPoint& s, double x,
                             double y, double dGap, CDrawingBase* pDrawing)
{
    std::vector<const CPaint::BranchEnd*> sameSide;
    double dBottom = -std::numeric_limits<double>::infinity();
    for (const CPaint::BranchEnd& sibling : siblings) {
        if ((sibling.end.x > s.x || x > s.x) && (sibling.end.x < s.x || x < s.x))
            continue;
        CDRect rect = sibling.pBranch->GetTopicOrBounds();
        sibling.pBranch->GetSubtreeExtents(nullptr, nullptr, nullptr, &rect.bottom);
        dBottom = std::max(dBottom, rect.bottom);
        sameSide.push_back(&sibling);
    }
    if (sameSide.empty())
        return y;
    if (dBottom <= s.y)
        return dBottom + dGap;
    const double dLift = dGap / 2.0;
    for (const CPaint::BranchEnd* pSibling : sameSide) {
        if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, pSibling->pBranch, 0,
                                    std::make_unique<CUndoPointIndex>(pSibling->end, 1));
        pSibling->pBranch->MoveControlPoint(CDPoint(pSibling->end.x, pSibling->end.y - dLift), 1);
    }
    return dBottom + dLift;
}

// What the branches of one side of a central theme occupy.
struct ThemeSide {
    int nCount = 0;
    double dTop = std::numeric_limits<double>::infinity();
    double dBottom = -std::numeric_limits<double>::infinity();
    int nAbove = 0;  // ends above the theme's box
    int nBelow = 0;  // ends below it
};

// The end of a new branch of a central theme: on the side with fewer
// branches unless the layout fixes it, above or below the branches of that
// side, and drawn towards the start the more of them end beyond the theme's
// box. The end already has the provisional y.
void PlaceAroundTheme(const std::vector<CPaint::BranchEnd>& siblings, const CDPoint& s, const CDRect& theme,
                      int nLayout, double dScale, double dDistance, int nRole, double h, CDPoint& end)
{
    ThemeSide sides[2];  // left, right
    for (const CPaint::BranchEnd& sibling : siblings) {
        ThemeSide& side = sides[s.x > sibling.end.x ? 0 : 1];
        ++side.nCount;
        CDRect rect = sibling.pBranch->GetTopicOrBounds();
        sibling.pBranch->GetSubtreeExtents(nullptr, &rect.top, nullptr, &rect.bottom);
        side.dTop = std::min(side.dTop, rect.top);
        side.dBottom = std::max(side.dBottom, rect.bottom);
        if (sibling.end.y > s.y) {
            if (sibling.end.y > theme.bottom)
                ++side.nBelow;
        } else if (sibling.end.y < theme.top) {
            ++side.nAbove;
        }
    }
    const double dReach = kBranchReach * dScale;
    const bool bRight = nLayout == MAP_LAYOUT_RIGHT
        || (nLayout != MAP_LAYOUT_LEFT && sides[0].nCount > sides[1].nCount);
    end.x = bRight ? theme.right + dReach : theme.left - dReach;
    const ThemeSide& side = sides[end.x < s.x ? 0 : 1];
    if (side.nCount == 0)
        return;
    // A topic that is a member box is centred on the end; another hangs
    // below it.
    const double a = HasTopicMember(nRole) ? h / 2.0 : 0.0;
    const double b = HasTopicMember(nRole) ? h / 2.0 : h;
    bool bUp = side.dBottom - s.y > s.y - side.dTop;
    if (nLayout == MAP_LAYOUT_TOP || nLayout == MAP_LAYOUT_BOTTOM)
        bUp = nLayout == MAP_LAYOUT_TOP;
    end.y = bUp ? side.dTop - dDistance - a : side.dBottom + dDistance + b;
    const int n = bUp ? side.nAbove : side.nBelow;
    // 1 + 0.8 + ... + 0.8^(n-1) eighths of the way to the start: never more
    // than five eighths.
    if (n > 0)
        end.x += (s.x - end.x) / 8.0 * (1.0 - std::pow(0.8, n)) / 0.2;
}

// The topic of a branch whose text stands on its line: the text's box on
// the page (a box without area leaves the text's shape to stand for it).
// The whole line's box would reach back to the parent and cover every
// sibling's start.
CDRect TextTopicOnPage(const CTextBlock& text)
{
    const double w = text.TextWidth.GetValue();
    const double h = text.TextHeight.GetValue();
    const CDPoint corners[] = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    CDRect rect;
    for (size_t i = 0; i < std::size(corners); ++i) {
        const CDPoint p = text.TextToParent(text.MirrorInBox(corners[i]));
        if (i == 0) {
            rect = CDRect(p.x, p.y, p.x, p.y);
            continue;
        }
        rect.left = std::min(rect.left, p.x);
        rect.right = std::max(rect.right, p.x);
        rect.top = std::min(rect.top, p.y);
        rect.bottom = std::max(rect.bottom, p.y);
    }
    return rect;
}

bool Overlap(const CDRect& a, const CDRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The topics of the group of a branch that it must keep clear of: the
// other map objects and the central themes, the branch's own sub-branches
// aside.
std::vector<CDRect> OtherTopics(const CPaint& branch)
{
    std::vector<CDRect> topics;
    const CPaint* pGroup = branch.GetParent();
    if (pGroup == nullptr)
        return topics;
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        const CPaint* pShape = pGroup->GetMember(i);
        if (pShape == nullptr || pShape == &branch
            || (!pShape->IsMapObject() && pShape->GetRole() != ROLE_CENTRAL_THEME))
            continue;
        bool bOwn = false;
        for (const CPaint* p = pShape->GetParentBranch(); p != nullptr && !bOwn; p = p->GetParentBranch())
            bOwn = p == &branch;
        if (!bOwn)
            topics.push_back(pShape->GetTopicOrBounds());
    }
    return topics;
}

// How far the branch's topic reaches back past its start, towards the
// parent, within the lead it keeps ahead of it (0: not at all); a text
// typed long grows back from the free end. The sign says which way the end
// must go to clear it.
double ShortOfStart(const CPaint& branch, double dLead)
{
    CDPoint s;
    CDPoint end;
    if (!branch.GetControlOnPage(0, s) || !branch.GetControlOnPage(1, end) || end.x == s.x)
        return 0.0;
    const CDRect own = branch.GetTopicOrBounds();
    if (end.x > s.x)
        return std::max(0.0, s.x + dLead - own.left);
    return std::min(0.0, s.x - dLead - own.right);
}

}  // namespace

BOOL CPaint::GetControlOnPage(int n, CDPoint& point) const
{
    if (n < 0 || n >= static_cast<int>(m_Controls.size()))
        return FALSE;
    const CShapeControl& control = *m_Controls[static_cast<size_t>(n)];
    point = LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    return TRUE;
}

std::vector<CPaint::BranchEnd> CPaint::GetBranchEndsBelow(const CPaint* pSkip) const
{
    std::vector<BranchEnd> ends;
    const std::vector<CCellOwner*>* pList = m_Context != nullptr ? m_Context->GetConnections(this) : nullptr;
    if (pList == nullptr)
        return ends;
    for (CCellOwner* pOwner : *pList) {
        BranchEnd branch{FromOwner(pOwner), CDPoint()};
        if (branch.pBranch != pSkip && branch.pBranch->GetControlOnPage(1, branch.end))
            ends.push_back(branch);
    }
    return ends;
}

void CPaint::GetBranchAnchor(CDRect& rect) const
{
    if (!IsMapObject())
        return;
    if (HasTopicMember(GetRole())) {
        const CPaint* pTopic = GetMember(1);
        rect = BoundsOf(pTopic != nullptr ? *pTopic : *this);
    } else {
        // The lookup is virtual and not const, but changes nothing. A path
        // shape's block is its own, so it is not made for the look.
        const CTextBlock* pText = dynamic_cast<const CShape*>(this) != nullptr
            ? nullptr
            : const_cast<CPaint*>(this)->GetTextBlock(0);
        if (pText != nullptr && pText->GetOwner() != nullptr)
            rect = pText->TextWidth.GetValue() > 0.0 && pText->TextHeight.GetValue() > 0.0
                ? TextTopicOnPage(*pText)
                : BoundsOf(*pText->GetOwner());
        else
            rect = BoundsOf(*this);
        // The line's end belongs to the topic sideways only.
        CDPoint end;
        if (GetControlOnPage(1, end)) {
            rect.left = std::min(rect.left, end.x);
            rect.right = std::max(rect.right, end.x);
        }
    }
    if (const CPaint* pSymbols = SymbolsOf(*this))
        Widen(rect, BoundsOf(*pSymbols));
}

void CPaint::GetBranchAnchorDevice(CRect& rect) const
{
    if (!IsMapObject() || m_Context == nullptr)
        return;
    rect = m_Context->PageToDeviceRect(GetTopicOrBounds());
}

CDRect CPaint::GetTopicOrBounds() const
{
    CDRect rect = BoundsOf(*this);
    GetBranchAnchor(rect);
    return rect;
}

void CPaint::GetSubtreeExtents(double* pMinX, double* pMinY, double* pMaxX, double* pMaxY) const
{
    auto widen = [&](const CPaint& part, bool bAlongY) {
        const CDRect rect = BoundsOf(part);
        if (pMinX != nullptr)
            *pMinX = std::min(*pMinX, rect.left);
        if (pMaxX != nullptr)
            *pMaxX = std::max(*pMaxX, rect.right);
        if (!bAlongY)
            return;
        if (pMinY != nullptr)
            *pMinY = std::min(*pMinY, rect.top);
        if (pMaxY != nullptr)
            *pMaxY = std::max(*pMaxY, rect.bottom);
    };
    // The box and the symbols of a boxed branch may stand out sideways from
    // the group's frame.
    if (IsBoxedBranch(GetRole()) && (pMinX != nullptr || pMaxX != nullptr)) {
        if (const CPaint* pBox = GetMember(1))
            widen(*pBox, false);
        if (const CPaint* pSymbols = SymbolsOf(*this))
            widen(*pSymbols, false);
    }
    const std::vector<CPaint*>& attached = GetAttachedObjects();
    for (auto it = attached.rbegin(); it != attached.rend(); ++it) {
        if (*it != nullptr)
            widen(**it, true);
    }
}

void CPaint::GlueToParentConnection(CPaint* pParent)
{
    if (pParent == nullptr || pParent == this || m_Context == nullptr || m_Controls.size() < 2)
        return;
    const int nPoint = pParent->AddChildConnection();
    // A parent that takes no children (a guide): nothing is written.
    if (nPoint < 0)
        return;
    CShapeControl& first = *m_Controls[0];
    CShapeControl& second = *m_Controls[1];
    // A branch moved to another parent leaves the former parent's list, so
    // that the registry lists what the formulas say.
    if (IsBranchLinkCell(&first.X) && FindShapeByFormula(first.X.GetFormulaText()) != pParent)
        DropBranchConnection(&first.X);

    m_Context->BeginRecalc();
    WriteGlueFormula(first.X, FormatConnectionGlue(0, pParent->ObjID(), nPoint));
    first.X.Recalculate();
    WriteGlueFormula(first.Y, FormatConnectionGlue(1, pParent->ObjID(), nPoint));
    first.Y.Recalculate();
    m_Context->QueueRecalc(&first.X, this);
    m_Context->QueueRecalc(&first.Y, this);
    m_Context->AddConnection(pParent, this, 1);
    LinkSecondControl(pParent);
    m_Context->QueueRecalc(&second.X, this);
    m_Context->QueueRecalc(&second.Y, this);
    m_Context->EndRecalc();
}

void CPaint::PlaceBranchEnd(CPaint* pParent, int bSiblings)
{
    CDPoint s;
    if (pParent == nullptr || m_Context == nullptr || m_Controls.size() < 2 || !GetControlOnPage(0, s))
        return;
    CDrawingBase* pDrawing = m_Context->GetDrawing();
    const int nLayout = pDrawing != nullptr ? pDrawing->GetMapLayout() : MAP_LAYOUT_RADIAL;
    const double dScale = m_Context->GetDrawingScale();
    const double dDistance = m_Context->GetBranchDistance();
    const double dReach = kBranchReach * dScale;
    const CDRect topic = GetTopicOrBounds();
    const double h = topic.bottom - topic.top;

    CDPoint end;
    const CDRect parentBox = BoundsOf(*pParent);
    const bool bUnderBranch = pParent->IsMapObject() != FALSE;
    if (bUnderBranch) {
        // The parent's own line points the way its children go.
        CDPoint q1;
        pParent->GetControlOnPage(0, q1);
        CDPoint q2 = q1;
        pParent->GetControlOnPage(1, q2);
        const bool bRight = q1.x <= q2.x;
        if (IsBoxedBranch(pParent->GetRole())) {
            const CDRect parentTopic = pParent->GetTopicOrBounds();
            end.x = bRight ? parentTopic.right + dReach : parentTopic.left - dReach;
        } else {
            end.x = bRight ? s.x + dReach : s.x - dReach;
        }
        end.y = s.y - kBranchRise * dScale;
    } else {
        end.x = nLayout == MAP_LAYOUT_RIGHT ? parentBox.right + dReach : parentBox.left - dReach;
        if (nLayout == MAP_LAYOUT_TOP)
            end.y = parentBox.top - kBranchRise * dScale;
        else if (nLayout == MAP_LAYOUT_BOTTOM)
            end.y = parentBox.bottom + kBranchRise * dScale;
        else
            end.y = s.y - kBranchRise * dScale;
    }
    if (bSiblings != 0 && m_Context->GetConnections(pParent) != nullptr) {
        const std::vector<CPaint::BranchEnd> siblings = pParent->GetBranchEndsBelow(this);
        if (bUnderBranch)
            end.y = PlaceAmongSubBranches(siblings, s, end.x, end.y, dDistance + h, pDrawing);
        else
            PlaceAroundTheme(siblings, s, parentBox, nLayout, dScale, dDistance, GetRole(), h, end);
    }

    CShapeControl& second = *m_Controls[1];
    const CDPoint local = PageToLocal(end);
    SetCellValueUndoable(&second.X, 1);
    SetCellValueUndoable(&second.Y, 1);
    second.X.SetValue(local.x);
    second.Y.SetValue(local.y);
    LinkSecondControl(pParent);
    m_Context->QueueRecalc(&second.X, this);
    m_Context->QueueRecalc(&second.Y, this);
    // The relative cells of the controls are derived again at the next
    // update.
    m_UpdateFlags |= kUpdControls;
}

BOOL CPaint::IsTopicClear() const
{
    if (!IsMapObject())
        return TRUE;
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    if (ShortOfStart(*this, kTopicLead * dScale) != 0.0)
        return FALSE;
    const CDRect own = GetTopicOrBounds();
    for (const CDRect& other : OtherTopics(*this))
        if (Overlap(own, other))
            return FALSE;
    return TRUE;
}

void CPaint::KeepTopicClear()
{
    CDPoint s;
    CDPoint end;
    if (!IsMapObject() || m_Context == nullptr || !GetControlOnPage(0, s) || !GetControlOnPage(1, end))
        return;
    const bool bDown = end.y >= s.y;
    const double dGap = m_Context->GetBranchDistance();
    bool bRecorded = false;
    auto moveEndBy = [&](double dx, double dy) {
        GetControlOnPage(1, end);
        // The end's formula is a generated one, which the move does not
        // record: the end it had before the first step is.
        CDrawingBase* pDrawing = m_Context->GetDrawing();
        if (!bRecorded && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, this, 0,
                                    std::make_unique<CUndoPointIndex>(end, 1));
        bRecorded = true;
        m_Context->BeginRecalc();
        MoveControlPoint(CDPoint(end.x + dx, end.y + dy), 1);
        m_Context->EndRecalc();
    };
    // First out along its side, so that the topic stays ahead of the start.
    if (const double dShort = ShortOfStart(*this, kTopicLead * m_Context->GetDrawingScale()); dShort != 0.0)
        moveEndBy(dShort, 0.0);
    const std::vector<CDRect> others = OtherTopics(*this);
    // Each step passes at least one topic for good, its line turning a
    // little as the end moves: a step per topic is enough.
    for (size_t n = 0; n <= others.size(); n++) {
        const CDRect own = GetTopicOrBounds();
        double dMove = 0.0;
        for (const CDRect& other : others)
            if (Overlap(own, other))
                dMove =
                    std::max(dMove, bDown ? other.bottom + dGap - own.top : own.bottom - other.top + dGap);
        if (dMove <= 0.0)
            return;
        moveEndBy(0.0, bDown ? dMove : -dMove);
    }
}
