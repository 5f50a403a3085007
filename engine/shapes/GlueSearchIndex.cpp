// CGlueSearchIndex: grids of the page positions of connection points,
// centres and side middles, per member list (the list searches of a line's own group)
// and per shape tree (the searches that ask a whole page), and the scope
// that keeps one index for a preparation.
#include "engine/shapes/GlueSearchIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/shapes/Group.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

CGlueSearchIndex* s_pActive = nullptr;
bool s_bEnabled = true;
uint64_t s_nEpoch = 1;

// Lists shorter than this are searched plainly: the grid would cost more
// than it saves.
constexpr int kMinIndexed = 32;

// The page positions of a shape's side middles (handles 1, 3, 5, 7).
template <typename Add>
void ForEachSide(CPaint* pShape, Add add)
{
    for (int nHandle : CPaint::kSideHandles)
        add(pShape->GetHandlePagePoint(nHandle));
}

template <typename Add>
void ForEachPoint(CPaint* pShape, Add add)
{
    for (const auto& pPoint : pShape->GetConnections())
        add(pShape->LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue())));
}

// The page positions of a shape's centre and side middles, as a dropped
// end's search places them.
template <typename Add>
void ForEachCentreAndSide(CPaint* pShape, Add add)
{
    const CTransformCells& t = *pShape->GetTransformCells();
    const double w = t.Width.GetValue();
    const double h = t.Height.GetValue();
    add(pShape->LocalToPage(CDPoint(CPaint::FramePoint(3, w, h).x, CPaint::FramePoint(1, w, h).y)));
    for (int nHandle : CPaint::kSideHandles)
        add(pShape->LocalToPage(CPaint::FramePoint(nHandle, w, h)));
}

