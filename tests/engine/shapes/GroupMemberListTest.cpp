// A group's member list under removals and insertions in batches: the order
// members keep when some leave from the front, middle or back or scattered,
// the order the leaving ones are handed over in, the index of a member
// against a plain search after any mix of changes, a batch insertion
// against one insertion at a time, and the bounds a group keeps when a
// member leaves.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A group of n test shapes (guides where asked) and their pointers in order.
struct CNumberedGroup {
    explicit CNumberedGroup(int nCount, const std::vector<int>& guides = {})
    {
        for (int i = 0; i < nCount; i++) {
            const bool bGuide = std::find(guides.begin(), guides.end(), i) != guides.end();
            auto pShape = std::make_unique<CTestShape>(bGuide ? SHAPE_GUIDE : SHAPE_PATH);
            shapes.push_back(pShape.get());
            group.InsertMember(i, std::move(pShape));
        }
    }
    // The members as their numbers of creation, e.g. "0 2 5".
    std::string Order() const
    {
        std::string str;
        for (int i = 0; i < group.GetMemberCount(); i++)
            str += (i ? " " : "") + std::to_string(NumberOf(group.GetMember(i)));
        return str;
    }
    int NumberOf(const CPaint* pShape) const
    {
        auto it = std::find(shapes.begin(), shapes.end(), pShape);
        return it == shapes.end() ? -1 : static_cast<int>(it - shapes.begin());
    }
    // Every member's index as a plain search finds it.
    void ExpectIndexesAsSearched() const
    {
        for (size_t n = 0; n < shapes.size(); n++) {
            int nSearched = -1;
            for (int i = 0; i < group.GetMemberCount(); i++)
                if (group.GetMember(i) == shapes[n])
                    nSearched = i;
            EXPECT_EQ(group.IndexOfMember(shapes[n]), nSearched) << "shape " << n;
        }
    }

    CGroup group;
    std::vector<CPaint*> shapes;
};

TEST(GroupMemberList, RemovedMembersLeaveTheRestInOrder)
{
    const struct {
        const char* id;
        std::vector<int> listed;  // numbers of the shapes asked for, in order
        std::vector<int> handed;  // numbers of those handed over, in order
        const char* left;
    } cases[] = {
        {"front", {0, 1, 2}, {0, 1, 2}, "3 4 5 6 7 8 9"},
        {"middle", {4, 5}, {4, 5}, "0 1 2 3 6 7 8 9"},
        {"back", {7, 8, 9}, {7, 8, 9}, "0 1 2 3 4 5 6"},
        {"interleaved", {8, 1, 5, 3}, {8, 1, 5, 3}, "0 2 4 6 7 9"},
        {"all backwards", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, ""},
        {"listed twice", {2, 6, 2}, {2, 6}, "0 1 3 4 5 7 8 9"},
        {"a stranger among them", {3, -1, 4}, {3, 4}, "0 1 2 5 6 7 8 9"},
        {"none", {}, {}, "0 1 2 3 4 5 6 7 8 9"},
    };
    CTestShape stranger;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CNumberedGroup g(10, {9});
        std::vector<CPaint*> listed;
        for (int n : c.listed)
            listed.push_back(n < 0 ? &stranger : g.shapes[static_cast<size_t>(n)]);
        std::string strCalls;
        std::vector<std::unique_ptr<CPaint>> removed = g.group.RemoveMembers(
            listed,
            [&](CPaint* p) {
                EXPECT_EQ(p->GetHolder(), &g.group) << "still a member before it leaves";
                strCalls += "b" + std::to_string(g.NumberOf(p)) + " ";
            },
            [&](CPaint* p) {
                EXPECT_EQ(p->GetHolder(), nullptr);
                EXPECT_EQ(g.group.IndexOfMember(p), -1);
                strCalls += "a" + std::to_string(g.NumberOf(p)) + " ";
            });
        std::vector<int> handed;
        std::string strExpectedCalls;
        for (const auto& p : removed) {
            handed.push_back(g.NumberOf(p.get()));
            strExpectedCalls +=
                "b" + std::to_string(handed.back()) + " a" + std::to_string(handed.back()) + " ";
        }
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(strCalls, strExpectedCalls) << "each shape leaves between its two calls, in list order";
        EXPECT_EQ(g.Order(), c.left);
        const bool bGuideLeft = g.group.IndexOfMember(g.shapes[9]) >= 0;
        EXPECT_EQ(g.group.GetGuideCount(), bGuideLeft ? 1 : 0);
        g.ExpectIndexesAsSearched();
    }
}

// Any mix of insertions, removals, moves and batch removals: every member's
// index is what a search of the list finds, and a stranger has none.
TEST(GroupMemberList, IndexOfAMemberAgreesWithASearch)
{
    std::mt19937 random(4711);
    CNumberedGroup g(0);
    CGroup other;
    auto pForeign = std::make_unique<CTestShape>();
    CPaint* pForeignRaw = pForeign.get();
    other.AddChild(std::move(pForeign));
    std::vector<std::unique_ptr<CPaint>> outside;
    for (int nStep = 0; nStep < 600; nStep++) {
        SCOPED_TRACE("step " + std::to_string(nStep));
        const int nCount = g.group.GetMemberCount();
        const int nDraw = static_cast<int>(random() % 10);
        if (nDraw < 4 || nCount < 2) {
            std::unique_ptr<CPaint> pShape;
            if (!outside.empty()) {
                pShape = std::move(outside.back());
                outside.pop_back();
            } else {
                pShape = std::make_unique<CTestShape>();
                g.shapes.push_back(pShape.get());
            }
            g.group.InsertMember(static_cast<int>(random() % static_cast<unsigned>(nCount + 1)),
                                 std::move(pShape));
        } else if (nDraw < 6) {
            outside.push_back(
                g.group.RemoveMember(static_cast<int>(random() % static_cast<unsigned>(nCount))));
        } else if (nDraw < 8) {
            g.group.MoveMember(static_cast<int>(random() % static_cast<unsigned>(nCount)),
                               static_cast<int>(random() % static_cast<unsigned>(nCount)));
        } else {
            std::vector<CPaint*> listed;
            for (int k = 0; k < 3; k++)
                listed.push_back(
                    g.group.GetMember(static_cast<int>(random() % static_cast<unsigned>(nCount))));
            for (auto& p : g.group.RemoveMembers(listed, nullptr, nullptr))
                outside.push_back(std::move(p));
        }
        // Looked up twice over: the first round after a change searches,
        // the second numbers the list.
        for (int nRound = 0; nRound < 2; nRound++)
            g.ExpectIndexesAsSearched();
        EXPECT_EQ(g.group.IndexOfMember(pForeignRaw), -1);
        EXPECT_EQ(g.group.IndexOfMember(nullptr), -1);
        if (HasFailure())
            return;
    }
}

