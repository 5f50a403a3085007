// CGroup: the layouts the map keeps inside some of its groups: a legend's
// entries below one another beside their symbols, and the three marks along
// the line of a boxed main branch. Both set their cells directly (no undo):
// they follow from other changes, which are recorded.
#include "engine/shapes/Group.h"

#include <algorithm>

#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// The gap between a legend's frame, its entries and their symbols: 2 mm.
constexpr double kLegendGap = 20.0;

// Where the marks of a boxed main branch sit along the part of its line
// outside the parent branch.
constexpr double kMarkFractions[3] = {0.1, 0.3, 0.6};

}  // namespace

void CGroup::LayoutLegend()
{
    if (GetRole() != ROLE_LEGEND || m_Members.empty())
        return;
    const CLineFormat* pFrameLine = m_Members.front()->GetLineStyle();
    const double m = pFrameLine != nullptr ? pFrameLine->LineWeight * 0.5 : 0.0;
    // Only complete entries (a symbol with its label) are laid out: a last
    // symbol without a label stays where it is.
    const size_t nEntriesEnd = m_Members.size() - (m_Members.size() % 2 == 0 ? 1 : 0);
    double wmax = 0.0;
    for (size_t i = 1; i < nEntriesEnd; i += 2)
        wmax = std::max(wmax, m_Members[i]->GetTransformCells()->Width.GetValue());
    double y = kLegendGap + m;
    double right = 0.0;
    for (size_t i = 1; i < nEntriesEnd; i += 2) {
        CPaint& symbol = *m_Members[i];
        CPaint& label = *m_Members[i + 1];
        CTransformCells& s = *symbol.GetTransformCells();
        CTransformCells& l = *label.GetTransformCells();
        l.Width.Recalculate();
        l.Height.Recalculate();
        right = std::max(right, l.PinX.GetValue() + l.Width.GetValue());
        const double sh = s.Height.GetValue();
        const double lh = l.Height.GetValue();
        double h = 0.0;
        if (lh < sh) {
            s.PinY.SetValue(y);
            l.PinY.SetValue(y + (sh - lh) * 0.5);
            h = sh;
        } else {
            l.PinY.SetValue(y);
            s.PinY.SetValue(y + (lh - sh) * 0.5);
            h = lh;
        }
        s.PinX.SetValue(m);
        l.PinX.SetValue(wmax + m + kLegendGap);
        y += h + kLegendGap;
        label.ResetHandles();
    }
    CTransformCells& x = m_Xform;
    x.Width.Clear();
    x.Width.SetValue(2.0 * m + right);
    x.Height.Clear();
    x.Height.SetValue(2.0 * m + y);
    TouchCell(x.Width);
    TouchCell(x.Height);
    ResetHandles();
}

void CGroup::ArrangeMembers()
{
    const int nRole = GetRole();
    if (nRole < ROLE_FIRST_BIG_BRANCH || nRole > ROLE_LAST_BIG_BRANCH || m_Members.size() < 4)
        return;
    CPaint& line = *m_Members.front();
    if (line.GetMemberCount() < 3)
        return;
    const CPaint* pParentBranch = GetParentBranch();
    SetParentTransform(m_ParentTransform);
    CTransformCells& lc = *line.GetTransformCells();
    for (CCell* pCell :
         {static_cast<CCell*>(&lc.PinX), static_cast<CCell*>(&lc.PinY), static_cast<CCell*>(&lc.Angle),
          static_cast<CCell*>(&lc.Width), static_cast<CCell*>(&lc.LocPinX), static_cast<CCell*>(&lc.LocPinY)})
        pCell->Recalculate();
    line.UpdateLocPinCache();

    // The marks share the part of the line outside the parent's box.
    double x0 = 0.0;
    if (pParentBranch != nullptr) {
        const CDPoint& a = pParentBranch->GetStoredBoundsMin();
        const CDPoint& b = pParentBranch->GetStoredBoundsMax();
        const CDRect box(a.x, a.y, b.x, b.y);
        const CDPoint begin = LocalToPage(CDPoint(line.BeginX.GetValue(), line.BeginY.GetValue()));
        const CDPoint end = LocalToPage(CDPoint(line.EndX.GetValue(), line.EndY.GetValue()));
        CDPoint crossing;
        if (IntersectSegmentRect(begin, end, box, &crossing))
            x0 = line.PageToLocal(crossing).x;
    }
    const double w = lc.Width.GetValue();
    for (int k = 0; k < 3; k++) {
        CPaint& mark = *line.GetMember(k);
        CDoubleCell& pin = mark.GetTransformCells()->PinX;
        if (m_Context != nullptr)
            m_Context->EndCellRecalc(&pin);
        pin.Clear();
        pin.SetValue(x0 + (w - x0) * kMarkFractions[k]);
        mark.OnCellChanged(&pin);
        if (m_Context != nullptr)
            m_Context->QueueRecalc(&pin, &mark);
    }
}
