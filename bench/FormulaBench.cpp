// Formula compile and evaluation throughput: a generated mix of the formulas
// shapes carry (scaled sizes, midpoints of a line, parent-relative sizes,
// references to other shapes by id, numbers with units, function calls)
// compiled for and evaluated in the shapes of a small page: a root group, one
// group and its member path shapes. The page has its dependency registry, as every
// document page does, so a compile also records the cells the formula reads;
// BM_CompileWithoutRegistry measures the compiler alone, for comparison.
// Reports formulas per second.
//
// Measured (Release, one core, median of 3, ns per formula; "was" is the
// compiler that rescanned each stretch and the recursive evaluator):
//
//                        numeric  own cells  parent  other shapes  functions   mix
//   compile               376      754        715      874          1914       1003
//               was       357      735        699      903          1944        987
//   compile, no registry                                                        529
//               was                                                             534
//   evaluate              26.4     36.9       28.9     34.4         87.4       51.0
//               was       27.2     35.6       29.5     29.5         81.7       47.3
//
// Recording what a formula reads costs about as much as compiling it: the
// mix is about 1.0 million compiles a second on a page with its registry
// and 1.9 million without. The registry's recording keeps its cost although
// it now notes more (each dependent's entry and link place): unlinking a
// dependent from its shape no longer searches the shape's links, and a
// recompiled cell keeps its list of reads instead of freeing and making it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/Cell.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/TypedCells.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeFunctions.h"
#include "tests/support/render/StandInContext.h"
#include "tests/support/render/StandInDrawing.h"
#include "tests/support/render/StandInPage.h"

namespace {

// The shape-bound functions ("_LOCALX" below) come from the shapes library.
const bool g_bShapeFunctions = (RegisterShapeFunctions(), true);

// --- The page fixture ------------------------------------------------------

// A plain value in one of a shape's cells.
void SetPlain(CDoubleCell& cell, double dValue)
{
    cell.SetValue(dValue);
    cell.SetUpToDate();
}

class BenchDrawing : public CStandInDrawing {
public:
    int GetMeasureIndex() const override { return 9; }
    double GetPageWidth() const override { return 2100.0; }
    double GetPageHeight() const override { return 2970.0; }
    const CLineFormat* GetDefaultLineFormat() const override { return &m_Line; }
    const CFillRecord* GetDefaultFill() const override { return &m_Fill; }

private:
    CLineFormat m_Line;
    CFillRecord m_Fill;
};

class BenchPage : public CStandInPage, public CStandInContext {
public:
    // A root group holding one group (id 1) of nMembers path shapes (ids 2
    // on), with the page's dependency registry unless bRegistry is false.
    BenchPage(int nMembers, bool bRegistry)
        : m_pRoot(std::make_unique<CGroup>())
    {
        if (bRegistry)
            CreateRegistry();
        m_pRoot->SetViewContext(this);
        m_Shapes.push_back(m_pRoot.get());
        m_Shapes.push_back(Add(m_pRoot.get(), std::make_unique<CGroup>(), 1));
        CGroup* pGroup = static_cast<CGroup*>(m_Shapes[1]);
        for (int i = 0; i < nMembers; ++i)
            m_Shapes.push_back(Add(pGroup, std::make_unique<CShape>(), 2 + i));
        SetIdCounter(1 + nMembers);
        for (size_t i = 0; i < m_Shapes.size(); ++i) {
            CTransformCells& x = *m_Shapes[i]->GetTransformCells();
            const double d = static_cast<double>(i);
            SetPlain(x.Width, 300 + 10 * d);
            SetPlain(x.Height, 200 + 5 * d);
            SetPlain(x.PinX, 100 + 40 * d);
            SetPlain(x.PinY, 150 + 30 * d);
            SetPlain(x.LocPinX, 150 + 5 * d);
            SetPlain(x.LocPinY, 100 + 2.5 * d);
            SetPlain(x.Angle, 0.0);
            SetPlain(m_Shapes[i]->BeginX, 10 * d);
            SetPlain(m_Shapes[i]->BeginY, 20 * d);
            SetPlain(m_Shapes[i]->EndX, 10 * d + 400);
            SetPlain(m_Shapes[i]->EndY, 20 * d + 250);
        }
    }

