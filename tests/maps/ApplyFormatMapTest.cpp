// A format map applied to a page: the drawing takes it in one step named
// "Format Map" whose first record holds the former map, only the values that
// changed are written (a second run writes nothing), the shown levels grow
// to reach every branch, Cancel at any step takes everything back with
// nothing left to redo, a larger form moves its branch clear of what it
// reaches, and pages without a map or a selection.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/FormatMap.h"
#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "maps/FormatMapApply.h"
#include "maps/MapBranchLook.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/MapFixture.h"
#include "tests/support/TestEnv.h"

namespace {

class ApplyFormatMap : public MapFixture {
protected:
    ApplyFormatMap()
    {
        // The drawing's map as a map applied before leaves it.
        Drawing().GetFormatMap().ClearChanged();
    }

    // A theme with two main branches, the first with a sub-branch that has
    // a sub-branch of its own.
    void BuildMap()
    {
        m_pTheme = AddMaster(ROLE_CENTRAL_THEME, CDPoint(1500.0, 1000.0));
        m_pMainA = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pMainB = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pSub = Insert(ROLE_SUB_CURVED, m_pMainA);
        m_pSubSub = Insert(ROLE_SUB_CURVED, m_pSub);
        ASSERT_NE(m_pSubSub, nullptr);
    }
    std::vector<CPaint*> Branches() const { return {m_pMainA, m_pMainB, m_pSub, m_pSubSub}; }

    static int Fill(CPaint* pShape) { return GetFillPath(pShape)->GetFillRecord()->FillColor.GetValue(); }
    static int Weight(CPaint* pShape) { return GetFillPath(pShape)->GetLineFormat()->LineWeight; }
    static int TextColor(CPaint* pShape)
    {
        return pShape->GetTextBlock(0)->GetCharacterRun(0)->Color.GetValue();
    }
    // What the run may change of a branch, for comparing before and after.
    struct Look {
        int nFill;
        int nWeight;
        int nColor;
        bool operator==(const Look&) const = default;
    };
    static std::vector<Look> Looks(const std::vector<CPaint*>& shapes)
    {
        std::vector<Look> looks;
        for (CPaint* p : shapes)
            looks.push_back({Fill(p), Weight(p), TextColor(p)});
        return looks;
    }
    std::string UndoText()
    {
        CString strText;
        History().GetUndoText(strText);
        return std::string(strText);
    }
    void Apply(const CFormatMap& map, BOOL bSelectionOnly = FALSE)
    {
        format_map::ApplyFormatMap(m_View, map, bSelectionOnly);
    }
    // A copy of the drawing's map with changes made to it.
    CFormatMap Changed(void (*change)(CFormatMap&))
    {
        CFormatMap map(Drawing().GetFormatMap());
        change(map);
        return map;
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pMainA = nullptr;
    CPaint* m_pMainB = nullptr;
    CPaint* m_pSub = nullptr;
    CPaint* m_pSubSub = nullptr;
};

// Only the one value that differs is written, to main branches only; what
// the user set on a branch otherwise stays. The drawing takes the map with
// its marks cleared; Undo and Redo swap both the branches and the map.
TEST_F(ApplyFormatMap, OnlyTheChangedValuesAreWritten)
{
    BuildMap();
    m_pMainB->SetLineWeight(9);
    const std::vector<Look> before = Looks(Branches());
    const CFormatMap former(Drawing().GetFormatMap());
    const int nCount = History().GetCount();

    const CFormatMap map = Changed([](CFormatMap& m) { m.topic_fill_fore.Set(3); });
    Apply(map);
    EXPECT_EQ(History().GetCount(), nCount + 1);
    EXPECT_EQ(UndoText(), "&Undo Format Map\tCtrl+Z");
    // The former map first, then the two fills.
    EXPECT_EQ(Kinds(), "131 80 80");
    for (CPaint* p : {m_pMainA, m_pMainB})
        EXPECT_EQ(Fill(p), 3);
    EXPECT_EQ(Weight(m_pMainB), 9);
    EXPECT_EQ(Looks({m_pSub, m_pSubSub}), (std::vector<Look>{before[2], before[3]}));
    EXPECT_TRUE(Drawing().GetFormatMap() == map);
    EXPECT_FALSE(Drawing().GetFormatMap().IsAnyChanged());
    EXPECT_EQ(m_View.m_Progress.m_nSteps, Root()->GetMemberCount());
    EXPECT_EQ(m_View.m_Progress.m_nUpper, Root()->GetMemberCount());
    EXPECT_EQ(std::string(m_View.m_Progress.m_strText), "Format Map");
    EXPECT_EQ(m_View.m_calls.back(), "progress gone");

    const std::vector<Look> after = Looks(Branches());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Looks(Branches()), before);
    EXPECT_TRUE(Drawing().GetFormatMap() == former);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Looks(Branches()), after);
    EXPECT_TRUE(Drawing().GetFormatMap() == map);
}

