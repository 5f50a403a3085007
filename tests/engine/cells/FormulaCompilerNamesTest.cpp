// Tests of how the compiler binds names through the process's name resolver:
// without one only "true" and "false" bind; with one, each kind of name
// reaches its call with the owner it is read in, a step to another owner
// lasts for the rest of its primary only, and a call's extra references
// reach the page's dependency sink. The resolver here is a stand-in that
// records its calls; the shapes' own is tested with the shape classes.
#include "engine/cells/NameResolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/NameTables.h"
#include "tests/engine/cells/FormulaDump.h"
#include "tests/engine/cells/ShapeDoubles.h"
#include "tests/support/cells/RecordingSink.h"
#include "tests/support/cells/StandInFormulaContext.h"

namespace {

// A resolver call as the stand-in records it: what, the owner and the
// compiling owner (1 first, 2 second, 0 other) and the numbers passed.
std::string Call(const char* pszWhat, int nOwner, int nCompiling, int a, int b = 0, int c = 0, int d = 0)
{
    return std::string(pszWhat) + " " + std::to_string(nOwner) + "/" + std::to_string(nCompiling) + " "
        + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
}

using formula_test::CTestShape;
using formula_test::DumpList;

// Knows the Width cell of every owner, "parent" from the first owner to the
// second, any section cell (one fixed cell), "Item<n>" (the second owner)
// and, for every call, one extra reference: the owner's Height.
class CRecordingResolver final : public CNameResolver {
public:
    CRecordingResolver(CTestShape& first, CTestShape& second)
        : m_First(first)
        , m_Second(second)
    {
    }

    CNameTarget ResolveName(int nName, CCellOwner* pOwner, CCellOwner* pCompiling) override
    {
        Record("name", pOwner, pCompiling, nName);
        if (nName != CN_WIDTH)
            return CNameTarget{};
        return Cell(pOwner->GetSizeCell(0));
    }
    CCellOwner* ResolveStep(const CDottedLeft& step, CCellOwner* pOwner, CCellOwner* pCompiling) override
    {
        Record("step", pOwner, pCompiling, step.kind, step.nNumber);
        return step.kind == CDottedLeft::kParent && pOwner == &m_First ? &m_Second : nullptr;
    }
    CNameTarget ResolveSectionCell(int nSection, int nSectionNumber, int nCell, int nRow, CCellOwner* pOwner,
                                   CCellOwner* pCompiling) override
    {
        Record("section", pOwner, pCompiling, nSection, nSectionNumber, nCell, nRow);
        if (nSection != SN_ITEM)
            return Cell(&m_SectionCell);
        CNameTarget target;
        target.kind = CNameTarget::kItem;
        target.hItem = CFormulaHandles::GetShapeHandle(&m_Second);
        return target;
    }
    void AddExtraReferences(int nExtraRefs, CCellOwner* pOwner, CCellOwner* pCompiling,
                            CExtraReferenceSink& sink) override
    {
        Record("extra", pOwner, pCompiling, nExtraRefs);
        sink.AddExtraReference(pOwner, pOwner->GetSizeCell(1));
    }

    std::vector<std::string> m_Calls;  // one Call per call
    CDoubleCell m_SectionCell;

private:
    static CNameTarget Cell(CCell* pCell)
    {
        CNameTarget target;
        target.kind = CNameTarget::kCell;
        target.pCell = pCell;
        return target;
    }
    int Which(const CCellOwner* pOwner) const
    {
        return pOwner == &m_First ? 1 : (pOwner == &m_Second ? 2 : 0);
    }
    void Record(const char* pszWhat, CCellOwner* pOwner, CCellOwner* pCompiling, int a, int b = 0, int c = 0,
                int d = 0)
    {
        m_Calls.push_back(Call(pszWhat, Which(pOwner), Which(pCompiling), a, b, c, d));
    }

    CTestShape& m_First;
    CTestShape& m_Second;
};

// Two owners in a context whose sink records what compiles register; the
// process's resolver is put back afterwards.
class FormulaCompilerNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        m_Context.m_pSink = &m_Sink;
        m_First.SetFormulaContext(&m_Context);
        m_Second.SetFormulaContext(&m_Context);
        m_pPrevious = SetNameResolver(nullptr);
    }
    void TearDown() override { SetNameResolver(m_pPrevious); }

    std::string Dump(const char* pszText, CTestShape* pOwner)
    {
        return DumpList(GetFormulaEngine().Compile(pszText, nullptr, pOwner).get());
    }

    CRecordingSink m_Sink;
    CStandInFormulaContext m_Context;
    CTestShape m_First{1};
    CTestShape m_Second{2};
    CRecordingResolver m_Resolver{m_First, m_Second};
    CNameResolver* m_pPrevious = nullptr;
};