void SortUnique(std::vector<int>& items, bool bDescending)
{
    if (bDescending)
        std::sort(items.begin(), items.end(), std::greater<int>());
    else
        std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace

// Items by the square cell their points lie in. A query returns every item
// with a point in the cell of the asked point or the eight around it, so an
// item whose point lies within one cell side of the asked point is always
// among them; the side is never below 1e-3 page units, far above the
// searches' tolerances (1e-4 in the shapes' own units, which the shapes'
// turns and flips do not scale). Points too large for the grid, and
// infinities and NaN, are asked every time. A grid built with a reach has
// cells at least that wide, so that every item within the reach of the
// asked point on both axes is among the answers.
class CGlueSearchIndex::CPointGrid {
public:
    void Add(const CDPoint& p, int nItem) { m_Pending.push_back(Entry{p, nItem}); }

    void Build(double dMinCell = 0.0)
    {
        double dMinX = std::numeric_limits<double>::max();
        double dMinY = dMinX;
        double dMaxX = -dMinX;
        double dMaxY = -dMinX;
        size_t nFinite = 0;
        for (const Entry& e : m_Pending) {
            if (!std::isfinite(e.p.x) || !std::isfinite(e.p.y))
                continue;
            dMinX = std::min(dMinX, e.p.x);
            dMaxX = std::max(dMaxX, e.p.x);
            dMinY = std::min(dMinY, e.p.y);
            dMaxY = std::max(dMaxY, e.p.y);
            nFinite++;
        }
        if (nFinite > 0) {
            const double dExtent = std::max(dMaxX - dMinX, dMaxY - dMinY);
            const double dReach =
                std::max({std::fabs(dMinX), std::fabs(dMaxX), std::fabs(dMinY), std::fabs(dMaxY)});
            // About one point a cell over the area the points cover, however
            // long and narrow it is; points along a line share its length.
            const double dCount = static_cast<double>(nFinite);
            const double dArea = (dMaxX - dMinX) * (dMaxY - dMinY);
            m_dCell = std::max({std::sqrt(dArea / dCount), dExtent / dCount, 1e-3, dReach / kMaxCells});
        }
        m_dCell = std::max(m_dCell, dMinCell);
        m_Cells.reserve(m_Pending.size());
        for (const Entry& e : m_Pending) {
            uint64_t nKey = 0;
            if (KeyOf(e.p, 0, 0, nKey))
                m_Cells.emplace_back(nKey, e.nItem);
            else
                m_Far.push_back(e.nItem);
        }
        std::sort(m_Cells.begin(), m_Cells.end());
        m_Pending.clear();
        m_Pending.shrink_to_fit();
    }

    // Whether Query answers for the point (not so for a point too far for
    // the grid, nor for infinities and NaN).
    bool Covers(const CDPoint& p) const
    {
        uint64_t nKey = 0;
        return KeyOf(p, 0, 0, nKey);
    }

    void Query(const CDPoint& p, std::vector<int>& rItems) const
    {
        rItems.assign(m_Far.begin(), m_Far.end());
        for (int dx = -1; dx <= 1; dx++) {
            for (int dy = -1; dy <= 1; dy++) {
                uint64_t nKey = 0;
                if (!KeyOf(p, dx, dy, nKey))
                    continue;
                auto it = std::lower_bound(m_Cells.begin(), m_Cells.end(), std::make_pair(nKey, INT_MIN));
                for (; it != m_Cells.end() && it->first == nKey; ++it)
                    rItems.push_back(it->second);
            }
        }
    }

private:
    struct Entry {
        CDPoint p;
        int nItem = 0;
    };
    // Cell numbers stay well inside 32 bits.
    static constexpr double kMaxCells = 1 << 28;

    bool KeyOf(const CDPoint& p, int dx, int dy, uint64_t& rKey) const
    {
        const double fx = std::floor(p.x / m_dCell);
        const double fy = std::floor(p.y / m_dCell);
        if (!(std::fabs(fx) <= kMaxCells) || !(std::fabs(fy) <= kMaxCells))
            return false;
        const auto ix = static_cast<uint32_t>(static_cast<int64_t>(fx) + dx + (int64_t{1} << 31));
        const auto iy = static_cast<uint32_t>(static_cast<int64_t>(fy) + dy + (int64_t{1} << 31));
        rKey = (static_cast<uint64_t>(ix) << 32) | iy;
        return true;
    }

    std::vector<Entry> m_Pending;
    double m_dCell = 1.0;
    std::vector<std::pair<uint64_t, int>> m_Cells;  // sorted by cell
    std::vector<int> m_Far;
};

// The grids of a list of shapes' own points and sides, each made when first
// asked for.
struct CGlueSearchIndex::CGrids {
    const CPointGrid& Get(const std::vector<CPaint*>& shapes, bool bSides)
    {
        std::unique_ptr<CPointGrid>& pGrid = bSides ? pSides : pPoints;
        if (pGrid)
            return *pGrid;
        pGrid = std::make_unique<CPointGrid>();
        for (size_t i = 0; i < shapes.size(); i++) {
            CPaint* pShape = shapes[i];
            if (pShape == nullptr)
                continue;
            auto add = [&](const CDPoint& p) { pGrid->Add(p, static_cast<int>(i)); };
            if (bSides)
                ForEachSide(pShape, add);
            else
                ForEachPoint(pShape, add);
        }
        pGrid->Build();
        return *pGrid;
    }

    std::unique_ptr<CPointGrid> pPoints;
    std::unique_ptr<CPointGrid> pSides;
};

// A group's members, by index. The grid of the dropped end's point search
// holds every member's connection points, centre and side middles, its
// cells as wide as the widest reach of a member's hit square; null
// (nothing indexed) when a hit square is not finite.
struct CGlueSearchIndex::CMemberList {
    std::vector<CPaint*> members;
    CGrids grids;
    bool bNearBuilt = false;
    std::unique_ptr<CPointGrid> pNear;
};

// A shape and every group member below it in pre-order (the order in which
// CGroup's searches ask them), each with the index of its group.
struct CGlueSearchIndex::CTree {
    struct Node {
        int nParent = -1;
        bool bGroup = false;
        int nEntry = 0;  // the list entry the shape is or lies below
    };
    std::vector<CPaint*> shapes;
    std::vector<Node> nodes;
    CGrids grids;
};

// A list of inserted shapes: its entries, whose address and length tell
// whether the list asked about is still the one indexed, and the trees of
// its entries one after another.
struct CGlueSearchIndex::CListIndex {
    const CPaint* const* pData = nullptr;
    std::unordered_set<const CPaint*> entries;
    CMemberList members;
    CTree tree;
};

CGlueSearchIndex::CGlueSearchIndex()
    : m_nEpoch(s_nEpoch)
{
}

CGlueSearchIndex::~CGlueSearchIndex() = default;

CGlueSearchIndex* CGlueSearchIndex::GetActive()
{
    return s_pActive;
}

void CGlueSearchIndex::SetEnabled(bool bEnabled)
{
    s_bEnabled = bEnabled;
}

bool CGlueSearchIndex::IsEnabled()
{
    return s_bEnabled;
}

void CGlueSearchIndex::PlacementChanged()
{
    s_nEpoch++;
}

void CGlueSearchIndex::DropIfStale()
{
    if (m_nEpoch == s_nEpoch)
        return;
    m_Members.clear();
    m_Trees.clear();
    m_Lists.clear();
    m_nEpoch = s_nEpoch;
}

CGlueSearchIndex::CMemberList& CGlueSearchIndex::MembersOf(CPaint* pGroup)
{
    std::unique_ptr<CMemberList>& pList = m_Members[pGroup];
    if (pList)
        return *pList;
    pList = std::make_unique<CMemberList>();
    const int nCount = pGroup->GetMemberCount();
    for (int i = 0; i < nCount; i++)
        pList->members.push_back(pGroup->GetMember(i));
    return *pList;
}

CGlueSearchIndex::CTree& CGlueSearchIndex::TreeOf(CPaint* pTop)
{
    std::unique_ptr<CTree>& pTree = m_Trees[pTop];
    if (pTree)
        return *pTree;
    pTree = std::make_unique<CTree>();
    AddTree(*pTree, pTop, 0);
    return *pTree;
}

void CGlueSearchIndex::AddTree(CTree& tree, CPaint* pTop, int nEntry)
{
    // Pre-order with an explicit stack: a damaged file may nest deeply.
    std::vector<std::pair<CPaint*, int>> pending{{pTop, -1}};
    while (!pending.empty()) {
        auto [pShape, nParent] = pending.back();
        pending.pop_back();
        const int nNode = static_cast<int>(tree.nodes.size());
        auto* pGroup = dynamic_cast<CGroup*>(pShape);
        tree.shapes.push_back(pShape);
        tree.nodes.push_back(CTree::Node{nParent, pGroup != nullptr, nEntry});
        if (pGroup != nullptr) {
            for (int i = pGroup->GetMemberCount() - 1; i >= 0; i--) {
                if (CPaint* pMember = pGroup->GetMember(i))
                    pending.emplace_back(pMember, nNode);
            }
        }
    }
}

CGlueSearchIndex::CListIndex* CGlueSearchIndex::ListOf(const std::vector<CPaint*>& list)
{
    if (list.size() < static_cast<size_t>(kMinIndexed))
        return nullptr;
    DropIfStale();
    std::unique_ptr<CListIndex>& pIndex = m_Lists[&list];
    if (pIndex && pIndex->pData == list.data() && pIndex->members.members.size() == list.size())
        return pIndex.get();
    pIndex = std::make_unique<CListIndex>();
    pIndex->pData = list.data();
    pIndex->entries.insert(list.begin(), list.end());
    pIndex->members.members = list;
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i] != nullptr)
            AddTree(pIndex->tree, list[i], static_cast<int>(i));
    }
    return pIndex.get();
}

