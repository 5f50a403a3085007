// The page index of a drag's snapping: guides and objects by where their
// features lie.
#include "view/VelmoraViewSnapIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// An entry covering more cells than this is looked at for every point.
constexpr long kMaxCellsPerEntry = 16;

// Grows a box around points given one at a time. GetReachBox runs it twice, first over a shape's
// features in its own units, then over the page positions of that box's corners.
class CBoxBuilder {
public:
    void Add(const CDPoint& p)
    {
        // A NaN or infinite coordinate is skipped, so one bad cell value cannot spoil the whole
        // box.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        // The first point gives all four sides, so the origin is not drawn in by accident: (3, 4)
        // alone gives left 3, top 4, right 3, bottom 4.
        if (!m_bHave) {
            m_Box = CDRect(p.x, p.y, p.x, p.y);
            m_bHave = true;
            return;
        }
        m_Box.left = std::min(m_Box.left, p.x);
        m_Box.right = std::max(m_Box.right, p.x);
        m_Box.top = std::min(m_Box.top, p.y);
        m_Box.bottom = std::max(m_Box.bottom, p.y);
    }
    // The box is written even when the answer is false, so callers must test the result before
    // using it.
    bool Get(CDRect& box) const
    {
        box = m_Box;
        return m_bHave;
    }

private:
    CDRect m_Box;
    bool m_bHave = false;
};

// Points on an edge count as inside.
bool Holds(const CDRect& box, const CDPoint& p)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

}  // namespace

bool CSnapIndex::IsSnapCandidate(const CPaint* pShape)
{
    return pShape != nullptr && pShape->GetType() != SHAPE_GUIDE && pShape->GetInteraction() == INTERACT_IDLE
        && !pShape->CheckLayer(CViewContext::kLayerHidden);
}

bool CSnapIndex::GetReachBox(const CPaint* pShape, double dReach, CDRect& box)
{
    // Every feature in the shape's own units first: the frame (its handles,
    // centre and outline), the connection points and the vertices. The
    // mapping to the page turns, flips and moves, so the page box of the
    // local box's corners holds them all.
    CBoxBuilder local;
    const CTransformCells* pCells = pShape->GetTransformCells();
    // The origin and (Width, Height) span the frame. The builder sorts the sides, so the order of
    // the two does not matter.
    local.Add(CDPoint(0.0, 0.0));
    local.Add(CDPoint(pCells->Width.GetValue(), pCells->Height.GetValue()));
    for (const auto& pPoint : pShape->GetConnections())
        local.Add(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()));
    for (int nSection = 0; nSection < pShape->GetSectionCount(); nSection++) {
        const CGeometry* pSection = pShape->GetSection(nSection);
        if (pSection == nullptr)
            continue;
        for (int nRow = 0; nRow < pSection->GetRowCount(); nRow++) {
            const CGeometryRow* pRow = pSection->GetRow(nRow);
            if (pRow != nullptr)
                local.Add(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
        }
    }
    CDRect rc;
    if (!local.Get(rc))
        return false;
    CBoxBuilder page;
    // All four corners are needed once the shape is turned. With a 2 by 2 frame turned by 45
    // degrees, two opposite corners can share one x while the other two lie 1.41 to either side.
    for (const CDPoint& corner : {CDPoint(rc.left, rc.top), CDPoint(rc.right, rc.top),
                                  CDPoint(rc.right, rc.bottom), CDPoint(rc.left, rc.bottom)})
        page.Add(pShape->LocalToPage(corner));
    if (!page.Get(box))
        return false;
    // A margin for the rounding of the mappings and of the squared
    // distances, so that the box never leaves out a feature the plain walk
    // accepts.
    const double dSize = std::max({1.0, std::fabs(box.left), std::fabs(box.right), std::fabs(box.top),
                                   std::fabs(box.bottom), rc.right - rc.left, rc.bottom - rc.top});
    // With a reach of 10 and a largest measure of 1000 the box grows by 10.01 + 0.000001 on each
    // side.
    const double dGrow = dReach * 1.001 + dSize * 1e-9;
    box.left -= dGrow;
    box.right += dGrow;
    box.top -= dGrow;
    box.bottom += dGrow;
    return true;
}

