// CSolutionMap: the map the Solution Finding Assistant's answers make — a
// Barriers block in the page's middle, one Solutions line per solution across
// it, the situational analysis laid out to its left and the GOAL block to its
// right, every solution glued to both.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/ShapeTree.h"
#include "platform/base/String.h"

class CMapBranches;
class CMapViewRole;
class CPaint;
class CProgressSink;

class CSolutionMap {
public:
    // The masters' names in the branches library.
    static constexpr const char* kBarriers = "Barriers";
    static constexpr const char* kSolutions = "Solutions";
    static constexpr const char* kGoal = "GOAL";

    CSolutionMap(CMapViewRole& view, CMapBranches& branches);

    // Builds the map on the view's page (a new document's) from the
    // situational-analysis tree (new shapes, its root's pin at 0, 0), the
    // goal shape and the two lists of texts; the page takes the tree's
    // shapes and the goal. No undo transaction: the document is new.
    // CCancelException reaches the caller when the user cancels, the
    // progress window already gone, and when a master is missing (after a
    // message naming it): then nothing was inserted and the tree's shapes
    // and the goal are still the caller's.
    void Build(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
               const std::vector<CString>& solutions);

private:
    void Step();
    // The steps of Build once the masters were found.
    void Assemble(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                  const std::vector<CString>& solutions, CPaint* pBarriersMaster, CPaint* pSolutionsMaster,
                  CPaint* pGoalMaster);

    CMapViewRole& m_view;
    CMapBranches& m_Branches;
    CProgressSink* m_pProgress = nullptr;
};