bool CGlueSearchIndex::IsListed(const std::vector<CPaint*>& list, const CPaint* pShape)
{
    CListIndex* pIndex = ListOf(list);
    if (pIndex == nullptr)
        return std::find(list.begin(), list.end(), pShape) != list.end();
    return pIndex->entries.count(pShape) != 0;
}

bool CGlueSearchIndex::FindListGlue(const std::vector<CPaint*>& list, CPaint* pSelf, const CDPoint& point,
                                    bool bShapeGlue, int nDim, bool bFromLast, CPaint*& rShape, int& rIndex)
{
    rShape = nullptr;
    rIndex = -1;
    CListIndex* pIndex = ListOf(list);
    if (pIndex == nullptr)
        return false;
    SearchMembers(pIndex->members, pSelf, point, bShapeGlue, nDim, bFromLast, rShape, rIndex);
    return true;
}

bool CGlueSearchIndex::FindListEntries(const std::vector<CPaint*>& list, const CDPoint& point,
                                       bool bShapeGlue, size_t nFrom, std::vector<size_t>& rEntries)
{
    rEntries.clear();
    CListIndex* pIndex = ListOf(list);
    if (pIndex == nullptr)
        return false;
    std::vector<int> items;
    pIndex->tree.grids.Get(pIndex->tree.shapes, bShapeGlue).Query(point, items);
    for (int i : items) {
        const auto nEntry = static_cast<size_t>(pIndex->tree.nodes[static_cast<size_t>(i)].nEntry);
        if (nEntry >= nFrom)
            rEntries.push_back(nEntry);
    }
    std::sort(rEntries.begin(), rEntries.end());
    rEntries.erase(std::unique(rEntries.begin(), rEntries.end()), rEntries.end());
    return true;
}

bool CGlueSearchIndex::FindMemberGlue(CPaint* pGroup, CPaint* pSelf, const CDPoint& point, bool bShapeGlue,
                                      int nDim, bool bFromLast, CPaint*& rShape, int& rIndex)
{
    rShape = nullptr;
    rIndex = -1;
    if (pGroup->GetMemberCount() < kMinIndexed)
        return false;
    DropIfStale();
    SearchMembers(MembersOf(pGroup), pSelf, point, bShapeGlue, nDim, bFromLast, rShape, rIndex);
    return true;
}

