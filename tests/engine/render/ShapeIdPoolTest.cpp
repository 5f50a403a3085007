// The page's id pool: which freed ids come back and in what order, against a
// plain list that searches and erases (the rule written the simplest way),
// over fixed sequences and a long seeded mix of frees, reclaims, new ids,
// reads of the list and thresholds.
#include "engine/render/ShapeIdPool.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The rule the simplest way: a list in the order freed, the first
// occurrence erased on a reclaim, the last one handed out above the
// threshold.
class CPlainIdPool {
public:
    int32_t NewID()
    {
        if (!m_Free.empty() && m_Free.back() > m_nThreshold) {
            const int32_t nID = m_Free.back();
            m_Free.pop_back();
            return nID;
        }
        return ++m_nLast;
    }
    int AppendFree(int32_t nID)
    {
        m_Free.push_back(nID);
        return static_cast<int>(m_Free.size()) - 1;
    }
    void Reclaim(int32_t nID)
    {
        auto it = std::find(m_Free.begin(), m_Free.end(), nID);
        if (it != m_Free.end())
            m_Free.erase(it);
    }

    int32_t m_nLast = 0;
    int32_t m_nThreshold = 0;
    std::vector<int32_t> m_Free;
};

enum Op { kNew, kFree, kReclaim, kRead, kClear, kThreshold };
struct Step {
    Op op;
    int32_t n = 0;
};

// Runs the steps on both; every answer and every read of the list agrees.
void Agree(const std::vector<Step>& steps)
{
    CShapeIdPool pool;
    CPlainIdPool plain;
    for (size_t i = 0; i < steps.size(); i++) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (s.op) {
        case kNew:
            ASSERT_EQ(pool.WillReuse(), !plain.m_Free.empty() && plain.m_Free.back() > plain.m_nThreshold);
            ASSERT_EQ(pool.NewID(), plain.NewID());
            break;
        case kFree:
            ASSERT_EQ(pool.AppendFree(s.n), plain.AppendFree(s.n));
            break;
        case kReclaim:
            pool.Reclaim(s.n);
            plain.Reclaim(s.n);
            break;
        case kRead:
            ASSERT_EQ(pool.GetFree(), plain.m_Free);
            break;
        case kClear:
            pool.ClearFree();
            plain.m_Free.clear();
            break;
        case kThreshold:
            pool.SetReuseThreshold(s.n);
            plain.m_nThreshold = s.n;
            break;
        }
    }
    ASSERT_EQ(pool.GetFree(), plain.m_Free);
    ASSERT_EQ(pool.GetCounter(), plain.m_nLast);
}

TEST(ShapeIdPool, FreedIdsComeBackAsThePlainListGivesThem)
{
    const struct {
        const char* id;
        std::vector<Step> steps;
    } cases[] = {
        {"last freed first reused", {{kNew}, {kNew}, {kNew}, {kFree, 2}, {kFree, 3}, {kNew}, {kNew}, {kNew}}},
        {"reclaim in the order freed",
         {{kFree, 5}, {kFree, 6}, {kFree, 7}, {kReclaim, 5}, {kReclaim, 6}, {kRead}, {kNew}, {kNew}}},
        {"reclaim the last slot: the one before is reused",
         {{kFree, 5}, {kFree, 6}, {kReclaim, 6}, {kNew}, {kNew}}},
        {"an id freed twice loses its first slot",
         {{kFree, 1}, {kFree, 2}, {kFree, 1}, {kReclaim, 1}, {kRead}, {kNew}, {kNew}, {kNew}}},
        {"freed twice, reused from the end, then reclaimed",
         {{kFree, 4}, {kFree, 9}, {kFree, 4}, {kReclaim, 9}, {kNew}, {kReclaim, 4}, {kRead}, {kNew}}},
        {"an id not listed is ignored", {{kFree, 3}, {kReclaim, 8}, {kRead}, {kNew}}},
        {"index of a free id counts the live slots",
         {{kFree, 1}, {kFree, 2}, {kFree, 3}, {kReclaim, 2}, {kFree, 4}, {kRead}, {kFree, 5}}},
        {"at or below the threshold the page counts up",
         {{kNew}, {kNew}, {kNew}, {kFree, 9}, {kFree, 2}, {kThreshold, 3}, {kNew}, {kReclaim, 2}, {kNew}}},
        {"cleared between reclaims",
         {{kFree, 1}, {kFree, 2}, {kReclaim, 1}, {kClear}, {kFree, 2}, {kReclaim, 2}, {kNew}}},
        {"read between reclaims",
         {{kFree, 1}, {kFree, 2}, {kFree, 3}, {kReclaim, 2}, {kRead}, {kReclaim, 1}, {kRead}, {kNew}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Agree(c.steps);
    }
}

// A long mix over few ids, so that ids are freed twice, reclaimed while
// listed more than once, handed out from the end and cleared.
TEST(ShapeIdPool, AgreesWithThePlainListOverAMixOfSteps)
{
    std::mt19937 random(47);
    for (int nRun = 0; nRun < 20; nRun++) {
        SCOPED_TRACE("run " + std::to_string(nRun));
        std::vector<Step> steps;
        for (int i = 0; i < 2000; i++) {
            const int nDraw = static_cast<int>(random() % 100);
            const int32_t nID = static_cast<int32_t>(random() % 24);
            if (nDraw < 30)
                steps.push_back({kFree, nID});
            else if (nDraw < 60)
                steps.push_back({kReclaim, nID});
            else if (nDraw < 85)
                steps.push_back({kNew});
            else if (nDraw < 95)
                steps.push_back({kRead});
            else if (nDraw < 99)
                steps.push_back({kThreshold, static_cast<int32_t>(random() % 12)});
            else
                steps.push_back({kClear});
        }
        Agree(steps);
        if (HasFatalFailure())
            return;
    }
}

// A batch deletion and its undo: ids freed in list order, reclaimed in the
// order the shapes go back; the list is what it was before.
TEST(ShapeIdPool, ABatchFreedAndReclaimedLeavesTheListAsBefore)
{
    CShapeIdPool pool;
    pool.AppendFree(40);
    pool.AppendFree(41);
    std::vector<int32_t> batch;
    for (int32_t n = 1; n <= 1000; n++)
        batch.push_back(100 + n * 7 % 1009);
    for (int32_t nID : batch)
        pool.AppendFree(nID);
    for (int32_t nID : batch)
        pool.Reclaim(nID);
    EXPECT_EQ(pool.GetFree(), (std::vector<int32_t>{40, 41}));
    EXPECT_EQ(pool.NewID(), 41);
}

}  // namespace
