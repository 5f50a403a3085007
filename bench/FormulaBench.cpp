// Formula compile and evaluation throughput: a generated mix of the formulas
// shapes carry (scaled sizes, midpoints of a line, parent-relative sizes,
// references to other shapes by id, numbers with units, function calls)
// compiled for and evaluated in the shapes of a small page: a root group, one
// group and its member path shapes. The page has its dependency registry, as every
// document page does, so a compile also records the cells the formula reads;
// the "WithoutRegistry" runs measure the compiler alone, for comparison.
// Reports formulas per second.
//
// A compile meets one of two cases, measured apart:
// - BM_CompileNeverSeen: the first compile of a text whose form the
//   compiler has not met. The texts (8,192, made before the timed loop)
//   each carry a number written with an exponent and the text's serial in
//   it, which keeps every text a form of its own: each is parsed in full
//   and its template kept.
// - BM_CompileKnownForm: a text of a form compiled before (512 texts of the
//   mix's 21 forms, compiled once before the timed loop): bound from the
//   form's template.
// The counter template_hits is the share of timed compiles bound from a
// template (0 and 1). BM_CompileTemplatesOff runs the known-form texts
// (distinct:0) and the never-seen texts (distinct:1) with the templates
// switched off, as every compile ran before there were templates.
//
// Measured before templates (Release, one core, median of 3, ns per
// formula; "was" is the compiler that rescanned each stretch and the
// recursive evaluator). Every compile was a full parse then:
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
//
// With templates (Release, one core, CPU time, median of 3 in one run, on
// a machine loaded with 20 to 23 runnable jobs on 8 cores; ns per formula):
//
//                        numeric  own cells  parent  other shapes  functions   mix
//   never seen            1419     1657       1969     2514         2823       2186
//   known form             115      135        135      207          197        170
//   templates off          272      359        340      491          611        403
//   templates off,
//     never-seen texts     580      532        562      687         1067        662
//   never seen, no registry                                                     2035
//   known form, no registry                                                      176
//
// A known form costs a tenth of a parse. A first compile costs about three
// times the parse of the same texts with the templates off: callgrind counts
// 11,000 instructions a compile against 6,800 (the form's scan, the
// recorder's steps, each grown afresh, and the kept template's blocks and
// table entry), and the kept templates and their allocations weigh on the
// caches. The never-seen texts parse slower than the known-form ones with
// the templates off too: their numbers are longer, and 8,192 cells and
// their registry records are read instead of 512.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/Cell.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaTemplates.h"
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

// How a formula's numbers are written. Plain numbers ("%g") stand alone
// between operators, so texts that differ only in them share one form and
// all but the first are bound from its template. A distinct number carries
// the text's serial in an exponent ("50000007e-9" for 0.05 in text 7): a
// number written with an exponent stays in the form, so no two texts of a
// pool share one and each compile parses its text in full.
struct NumberStyle {
    bool bDistinct = false;
    int nSerial = 0;  // below 100,000

    std::string Write(double dValue) const
    {
        char text[64];
        if (bDistinct)
            std::snprintf(text, sizeof text, "%llde-9", std::llround(dValue * 1e4) * 100000LL + nSerial);
        else
            std::snprintf(text, sizeof text, "%g", dValue);
        return text;
    }
};

// The text with each '@' of the pattern replaced by the next value, in the
// style. A distinct text without a number of its own is multiplied by one,
// so that it too has a form of its own.
std::string Fill(const char* pszPattern, std::initializer_list<double> values, const NumberStyle& style)
{
    std::string text;
    const double* pValue = values.begin();
    for (const char* p = pszPattern; *p != 0; ++p) {
        if (*p == '@' && pValue != values.end())
            text += style.Write(*pValue++);
        else
            text += *p;
    }
    if (style.bDistinct && values.size() == 0)
        text = "(" + text + ")*" + style.Write(1.0);
    return text;
}

