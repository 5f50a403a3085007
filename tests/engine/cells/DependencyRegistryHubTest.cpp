// The dependency registry's lists of one hub shape with many connectors
// glued to it (and connected to it): connectors leave in every order and in
// every way a connector lets go, then glue again; the hub's lists, the
// order its end points are recomputed in, its neighbours and the order its
// connectors hear of its deletion follow the order of gluing.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "tests/engine/cells/ShapeDoubles.h"

namespace {

using formula_test::CTestShape;

// A connector from the hub to a box of its own, both ends glued to the
// shapes as a whole; it logs its id when a target goes.
class CSpoke : public CTestShape {
public:
    CSpoke(int nID, CCellOwner* pHub, CCellOwner* pBox, std::vector<int>* pLog)
        : CTestShape(nID)
        , m_pBegin(pHub)
        , m_pEnd(pBox)
        , m_pBox(pBox)
        , m_pLog(pLog)
    {
    }
    BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) override
    {
        m_pLog->push_back(GetID());
        if (pTarget == m_pBegin && (nFlags & 1) != 0)
            m_pBegin = nullptr;
        if (pTarget == m_pEnd && (nFlags & 2) != 0)
            m_pEnd = nullptr;
        return TRUE;
    }
    int KeepReference(CCellOwner*, int) override { return m_bKeep ? 1 : 0; }
    CCellOwner* GetConnectBegin() const override { return m_pBegin; }
    CCellOwner* GetConnectEnd() const override { return m_pEnd; }
    int GetConnectTypeBegin() const override { return 1; }
    int GetConnectTypeEnd() const override { return 1; }

    CCellOwner* m_pBegin = nullptr;      // not owned
    CCellOwner* m_pEnd = nullptr;        // not owned
    CCellOwner* m_pBox = nullptr;        // not owned; its own box
    std::vector<int>* m_pLog = nullptr;  // not owned
    bool m_bKeep = true;
};

// The places (0 .. n-1) of the spokes that leave, in the order they leave.
using Order = std::function<std::vector<size_t>(size_t)>;

std::vector<size_t> FrontFirst(size_t n)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < n; i++)
        order.push_back(i);
    return order;
}

// How a spoke leaves the hub.
enum class Way {
    kDestroyed,  // the spoke is deleted
    kReleased,   // the spoke lets go of both ends, and of its connection
    kNotKept,    // the hub asks and the spoke does not keep it
};

// A registry with one hub and its spokes, each spoke glued to the hub and to
// a box of its own and connected to the hub.
class CHub {
public:
    explicit CHub(size_t nSpokes)
    {
        for (size_t i = 0; i < nSpokes; i++) {
            m_Boxes.push_back(std::make_unique<CTestShape>(static_cast<int>(1000 + i)));
            Glue(std::make_unique<CSpoke>(static_cast<int>(i + 1), &m_Hub, m_Boxes.back().get(), &m_Log));
        }
    }
    CSpoke* Glue(std::unique_ptr<CSpoke> pSpoke)
    {
        CSpoke* p = pSpoke.get();
        m_Spokes.push_back(std::move(pSpoke));
        GlueAgain(p);
        return p;
    }
    void GlueAgain(CSpoke* p)
    {
        p->m_pBegin = &m_Hub;
        p->m_pEnd = p->m_pBox;
        p->m_bKeep = true;
        m_Registry.AddReference(p, &m_Hub);
        // The box's entry is made now unless it has one.
        if (m_Registry.GetReferences(p->m_pBox) == nullptr)
            m_BoxEntryMade[p->m_pBox] = ++m_nStamp;
        m_Registry.AddReference(p, p->m_pBox);
        m_Registry.AddConnection(&m_Hub, p);
    }
    void Leave(CSpoke* pSpoke, Way way)
    {
        switch (way) {
        case Way::kDestroyed:
            for (auto& p : m_Spokes)
                if (p.get() == pSpoke)
                    p.reset();
            break;
        case Way::kReleased:
            m_Registry.RemoveReference(pSpoke, &m_Hub, 1);
            m_Registry.RemoveReference(pSpoke, pSpoke->m_pEnd, 2);
            m_Registry.RemoveConnection(&m_Hub, pSpoke);
            break;
        case Way::kNotKept:
            pSpoke->m_bKeep = false;
            m_Registry.RemoveConnections(pSpoke);
            break;
        }
    }
    // The hub's lists agree with the spokes expected, in order.
    void ExpectHubLists(const std::vector<CSpoke*>& spokes)
    {
        const CShapePtrList expected(spokes.begin(), spokes.end());
        const CShapePtrList* pGlued = m_Registry.GetReferences(&m_Hub);
        const CShapePtrList* pConnected = m_Registry.GetConnections(&m_Hub);
        if (expected.empty()) {
            EXPECT_EQ(pGlued, nullptr);
            EXPECT_EQ(pConnected, nullptr);
            return;
        }
        ASSERT_NE(pGlued, nullptr);
        EXPECT_EQ(*pGlued, expected);
        ASSERT_NE(pConnected, nullptr);
        EXPECT_EQ(*pConnected, expected);
        CShapePtrList collected;
        m_Registry.CollectConnected(&m_Hub, collected);
        EXPECT_EQ(collected, expected);
        // The hub moves: every connector's end points follow, in order.
        m_Registry.ClearQueues();
        m_Registry.MarkDependentsForRecalc(&m_Hub);
        EXPECT_EQ(m_Registry.GetEndPointShapes(), expected);
        m_Registry.ClearQueues();
        // The neighbours: each connector's box, once, in the order glued.
        CShapePtrList boxes, none;
        CTestShape stranger;
        m_Registry.FindConnectorEnds(&m_Hub, boxes, &stranger, none);
        CShapePtrList expectedBoxes;
        for (CSpoke* p : spokes)
            expectedBoxes.push_back(p->m_pBox);
        std::sort(expectedBoxes.begin(), expectedBoxes.end(),
                  [this](CCellOwner* a, CCellOwner* b) { return m_BoxEntryMade[a] < m_BoxEntryMade[b]; });
        EXPECT_EQ(boxes, expectedBoxes);
        CShapePtrList others;
        EXPECT_EQ(m_Registry.CheckConnection(&m_Hub, others), static_cast<int>(spokes.size()));
        std::vector<CCellOwner*> expectedOthers;
        for (CSpoke* p : spokes)
            expectedOthers.push_back(p->m_pBox);
        EXPECT_EQ(others, expectedOthers);
    }