void CGlueSearchIndex::SearchMembers(CMemberList& list, CPaint* pSelf, const CDPoint& point, bool bShapeGlue,
                                     int nDim, bool bFromLast, CPaint*& rShape, int& rIndex)
{
    std::vector<int> items;
    list.grids.Get(list.members, bShapeGlue).Query(point, items);
    SortUnique(items, bFromLast);
    for (int i : items) {
        CPaint* pShape = list.members[static_cast<size_t>(i)];
        if (pShape == nullptr || pShape == pSelf || (pShape->Is2D() ? 1 : 0) != nDim)
            continue;
        if (bShapeGlue) {
            CDPoint q = point;
            rIndex = pShape->FindGlueSide(q);
            if (rIndex >= 0) {
                rShape = pShape;
                return;
            }
        } else {
            rIndex = pShape->FindConnectionPointNear(point);
            if (rIndex != -1) {
                rShape = pShape;
                return;
            }
        }
    }
    rIndex = -1;
}

bool CGlueSearchIndex::FindPointCandidates(CPaint* pGroup, const CDPoint& point,
                                           std::vector<CPaint*>& rShapes)
{
    rShapes.clear();
    if (pGroup->GetMemberCount() < kMinIndexed)
        return false;
    DropIfStale();
    CMemberList& list = MembersOf(pGroup);
    if (!list.bNearBuilt) {
        list.bNearBuilt = true;
        // Each member tests a square of its own half side around the point
        // in its own units; turned, the square reaches sqrt(2) times that
        // far on the page. The cells are wider still, so that rounding
        // never leaves a member out.
        double dHalfSide = 0.0;
        for (CPaint* pShape : list.members) {
            if (pShape == nullptr)
                continue;
            const double h = std::fabs(RowHandleTolerance(pShape));
            if (!std::isfinite(h))
                return false;
            dHalfSide = std::max(dHalfSide, h);
        }
        auto pGrid = std::make_unique<CPointGrid>();
        for (size_t i = 0; i < list.members.size(); i++) {
            CPaint* pShape = list.members[i];
            if (pShape == nullptr)
                continue;
            auto add = [&](const CDPoint& p) { pGrid->Add(p, static_cast<int>(i)); };
            ForEachPoint(pShape, add);
            ForEachCentreAndSide(pShape, add);
        }
        pGrid->Build(1.5 * dHalfSide);
        list.pNear = std::move(pGrid);
    }
    if (!list.pNear || !list.pNear->Covers(point))
        return false;
    std::vector<int> items;
    list.pNear->Query(point, items);
    SortUnique(items, false);
    rShapes.reserve(items.size());
    for (int i : items)
        rShapes.push_back(list.members[static_cast<size_t>(i)]);
    return true;
}

int CGlueSearchIndex::AskShape(CPaint* pTop, const CDPoint& point, CPaint*& rFound, int nDim, bool bShapeGlue)
{
    auto plain = [&] {
        return bShapeGlue ? pTop->FindGlueForShapeIdle(point, rFound, nDim)
                          : pTop->FindGlueForShape(point, rFound, nDim);
    };
    if (dynamic_cast<CGroup*>(pTop) == nullptr || pTop->GetMemberCount() < kMinIndexed)
        return plain();
    DropIfStale();
    CTree& tree = TreeOf(pTop);
    // A group asks neither itself nor its members when it is the shape to
    // leave out or, asked for sides, when it is not idle.
    auto groupRefuses = [&](const CPaint* pGroup) {
        return pGroup == rFound || (bShapeGlue && pGroup->GetInteraction() != -1);
    };
    std::vector<int> items;
    tree.grids.Get(tree.shapes, bShapeGlue).Query(point, items);
    SortUnique(items, false);
    for (int i : items) {
        const CTree::Node& node = tree.nodes[static_cast<size_t>(i)];
        CPaint* pShape = tree.shapes[static_cast<size_t>(i)];
        bool bRefused = node.bGroup && groupRefuses(pShape);
        for (int j = node.nParent; j >= 0 && !bRefused; j = tree.nodes[static_cast<size_t>(j)].nParent)
            bRefused = groupRefuses(tree.shapes[static_cast<size_t>(j)]);
        if (bRefused)
            continue;
        // A group's own answer is the base one; its members come after it.
        int nAnswer = -1;
        if (node.bGroup)
            nAnswer = bShapeGlue ? pShape->CPaint::FindGlueForShapeIdle(point, rFound, nDim)
                                 : pShape->CPaint::FindGlueForShape(point, rFound, nDim);
        else
            nAnswer = bShapeGlue ? pShape->FindGlueForShapeIdle(point, rFound, nDim)
                                 : pShape->FindGlueForShape(point, rFound, nDim);
        if (nAnswer != -1)
            return nAnswer;
    }
    return -1;
}

CGlueSearchScope::CGlueSearchScope()
{
    if (s_pActive == nullptr && s_bEnabled) {
        m_pOwned = std::make_unique<CGlueSearchIndex>();
        s_pActive = m_pOwned.get();
    }
}

CGlueSearchScope::~CGlueSearchScope()
{
    if (m_pOwned)
        s_pActive = nullptr;
}