// A batch insertion puts each shape where InsertMember one at a time would.
TEST(GroupMemberList, BatchInsertionAsOneAtATime)
{
    const struct {
        const char* id;
        int nBefore;
        std::vector<int> indexes;
    } cases[] = {
        {"into an empty group", 0, {0, 1, 2}},  {"ascending among members", 5, {0, 2, 4, 8, 9}},
        {"at the end", 3, {3, 4, 5}},           {"out of order", 4, {3, 1, 5, 0}},
        {"the same index twice", 4, {2, 2, 2}}, {"beyond the end and negative", 3, {10, -1, 1, 99}},
    };
    std::mt19937 random(50);
    std::vector<std::pair<std::string, std::pair<int, std::vector<int>>>> rows;
    for (const auto& c : cases)
        rows.push_back({c.id, {c.nBefore, c.indexes}});
    for (int n = 0; n < 30; n++) {
        std::vector<int> indexes;
        const int nBefore = static_cast<int>(random() % 8);
        for (int k = static_cast<int>(random() % 8); k > 0; k--)
            indexes.push_back(static_cast<int>(random() % 14) - 2);
        if (n % 2 == 0)
            std::sort(indexes.begin(), indexes.end());
        rows.push_back({"mix " + std::to_string(n), {nBefore, indexes}});
    }
    for (const auto& [id, row] : rows) {
        SCOPED_TRACE(id);
        const auto& [nBefore, indexes] = row;
        CNumberedGroup batch(nBefore);
        CNumberedGroup single(nBefore);
        std::vector<CGroup::CMemberInsertion> insertions;
        for (size_t k = 0; k < indexes.size(); k++) {
            auto pBatch = std::make_unique<CTestShape>();
            auto pSingle = std::make_unique<CTestShape>();
            batch.shapes.push_back(pBatch.get());
            single.shapes.push_back(pSingle.get());
            insertions.push_back({indexes[k], std::move(pBatch)});
            single.group.InsertMember(indexes[k], std::move(pSingle));
        }
        insertions.push_back({0, nullptr});  // skipped
        batch.group.InsertMembers(insertions);
        EXPECT_EQ(batch.Order(), single.Order());
        batch.ExpectIndexesAsSearched();
        for (CPaint* p : batch.shapes)
            EXPECT_EQ(p->GetHolder(), &batch.group);
    }
}

// The group's bounds after a member left: kept while another member still
// reaches each edge the removed one reached, made again from the members
// left otherwise.
TEST(GroupMemberList, BoundsFollowOnlyARemovalThatMovesAnEdge)
{
    struct Box {
        double x0, y0, x1, y1;
    };
    // A 3 x 2 grid of 10 x 10 boxes 20 apart, and a guide far outside.
    const std::vector<Box> boxes = {{0, 0, 10, 10},  {20, 0, 30, 10},  {40, 0, 50, 10},
                                    {0, 20, 10, 30}, {20, 20, 30, 30}, {40, 20, 50, 30}};
    const struct {
        const char* id;
        std::vector<int> removed;  // in turn; the last one is checked
        bool bRemade;
        Box after;
    } cases[] = {
        {"interior edge shared", {1}, false, {0, 0, 50, 30}},
        {"corner, both edges shared", {0}, false, {0, 0, 50, 30}},
        {"the last of the bottom row", {0, 1, 2}, true, {0, 20, 50, 30}},
        {"the last of the right column", {2, 5}, true, {0, 0, 30, 30}},
        {"the guide", {6}, false, {0, 0, 50, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CNumberedGroup g(7, {6});
        for (size_t i = 0; i < boxes.size(); i++)
            g.shapes[i]->SetBounds(CDPoint(boxes[i].x0, boxes[i].y0), CDPoint(boxes[i].x1, boxes[i].y1));
        g.shapes[6]->SetBounds(CDPoint(-500, -500), CDPoint(900, 900));
        g.group.SetBounds(CDPoint(0, 0), CDPoint(50, 30));
        BOOL bRemade = FALSE;
        for (int n : c.removed) {
            std::unique_ptr<CPaint> pGone =
                g.group.RemoveMember(g.group.IndexOfMember(g.shapes[static_cast<size_t>(n)]));
            ASSERT_TRUE(pGone);
            bRemade = g.group.UpdateBoundsAfterRemoval(*pGone);
        }
        EXPECT_EQ(bRemade != FALSE, c.bRemade);
        EXPECT_EQ(g.group.GetStoredBoundsMin(), CDPoint(c.after.x0, c.after.y0));
        EXPECT_EQ(g.group.GetStoredBoundsMax(), CDPoint(c.after.x1, c.after.y1));
    }
}

}  // namespace
