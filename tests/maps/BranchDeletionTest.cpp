// Deleting a part of a real map with undo: the deleted object comes back
// with its wiring (its own formulas, the glue of what hangs on it and the
// registry's children), so that the map behaves as before; Redo deletes it
// again, and a second Undo still brings it back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/ShapeDeletion.h"
#include "tests/maps/MapFixture.h"

namespace {

class BranchDeletionTest : public MapFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadLibraries()); }

    // Every formula of the page's objects and their members (controls and
    // connection points) and the registry's children of each, as text.
    std::string Wiring()
    {
        std::ostringstream out;
        std::function<void(CPaint*, int)> walk = [&](CPaint* pShape, int nDepth) {
            out << std::string(static_cast<size_t>(nDepth), ' ') << pShape->ObjID() << " r"
                << pShape->GetRole();
            for (const auto& pControl : pShape->GetControls())
                out << " c[" << Text(pControl->X) << "|" << Text(pControl->Y) << "]";
            for (const auto& pPoint : pShape->GetConnections())
                out << " p[" << Text(pPoint->X) << "|" << Text(pPoint->Y) << "]";
            if (!pShape->Is2D())
                out << " e[" << Text(pShape->BeginX) << "|" << Text(pShape->EndX) << "]";
            if (const auto* pChildren = m_Context.GetConnections(pShape)) {
                std::vector<int> ids;
                for (CCellOwner* pOwner : *pChildren)
                    ids.push_back(dynamic_cast<CPaint*>(pOwner)->ObjID());
                std::sort(ids.begin(), ids.end());
                out << " children";
                for (int nID : ids)
                    out << " " << nID;
            }
            out << "\n";
            for (int i = 0; i < pShape->GetMemberCount(); i++)
                walk(pShape->GetMember(i), nDepth + 1);
        };
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            walk(Root()->GetMember(i), 0);
        return out.str();
    }
    static std::string Text(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }

    // How the map answers a move of the theme and of the branch's tip: the
    // page offsets of every branch's two controls, as text.
    std::string Response(CPaint* pTheme, CPaint* pBranch)
    {
        std::ostringstream out;
        out.precision(3);
        out << std::fixed;
        auto offsets = [&](const std::function<void()>& move, const std::function<void()>& back) {
            std::vector<CDPoint> before;
            for (int i = 0; i < Root()->GetMemberCount(); i++)
                for (int n = 0; n < 2; n++)
                    before.push_back(Root()->GetMember(i)->GetControls().size() >= 2
                                         ? Control(Root()->GetMember(i), n)
                                         : CDPoint());
            move();
            size_t k = 0;
            for (int i = 0; i < Root()->GetMemberCount(); i++)
                for (int n = 0; n < 2; n++, k++) {
                    const CDPoint now = Root()->GetMember(i)->GetControls().size() >= 2
                        ? Control(Root()->GetMember(i), n)
                        : CDPoint();
                    out << "(" << now.x - before[k].x << "," << now.y - before[k].y << ")";
                }
            out << "\n";
            back();
        };
        offsets(
            [&] {
                m_Context.BeginRecalc();
                pTheme->MoveByUndoable(30, -20);
                m_Context.EndRecalc();
            },
            [&] {
                m_Context.BeginRecalc();
                pTheme->MoveByUndoable(-30, 20);
                m_Context.EndRecalc();
            });
        const CDPoint tip = Control(pBranch, 1);
        offsets([&] { SetTip(pBranch, CDPoint(tip.x + 40, tip.y + 70)); }, [&] { SetTip(pBranch, tip); });
        return out.str();
    }

    void Delete(CPaint* pShape)
    {
        m_Doc.BeginUndoTransaction();
        ASSERT_EQ(CShapeDeletion(m_View).DeleteShape(pShape, TRUE), CShapeDeletion::kDeleted);
        m_Doc.EndUndoTransaction();
    }
    // Undo and Redo inside one recalculation, as the view's context batches
    // them.
    bool UndoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Undo();
        m_Context.EndRecalc();
        return bDone;
    }
    bool RedoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Redo();
        m_Context.EndRecalc();
        return bDone;
    }
};

// A main branch of a line form and of a boxed form, a sub-branch with its
// own sub-branches, and a central theme with branches: after Undo the map
// is wired and answers moves as before, Redo takes the object again, and
// the second Undo gives the same map back.
TEST_F(BranchDeletionTest, UndoGivesBackAMapThatBehavesAsBefore)
{
    struct Case {
        const char* id;
        int nMainRole;
        // Which object goes: 0 the main branch, 1 its first sub-branch, 2 the
        // theme.
        int nDeleted;
    };
    const Case cases[] = {
        {"main branch", ROLE_MAIN_CURVED, 0},
        {"boxed main branch", ROLE_MAIN_RECTANGULAR, 0},
        {"sub-branch", ROLE_MAIN_CURVED, 1},
        {"central theme", ROLE_MAIN_STRAIGHT, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        while (Root()->GetMemberCount() > 0) {
            CPaint* pLast = Root()->GetMember(Root()->GetMemberCount() - 1);
            ASSERT_EQ(CShapeDeletion(m_View).DeleteShape(pLast, FALSE), CShapeDeletion::kDeleted);
        }
        CPaint* pTheme = AddTheme(CDPoint(1000, 1000));
        CPaint* pMain = Insert(c.nMainRole, pTheme);
        ASSERT_NE(pMain, nullptr);
        CPaint* pSub = Insert(ROLE_SUB_CURVED, pMain);
        ASSERT_NE(pSub, nullptr);
        ASSERT_NE(Insert(ROLE_SUB_CURVED, pMain), nullptr);
        ASSERT_NE(Insert(ROLE_SUB_CURVED, pSub), nullptr);
        ASSERT_NE(Insert(ROLE_SUB_CURVED, pSub), nullptr);
        CPaint* const deleted[] = {pMain, pSub, pTheme};
        CPaint* pDeleted = deleted[c.nDeleted];
        // The moves answer for the branch whose sub-branches are watched.
        CPaint* pMoved = c.nDeleted == 1 ? pSub : pMain;
        const std::string wiring = Wiring();
        const std::string response = Response(pTheme, pMoved);

        Delete(pDeleted);
        EXPECT_EQ(MemberIndex(pDeleted), -1);
        const std::string deletedWiring = Wiring();

        for (int nRound = 0; nRound < 2; nRound++) {
            SCOPED_TRACE(nRound == 0 ? "first undo" : "second undo");
            ASSERT_TRUE(UndoAll());
            EXPECT_GE(MemberIndex(pDeleted), 0);
            EXPECT_EQ(Wiring(), wiring);
            EXPECT_EQ(Response(pTheme, pMoved), response);
            ASSERT_TRUE(RedoAll());
            EXPECT_EQ(MemberIndex(pDeleted), -1);
            EXPECT_EQ(Wiring(), deletedWiring);
        }
    }
}

}  // namespace