    // CPageBase
    CPaint* GetRootGroup() const override { return m_pRoot.get(); }
    // "ObjID<n>" finds the members through the root's walk.
    CCellOwner* FindByID(int nID) const override { return m_pRoot->FindByID(nID); }
    // CViewContext
    CPageBase* GetPage() const override { return const_cast<BenchPage*>(this); }
    CDrawingBase* GetDrawing() const override { return const_cast<BenchDrawing*>(&m_Drawing); }
    CIdMap* GetIdMap() const override { return nullptr; }

    // The member shapes, ids 2 on.
    int GetMemberCount() const { return static_cast<int>(m_Shapes.size()) - 2; }
    CPaint* GetMember(int n) const { return m_Shapes[static_cast<size_t>(2 + n)]; }

private:
    // Puts the shape into the group as the document does, with the id.
    CPaint* Add(CGroup* pGroup, std::unique_ptr<CPaint> pShape, int nID)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(this);
        pRaw->SetID(nID);
        pGroup->AddChild(std::move(pShape));
        return pRaw;
    }

    BenchDrawing m_Drawing;
    std::unique_ptr<CGroup> m_pRoot;
    std::vector<CPaint*> m_Shapes;  // not owned: the root, the group, the members
};

// --- The formula mix -------------------------------------------------------

enum MixKind { kNumeric, kOwnCells, kParentRelative, kOtherShapes, kFunctions, kMixKinds };

const char* const kMixNames[kMixKinds] = {"numeric", "own cells", "parent-relative", "other shapes",
                                          "functions"};

// Formula n of a kind, for a shape among nShapes members; numbers vary so that
// no two texts of a run are alike.
std::string MakeFormula(MixKind kind, int n, int nShapes)
{
    char text[160];
    const double f = 0.05 + 0.01 * (n % 90);
    const int other = 2 + (n * 7) % nShapes;  // an id of another member
    switch (kind) {
    case kNumeric: {
        static const char* const forms[] = {"%g", "%gmm", "(%g+12.5)*2", "-%g/4+1e-1in", "%g*3-2*-1.5"};
        std::snprintf(text, sizeof text, forms[n % 5], 10 * f);
        break;
    }
    case kOwnCells: {
        static const char* const forms[] = {
            "Width*%g", "(BeginX+EndX)/2",  "(BeginY+EndY)/2",     "Height*%g+2mm",
            "Width-%g", "-Width*Height*%g", "(LocPinX+OriginX)*%g"};
        std::snprintf(text, sizeof text, forms[n % 7], f);
        break;
    }
    case kParentRelative: {
        static const char* const forms[] = {"Parent.Width*%g", "Parent.Height*%g", "Width/2-%g",
                                            "Parent.Width*%g+Parent.OriginX"};
        std::snprintf(text, sizeof text, forms[n % 4], f);
        break;
    }
    case kOtherShapes:
        if (n % 2)
            std::snprintf(text, sizeof text, "ObjID%d.Width*%g", other, f);
        else
            std::snprintf(text, sizeof text, "(ObjID%d.OriginX+ObjID%d.Width)/2", other, other);
        break;
    case kFunctions: {
        if (n % 3 == 0)
            std::snprintf(text, sizeof text, "_HYP(EndX-BeginX;EndY-BeginY)");
        else if (n % 3 == 1)
            std::snprintf(text, sizeof text, "_LOCALX(ObjID%d.OriginX;ObjID%d.OriginY)", other, other);
        else
            std::snprintf(text, sizeof text, "_MAX(Width*%g;Parent.Height*%g)", f, f);
        break;
    }
    default:
        text[0] = 0;
    }
    return text;
}

// A batch of formulas of one kind (or of all kinds, for kMixKinds), each
// with the shape it belongs to and a cell to compile it into.
struct Batch {
    struct Entry {
        CString text;
        CPaint* pShape = nullptr;
        std::unique_ptr<CDoubleCell> pCell;
    };
    std::vector<Entry> entries;
};

constexpr int kBatchSize = 512;
constexpr int kMembers = 24;

