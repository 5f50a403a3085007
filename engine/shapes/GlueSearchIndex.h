// CGlueSearchIndex: where the connection points, centres and side middles of
// a page's shapes lie, built once per preparation of a group (or a group's
// finding of its lines' glue again), so that the glue search of each line end
// asks only the shapes near the end instead of every shape of the page. Every
// answer is the plain search's: the index only picks the shapes to ask, in the
// order the plain search asks them, and each shape answers with its own test.
// CGlueSearchScope opens it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/cells/DRect.h"

class CPaint;

class CGlueSearchIndex {
public:
    // The index of the preparation under way, or null (plain searches).
    static CGlueSearchIndex* GetActive();
    // Tests turn the index off to compare its answers with the plain walks.
    static void SetEnabled(bool bEnabled);
    static bool IsEnabled();

    // The member of pGroup that the plain list search answers, asking the
    // members in list order (from the last when bFromLast) and leaving out
    // pSelf: with shape glue the first whose FindGlueSide finds a side at
    // point, otherwise the first whose FindConnectionPointNear finds a
    // point; rShape gets it (null when none answers) and rIndex its answer.
    // Only members of dimension nDim (1 for two-dimensional shapes) are
    // asked. FALSE when the group is too small to index: the caller walks.
    bool FindMemberGlue(CPaint* pGroup, CPaint* pSelf, const CDPoint& point, bool bShapeGlue, int nDim,
                        bool bFromLast, CPaint*& rShape, int& rIndex);

    // The members of pGroup that may answer a dropped end's point search at
    // point (FindConnectionPointAt, FindGlueTarget): each with a connection
    // point, its centre or a side middle within the hit square of any
    // member, in list order, in rShapes. FALSE when the group is too small
    // to index or a hit square cannot be indexed: the caller walks.
    bool FindPointCandidates(CPaint* pGroup, const CDPoint& point, std::vector<CPaint*>& rShapes);

    // The same searches over a list of shapes inserted together (a paste, a
    // drop, copies), which a line among them searches instead of its group.
    // IsListed: whether pShape is an entry of the list. FindListGlue: as
    // FindMemberGlue over the entries. FindListEntries: the entries, in
    // order and from nFrom on, with a shape of their own or below them that
    // has a connection point (bShapeGlue: a side middle) near point; no
    // other entry can answer a whole-page search there. Each is FALSE when
    // the list is too short to index: the caller walks it.
    bool IsListed(const std::vector<CPaint*>& list, const CPaint* pShape);
    bool FindListGlue(const std::vector<CPaint*>& list, CPaint* pSelf, const CDPoint& point, bool bShapeGlue,
                      int nDim, bool bFromLast, CPaint*& rShape, int& rIndex);
    bool FindListEntries(const std::vector<CPaint*>& list, const CDPoint& point, bool bShapeGlue,
                         size_t nFrom, std::vector<size_t>& rEntries);

    // As pTop->FindGlueForShapeIdle (bShapeGlue) or pTop->FindGlueForShape.
    int AskShape(CPaint* pTop, const CDPoint& point, CPaint*& rFound, int nDim, bool bShapeGlue);

    // Raised whenever a shape's cached placement (parent transform, local
    // pin offset) or a group's member list changes: the index then makes
    // its grids again before it answers. The searches' cells themselves
    // (pins, angles, flips, sizes, connection points) are not watched: a
    // preparation changes them only by rounding, and the grids' cells are
    // far wider than that.
    static void PlacementChanged();

    CGlueSearchIndex();
    ~CGlueSearchIndex();
    CGlueSearchIndex(const CGlueSearchIndex&) = delete;
    CGlueSearchIndex& operator=(const CGlueSearchIndex&) = delete;

private:
    class CPointGrid;
    struct CGrids;
    struct CMemberList;
    struct CTree;
    struct CListIndex;

    void DropIfStale();
    CMemberList& MembersOf(CPaint* pGroup);
    CTree& TreeOf(CPaint* pTop);
    CListIndex* ListOf(const std::vector<CPaint*>& list);
    static void AddTree(CTree& tree, CPaint* pTop, int nEntry);
    static void SearchMembers(CMemberList& list, CPaint* pSelf, const CDPoint& point, bool bShapeGlue,
                              int nDim, bool bFromLast, CPaint*& rShape, int& rIndex);

    uint64_t m_nEpoch = 0;
    std::unordered_map<CPaint*, std::unique_ptr<CMemberList>> m_Members;
    std::unordered_map<CPaint*, std::unique_ptr<CTree>> m_Trees;
    std::unordered_map<const std::vector<CPaint*>*, std::unique_ptr<CListIndex>> m_Lists;
};

// Opens an index for the preparation of a group unless one is open already
// (a group prepares its members inside its own preparation); the outermost
// scope closes it.
class CGlueSearchScope {
public:
    CGlueSearchScope();
    ~CGlueSearchScope();
    CGlueSearchScope(const CGlueSearchScope&) = delete;
    CGlueSearchScope& operator=(const CGlueSearchScope&) = delete;

private:
    std::unique_ptr<CGlueSearchIndex> m_pOwned;
};