// Sorts the members into guides and boxed entries, then builds the grid in three steps: count the
// entries of each cell, sum the counts into start positions, and fill in the entry numbers.
CSnapIndex::CSnapIndex(const CPaint* pRoot, bool bObjects, double dReach)
{
    const int nMembers = pRoot != nullptr ? pRoot->GetMemberCount() : 0;
    bObjects = bObjects && std::isfinite(dReach) && dReach > 0.0;
    CDRect all;
    bool bAny = false;
    for (int n = 0; n < nMembers; n++) {
        CPaint* pShape = pRoot->GetMember(n);
        if (pShape == nullptr)
            continue;
        // Guides are taken before bObjects is looked at, so they are gathered even when objects
        // are left out. A guide that is not idle goes into neither list.
        if (pShape->GetType() == SHAPE_GUIDE) {
            if (pShape->GetInteraction() == INTERACT_IDLE)
                (static_cast<const CGuide*>(pShape)->IsHorizontal() ? m_HGuides : m_VGuides)
                    .push_back(pShape);
            continue;
        }
        Entry entry;
        if (!bObjects || !IsSnapCandidate(pShape) || !GetReachBox(pShape, dReach, entry.box))
            continue;
        entry.pShape = pShape;
        if (!bAny) {
            all = entry.box;
            bAny = true;
        } else {
            all.left = std::min(all.left, entry.box.left);
            all.right = std::max(all.right, entry.box.right);
            all.top = std::min(all.top, entry.box.top);
            all.bottom = std::max(all.bottom, entry.box.bottom);
        }
        // Members are visited in page order, so an entry's number is also its rank on the page.
        // Collect relies on this when it merges.
        m_Entries.push_back(entry);
    }
    if (m_Entries.empty())
        return;

    // Cells about four times the reach across, and no more cells than a few
    // per entry.
    const double dWidth = all.right - all.left;
    const double dHeight = all.bottom - all.top;
    // For 100 entries over 2000 by 800 with a reach of 5, the root gives about 63.2 against 20, so
    // the grid is 32 by 13, or 416 cells.
    double dCell =
        std::max(dReach * 4.0, std::sqrt(dWidth * dHeight / (4.0 * static_cast<double>(m_Entries.size()))));
    // Keeps a very long or flat area to about 4097 cells along a side.
    dCell = std::max({dCell, dWidth / 4096.0, dHeight / 4096.0});
    // Without a usable cell size every entry goes to the wide list. m_nCellsX stays 0, which tells
    // Collect to skip the grid.
    if (!std::isfinite(dCell) || dCell <= 0.0) {
        for (size_t i = 0; i < m_Entries.size(); i++)
            m_Wide.push_back(static_cast<int>(i));
        return;
    }
    m_dCell = dCell;
    m_dOriginX = all.left;
    m_dOriginY = all.top;
    m_nCellsX = static_cast<int>(dWidth / dCell) + 1;
    m_nCellsY = static_cast<int>(dHeight / dCell) + 1;
    auto cellRange = [this](const CDRect& box, int& x0, int& x1, int& y0, int& y1) {
        x0 = std::clamp(static_cast<int>((box.left - m_dOriginX) / m_dCell), 0, m_nCellsX - 1);
        x1 = std::clamp(static_cast<int>((box.right - m_dOriginX) / m_dCell), 0, m_nCellsX - 1);
        y0 = std::clamp(static_cast<int>((box.top - m_dOriginY) / m_dCell), 0, m_nCellsY - 1);
        y1 = std::clamp(static_cast<int>((box.bottom - m_dOriginY) / m_dCell), 0, m_nCellsY - 1);
    };
    const size_t nCells = static_cast<size_t>(m_nCellsX) * static_cast<size_t>(m_nCellsY);
    // Counts go one place to the right of their cell, so that the running sum turns them into
    // starts: counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    m_CellStart.assign(nCells + 1, 0);
    std::vector<char> wide(m_Entries.size(), 0);
    for (size_t i = 0; i < m_Entries.size(); i++) {
        int x0, x1, y0, y1;
        cellRange(m_Entries[i].box, x0, x1, y0, y1);
        // A block of 4 by 4 cells still goes into the grid; 17 by 1 does not.
        if (static_cast<long>(x1 - x0 + 1) * static_cast<long>(y1 - y0 + 1) > kMaxCellsPerEntry) {
            wide[i] = 1;
            m_Wide.push_back(static_cast<int>(i));
            continue;
        }
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                m_CellStart[static_cast<size_t>(y) * static_cast<size_t>(m_nCellsX) + static_cast<size_t>(x)
                            + 1]++;
    }
    for (size_t c = 0; c < nCells; c++)
        m_CellStart[c + 1] += m_CellStart[c];
    m_CellItems.resize(static_cast<size_t>(m_CellStart[nCells]));
    // The next free place of each cell. It is a copy because m_CellStart must keep the starts for
    // Collect.
    std::vector<int> fill(m_CellStart.begin(), m_CellStart.end() - 1);
    // Must skip the same entries and use the same ranges as the counting pass, or items would run
    // into the next cell. Rising i leaves each cell's items ascending.
    for (size_t i = 0; i < m_Entries.size(); i++) {
        if (wide[i])
            continue;
        int x0, x1, y0, y1;
        cellRange(m_Entries[i].box, x0, x1, y0, y1);
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                m_CellItems[static_cast<size_t>(fill[static_cast<size_t>(y) * static_cast<size_t>(m_nCellsX)
                                                     + static_cast<size_t>(x)]++)] = static_cast<int>(i);
    }
}

void CSnapIndex::Collect(const CDPoint& pt, std::vector<CPaint*>& out) const
{
    out.clear();
    const int* pCell = nullptr;
    const int* pCellEnd = nullptr;
    if (m_nCellsX > 0 && std::isfinite(pt.x) && std::isfinite(pt.y)) {
        // Floor, not a cast, because a cast would turn -0.5 into cell 0. The range is tested while
        // the values are still doubles, as a far point might not fit an integer.
        const double fx = std::floor((pt.x - m_dOriginX) / m_dCell);
        const double fy = std::floor((pt.y - m_dOriginY) / m_dCell);
        if (fx >= 0.0 && fy >= 0.0 && fx < m_nCellsX && fy < m_nCellsY) {
            const size_t c =
                static_cast<size_t>(fy) * static_cast<size_t>(m_nCellsX) + static_cast<size_t>(fx);
            pCell = m_CellItems.data() + m_CellStart[c];
            pCellEnd = m_CellItems.data() + m_CellStart[c + 1];
        }
    }
    // Both lists ascend: merged, the entries keep the page's order.
    auto pWide = m_Wide.begin();
    // An entry is either in cells or in the wide list, so none comes out twice. Cell items 2 and 7
    // with wide item 5 give 2, 5, 7.
    while (pCell != pCellEnd || pWide != m_Wide.end()) {
        int n;
        if (pWide == m_Wide.end() || (pCell != pCellEnd && *pCell < *pWide))
            n = *pCell++;
        else
            n = *pWide++;
        const Entry& entry = m_Entries[static_cast<size_t>(n)];
        // A box may cover only part of the cell, so sharing the cell is not enough.
        if (Holds(entry.box, pt))
            out.push_back(entry.pShape);
    }
}
