// Many lines glued to one box (the hub) on the real drawing, deleted through
// RemoveObjects as a Delete command does: the hub keeps the others glued in
// the order they were glued, new lines glue after them, every line still
// glued follows the hub when it moves, and Undo of the deletion glues the
// deleted lines again.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

constexpr double kBeginTol = 1e-9;
// More lines than a short list holds without an index.
constexpr int kLines = 40;

class HubGlueDelete : public ShapeUndoFixture {
protected:
    HubGlueDelete()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_pHub = AddLeaf();  // 30 x 20 at (100, 50)
    }
    // A line whose begin is glued to the hub as a whole and whose end lies
    // at a place of its own, its begin on the side towards that end.
    CShape* AddGluedLine(int n)
    {
        CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
        pLine->EndX.SetValue(100.0 + 300.0 * std::cos(0.15 * n));
        pLine->EndY.SetValue(50.0 + 300.0 * std::sin(0.15 * n));
        CUndoGlueData glue;
        glue.m_hTarget = CFormulaHandles::GetShapeHandle(m_pHub);
        glue.m_nType = 1;
        EXPECT_EQ(pLine->RestoreEndGlue(glue, 0), 1);
        pLine->CheckEndGlue();
        return pLine;
    }
    CShapePtrList HubList() const
    {
        const CShapePtrList* pList = m_pPage1->GetDependencyRegistry()->GetReferences(m_pHub);
        return pList != nullptr ? *pList : CShapePtrList{};
    }
    // Glued to the hub, its begin on the hub's side towards its end.
    bool Follows(const CPaint* pLine) const
    {
        if (pLine->GetConnectBegin() != m_pHub || pLine->GetConnectTypeBegin() != 1)
            return false;
        const int nSide = m_pHub->ChooseSideToward(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()));
        const CDPoint expected = m_pHub->LocalToPage(CPaint::FramePoint(nSide, 30.0, 20.0));
        return std::fabs(pLine->BeginX.GetValue() - expected.x) < kBeginTol
            && std::fabs(pLine->BeginY.GetValue() - expected.y) < kBeginTol;
    }
    void MoveHub(double dx, double dy)
    {
        ASSERT_TRUE(Transaction([&] {
            m_Context.BeginRecalc();
            m_pHub->MoveByUndoable(dx, dy);
            m_Context.EndRecalc();
        }));
    }
    // Deletes the lines in the order given, as a Delete command does: the
    // record owns them and keeps their places; the released glue is
    // recorded as they go.
    void Delete(const std::vector<CShape*>& lines)
    {
        CGroup* pRoot = m_pPage1->GetRootGroup();
        ASSERT_TRUE(Transaction([&] {
            auto pList = std::make_unique<CUndoPlacementList>();
            std::vector<CPaint*> objects;
            for (CShape* pLine : lines) {
                CUndoPlacementList::Entry entry;
                entry.pObject = pLine;
                entry.nIndex = pRoot->IndexOfMember(pLine);
                pList->m_Entries.push_back(std::move(entry));
                objects.push_back(pLine);
            }
            std::vector<std::unique_ptr<CPaint>> removed = m_Document.RemoveObjects(pRoot, objects);
            ASSERT_EQ(removed.size(), lines.size());
            for (std::unique_ptr<CPaint>& pRemoved : removed)
                for (CUndoPlacementList::Entry& entry : pList->m_Entries)
                    if (entry.pObject == pRemoved.get())
                        entry.pOwned = std::move(pRemoved);
            std::stable_sort(pList->m_Entries.begin(), pList->m_Entries.end(),
                             [](const auto& a, const auto& b) { return a.nIndex < b.nIndex; });
            m_Document.AddUndoRecord(
                std::make_unique<CUndoRecord>(UNDO_KIND_OBJECTS_DELETED, pRoot, std::move(pList)));
        }));
    }

    CShape* m_pHub = nullptr;
};

TEST_F(HubGlueDelete, DeletionsInAnyOrderKeepTheOthersGluedAndUndoGluesThemAgain)
{
    struct Row {
        const char* id;
        // Whether line i (of kLines) is deleted, and the order: from the
        // back when bBackFirst.
        bool (*deleted)(int);
        bool bBackFirst;
    };
    const Row rows[] = {
        {"front half, first first", [](int i) { return i < kLines / 2; }, false},
        {"back half, last first", [](int i) { return i >= kLines / 2; }, true},
        {"every other, last first", [](int i) { return i % 2 == 1; }, true},
        {"every third, first first", [](int i) { return i % 3 == 0; }, false},
        {"all, first first", [](int) { return true; }, false},
        {"all, last first", [](int) { return true; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        History().RemoveAll();
        std::vector<CShape*> lines, deleted, staying;
        for (int i = 0; i < kLines; i++)
            lines.push_back(AddGluedLine(i));
        ASSERT_EQ(HubList(), CShapePtrList(lines.begin(), lines.end()));
        for (int i = 0; i < kLines; i++)
            (row.deleted(i) ? deleted : staying).push_back(lines[static_cast<size_t>(i)]);
        if (row.bBackFirst)
            std::reverse(deleted.begin(), deleted.end());

        Delete(deleted);
        EXPECT_EQ(HubList(), CShapePtrList(staying.begin(), staying.end()));
        for (CShape* pLine : deleted) {
            EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
            EXPECT_EQ(m_pPage1->GetRootGroup()->IndexOfMember(pLine), -1);
        }
        MoveHub(7.0, -3.0);
        for (size_t i = 0; i < staying.size(); i++)
            EXPECT_TRUE(Follows(staying[i])) << "staying line " << i;

        // Undo of the move, then of the deletion: every line is glued again
        // (each once) and follows the hub.
        ASSERT_TRUE(m_Document.OnEditUndo());
        ASSERT_TRUE(m_Document.OnEditUndo());
        CShapePtrList listed = HubList();
        CShapePtrList all(lines.begin(), lines.end());
        std::sort(listed.begin(), listed.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(listed, all);
        MoveHub(-11.0, 5.0);
        for (size_t i = 0; i < lines.size(); i++)
            EXPECT_TRUE(Follows(lines[i])) << "line " << i;

        // Redo is gone with the new move; the deletion is done again and a
        // new line glues after the ones that stayed.
        Delete(deleted);
        CShape* pNew = AddGluedLine(kLines);
        CShapePtrList expected(staying.begin(), staying.end());
        expected.push_back(pNew);
        EXPECT_EQ(HubList(), expected);
        MoveHub(3.0, 4.0);
        EXPECT_TRUE(Follows(pNew));
        for (size_t i = 0; i < staying.size(); i++)
            EXPECT_TRUE(Follows(staying[i])) << "staying line " << i;

        // The page is left with the hub only.
        std::vector<CShape*> rest(staying.begin(), staying.end());
        rest.push_back(pNew);
        Delete(rest);
        EXPECT_TRUE(HubList().empty());
        EXPECT_EQ(m_pPage1->GetRootGroup()->GetMemberCount(), 3);  // A, B and the hub
    }
}

}  // namespace
