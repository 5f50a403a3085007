// The dependency registry on its own: marking and running the queue on
// cells that log their evaluations, refusals, cycles, the end-point cap, the
// guard against runs without end, exceptions in a run, removal of entries,
// glue references and connections.
#include "engine/cells/DependencyRegistry.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/cells/ShapeDoubles.h"

namespace {

using formula_test::CTestShape;

// A cell whose "formula" is its source's value plus one; every evaluation
// is logged by name. A throwing cell fails its evaluation.
class CLogCell : public CDoubleCell {
public:
    CLogCell(std::string strName, std::vector<std::string>* pLog)
        : m_strName(std::move(strName))
        , m_pLog(pLog)
    {
        SetFormulaText("1");  // a formula cell, as the registry's dependents are
    }
    void Evaluate() override
    {
        if (IsUpToDate())
            return;
        SetUpToDate(TRUE);
        if (m_bThrow)
            throw std::runtime_error("evaluation failed");
        if (m_pLog != nullptr)
            m_pLog->push_back(m_strName);
        if (m_pSource != nullptr)
            SetResult(m_pSource->GetNumber() + 1.0);
    }

    std::string m_strName;
    std::vector<std::string>* m_pLog = nullptr;  // not owned
    CCell* m_pSource = nullptr;                  // not owned
    bool m_bThrow = false;
};

// A shape that logs what the registry asks of it.
class CLogShape : public CTestShape {
public:
    explicit CLogShape(int nID = 0)
        : CTestShape(nID)
    {
    }
    int OnCellChanged(CCell*) override
    {
        m_nChanged++;
        if (m_pRegistry != nullptr && m_pRequeue != nullptr)
            m_nRequeueResult = m_pRegistry->QueueRecalc(m_pRequeue, this);
        return 0;
    }
    int RecalcGlue() override
    {
        m_nGlue++;
        if (m_pDeleteInGlue != nullptr)
            m_pDeleteInGlue->reset();
        if (m_bThrowInGlue)
            throw std::runtime_error("glue failed");
        // As a moved shape does: what is glued to it follows.
        if (m_pRegistry != nullptr && m_bNotify)
            m_pRegistry->MarkDependentsForRecalc(this);
        // Each pass queues a cell not yet part of the run.
        if (m_pRegistry != nullptr && m_nNextFresh < m_Fresh.size())
            m_pRegistry->QueueRecalc(m_Fresh[m_nNextFresh++], this);
        return 1;
    }
    // Moves an end, which moves the target again.
    void RecalcEndPoints() override
    {
        m_nEndPoints++;
        if (m_pDeleteInEndPoints != nullptr)
            m_pDeleteInEndPoints->reset();
        if (m_pRegistry != nullptr && m_nNextFresh < m_Fresh.size())
            m_pRegistry->QueueRecalc(m_Fresh[m_nNextFresh++], m_pTarget);
    }
    BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) override
    {
        m_Deleted.emplace_back(pTarget, nFlags);
        return m_bRelease;
    }
    CCellOwner* GetConnectBegin() const override { return m_pBegin; }
    CCellOwner* GetConnectEnd() const override { return m_pEnd; }
    int GetConnectTypeBegin() const override { return m_nTypeBegin; }
    int GetConnectTypeEnd() const override { return m_nTypeEnd; }

    CDependencyRegistry* m_pRegistry = nullptr;  // not owned
    CCell* m_pRequeue = nullptr;                 // not owned
    int m_nRequeueResult = -1;
    std::vector<CCell*> m_Fresh;  // not owned
    size_t m_nNextFresh = 0;
    CCellOwner* m_pTarget = nullptr;  // not owned
    // A shape the glue (end-point) pass of this one deletes.
    std::unique_ptr<CLogShape>* m_pDeleteInGlue = nullptr;       // not owned
    std::unique_ptr<CLogShape>* m_pDeleteInEndPoints = nullptr;  // not owned
    bool m_bThrowInGlue = false;
    bool m_bNotify = false;
    BOOL m_bRelease = TRUE;
    CCellOwner* m_pBegin = nullptr;  // not owned
    CCellOwner* m_pEnd = nullptr;    // not owned
    int m_nTypeBegin = 0;
    int m_nTypeEnd = 0;
    int m_nChanged = 0;
    int m_nGlue = 0;
    int m_nEndPoints = 0;
    std::vector<std::pair<CCellOwner*, int>> m_Deleted;
};

