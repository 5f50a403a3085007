// CSolutionMap: the map the Solution Finding Assistant's answers make — a
// Barriers block in the page's middle, one Solutions line per solution across
// it, the situational analysis laid out to its left and the GOAL block to its
// right, every solution glued to both.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/Transform.h"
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
    // CCancelException reaches the caller when the user cancels (the
    // progress window already gone) and when a master is missing (after a
    // message naming it and the library, before anything is inserted). The
    // tree's shapes and the goal that are not on the page then (no parent)
    // are still the caller's.
    void Build(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
               const std::vector<CString>& solutions);

private:
    // What the steps share: the new shapes (the lines in the solutions'
    // order), the page's centre and transform, the overhang q and the
    // lines' ends.
    struct CParts {
        CPaint* pMaster = nullptr;
        CPaint* pBlock = nullptr;
        CPaint* pGoalBlock = nullptr;
        CPaint* pGoal = nullptr;
        CPaint* pTheme = nullptr;
        std::vector<CPaint*> lines;
        CDPoint centre;
        CTransform transform;
        double q = 0.0;
        double dBeginX = 0.0;
        double dEndX = 0.0;
        // The lines' indexes from the middle of the list outward: (n - 1) / 2
        // down to 0, then up to n - 1.
        std::vector<int> InsertionOrder() const;
    };

    void Step();
    // The steps of Build once the masters were found.
    void Assemble(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                  const std::vector<CString>& solutions, CPaint* pBarriersMaster, CPaint* pSolutionsMaster,
                  CPaint* pGoalMaster);
    void Insert(CParts& parts, std::unique_ptr<CPaint> pBlock, std::vector<std::unique_ptr<CPaint>> lines,
                std::unique_ptr<CPaint> pGoalBlock);
    void SetTexts(CParts& parts, const std::vector<CString>& barriers, const std::vector<CString>& solutions);
    void PlaceLines(CParts& parts);
    void PlaceGoal(CParts& parts);
    void GlueLines(CParts& parts);

    CMapViewRole& m_view;
    CMapBranches& m_Branches;
    CProgressSink* m_pProgress = nullptr;
};