// The same map again, as the drawing holds it after the run: one step
// holding only the former map. A map that still carries its changed marks
// has those values written again (the drawing takes the marks with the
// map), equal as they are.
TEST_F(ApplyFormatMap, ASecondRunWritesNothing)
{
    BuildMap();
    const CFormatMap map = Changed([](CFormatMap& m) {
        m.sub_line_width.Set(4);
        m.topic_text_fore.Set(6);
    });
    Apply(map);
    EXPECT_EQ(Weight(m_pSub), 4);
    EXPECT_EQ(TextColor(m_pMainA), 6);
    const std::vector<Look> looks = Looks(Branches());
    const CFormatMap applied(Drawing().GetFormatMap());
    Apply(applied);
    EXPECT_EQ(Kinds(), "131");
    EXPECT_EQ(Looks(Branches()), looks);

    Apply(map);
    EXPECT_EQ(Kinds(), "131 70 70");
    EXPECT_EQ(Looks(Branches()), looks);
}

// Every line, fill and text value the map changed reaches every branch of
// its kind, free branches too; the theme and plain objects are passed over.
TEST_F(ApplyFormatMap, EveryKindTakesItsSideAndFreeBranchesToo)
{
    BuildMap();
    CPaint* pFreeMain = AddMaster(ROLE_MAIN_ROUND, CDPoint(4000.0, 3000.0));
    CPaint* pFreeSub = AddMaster(ROLE_SUB_ARROW, CDPoint(4000.0, 500.0));
    CPaint* pBox = AddBox(CDPoint(300.0, 300.0), true);
    const int nThemeWeight = Weight(m_pTheme);
    const int nBoxColor = TextColor(pBox);
    Apply(Changed([](CFormatMap& m) {
        m.sub_line_width.Set(5);
        m.sub_text_fore.Set(8);
        m.topic_line_width.Set(6);
        m.topic_text_fore.Set(9);
    }));
    for (CPaint* p : {m_pMainA, m_pMainB, pFreeMain}) {
        EXPECT_EQ(Weight(p), 6);
        EXPECT_EQ(TextColor(p), 9);
    }
    for (CPaint* p : {m_pSub, m_pSubSub, pFreeSub}) {
        EXPECT_EQ(Weight(p), 5);
        EXPECT_EQ(TextColor(p), 8);
    }
    EXPECT_EQ(Weight(m_pTheme), nThemeWeight);
    EXPECT_EQ(TextColor(pBox), nBoxColor);
}