class RegistryTest : public ::testing::Test {
protected:
    // A cell that logs into m_Log.
    CLogCell* Cell(const std::string& strName)
    {
        m_Cells.push_back(std::make_unique<CLogCell>(strName, &m_Log));
        return m_Cells.back().get();
    }
    // The dependent reads the target (and computes from it).
    void Reads(CLogCell* pDependent, CLogCell* pTarget, CCellOwner* pShape = nullptr)
    {
        pDependent->m_pSource = pTarget;
        m_Registry.AddCellDependency(pTarget, nullptr, pDependent, pShape);
    }
    void Change(CLogCell* pCell, double dValue, CCellOwner* pShape = nullptr)
    {
        pCell->SetResult(dValue);
        EXPECT_EQ(m_Registry.QueueRecalc(pCell, pShape), 1);
    }

    CDependencyRegistry m_Registry;
    std::vector<std::string> m_Log;
    std::vector<std::unique_ptr<CLogCell>> m_Cells;
};

using Log = std::vector<std::string>;

TEST_F(RegistryTest, ChainIsEvaluatedInOrderOnce)
{
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    CLogCell* c = Cell("c");
    CLogCell* d = Cell("d");
    Reads(b, a);
    Reads(c, b);
    Reads(d, c);
    EXPECT_TRUE(a->HasRegistryMark());
    EXPECT_FALSE(d->HasRegistryMark());

    Change(a, 10.0);
    EXPECT_EQ(m_Registry.GetQueueLength(), 3);  // a, b and c have entries; d has none
    EXPECT_TRUE(a->IsUpToDate());               // set directly: it stays
    EXPECT_FALSE(d->IsUpToDate());
    m_Registry.RunQueue();
    EXPECT_EQ(m_Log, (Log{"b", "c", "d"}));
    EXPECT_EQ(d->GetNumber(), 13.0);
    EXPECT_EQ(m_Registry.GetQueueLength(), 0);
}

// The dependents' entries are queued depth first: d3's dependent e, and e's
// dependent g, come before d5's dependent h. Marked breadth first, h would be
// evaluated before g.
TEST_F(RegistryTest, FanAndSharedDependentsInDepthFirstOrder)
{
    CLogCell* a = Cell("a");
    std::vector<CLogCell*> fan;
    for (int i = 1; i <= 5; i++) {
        fan.push_back(Cell("d" + std::to_string(i)));
        Reads(fan.back(), a);
    }
    CLogCell* e = Cell("e");
    CLogCell* g = Cell("g");
    CLogCell* h = Cell("h");
    Reads(e, fan[2]);
    Reads(g, e);
    Reads(h, fan[4]);
    // A second registration of the same dependent changes nothing.
    m_Registry.AddCellDependency(a, nullptr, fan[0], nullptr);
    EXPECT_EQ(m_Registry.FindCellEntry(a)->GetDependentCount(), 5);

    Change(a, 1.0);
    EXPECT_EQ(m_Registry.GetQueueLength(), 4);  // a, d3, e, d5
    m_Registry.RunQueue();
    EXPECT_EQ(m_Log, (Log{"d1", "d2", "d3", "d4", "d5", "e", "g", "h"}));
    EXPECT_EQ(g->GetNumber(), 4.0);
    EXPECT_EQ(h->GetNumber(), 3.0);
}

TEST_F(RegistryTest, CycleEndsAndKeepsTheValueSetDirectly)
{
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    Reads(a, b);
    Reads(b, a);
    Change(a, 5.0);
    m_Registry.RunQueue();
    EXPECT_EQ(m_Log, (Log{"b"}));
    EXPECT_EQ(a->GetNumber(), 5.0);
    EXPECT_EQ(b->GetNumber(), 6.0);
}

TEST_F(RegistryTest, LockedCellFollowsItsFormula)
{
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    Reads(b, a);
    a->SetLocked(TRUE);
    EXPECT_EQ(m_Registry.QueueRecalc(a, nullptr), 1);
    EXPECT_FALSE(a->IsUpToDate());
    m_Registry.RunQueue();
    EXPECT_EQ(m_Log, (Log{"a", "b"}));
}