TEST_F(FormulaCompilerNames, WithoutAResolverOnlyTheConstantsBind)
{
    const struct {
        const char* id;
        const char* text;
        const char* nodes;
    } cases[] = {
        {"constants", "true*2+false", "+ * 1 2 0"},   {"cell-name", "Width", "(null)"},
        {"step", "Parent.Width", "(null)"},           {"section-cell", "Geometry1.X1", "(null)"},
        {"extra-references", "_CENTERX()", "(null)"}, {"value-function", "_HYP(3;4)", "hyp(3|4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Dump(c.text, &m_First), c.nodes);
        EXPECT_EQ(Dump(c.text, nullptr), c.nodes);
    }
}

TEST_F(FormulaCompilerNames, EachKindOfNameReachesItsCall)
{
    SetNameResolver(&m_Resolver);
    const struct {
        const char* id;
        const char* text;
        const char* nodes;
        std::vector<std::string> calls;
    } cases[] = {
        {"constants-ask-nothing", "true", "1", {}},
        {"cell-name", "Width", "ref", {Call("name", 1, 1, CN_WIDTH)}},
        {"unknown-to-the-resolver", "Height", "(null)", {Call("name", 1, 1, CN_HEIGHT)}},
        {"not-a-name", "Wdth", "(null)", {}},
        {"step-then-name",
         "Parent.Width",
         "ref",
         {Call("step", 1, 1, CDottedLeft::kParent), Call("name", 2, 1, CN_WIDTH)}},
        {"step-refused", "Child2.Width", "(null)", {Call("step", 1, 1, CDottedLeft::kChild, 2)}},
        {"objid-step", "ObjID7.Width", "(null)", {Call("step", 1, 1, CDottedLeft::kObjID, 7)}},
        // The step lasts for its primary: the later name is read in the
        // compiling owner again.
        {"step-ends-with-its-primary",
         "Parent.Width*Width",
         "* ref ref",
         {Call("step", 1, 1, CDottedLeft::kParent), Call("name", 2, 1, CN_WIDTH),
          Call("name", 1, 1, CN_WIDTH)}},
        {"section-cell", "Geometry2.Y3", "ref", {Call("section", 1, 1, SN_GEOMETRY, 2, RC_Y, 3)}},
        {"section-cell-entry", "Char.Size4", "ref", {Call("section", 1, 1, SN_CHAR, 0, RC_SIZE, 4)}},
        {"section-cell-unknown", "Geometry1.Nothing", "(null)", {}},
        {"item", "Item2.X", "obj", {Call("section", 1, 1, SN_ITEM, 2, RC_X, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_Resolver.m_Calls.clear();
        EXPECT_EQ(Dump(c.text, &m_First), c.nodes);
        EXPECT_EQ(m_Resolver.m_Calls, c.calls);
    }
    EXPECT_EQ(GetFormulaEngine().GetCurrentShape(), &m_First);
}

TEST_F(FormulaCompilerNames, ReferencesAndExtraReferencesReachTheSink)
{
    SetNameResolver(&m_Resolver);
    CDoubleCell cell;
    cell.SetFormulaText("Parent.Width+_CENTERY()");
    ASSERT_EQ(cell.CompileFormula(&m_First), 1);
    EXPECT_EQ(m_Resolver.m_Calls.back(), Call("extra", 1, 1, FX_CENTER_Y));

    const auto& added = m_Sink.m_Added;
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].pTarget, m_Second.GetSizeCell(0));
    EXPECT_EQ(added[0].pTargetShape, &m_Second);
    EXPECT_EQ(added[1].pTarget, m_First.GetSizeCell(1));
    EXPECT_EQ(added[1].pTargetShape, &m_First);
    EXPECT_EQ(added[1].pDependent, &cell);
    EXPECT_EQ(added[1].pDependentShape, &m_First);
}

}  // namespace