// The shown levels grow to the deepest branch the run reaches (and never
// shrink); all levels shown stays so.
TEST_F(ApplyFormatMap, ShownLevelsRaisedToReachEveryBranch)
{
    BuildMap();
    ASSERT_GE(m_pSubSub->GetMapLevel(), 3);
    struct Case {
        int nShown;
        BOOL bSelectionOnly;
        std::vector<CPaint*> selection;
        int nExpected;
    };
    const Case cases[] = {
        {1, FALSE, {}, m_pSubSub->GetMapLevel()},
        {1, TRUE, {m_pSub}, m_pSub->GetMapLevel()},
        {-1, FALSE, {}, -1},
        {9, FALSE, {}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nShown);
        Root()->SetBranchLevels(c.nShown);
        m_View.m_selection = c.selection;
        Apply(Changed([](CFormatMap& m) { m.topic_fill_fore.Set(m.topic_fill_fore.Get() + 1); }),
              c.bSelectionOnly);
        EXPECT_EQ(Root()->GetBranchLevels(), c.nExpected);
    }
}

// Cancel at any step: the branches, the drawing's map (flags included), the
// shown levels and the history are as before, nothing to redo, and the
// caller is told.
TEST_F(ApplyFormatMap, CancelAtAnyStepTakesEverythingBack)
{
    BuildMap();
    const int nMembers = Root()->GetMemberCount();
    for (int nCancelAt = 1; nCancelAt <= nMembers; ++nCancelAt) {
        SCOPED_TRACE(nCancelAt);
        Root()->SetBranchLevels(1);
        Drawing().GetFormatMap().SetName("Before");
        const CFormatMap former(Drawing().GetFormatMap());
        const std::vector<Look> looks = Looks(Branches());
        const int nCount = History().GetCount();
        const int nCurrent = History().GetCurrentIndex();
        const std::string strUndo = UndoText();
        m_View.m_Progress = CFakeProgress();
        m_View.m_Progress.m_nCancelAt = nCancelAt;
        m_View.m_calls.clear();

        EXPECT_THROW(Apply(Changed([](CFormatMap& m) {
                         m.SetName("After");
                         m.topic_fill_fore.Set(4);
                         m.sub_line_width.Set(7);
                         m.topic_text_fore.Set(2);
                     })),
                     CCancelException);
        EXPECT_EQ(Looks(Branches()), looks);
        EXPECT_TRUE(Drawing().GetFormatMap() == former);
        EXPECT_EQ(std::string(Drawing().GetFormatMap().GetName()), "Before");
        EXPECT_FALSE(Drawing().GetFormatMap().IsAnyChanged());
        EXPECT_EQ(Root()->GetBranchLevels(), 1);
        EXPECT_EQ(History().GetCount(), nCount);
        EXPECT_EQ(History().GetCurrentIndex(), nCurrent);
        EXPECT_FALSE(History().CanRedo());
        EXPECT_EQ(UndoText(), strUndo);
        EXPECT_EQ(m_View.m_Progress.m_nSteps, nCancelAt);
    }
}

// A page without a theme, without branches or without anything, and the
// selection-only flag with nothing selected: the drawing's map still
// changes, in one step named "Format Map" that Undo takes back.
TEST_F(ApplyFormatMap, NoBranchesToFormat)
{
    struct Case {
        const char* id;
        bool bBox;
        bool bBranches;
        BOOL bSelectionOnly;
    };
    const Case cases[] = {
        {"empty page", false, false, FALSE},
        {"plain objects only", true, false, FALSE},
        {"nothing selected", true, true, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.bBox)
            AddBox(CDPoint(500.0, 500.0), true);
        std::vector<Look> looks;
        if (c.bBranches) {
            BuildMap();
            looks = Looks(Branches());
        }
        m_View.m_selection.clear();
        const CFormatMap former(Drawing().GetFormatMap());
        const int nCurrent = History().GetCurrentIndex();
        const CFormatMap map = Changed([](CFormatMap& m) { m.topic_shape.Set(m.topic_shape.Get() + 1); });
        Apply(map, c.bSelectionOnly);
        EXPECT_TRUE(Drawing().GetFormatMap() == map);
        EXPECT_EQ(History().GetCurrentIndex(), nCurrent + 1);
        EXPECT_FALSE(History().CanRedo());
        EXPECT_EQ(UndoText(), "&Undo Format Map\tCtrl+Z");
        EXPECT_EQ(Kinds(), "131");
        if (c.bBranches) {
            EXPECT_EQ(Looks(Branches()), looks);
        }
        ASSERT_TRUE(Undo());
        EXPECT_TRUE(Drawing().GetFormatMap() == former);
    }
}

