// The object that comes next in document order for the arrow keys, on the
// shapes' test page (root: group {A, B}, geometry, text): forwards and
// backwards, into and out of groups, wrapping around at the level the caller
// names, past hidden and locked layers, and a map object or central theme
// answering for itself.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "tests/engine/shapes/LayerDrawing.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using drawtest::CLayerDrawing;
using drawtest::kHiddenLayer;
using drawtest::kLockedLayer;

// A test page whose context uses a drawing with layers. The destructor body runs before the
// members are destroyed, so the context is back on the page's own drawing by the time the layered
// one goes.
struct SiblingPage {
    SiblingPage() { m_Page.m_Context.SetDocument(&m_Drawing); }
    ~SiblingPage() { m_Page.m_Context.SetDocument(&m_Page.m_Drawing); }

    CShapePage m_Page;
    CLayerDrawing m_Drawing;
};

TEST(NextSibling, FollowsDocumentOrderAndWrapsAtTheStopLevel)
{
    // The objects are named by functions of the page because each case builds its own page, so no
    // pointers exist yet when the table is written.
    struct Case {
        const char* id;
        std::function<void(CShapePage&)> arrange;
        std::function<CPaint*(CShapePage&)> from;
        std::function<CPaint*(CShapePage&)> stop;
        int bBackwards;
        std::function<CPaint*(CShapePage&)> expected;
    };
    auto none = [](CShapePage&) -> CPaint* { return nullptr; };
    auto nothing = [](CShapePage&) {};
    auto a = [](CShapePage& p) -> CPaint* { return p.m_pMemberA; };
    auto b = [](CShapePage& p) -> CPaint* { return p.m_pMemberB; };
    auto group = [](CShapePage& p) -> CPaint* { return p.m_pGroup; };
    auto geometry = [](CShapePage& p) -> CPaint* { return p.m_pGeometry; };
    auto text = [](CShapePage& p) -> CPaint* { return p.m_pText; };
    auto root = [](CShapePage& p) -> CPaint* { return p.m_pRoot; };
    // The walk answers with members rather than their group, entering at A forwards and at B
    // backwards. With no stop it climbs out of the group, so B leads to the geometry; with the
    // root as stop it wraps inside, so B leads to A. A group with the map object or central theme
    // role is returned whole.
    const Case cases[] = {
        {"next-at-the-top", nothing, geometry, none, 0, text},
        {"wrap-into-a-group", nothing, text, none, 0, a},
        {"into-a-group-backwards", nothing, geometry, none, 1, b},
        {"inside-a-group", nothing, a, none, 0, b},
        {"out-of-a-group", nothing, b, none, 0, geometry},
        {"out-of-a-group-backwards-wraps", nothing, a, none, 1, text},
        {"wrap-inside-the-stop-group", nothing, b, root, 0, a},
        {"wrap-inside-the-stop-group-backwards", nothing, a, root, 1, b},
        {"hidden-skipped", [](CShapePage& p) { p.m_pGeometry->SetLayer(kHiddenLayer); }, b, none, 0, text},
        {"locked-skipped", [](CShapePage& p) { p.m_pGeometry->SetLayer(kLockedLayer); }, text, none, 1, b},
        // A group is hidden when a member is.
        {"group-with-a-hidden-member", [](CShapePage& p) { p.m_pMemberA->SetLayer(kHiddenLayer); }, text,
         none, 0, geometry},
        {"hidden-member-inside-its-group", [](CShapePage& p) { p.m_pMemberB->SetLayer(kLockedLayer); }, a,
         root, 0, a},
        {"map-object-is-itself", [](CShapePage& p) { p.m_pGroup->SetRole(ROLE_MAIN_CURVED); }, text, none, 0,
         group},
        {"central-theme-is-itself", [](CShapePage& p) { p.m_pGroup->SetRole(ROLE_CENTRAL_THEME); }, geometry,
         none, 1, group},
        {"every-other-hidden",
         [](CShapePage& p) {
             // B keeps its layer, but hiding A is enough to rule out the whole group. With the
             // text locked too, the walk comes back to where it began.
             p.m_pMemberA->SetLayer(kHiddenLayer);
             p.m_pText->SetLayer(kLockedLayer);
         },
         geometry, none, 0, geometry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SiblingPage page;
        CShapePage& p = page.m_Page;
        c.arrange(p);
        EXPECT_EQ(c.from(p)->GetNextSibling(c.stop(p), c.bBackwards), c.expected(p));
    }
}

TEST(NextSibling, AnObjectAloneIsItsOwnNext)
{
    SiblingPage page;
    CShapePage& p = page.m_Page;
    // Only the geometry shape stays on the page.
    std::unique_ptr<CPaint> pText = p.m_pRoot->RemoveMember(2);
    std::unique_ptr<CPaint> pGroup = p.m_pRoot->RemoveMember(0);
    ASSERT_EQ(p.m_pRoot->GetMemberCount(), 1);
    for (int bBackwards : {0, 1}) {
        SCOPED_TRACE(bBackwards);
        EXPECT_EQ(p.m_pGeometry->GetNextSibling(nullptr, bBackwards), p.m_pGeometry);
    }
}

TEST(NextSibling, AShapeItsGroupDoesNotHoldStartsAtTheGroup)
{
    SiblingPage page;
    CShapePage& p = page.m_Page;
    CTestShape loose;
    EXPECT_EQ(loose.GetNextSibling(nullptr, 0), nullptr) << "no group at all";
    // This sets just the shape's link to its parent; the group does not list it. The search
    // therefore has no position to go on from and enters the group at its first member forwards,
    // or at its last one backwards.
    loose.SetParent(p.m_pGroup);
    EXPECT_EQ(loose.GetNextSibling(nullptr, 0), p.m_pMemberA);
    EXPECT_EQ(loose.GetNextSibling(nullptr, 1), p.m_pMemberB);
    // An empty group answers nothing.
    CGroup empty;
    loose.SetParent(&empty);
    EXPECT_EQ(loose.GetNextSibling(nullptr, 0), nullptr);
}

}  // namespace