TEST_F(RegistryTest, CellNobodyReadsOnlyNotesTheShape)
{
    CLogCell* a = Cell("a");
    CLogShape shape;
    EXPECT_EQ(m_Registry.QueueRecalc(a, &shape), 1);
    EXPECT_EQ(m_Registry.QueueRecalc(a, &shape), 1);  // not held: nothing reads it
    EXPECT_EQ(m_Registry.GetQueueLength(), 0);
    EXPECT_EQ(m_Registry.GetShapesToUpdate(), CShapePtrList{&shape});
}

TEST_F(RegistryTest, CellOfTheRunIsRefusedUntilTheRunEnds)
{
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    CLogShape shape;
    shape.m_pRegistry = &m_Registry;
    shape.m_pRequeue = a;  // b's shape queues a again while b is evaluated
    Reads(b, a, &shape);

    Change(a, 1.0);
    EXPECT_EQ(m_Registry.QueueRecalc(a, nullptr), 0);
    EXPECT_EQ(m_Registry.IsRecalcInProgress(a), 1);
    m_Registry.RunQueue();
    EXPECT_EQ(shape.m_nChanged, 1);
    EXPECT_EQ(shape.m_nRequeueResult, 0);
    EXPECT_EQ(m_Log, (Log{"b"}));
    // The run is over: a may be queued again.
    EXPECT_EQ(m_Registry.IsRecalcInProgress(a), 0);
    m_Registry.ClearQueues();
    Change(a, 2.0);
    m_Registry.EndCellRecalc(a);
    EXPECT_EQ(m_Registry.QueueRecalc(a, nullptr), 1);
}