// With the flag set only the selected branches are formatted.
TEST_F(ApplyFormatMap, SelectionOnly)
{
    BuildMap();
    const std::vector<Look> before = Looks(Branches());
    m_View.m_selection = {m_pMainB, m_pSubSub};
    Apply(Changed([](CFormatMap& m) {
              m.topic_fill_fore.Set(6);
              m.sub_text_fore.Set(5);
          }),
          TRUE);
    EXPECT_EQ(Fill(m_pMainB), 6);
    EXPECT_EQ(TextColor(m_pSubSub), 5);
    EXPECT_EQ(Looks({m_pMainA, m_pSub}), (std::vector<Look>{before[0], before[2]}));
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 2);
}

// A changed form item turns every branch of its kind into that form (the
// new shapes standing where the old ones stood), a form item out of range
// gives the curved form, Undo brings the old forms back, and the map as the
// drawing holds it afterwards changes no form.
TEST_F(ApplyFormatMap, ChangedFormsReachEveryBranchOfTheirKind)
{
    ASSERT_TRUE(LoadLibraries());
    BuildMap();
    auto roles = [this] {
        std::vector<int> codes;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            codes.push_back(Root()->GetMember(i)->GetRole());
        return codes;
    };
    const std::vector<int> before = roles();
    struct Case {
        const char* id;
        int nSubShape;    // -1: unchanged
        int nTopicShape;  // -1: unchanged
        int nSubRole;
        int nMainRole;
    };
    const Case cases[] = {
        {"sub Arrow", 3, -1, ROLE_SUB_ARROW, ROLE_MAIN_CURVED},
        {"main Star", -1, 10, ROLE_SUB_CURVED, ROLE_MAIN_STAR},
        {"main 11 is Curved", 1, 11, ROLE_SUB_ANGLED, ROLE_MAIN_CURVED},
        {"main 0 is Curved", -1, 0, ROLE_SUB_CURVED, ROLE_MAIN_CURVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from the map as built, its form items at 0.
        Drawing().GetFormatMap().sub_shape.Set(0);
        Drawing().GetFormatMap().topic_shape.Set(4);
        Drawing().GetFormatMap().ClearChanged();
        CFormatMap map(Drawing().GetFormatMap());
        if (c.nSubShape >= 0)
            map.sub_shape.Set(c.nSubShape);
        if (c.nTopicShape >= 0)
            map.topic_shape.Set(c.nTopicShape);
        const int nMembers = Root()->GetMemberCount();
        Apply(map);
        ASSERT_EQ(Root()->GetMemberCount(), nMembers);
        std::vector<int> expected = before;
        for (int& nRole : expected) {
            if (IsSubBranchRole(nRole) && c.nSubShape >= 0)
                nRole = c.nSubRole;
            else if (IsMainBranchRole(nRole) && c.nTopicShape >= 0)
                nRole = c.nMainRole;
        }
        EXPECT_EQ(roles(), expected);

        const CFormatMap applied(Drawing().GetFormatMap());
        std::vector<CPaint*> shapes;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            shapes.push_back(Root()->GetMember(i));
        Apply(applied);
        EXPECT_EQ(Kinds(), "131");
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            EXPECT_EQ(Root()->GetMember(i), shapes[static_cast<size_t>(i)]);

        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Undo());
        EXPECT_EQ(roles(), before);
    }
}

