// CSnapIndex: the guides and the objects of a page that a drag's many snapped
// points are tested against, gathered once per drag step. Each object keeps
// the box of every feature it can offer (its frame, connection points and
// vertices); a point looks only at the objects whose box, grown
// by the snap distance, holds it, in page order. An object outside that box
// has no feature within the snap distance, so the answers are those of the
// plain walk over the page.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"

class CPaint;

class CSnapIndex {
public:
    // The direct members of pRoot (null: none), and for the objects a reach
    // of dReach page units (the snap distance; objects are left out when
    // bObjects is false or the reach is not positive and finite).
    CSnapIndex(const CPaint* pRoot, bool bObjects, double dReach);

    // Idle guides in page order: horizontal (their PinY is the line) and
    // vertical (PinX).
    const std::vector<CPaint*>& GetHorizontalGuides() const { return m_HGuides; }
    const std::vector<CPaint*>& GetVerticalGuides() const { return m_VGuides; }
    // The objects that may hold a feature within the reach of pt, in page
    // order (cleared first).
    void Collect(const CDPoint& pt, std::vector<CPaint*>& out) const;

    // Whether an object takes part in the object snap at all: not a guide,
    // idle, not on a hidden layer.
    static bool IsSnapCandidate(const CPaint* pShape);
    // The box of every feature point the object may offer, grown by dReach
    // (and a rounding margin); FALSE when it has no finite feature point.
    static bool GetReachBox(const CPaint* pShape, double dReach, CDRect& box);

private:
    struct Entry {
        CDRect box;
        CPaint* pShape = nullptr;
    };
    std::vector<CPaint*> m_HGuides;
    std::vector<CPaint*> m_VGuides;
    std::vector<Entry> m_Entries;
    // A grid of square cells over the entries' boxes; cell c holds the
    // entries m_CellItems[m_CellStart[c]] .. [m_CellStart[c + 1] - 1], in
    // page order. Entries covering many cells are in m_Wide instead.
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    double m_dCell = 1.0;
    int m_nCellsX = 0;
    int m_nCellsY = 0;
    std::vector<int> m_CellStart;
    std::vector<int> m_CellItems;
    std::vector<int> m_Wide;
};