// Set again before the run reaches it, a cell whose dependents were read in
// between (a read evaluates them) has them evaluated again by the run: the
// run ends on the last value, not on the one read. Read or not, set once
// or twice, every dependent ends on the last value.
TEST_F(RegistryTest, CellSetAgainAfterItsDependentsWereReadIsFollowedToTheEnd)
{
    const struct {
        const char* id;
        bool bRead;
        Log log;
    } cases[] = {
        {"read in between", true, Log{"b", "c", "b", "c", "d"}},
        {"nothing read", false, Log{"b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_Log.clear();
        CLogCell* a = Cell("a");
        CLogCell* b = Cell("b");
        CLogCell* cc = Cell("c");
        CLogCell* d = Cell("d");
        Reads(b, a);
        Reads(cc, b);
        Reads(d, cc);
        m_Registry.ClearQueues();
        Change(a, 1.0);
        if (c.bRead) {
            b->Evaluate();
            cc->Evaluate();
        }
        a->SetResult(5.0);
        EXPECT_EQ(m_Registry.QueueRecalc(a, nullptr), 0);
        m_Registry.RunQueue();
        EXPECT_EQ(m_Log, c.log);
        EXPECT_EQ(d->GetNumber(), 8.0);
    }
}

TEST_F(RegistryTest, ChainDeeperThanTheCallStack)
{
    const int kDepth = 100000;
    std::vector<CLogCell*> cells;
    cells.reserve(kDepth);
    for (int i = 0; i < kDepth; i++) {
        m_Cells.push_back(std::make_unique<CLogCell>("", nullptr));
        cells.push_back(m_Cells.back().get());
        if (i > 0)
            Reads(cells[static_cast<size_t>(i)], cells[static_cast<size_t>(i - 1)]);
    }
    Change(cells[0], 0.0);
    m_Registry.RunQueue();
    EXPECT_EQ(cells.back()->GetNumber(), kDepth - 1.0);
}

// A million cells, each formula reading the cell before: evaluated from the
// far end while the whole chain is stale, then changed at the head and
// recalculated by the run.
TEST_F(RegistryTest, MillionCellChain)
{
    const int kLength = 1000000;
    auto chain = std::make_unique<CDoubleCell[]>(kLength);
    // Gone before the cells, which then leave no registry one by one.
    CDependencyRegistry registry;
    registry.Reserve(kLength, 0);
    for (int i = 1; i < kLength; i++) {
        auto pList = std::make_unique<CFormulaNodeList>();
        pList->Add(FN_ARITHMETIC)->m_nArith = FA_ADD;
        pList->Add(FN_CELL_REF)->m_pCell = &chain[i - 1];
        pList->Add(FN_NUMBER)->m_dNumber = 1.0;
        chain[i].SetFormulaText("chain");
        chain[i].SetCompiledFormula(std::move(pList));
        chain[i].SetUpToDate(FALSE);
        registry.AddCellDependency(&chain[i - 1], nullptr, &chain[i], nullptr);
    }
    CDoubleCell& head = chain[0];
    CDoubleCell& tail = chain[kLength - 1];
    head.SetValue(1.0);
    tail.Evaluate();
    EXPECT_EQ(tail.GetValue(), kLength);
    EXPECT_TRUE(chain[kLength / 2].IsUpToDate());

    head.SetValue(10.0);
    EXPECT_EQ(registry.QueueRecalc(&head, nullptr), 1);
    registry.RunQueue();
    EXPECT_EQ(tail.GetValue(), 10.0 + kLength - 1);
    EXPECT_EQ(chain[kLength / 2].GetValue(), 10.0 + kLength / 2);
    EXPECT_TRUE(tail.IsValid());
}

// The source's first dependent reads the end of a long chain that starts at
// the source: evaluated first, it reaches down the whole stale chain.
TEST_F(RegistryTest, DiamondOverALongChain)
{
    const int kLength = 30000;
    // Formula cells with lists by hand: target plus a number or a cell.
    auto sum = [](CCell* pFirst, CCell* pSecond, double dNumber) {
        auto pList = std::make_unique<CFormulaNodeList>();
        auto add = [&pList](int32_t nKind) { return pList->Add(nKind); };
        add(FN_ARITHMETIC)->m_nArith = FA_ADD;
        add(FN_CELL_REF)->m_pCell = pFirst;
        if (pSecond != nullptr)
            add(FN_CELL_REF)->m_pCell = pSecond;
        else
            add(FN_NUMBER)->m_dNumber = dNumber;
        return pList;
    };
    CDoubleCell source;
    CDoubleCell top;
    std::vector<std::unique_ptr<CDoubleCell>> chain;
    for (int i = 0; i < kLength; i++) {
        CCell* pBefore = i == 0 ? &source : chain.back().get();
        chain.push_back(std::make_unique<CDoubleCell>());
        chain.back()->SetFormulaText("chain");
        chain.back()->SetCompiledFormula(sum(pBefore, nullptr, 1.0));
    }
    top.SetFormulaText("top");
    top.SetCompiledFormula(sum(&source, chain.back().get(), 0.0));
    m_Registry.AddCellDependency(&source, nullptr, &top, nullptr);
    for (int i = 0; i < kLength; i++)
        m_Registry.AddCellDependency(i == 0 ? &source : chain[static_cast<size_t>(i - 1)].get(), nullptr,
                                     chain[static_cast<size_t>(i)].get(), nullptr);
    m_Registry.AddCellDependency(chain.back().get(), nullptr, &top, nullptr);

    source.SetValue(10.0);
    EXPECT_EQ(m_Registry.QueueRecalc(&source, nullptr), 1);
    m_Registry.RunQueue();
    EXPECT_EQ(top.GetValue(), 10.0 + 10.0 + kLength);
    for (int i = 0; i < kLength; i++)
        ASSERT_EQ(chain[static_cast<size_t>(i)]->GetValue(), 11.0 + i) << i;
    EXPECT_TRUE(top.IsValid());
}

TEST_F(RegistryTest, RemovedDependentsKeepTheOrderOfTheOthers)
{
    CLogCell* a = Cell("a");
    std::vector<CLogCell*> fan;
    for (int i = 0; i < 60; i++) {
        fan.push_back(Cell(std::to_string(i)));
        Reads(fan.back(), a);
    }
    for (int i = 1; i < 60; i += 2)
        m_Registry.RemoveNameReferences(fan[static_cast<size_t>(i)]);
    m_Registry.RemoveNameReferences(fan[0]);
    Reads(fan[1], a);  // back, now last
    Change(a, 1.0);
    m_Registry.RunQueue();
    Log expected;
    for (int i = 2; i < 60; i += 2)
        expected.push_back(std::to_string(i));
    expected.push_back("1");
    EXPECT_EQ(m_Log, expected);
}

TEST_F(RegistryTest, EntryWithoutDependentsGoesAndReleasesTheMark)
{
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    CLogCell* c = Cell("c");
    Reads(c, a);
    Reads(c, b);
    Change(a, 1.0);  // a's entry is queued
    m_Registry.RemoveNameReferences(c);
    EXPECT_EQ(m_Registry.GetCellEntryCount(), 0);
    EXPECT_EQ(m_Registry.GetQueueLength(), 0);
    EXPECT_FALSE(a->HasRegistryMark());
    EXPECT_FALSE(b->HasRegistryMark());
    m_Registry.RunQueue();
    EXPECT_TRUE(m_Log.empty());
}

// A removed shape takes its cells out of every entry they read, however
// many, and leaves the entries read by other shapes' cells; a cell that
// another shape compiles again reads for that shape.
TEST_F(RegistryTest, RemovedShapeLeavesTheEntriesItsCellsRead)
{
    CLogShape first(1);
    CLogShape second(2);
    CLogCell* a = Cell("a");
    CLogCell* b = Cell("b");
    CLogCell* c = Cell("c");
    CLogCell* d = Cell("d");
    CLogCell* e = Cell("e");
    Reads(c, a, &first);
    Reads(c, b, &first);
    Reads(d, a, &second);
    // e read for the first shape, then is compiled again for the second.
    Reads(e, b, &first);
    m_Registry.RemoveNameReferences(e);
    Reads(e, a, &second);
    ASSERT_EQ(m_Registry.GetCellEntryCount(), 2);

    m_Registry.RemoveShape(&first);
    EXPECT_EQ(m_Registry.FindCellEntry(b), nullptr);
    EXPECT_FALSE(b->HasRegistryMark());
    ASSERT_NE(m_Registry.FindCellEntry(a), nullptr);
    EXPECT_EQ(m_Registry.FindCellEntry(a)->GetDependents(), (std::vector<CCell*>{d, e}));

    m_Registry.RemoveShape(&second);
    EXPECT_EQ(m_Registry.GetCellEntryCount(), 0);
    EXPECT_FALSE(a->HasRegistryMark());
}

TEST_F(RegistryTest, RemoveCellEntryFreezesTheDependents)
{
    struct Row {
        const char* id;
        int bFreeze;
    };
    for (const Row& row : {Row{"keep formulas", 0}, Row{"freeze", 1}}) {
        SCOPED_TRACE(row.id);
        CDependencyRegistry registry;
        CTestShape shape;
        CLogCell a("a", nullptr);
        CLogCell b("b", nullptr);
        b.SetResult(7.0);
        b.SetLocked(TRUE);
        registry.AddCellDependency(&a, nullptr, &b, &shape);
        registry.RemoveCellEntry(&a, row.bFreeze);
        EXPECT_EQ(registry.GetCellEntryCount(), 0);
        EXPECT_FALSE(a.HasRegistryMark());
        EXPECT_EQ(b.IsPlainValue(), row.bFreeze ? TRUE : FALSE);
        EXPECT_EQ(b.IsLocked(), row.bFreeze ? FALSE : TRUE);
        EXPECT_EQ(b.GetNumber(), 7.0);
    }
}

TEST_F(RegistryTest, EndPointsAreRecomputedAtMostSixTimes)
{
    CLogShape target;
    CLogShape connector;
    target.m_pRegistry = &m_Registry;
    target.m_bNotify = true;
    connector.m_pRegistry = &m_Registry;
    connector.m_pTarget = &target;
    CLogCell* a = Cell("a");
    for (int i = 0; i < 20; i++) {
        CLogCell* p = Cell("p" + std::to_string(i));
        Reads(a, p);  // every p has an entry: queuing it asks for another pass
        connector.m_Fresh.push_back(p);
    }
    m_Registry.AddReference(&connector, &target);
    m_Registry.MarkDependentsForRecalc(&target);
    EXPECT_EQ(m_Registry.GetEndPointShapes(), CShapePtrList{&connector});
    m_Registry.RunQueue();
    EXPECT_EQ(connector.m_nEndPoints, 6);
    EXPECT_TRUE(m_Registry.GetEndPointShapes().empty());
    // The counters last until the queues are cleared.
    m_Registry.MarkDependentsForRecalc(&target);
    m_Registry.RunQueue();
    EXPECT_EQ(connector.m_nEndPoints, 6);
    m_Registry.ClearQueues();
    m_Registry.MarkDependentsForRecalc(&target);
    m_Registry.RunQueue();
    EXPECT_GT(connector.m_nEndPoints, 6);
}

// A shape deleted by another's glue or end-point update during the pass
// leaves the rest of the pass to the others: each is updated once.
TEST_F(RegistryTest, ShapeDeletedDuringAPassLeavesTheOthersTheirTurn)
{
    struct Row {
        const char* id;
        bool bEndPoints;
    };
    for (const Row& row : {Row{"glue", false}, Row{"end points", true}}) {
        SCOPED_TRACE(row.id);
        CDependencyRegistry registry;
        CLogShape target(9);
        std::vector<std::unique_ptr<CLogShape>> shapes;
        for (int i = 0; i < 4; i++) {
            shapes.push_back(std::make_unique<CLogShape>(i + 1));
            if (row.bEndPoints)
                registry.AddReference(shapes.back().get(), &target);
            else
                registry.QueueShapeUpdate(shapes.back().get());
        }
        if (row.bEndPoints)
            registry.MarkDependentsForRecalc(&target);
        // The third deletes the first, which was updated already.
        if (row.bEndPoints)
            shapes[2]->m_pDeleteInEndPoints = &shapes[0];
        else
            shapes[2]->m_pDeleteInGlue = &shapes[0];
        registry.RunQueue();
        for (size_t i = 1; i < shapes.size(); i++) {
            EXPECT_EQ(row.bEndPoints ? shapes[i]->m_nEndPoints : shapes[i]->m_nGlue, 1) << i;
        }
        if (!row.bEndPoints) {
            const CShapePtrList expected{shapes[1].get(), shapes[2].get(), shapes[3].get()};
            EXPECT_EQ(registry.GetShapesToUpdate(), expected);
        }
    }
}

// A page's shapes deleted one by one after an edit leave the others listed
// in their order, in every registry that lists them.
TEST_F(RegistryTest, ShapesDeletedAfterAnEditLeaveTheOthersInOrder)
{
    CDependencyRegistry first;
    CDependencyRegistry second;
    std::vector<std::unique_ptr<CLogShape>> shapes;
    for (int i = 0; i < 6; i++) {
        shapes.push_back(std::make_unique<CLogShape>(i + 1));
        first.QueueShapeUpdate(shapes.back().get());
    }
    // The second lists them the other way round; a shape listed twice is
    // listed once.
    for (size_t i = shapes.size(); i-- > 0;)
        second.QueueShapeUpdate(shapes[i].get());
    second.QueueShapeUpdate(shapes[0].get());
    first.RunQueue();
    second.RunQueue();

    for (size_t i : {size_t{3}, size_t{0}, size_t{5}})
        shapes[i].reset();
    EXPECT_EQ(first.GetShapesToUpdate(), (CShapePtrList{shapes[1].get(), shapes[2].get(), shapes[4].get()}));
    EXPECT_EQ(second.GetShapesToUpdate(), (CShapePtrList{shapes[4].get(), shapes[2].get(), shapes[1].get()}));
    // A new operation lists afresh.
    first.ClearQueues();
    first.QueueShapeUpdate(shapes[4].get());
    first.QueueShapeUpdate(shapes[1].get());
    EXPECT_EQ(first.GetShapesToUpdate(), (CShapePtrList{shapes[4].get(), shapes[1].get()}));
}

TEST_F(RegistryTest, RunEndsWhenShapesQueueWithoutEnd)
{
    CLogShape shape;
    shape.m_pRegistry = &m_Registry;
    CLogCell* a = Cell("a");
    const int kSupply = 5000;
    for (int i = 0; i < kSupply; i++) {
        m_Cells.push_back(std::make_unique<CLogCell>("", nullptr));
        Reads(a, m_Cells.back().get());
        shape.m_Fresh.push_back(m_Cells.back().get());
    }
    m_Registry.QueueShapeUpdate(&shape);
    m_Registry.RunQueue();
    EXPECT_LT(shape.m_nGlue, kSupply);
    EXPECT_EQ(m_Registry.GetQueueLength(), 0);
}

TEST_F(RegistryTest, ExceptionInARunEmptiesTheQueuesAndReachesTheCaller)
{
    struct Row {
        const char* id;
        bool bCellThrows;
    };
    for (const Row& row : {Row{"cell", true}, Row{"glue", false}}) {
        SCOPED_TRACE(row.id);
        CDependencyRegistry registry;
        std::vector<std::string> log;
        CLogCell a("a", &log);
        CLogCell b("b", &log);
        CLogCell c("c", &log);
        // After the cells: a shape going leaves the registry, which then
        // releases the mark of a.
        CLogShape shape;
        b.m_pSource = &a;
        c.m_pSource = &b;
        registry.AddCellDependency(&a, nullptr, &b, &shape);
        registry.AddCellDependency(&b, nullptr, &c, &shape);
        b.m_bThrow = row.bCellThrows;
        shape.m_bThrowInGlue = !row.bCellThrows;

        a.SetResult(1.0);
        EXPECT_EQ(registry.QueueRecalc(&a, &shape), 1);
        EXPECT_THROW(registry.RunQueue(), std::runtime_error);
        EXPECT_EQ(registry.GetQueueLength(), 0);
        EXPECT_TRUE(registry.GetShapesToUpdate().empty());
        EXPECT_EQ(registry.IsRecalcInProgress(&a), 0);

        // The next operation runs normally.
        b.m_bThrow = false;
        shape.m_bThrowInGlue = false;
        log.clear();
        a.SetResult(2.0);
        EXPECT_EQ(registry.QueueRecalc(&a, nullptr), 1);
        registry.RunQueue();
        EXPECT_EQ(log, (Log{"b", "c"}));
        EXPECT_EQ(c.GetNumber(), 4.0);
    }
}

TEST_F(RegistryTest, GlueReferences)
{
    CLogShape target, other, c1, c2;
    m_Registry.AddReference(&c1, &target);
    m_Registry.AddReference(&c2, &target);
    m_Registry.AddReference(&c1, &target);
    m_Registry.AddReference(&c2, &other);
    EXPECT_EQ(m_Registry.GetObjectEntryCount(), 2);
    EXPECT_EQ(*m_Registry.GetReferences(&target), (CShapePtrList{&c1, &c2}));

    CShapePtrList list;
    EXPECT_EQ(m_Registry.CheckConnection(&target, list), 2);
    EXPECT_EQ(list, CShapePtrList{&other});
    list.clear();
    m_Registry.CollectConnected(&target, list);
    EXPECT_EQ(list, (CShapePtrList{&c1, &c2}));

    // A shape that does not let go stays.
    c2.m_bRelease = FALSE;
    m_Registry.RemoveReference(&c2, &other, 2);
    EXPECT_NE(m_Registry.GetReferences(&other), nullptr);
    c2.m_bRelease = TRUE;
    m_Registry.RemoveReference(&c2, &other, 2);
    EXPECT_EQ(m_Registry.GetReferences(&other), nullptr);

    EXPECT_EQ(m_Registry.RemoveTarget(&target), 0);
    EXPECT_EQ(c1.m_Deleted.size(), 1u);
    EXPECT_EQ(c1.m_Deleted[0], std::make_pair(static_cast<CCellOwner*>(&target), 3));
    EXPECT_EQ(c2.m_Deleted.back(), std::make_pair(static_cast<CCellOwner*>(&target), 3));
    EXPECT_EQ(m_Registry.GetReferences(&target), nullptr);

    m_Registry.AddReference(&c1, &target);
    EXPECT_EQ(m_Registry.NotifyReferences(&target, 0), 0);  // no shape keeps it
}

TEST_F(RegistryTest, ConnectorEndsJoinShapesGluedAtBothEnds)
{
    CLogShape a, b, t1, t2, t3;
    CLogShape c1, c2, c3;
    auto glue = [this](CLogShape& c, CLogShape& begin, CLogShape& end, int nType) {
        c.m_pBegin = &begin;
        c.m_pEnd = &end;
        c.m_nTypeBegin = nType;
        c.m_nTypeEnd = nType;
        m_Registry.AddReference(&c, &begin);
        m_Registry.AddReference(&c, &end);
    };
    glue(c1, a, t1, 1);
    glue(c2, t2, a, 1);
    glue(c3, a, t3, 0);  // point glue: not a join
    CLogShape c4;
    glue(c4, b, t2, 1);
    CShapePtrList listA, listB;
    m_Registry.FindConnectorEnds(&a, listA, &b, listB);
    EXPECT_EQ(listA, (CShapePtrList{&t1, &t2}));
    EXPECT_EQ(listB, CShapePtrList{&t2});
}

// Deleted shapes leave the glue and connection entries of the others,
// which keep the order they were made in.
TEST_F(RegistryTest, DeletedShapesLeaveGlueAndConnectionsInOrder)
{
    const size_t kTargets = 60;
    CLogShape hub;
    std::vector<std::unique_ptr<CLogShape>> targets;
    std::vector<std::unique_ptr<CLogShape>> connectors;
    for (size_t i = 0; i < kTargets; i++) {
        targets.push_back(std::make_unique<CLogShape>());
        connectors.push_back(std::make_unique<CLogShape>());
        CLogShape& c = *connectors.back();
        c.m_pBegin = &hub;
        c.m_pEnd = targets.back().get();
        c.m_nTypeBegin = 1;
        c.m_nTypeEnd = 1;
        m_Registry.AddReference(&c, &hub);
        m_Registry.AddReference(&c, targets.back().get());
        m_Registry.AddConnection(&hub, targets.back().get());
        m_Registry.AddConnection(targets.back().get(), &hub);
    }
    // Every other target goes, then a connector of a target that stays.
    for (size_t i = 0; i < kTargets; i += 2)
        targets[i].reset();
    connectors[1].reset();

    CShapePtrList expected;
    for (size_t i = 3; i < kTargets; i += 2)
        expected.push_back(targets[i].get());
    CShapePtrList ends, none;
    CLogShape stranger;
    m_Registry.FindConnectorEnds(&hub, ends, &stranger, none);
    EXPECT_EQ(ends, expected);
    // The hub's entry and one entry per target left with its connector.
    EXPECT_EQ(m_Registry.GetObjectEntryCount(), static_cast<int>(1 + expected.size()));
    EXPECT_EQ(m_Registry.GetReferences(targets[1].get()), nullptr);
    expected.insert(expected.begin(), targets[1].get());
    EXPECT_EQ(*m_Registry.GetConnections(&hub), expected);
    EXPECT_EQ(*m_Registry.GetConnections(targets[1].get()), CShapePtrList{&hub});
    // The hub goes: every connector lets go of it, every connection goes.
    EXPECT_EQ(m_Registry.RemoveConnections(&hub), 0);
    EXPECT_EQ(m_Registry.RemoveTarget(&hub), static_cast<int>(expected.size() - 1));
}

TEST_F(RegistryTest, Connections)
{
    CLogShape a, b, c;
    EXPECT_EQ(m_Registry.GetConnections(&a), nullptr);
    m_Registry.AddConnection(&a, &b);
    m_Registry.AddConnection(&a, &c);
    m_Registry.AddConnection(&a, &b);
    m_Registry.AddConnection(&b, &c);
    m_Registry.AddConnection(&c, &a);
    EXPECT_EQ(*m_Registry.GetConnections(&a), (CShapePtrList{&b, &c}));
    m_Registry.RemoveConnection(&a, &b);
    EXPECT_EQ(*m_Registry.GetConnections(&a), CShapePtrList{&c});
    // c's own entry goes; b's entry is left empty and goes too.
    EXPECT_EQ(m_Registry.RemoveConnections(&c), 0);
    EXPECT_EQ(m_Registry.GetConnections(&a), nullptr);
    EXPECT_EQ(m_Registry.GetConnections(&b), nullptr);
}

}  // namespace