// Formula n of a kind, for a shape among nShapes members; numbers vary so that
// no two texts of a run are alike. Plain numbers give the mix's 21 forms.
std::string MakeFormula(MixKind kind, int n, int nShapes, NumberStyle style = {})
{
    const double f = 0.05 + 0.01 * (n % 90);
    const int other = 2 + (n * 7) % nShapes;  // an id of another member
    char ids[160];
    switch (kind) {
    case kNumeric: {
        const double k = 10 * f;
        switch (n % 5) {
        case 0:
            return Fill("@", {k}, style);
        case 1:
            return Fill("@mm", {k}, style);
        case 2:
            return Fill("(@+@)*@", {k, 12.5, 2}, style);
        case 3:
            return Fill("-@/@+1e-1in", {k, 4}, style);
        default:
            return Fill("@*@-@*-@", {k, 3, 2, 1.5}, style);
        }
    }
    case kOwnCells:
        switch (n % 7) {
        case 0:
            return Fill("Width*@", {f}, style);
        case 1:
            return Fill("(BeginX+EndX)/@", {2}, style);
        case 2:
            return Fill("(BeginY+EndY)/@", {2}, style);
        case 3:
            return Fill("Height*@+@mm", {f, 2}, style);
        case 4:
            return Fill("Width-@", {f}, style);
        case 5:
            return Fill("-Width*Height*@", {f}, style);
        default:
            return Fill("(LocPinX+OriginX)*@", {f}, style);
        }
    case kParentRelative:
        switch (n % 4) {
        case 0:
            return Fill("Parent.Width*@", {f}, style);
        case 1:
            return Fill("Parent.Height*@", {f}, style);
        case 2:
            return Fill("Width/@-@", {2, f}, style);
        default:
            return Fill("Parent.Width*@+Parent.OriginX", {f}, style);
        }
    case kOtherShapes:
        if (n % 2) {
            std::snprintf(ids, sizeof ids, "ObjID%d.Width*@", other);
            return Fill(ids, {f}, style);
        }
        std::snprintf(ids, sizeof ids, "(ObjID%d.OriginX+ObjID%d.Width)/@", other, other);
        return Fill(ids, {2}, style);
    case kFunctions:
        if (n % 3 == 0)
            return Fill("_HYP(EndX-BeginX;EndY-BeginY)", {}, style);
        if (n % 3 == 1) {
            std::snprintf(ids, sizeof ids, "_LOCALX(ObjID%d.OriginX;ObjID%d.OriginY)", other, other);
            return Fill(ids, {}, style);
        }
        return Fill("_MAX(Width*@;Parent.Height*@)", {f, f}, style);
    default:
        return "";
    }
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
// The texts compiled as never seen: twice the 4,096 forms the template table
// holds at most, so that a text's template is gone before it comes round again.
constexpr int kNeverSeenPool = 8192;

Batch MakeBatch(const BenchPage& page, int nKind, int nSize = kBatchSize, bool bDistinct = false)
{
    Batch batch;
    for (int n = 0; n < nSize; ++n) {
        const MixKind kind = nKind == kMixKinds ? static_cast<MixKind>(n % kMixKinds)
                                                : static_cast<MixKind>(nKind);
        Batch::Entry entry;
        entry.text = CString(MakeFormula(kind, n, page.GetMemberCount(), NumberStyle{bDistinct, n}).c_str());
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

// What the timed compiles meet: texts of forms of their own, the forms of
// texts compiled before, or no templates at all.
enum class CompileCase { kNeverSeen, kKnownForm, kTemplatesOff };

// Compiles the batch's texts in turn, each into a cell that already holds
// the text's formula (as a cell recompiled on a page does). The counter
// "template_hits" is the share of timed compiles bound from a template.
void RunCompiles(benchmark::State& state, Batch& batch, int nKind, CompileCase compileCase)
{
    CFormulaTemplates& templates = CFormulaTemplates::Get();
    templates.SetEnabled(compileCase != CompileCase::kTemplatesOff);
    int failed = 0;
    for (Batch::Entry& entry : batch.entries)
        failed += CompileEntry(entry) ? 0 : 1;
    // Forgetting the forms makes every text of the pool new to the compiler.
    if (compileCase == CompileCase::kNeverSeen)
        templates.Clear();
    const size_t nBoundBefore = templates.GetBoundCount();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompileEntry(batch.entries[i]));
        i = (i + 1) % batch.entries.size();
    }
    const double dHits = static_cast<double>(templates.GetBoundCount() - nBoundBefore);
    const double dCompiles = static_cast<double>(state.iterations());
    templates.SetEnabled(true);
    if (compileCase != CompileCase::kKnownForm && dHits > 0)
        state.SkipWithError("a text meant to be parsed was bound from a template");
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = failed;
    state.counters["template_hits"] = dCompiles > 0 ? dHits / dCompiles : 0.0;
    state.SetLabel(KindLabel(nKind));
}

// The first compile of texts the compiler has not seen: each text is of a
// form of its own, parsed in full and kept as a template.
void RunNeverSeen(benchmark::State& state, bool bRegistry)
{
    const int nKind = static_cast<int>(state.range(0));
    ResetFormulaEngine();
    BenchPage page(kMembers, bRegistry);
    Batch batch = MakeBatch(page, nKind, kNeverSeenPool, true);
    RunCompiles(state, batch, nKind, CompileCase::kNeverSeen);
}

// A compile of a text of a known form: the batch's texts, compiled once
// before the timed loop, share the mix's 21 forms and are bound from their
// templates.
void RunKnownForm(benchmark::State& state, bool bRegistry)
{
    const int nKind = static_cast<int>(state.range(0));
    ResetFormulaEngine();
    BenchPage page(kMembers, bRegistry);
    Batch batch = MakeBatch(page, nKind);
    RunCompiles(state, batch, nKind, CompileCase::kKnownForm);
}

void BM_CompileNeverSeen(benchmark::State& state)
{
    RunNeverSeen(state, true);
}

void BM_CompileKnownForm(benchmark::State& state)
{
    RunKnownForm(state, true);
}

// The same compiles on a page without a registry: what recording the cells
// read costs.
void BM_CompileNeverSeenWithoutRegistry(benchmark::State& state)
{
    RunNeverSeen(state, false);
}

void BM_CompileKnownFormWithoutRegistry(benchmark::State& state)
{
    RunKnownForm(state, false);
}

// The known-form batch with the templates switched off: every compile
// parses its text and keeps nothing, as every compile did before there
// were templates (the compiles of the table above).
void BM_CompileTemplatesOff(benchmark::State& state)
{
    const int nKind = static_cast<int>(state.range(0));
    ResetFormulaEngine();
    BenchPage page(kMembers, true);
    Batch batch = MakeBatch(page, nKind, static_cast<int>(state.range(1)) != 0 ? kNeverSeenPool : kBatchSize,
                            state.range(1) != 0);
    RunCompiles(state, batch, nKind, CompileCase::kTemplatesOff);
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

BENCHMARK(BM_CompileNeverSeen)->DenseRange(0, kMixKinds);
BENCHMARK(BM_CompileKnownForm)->DenseRange(0, kMixKinds);
BENCHMARK(BM_CompileNeverSeenWithoutRegistry)->Arg(kMixKinds);
BENCHMARK(BM_CompileKnownFormWithoutRegistry)->Arg(kMixKinds);
BENCHMARK(BM_CompileTemplatesOff)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->ArgNames({"kind", "distinct"});
BENCHMARK(BM_Evaluate)->DenseRange(0, kMixKinds);

}  // namespace

BENCHMARK_MAIN();