Batch MakeBatch(const BenchPage& page, int nKind)
{
    Batch batch;
    for (int n = 0; n < kBatchSize; ++n) {
        const MixKind kind = nKind == kMixKinds ? static_cast<MixKind>(n % kMixKinds)
                                                : static_cast<MixKind>(nKind);
        Batch::Entry entry;
        entry.text = CString(MakeFormula(kind, n, page.GetMemberCount()).c_str());
        entry.pShape = page.GetMember(n % page.GetMemberCount());
        entry.pCell = std::make_unique<CDoubleCell>();
        batch.entries.push_back(std::move(entry));
    }
    return batch;
}

const char* KindLabel(int nKind)
{
    return nKind == kMixKinds ? "mix of all kinds" : kMixNames[nKind];
}

// Compiles one formula into its cell as a shape does: the text set, then
// compiled for the shape. Returns whether it compiled.
bool CompileEntry(Batch::Entry& entry)
{
    entry.pCell->SetFormulaText(entry.text);
    return entry.pCell->CompileFormula(entry.pShape) != 0;
}

// Whether the fixture computes what it should: a benchmark of a broken
// evaluation path would measure nothing.
bool FixtureComputes(const BenchPage& page)
{
    struct Check {
        const char* text;
        double value;
    };
    // Member 0 is shape 2: BeginX 20, EndX 420; its group is 310 wide; shape 3
    // is 330 wide.
    const Check checks[] = {{"(BeginX+EndX)/2", 220}, {"Parent.Width*0.5", 155}, {"ObjID3.Width*-2", -660}};
    for (const Check& check : checks) {
        Batch::Entry entry;
        entry.text = CString(check.text);
        entry.pShape = page.GetMember(0);
        entry.pCell = std::make_unique<CDoubleCell>();
        if (!CompileEntry(entry))
            return false;
        entry.pCell->SetUpToDate(FALSE);
        entry.pCell->Evaluate();
        if (!entry.pCell->IsValid() || entry.pCell->GetNumber() != check.value)
            return false;
    }
    return true;
}

// --- Benchmarks ------------------------------------------------------------

void RunCompiles(benchmark::State& state, int nKind, bool bRegistry)
{
    ResetFormulaEngine();
    BenchPage page(kMembers, bRegistry);
    Batch batch = MakeBatch(page, nKind);
    int failed = 0;
    for (Batch::Entry& entry : batch.entries)
        failed += CompileEntry(entry) ? 0 : 1;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompileEntry(batch.entries[i]));
        i = (i + 1) % batch.entries.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = failed;
    state.SetLabel(KindLabel(nKind));
}

void BM_Compile(benchmark::State& state)
{
    RunCompiles(state, static_cast<int>(state.range(0)), true);
}

// The same compiles on a page without a registry: what recording the cells
// read costs.
void BM_CompileWithoutRegistry(benchmark::State& state)
{
    RunCompiles(state, static_cast<int>(state.range(0)), false);
}

void BM_Evaluate(benchmark::State& state)
{
    const int nKind = static_cast<int>(state.range(0));
    ResetFormulaEngine();
    BenchPage page(kMembers, true);
    Batch batch = MakeBatch(page, nKind);
    if (!FixtureComputes(page)) {
        state.SkipWithError("the fixture's formulas give wrong values");
        return;
    }
    // Only what compiles and evaluates is measured: "failed" counts the
    // formulas that did not compile, "invalid" those whose evaluation fails.
    std::vector<CCell*> cells;
    int failed = 0;
    int invalid = 0;
    for (Batch::Entry& entry : batch.entries) {
        if (!CompileEntry(entry)) {
            ++failed;
            continue;
        }
        entry.pCell->SetUpToDate(FALSE);
        entry.pCell->Evaluate();
        if (entry.pCell->IsValid())
            cells.push_back(entry.pCell.get());
        else
            ++invalid;
    }
    if (cells.empty()) {
        state.SkipWithError("no formula of this kind evaluates");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        CCell* pCell = cells[i];
        pCell->SetUpToDate(FALSE);
        pCell->Evaluate();
        benchmark::DoNotOptimize(pCell->GetNumber());
        i = (i + 1) % cells.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = failed;
    state.counters["invalid"] = invalid;
    state.SetLabel(KindLabel(nKind));
}

BENCHMARK(BM_Compile)->DenseRange(0, kMixKinds);
BENCHMARK(BM_CompileWithoutRegistry)->Arg(kMixKinds);
BENCHMARK(BM_Evaluate)->DenseRange(0, kMixKinds);

}  // namespace

BENCHMARK_MAIN();