    // First in, last out: the shapes leave the registry as they go.
    CDependencyRegistry m_Registry;
    std::vector<int> m_Log;
    CTestShape m_Hub{1};
    std::vector<std::unique_ptr<CTestShape>> m_Boxes;
    std::vector<std::unique_ptr<CSpoke>> m_Spokes;
    // When each box's glue entry was made: the order of the neighbours.
    std::map<const CCellOwner*, int> m_BoxEntryMade;
    int m_nStamp = 0;
};

TEST(DependencyRegistryHubTest, ListsAfterConnectorsLeaveInAnyOrderAndGlueAgain)
{
    struct OrderRow {
        const char* id;
        Order order;
    };
    const OrderRow orders[] = {
        {"front first", FrontFirst},
        {"back first",
         [](size_t n) {
             std::vector<size_t> order = FrontFirst(n);
             std::reverse(order.begin(), order.end());
             return order;
         }},
        {"interleaved",
         [](size_t n) {
             std::vector<size_t> order;
             for (size_t i = 1; i < n; i += 2)
                 order.push_back(i);
             for (size_t i = 0; i < n; i += 4)
                 order.push_back(i);
             return order;
         }},
        {"every third from the back",
         [](size_t n) {
             std::vector<size_t> order;
             for (size_t i = n; i-- > 0;)
                 if (i % 3 == 1)
                     order.push_back(i);
             return order;
         }},
        {"all", FrontFirst},
    };
    const struct {
        const char* id;
        Way way;
    } ways[] = {{"destroyed", Way::kDestroyed}, {"released", Way::kReleased}, {"not kept", Way::kNotKept}};
    for (size_t nSpokes : {size_t{6}, size_t{50}}) {
        for (const OrderRow& order : orders) {
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(order.id) + ", " + way.id + ", " + std::to_string(nSpokes)
                             + " connectors");
                CHub hub(nSpokes);
                CDependencyRegistry& registry = hub.m_Registry;
                std::vector<CSpoke*> spokes;
                for (auto& p : hub.m_Spokes)
                    spokes.push_back(p.get());
                std::vector<CSpoke*> left;
                for (size_t i : order.order(nSpokes)) {
                    left.push_back(spokes[i]);
                    hub.Leave(spokes[i], way.way);
                }
                if (way.way == Way::kNotKept)
                    registry.NotifyReferences(&hub.m_Hub, 0);
                std::vector<CSpoke*> staying;
                for (CSpoke* p : spokes) {
                    if (std::find(left.begin(), left.end(), p) == left.end())
                        staying.push_back(p);
                }
                hub.ExpectHubLists(staying);
                if (way.way != Way::kNotKept) {
                    EXPECT_EQ(registry.GetObjectEntryCount(),
                              staying.empty() ? 0 : static_cast<int>(1 + staying.size()));
                }

                // Glued again, the last to leave first: they follow the
                // ones that stayed.
                std::vector<CSpoke*> expected = staying;
                for (auto it = left.rbegin(); it != left.rend(); ++it) {
                    CSpoke* pAgain = *it;
                    if (way.way == Way::kDestroyed) {
                        const size_t nBox = static_cast<size_t>(
                            std::find(spokes.begin(), spokes.end(), pAgain) - spokes.begin());
                        pAgain = hub.Glue(std::make_unique<CSpoke>(static_cast<int>(2000 + nBox), &hub.m_Hub,
                                                                   hub.m_Boxes[nBox].get(), &hub.m_Log));
                    } else {
                        hub.GlueAgain(pAgain);
                    }
                    expected.push_back(pAgain);
                }
                hub.ExpectHubLists(expected);

                // The hub goes: its connectors hear of it in the same order.
                hub.m_Log.clear();
                registry.RemoveTarget(&hub.m_Hub);
                std::vector<int> expectedLog;
                for (CSpoke* p : expected)
                    expectedLog.push_back(p->GetID());
                EXPECT_EQ(hub.m_Log, expectedLog);
                EXPECT_EQ(registry.GetReferences(&hub.m_Hub), nullptr);
            }
        }
    }
}

}  // namespace
