// What the connector tools act on: the selection kind (the library bar's
// item first, then the selection object, then the selection) and the
// selection object made of the selection, which refers to the selected
// objects without owning them or changing the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "tests/support/shapes/GlueEnds.h"
#include "tests/view/ViewFixture.h"
#include "view/SelectionObject.h"

namespace viewtest {
namespace {

// Sets up a page with three boxes and a line glued from A to B, then checks what the view makes of
// different selections. Tests put entries straight into the view's selection through Select(),
// call MakeSelectionObject or GetSelectionKind, and compare the answer. The order of entries
// counts, and the selection has to be emptied between cases, because Select() only appends. The
// shape pointers are borrowed. TearDown drops the selection object and the entries before the base
// teardown runs, so that neither outlives the objects it refers to.
class ConnectorObject : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // A fatal failure here leaves SetUp early, and googletest then skips the test body, so no
        // test runs with null shape pointers.
        ASSERT_NE(NewDoc(), nullptr);
        m_pA = AddBox(200, 300, 120, 60, "A");
        m_pB = AddBox(600, 300, 120, 60, "B");
        m_pC = AddBox(600, 700, 120, 60, "C");
        // A line shape-glued at both ends, from A to B.
        auto pLine = std::make_unique<CGlueEnds<CSmartConnector>>(Page()->GetRootGroup(), CDPoint(260, 300));
        // The ends at x 260 and 540 lie 60, half a box width, inwards from the 200 and 600 that A
        // and B were added at.
        pLine->EndX.SetValue(540);
        pLine->EndY.SetValue(300);
        // The unique_ptr is given away here, so only the returned pointer is usable afterwards.
        // The cast brings back the type that has Glue().
        m_pLine = static_cast<CGlueEnds<CSmartConnector>*>(AddShape(std::move(pLine)));
        m_pLine->Glue(0, m_pA, -1);
        m_pLine->Glue(1, m_pB, -1);
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed, when there may be no view to clear.
        if (View() != nullptr) {
            View()->ReleaseSelectionObject();
            View()->m_selection.clear();
        }
        ViewFixture::TearDown();
    }
    void Select(CPaint* pObject, CPaint* pSub = nullptr)
    {
        // Without a sub-object the entry names the object itself in both places.
        View()->m_selection.push_back(std::make_unique<CSelItem>(pObject, pSub != nullptr ? pSub : pObject));
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CShape* m_pC = nullptr;
    CGlueEnds<CSmartConnector>* m_pLine = nullptr;
};

TEST_F(ConnectorObject, AConnectorWithOneOfItsObjectsNamesThatObjectUnderAConnectMode)
{
    // The cases rest on a 1-D line with this connect type at its begin, so a wrong setup stops
    // here instead of showing up as wrong case results.
    ASSERT_FALSE(m_pLine->Is2D());
    ASSERT_EQ(m_pLine->GetConnectTypeBegin(), 1);
    struct Case {
        const char* id;
        int nConnectMode;
        std::vector<CPaint*> selection;
        // True glues the line's end 1 to B with 0 instead of -1; the end at A stays as SetUp left
        // it.
        bool bSecondGlueKind0;
        const char* expected;  // "A", "C", "group" or "none"
    };
    const Case cases[] = {
        {"the first object glued by the line", CViewContext::kConnectSmart, {m_pA, m_pLine}, false, "A"},
        {"no connect mode: a group of both", CViewContext::kConnectNone, {m_pA, m_pLine}, false, "group"},
        {"an object the line does not join", CViewContext::kConnectSmart, {m_pC, m_pLine}, false, "group"},
        {"the line first", CViewContext::kConnectSmart, {m_pLine, m_pA}, false, "group"},
        {"point glue at one end", CViewContext::kConnectDirect, {m_pB, m_pLine}, true, "group"},
        {"one object", CViewContext::kConnectSmart, {m_pC}, false, "C"},
        {"nothing", CViewContext::kConnectSmart, {}, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->GetContext()->SetConnectMode(c.nConnectMode);
        // Glued anew on each pass, so that the point glue of one case does not carry over into the
        // next.
        m_pLine->Glue(1, m_pB, c.bSecondGlueKind0 ? 0 : -1);
        for (CPaint* p : c.selection)
            Select(p);
        const int nResult = View()->MakeSelectionObject();
        const std::string expected = c.expected;
        // The result is 0 just for the empty selection; a single object and a group both give 1.
        EXPECT_EQ(nResult, expected == "none" ? 0 : 1);
        if (expected == "A")
            EXPECT_EQ(View()->m_pSelectionObject, m_pA);
        else if (expected == "C")
            EXPECT_EQ(View()->m_pSelectionObject, m_pC);
        else if (expected == "none")
            EXPECT_EQ(View()->m_pSelectionObject, nullptr);
        else
            EXPECT_NE(dynamic_cast<CSelectionObject*>(View()->m_pSelectionObject), nullptr);
        // The view owns the object only when it built a group. A and C belong to the page, so a
        // flag of 1 for them would let a release delete a page's shape.
        EXPECT_EQ(View()->m_bSelectionObjectOwned, expected == "group" ? 1 : 0);
        View()->ReleaseSelectionObject();
        View()->m_selection.clear();
    }
    m_pLine->Glue(1, m_pB, -1);
}

TEST_F(ConnectorObject, SeveralObjectsMakeAGroupThatLeavesThePageAsItWas)
{
    CGroup* pRoot = Page()->GetRootGroup();
    const int nMembers = pRoot->GetMemberCount();
    // Selected out of page order: the group lists them in page order.
    Select(m_pC);
    Select(m_pA);
    Select(m_pB);
    ASSERT_EQ(View()->MakeSelectionObject(), 1);
    auto* pGroup = dynamic_cast<CSelectionObject*>(View()->m_pSelectionObject);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetObjects(), (std::vector<CPaint*>{m_pA, m_pB, m_pC}));
    EXPECT_EQ(pGroup->GetMemberCount(), 3);
    EXPECT_EQ(pGroup->GetMember(1), m_pB);
    // With three members the last index is 2, so 3 is the first one past the end and gives null.
    EXPECT_EQ(pGroup->GetMember(3), nullptr);
    for (CPaint* p : {static_cast<CPaint*>(m_pA), static_cast<CPaint*>(m_pB), static_cast<CPaint*>(m_pC)}) {
        // Being listed in the group must not change whose child a shape is, so parent and holder
        // are still the root.
        EXPECT_EQ(p->GetParent(), pRoot);
        EXPECT_EQ(p->GetHolder(), pRoot);
    }
    EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
    EXPECT_TRUE(pGroup->Is2D());
    // Its box holds the three boxes.
    EXPECT_DOUBLE_EQ(pGroup->GetBoundsMin()->x, m_pA->GetBoundsMin()->x);
    EXPECT_DOUBLE_EQ(pGroup->GetBoundsMax()->y, m_pC->GetBoundsMax()->y);
    // TRUE asks the selection object instead of the entries, and the 2-D group answers 2.
    EXPECT_EQ(View()->GetSelectionKind(TRUE), 2);

    // Deleting it deletes none of them (AddressSanitizer watches).
    View()->ReleaseSelectionObject();
    EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
    EXPECT_EQ(pRoot->GetMember(0), m_pA);
    // The document forgetting it on a removal: the same.
    ASSERT_EQ(View()->MakeSelectionObject(), 1);
    // The entries outlived the release above, so the group could be made again without selecting
    // anything. Forgetting has to clear both the pointer and the owned flag.
    View()->ForgetMultiSelection();
    EXPECT_EQ(View()->m_pSelectionObject, nullptr);
    EXPECT_EQ(View()->m_bSelectionObjectOwned, 0);
    EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
}

TEST_F(ConnectorObject, TheSelectionKindAsksTheLibraryBarThenTheSelectionObjectThenTheSelection)
{
    struct Case {
        const char* id;
        bool bLibraryItem;
        BOOL bMaster2D;
        BOOL bUseSelectionObject;
        std::vector<CPaint*> selection;
        int nExpected;
    };
    // The two library cases select an object of the opposite kind: a line (1) under a 2-D master
    // (2), and a box (2) under a 1-D master (1). An answer taken from the selection would
    // therefore fail. The last case has a box selected but no selection object, and must give 0
    // without falling back to the box.
    const Case cases[] = {
        {"a 2-D master of the library", true, TRUE, FALSE, {m_pLine}, 2},
        {"a 1-D master of the library", true, FALSE, FALSE, {m_pA}, 1},
        {"nothing selected", false, TRUE, FALSE, {}, 0},
        {"a box", false, TRUE, FALSE, {m_pA}, 2},
        {"a line", false, TRUE, FALSE, {m_pLine}, 1},
        {"two objects", false, TRUE, FALSE, {m_pLine, m_pA}, 2},
        {"no selection object made", false, TRUE, TRUE, {m_pA}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_libraryBar.m_bSelection = c.bLibraryItem;
        m_libraryBar.m_bItem = c.bLibraryItem;
        m_libraryBar.m_bMaster = c.bLibraryItem;
        m_libraryBar.m_bMaster2D = c.bMaster2D;
        for (CPaint* p : c.selection)
            Select(p);
        EXPECT_EQ(View()->GetSelectionKind(c.bUseSelectionObject), c.nExpected);
        View()->m_selection.clear();
    }
    // The library bar is a fixture member the view reads, so it goes back to its default state
    // before teardown.
    m_libraryBar = CFakeLibraryBar();
}

}  // namespace
}  // namespace viewtest
