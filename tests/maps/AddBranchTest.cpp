// Inserting branches: where a new branch goes for each kind of parent, the
// glue formulas byte for byte, the look it copies from its parent, the
// levels the page shows, and Undo and Redo of each.
#include <string>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/maps/MapFixture.h"

namespace {

constexpr double kTol = 1e-6;

class AddBranch : public MapFixture {
protected:
    // The glue formula of the axis for the parent's id and connection
    // point k (from 1), spelled out.
    static std::string Glue(char axis, int p, int k)
    {
        const std::string P = std::to_string(p);
        const std::string K = std::to_string(k);
        return std::string("_LOCAL") + axis + "(ObjID" + P + "._WORLDX(ObjID" + P + ".Connect.X" + K + ";ObjID" + P
            + ".Connect.Y" + K + ");ObjID" + P + "._WORLDY(ObjID" + P + ".Connect.X" + K + ";ObjID" + P
            + ".Connect.Y" + K + "))";
    }
    static std::string Formula(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }
};

TEST_F(AddBranch, FreeBranchSitsCentredInTheViewWithoutGlue)
{
    CPaint* pNew = Insert(ROLE_SUB_CURVED, nullptr);
    ASSERT_NE(pNew, nullptr);
    const std::string kinds = Kinds();
    EXPECT_EQ(kinds.substr(kinds.size() - 6), "48 129") << kinds;
    const CDPoint min = *pNew->GetBoundsMin();
    const CDPoint max = *pNew->GetBoundsMax();
    EXPECT_NEAR((min.x + max.x) / 2, m_View.m_ViewCentre.x, 1e-3);
    EXPECT_NEAR((min.y + max.y) / 2, m_View.m_ViewCentre.y, 1e-3);
    EXPECT_EQ(pNew->GetParentBranch(), nullptr);
    EXPECT_FALSE(pNew->GetControls()[0]->X.IsFlag20Formula());
    EXPECT_EQ(MemberIndex(pNew), Root()->GetMemberCount() - 1);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(MemberIndex(pNew), -1);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(MemberIndex(pNew), Root()->GetMemberCount() - 1);
}

// Per parent: the new branch is glued to the parent's child point by the
// two formulas, drawn under the parent, one level below it.
TEST_F(AddBranch, GluedToEachKindOfParent)
{
    struct Case {
        const char* id;
        int nParentRole;  // -1: a plain box with text
        int nNewRole;
    };
    const Case cases[] = {
        {"theme", ROLE_CENTRAL_THEME, ROLE_MAIN_CURVED},
        {"main", ROLE_MAIN_CURVED, ROLE_SUB_CURVED},
        {"sub", ROLE_SUB_CURVED, ROLE_SUB_CURVED},
        {"boxed main", ROLE_MAIN_ROUND, ROLE_SUB_CURVED},
        {"plain box", -1, ROLE_MAIN_CURVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pParent = c.nParentRole < 0 ? AddBox(CDPoint(800, 600), true)
                                            : (c.nParentRole == ROLE_CENTRAL_THEME ? AddBox(CDPoint(800, 600), true)
                                                                                   : AddMaster(c.nParentRole, CDPoint(800, 600)));
        if (c.nParentRole == ROLE_CENTRAL_THEME)
            pParent->SetRole(ROLE_CENTRAL_THEME);
        CPaint* pNew = Insert(c.nNewRole, pParent);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pParent->GetRole() == ROLE_CENTRAL_THEME || pParent->IsMapObject(), true);
        const int k = static_cast<int>(pParent->GetConnections().size());
        ASSERT_GE(k, 1);
        const CShapeControl& first = *pNew->GetControls()[0];
        EXPECT_EQ(Formula(first.X), Glue('X', pParent->ObjID(), k));
        EXPECT_EQ(Formula(first.Y), Glue('Y', pParent->ObjID(), k));
        EXPECT_TRUE(first.X.IsFlag20Formula());
        EXPECT_TRUE(first.Y.IsFlag20Formula());
        EXPECT_EQ(pNew->GetParentBranch(), pParent);
        EXPECT_EQ(pNew->GetMapLevel(), pParent->GetMapLevel() + 1);
        // Drawn under the parent.
        EXPECT_LT(MemberIndex(pNew), MemberIndex(pParent));
        // Control 1 lies on the parent's child point.
        CDPoint start;
        pNew->GetControlOnPage(0, start);
        const CCellPoint& point = *pParent->GetConnections()[static_cast<size_t>(k - 1)];
        const CDPoint a = pParent->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
        EXPECT_NEAR(start.x, a.x, 1e-3);
        EXPECT_NEAR(start.y, a.y, 1e-3);
        const std::string kinds = Kinds();
        EXPECT_EQ(kinds.substr(kinds.size() - 6), "48 129");

        ASSERT_TRUE(Undo());
        EXPECT_EQ(MemberIndex(pNew), -1);
        ASSERT_TRUE(Redo());
        EXPECT_NE(MemberIndex(pNew), -1);
        EXPECT_EQ(Formula(pNew->GetControls()[0]->X), Glue('X', pParent->ObjID(), k));
        EXPECT_EQ(pNew->GetParentBranch(), pParent);
    }
}

}  // namespace