// Without the form's master the branches keep their form, the other values
// still reach them, and one message after the run names what was missing.
TEST_F(ApplyFormatMap, AMissingMasterIsNamedOnceAfterTheRun)
{
    BuildMap();
    CPaint* pFree = AddMaster(ROLE_MAIN_CURVED, CDPoint(4000.0, 3000.0));
    CFormatMap map(Drawing().GetFormatMap());
    map.topic_shape.Set(10);
    map.topic_fill_fore.Set(2);
    std::vector<std::string> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<const char*>(text));
        EXPECT_EQ(m_View.m_calls.back(), "progress gone");
        return IDOK;
    });
    Apply(map);
    m_driver.AnswerEveryMessageBox({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("MainBranchStar"), std::string::npos) << boxes[0];
    for (CPaint* p : {m_pMainA, m_pMainB, pFree}) {
        EXPECT_EQ(p->GetRole(), ROLE_MAIN_CURVED);
        EXPECT_EQ(Fill(p), 2);
    }
}

// Cancelled after the forms of some branches changed: every branch has its
// old form again, in its old place.
TEST_F(ApplyFormatMap, CancelTakesTheFormsBack)
{
    ASSERT_TRUE(LoadLibraries());
    BuildMap();
    std::vector<CPaint*> members;
    for (int i = 0; i < Root()->GetMemberCount(); ++i)
        members.push_back(Root()->GetMember(i));
    CFormatMap map(Drawing().GetFormatMap());
    map.sub_shape.Set(2);
    map.topic_shape.Set(8);
    m_View.m_Progress.m_nCancelAt = Root()->GetMemberCount();
    EXPECT_THROW(Apply(map), CCancelException);
    ASSERT_EQ(Root()->GetMemberCount(), static_cast<int>(members.size()));
    for (int i = 0; i < Root()->GetMemberCount(); ++i)
        EXPECT_EQ(Root()->GetMember(i), members[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(m_pSub->GetRole(), ROLE_SUB_CURVED);
    EXPECT_EQ(m_pMainA->GetRole(), ROLE_MAIN_CURVED);
    EXPECT_FALSE(History().CanRedo());
}

// A boxed form is larger than a line's text: a branch whose new topic
// reaches the central theme or a neighbour moves clear, its sub-branches
// with it, while one already clear stays where it was put. One Undo puts
// the forms and the places back, Redo does both again.
TEST_F(ApplyFormatMap, BoxedFormsMoveClearOfWhatTheyReach)
{
    ASSERT_TRUE(LoadLibraries());
    m_pTheme = AddTheme(CDPoint(1500.0, 1000.0));
    m_pMainA = Insert(ROLE_MAIN_CURVED, m_pTheme);
    m_pMainB = Insert(ROLE_MAIN_CURVED, m_pTheme);
    m_pSub = Insert(ROLE_SUB_CURVED, m_pMainA);
    m_pSubSub = Insert(ROLE_SUB_CURVED, m_pSub);
    CPaint* pMainC = Insert(ROLE_MAIN_CURVED, m_pTheme);
    CPaint* pFar = Insert(ROLE_MAIN_CURVED, m_pTheme);
    ASSERT_NE(pFar, nullptr);
    // By hand, each text clear: one end just beside the theme, two ends
    // side by side on the other side, one far off.
    SetTip(m_pMainA, CDPoint(1660.0, 1000.0));
    SetTip(m_pMainB, CDPoint(1100.0, 1000.0));
    SetTip(pMainC, CDPoint(1160.0, 1000.0));
    SetTip(pFar, CDPoint(2600.0, 200.0));
    SetTip(m_pSub, CDPoint(1900.0, 1000.0));
    SetTip(m_pSubSub, CDPoint(2200.0, 1000.0));
    // The branches by their places in the page's list, which a new form
    // keeps.
    const int nA = MemberIndex(m_pMainA);
    const std::vector<int> branches = {nA,
                                       MemberIndex(m_pMainB),
                                       MemberIndex(pMainC),
                                       MemberIndex(pFar),
                                       MemberIndex(m_pSub),
                                       MemberIndex(m_pSubSub)};
    auto member = [this](int n) { return Root()->GetMember(n); };
    auto tips = [&] {
        std::vector<CDPoint> points;
        for (int n : branches)
            points.push_back(Control(member(n), 1));
        return points;
    };
    auto roles = [&] {
        std::vector<int> codes;
        for (int n : branches)
            codes.push_back(member(n)->GetRole());
        return codes;
    };
    auto overlapping = [&] {
        std::vector<int> found;
        for (int n : branches)
            if (!member(n)->IsTopicClear())
                found.push_back(n);
        return found;
    };
    ASSERT_EQ(overlapping(), std::vector<int>{});
    const std::vector<CDPoint> tipsBefore = tips();
    const std::vector<int> rolesBefore = roles();

    for (const char* pszPreset : {"Cloudy", "Round", "Star"}) {
        SCOPED_TRACE(pszPreset);
        CFormatMap map(Drawing().GetFormatMap());
        for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
            CFormatMap preset;
            preset.ApplyPreset(n);
            if (std::string(preset.GetName()) == pszPreset)
                map.topic_shape.Set(preset.topic_shape.Get());
        }
        Apply(map);
        const std::vector<CDPoint> tipsAfter = tips();
        EXPECT_GE(member(nA)->GetRole(), ROLE_FIRST_BIG_BRANCH);
        EXPECT_LE(member(nA)->GetRole(), ROLE_LAST_BIG_BRANCH);
        EXPECT_EQ(overlapping(), std::vector<int>{});
        // The one on the theme and one of the two side by side moved; the
        // far one and the other stayed.
        const CDPoint moved = tipsAfter[0] - tipsBefore[0];
        EXPECT_GT(std::abs(moved.x) + std::abs(moved.y), 1.0);
        EXPECT_NE(tipsAfter[1] == tipsBefore[1], tipsAfter[2] == tipsBefore[2]);
        EXPECT_EQ(tipsAfter[3], tipsBefore[3]);
        // The sub-branches went along with the end they hang on.
        for (size_t i : {size_t{4}, size_t{5}}) {
            EXPECT_NEAR(tipsAfter[i].x - tipsBefore[i].x, moved.x, 0.01);
            EXPECT_NEAR(tipsAfter[i].y - tipsBefore[i].y, moved.y, 0.01);
        }
        EXPECT_EQ(Control(member(branches[4]), 0), tipsAfter[0]);

        ASSERT_TRUE(Undo());
        EXPECT_EQ(roles(), rolesBefore);
        EXPECT_EQ(tips(), tipsBefore);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(tips(), tipsAfter);
        EXPECT_EQ(overlapping(), std::vector<int>{});
        ASSERT_TRUE(Undo());
    }
}

// The map the run left is the drawing's when the document is saved and
// opened again; Undo after the run restores the one before.
TEST_F(ApplyFormatMap, TheAppliedMapIsSavedWithTheDocument)
{
    ASSERT_TRUE(LoadLibraries());
    BuildMap();
    const CFormatMap map = Changed([](CFormatMap& m) {
        m.SetName("Star");
        m.topic_shape.Set(10);
        m.sub_font_name.Set("Verdana");
        m.topic_fill_pattern.Set(52);
    });
    Apply(map);
    const std::string strPath = testenv::MakeTempDir("applyformatmap") + "/map.tvd";
    ASSERT_TRUE(m_Doc.OnSaveDocument(strPath.c_str()));
    CMapTestDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(strPath.c_str()));
    const CFormatMap& loaded = reopened.GetDrawing()->GetFormatMap();
    EXPECT_TRUE(loaded == map);
    EXPECT_EQ(std::string(loaded.GetName()), "Star");
    EXPECT_FALSE(loaded.IsAnyChanged());
}

}  // namespace
