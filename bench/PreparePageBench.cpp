// Preparing a loaded page: Recalculate on the root group of a generated page
// of N branches (a group each holding a topic box, a branch line and a text
// shape, with two controls: control 1 glued to the parent branch's
// connection point by the branch formulas, "_LOCALX(ObjID<n>._WORLDX(...))"
// and its kin, control 2 following control 1 by the "_IF" formula) and
// N / 10 top-level lines whose ends lie on connection points of the topic
// boxes. The goal: 10,000 branches under 200 ms on one core, and four times
// as many in under 4.5 times that. A run that leaves a formula uncompiled or
// a line end unglued reports an error.
//
// Measured (Release, one run each, CPU time; the first three rows on a
// machine loaded with 13 to 16 runnable jobs on 8 cores, the next three with
// 21 to 32, where the first touch of a fresh 4 KB page costs 30 to 50 us;
// the last two in one run on a quiet machine, load about 1):
//
//                                          2,500     10,000     40,000
//   walks, "ObjID<n>.PinX" stand-ins       266 ms   ~12 s         -
//   indexes, stand-ins                      48 ms     218 ms   1,011 ms
//   indexes, the branch formulas           456 ms   1,870 ms   9,180 ms
//     the same, run again                  802 ms   2,860 ms  10,244 ms
//     16-byte nodes, one block a formula   429 ms   1,348 ms   8,239 ms
//     registry arena, flat handle table    364 ms   1,284 ms   6,309 ms
//     the row above, quiet machine         128 ms     555 ms   2,425 ms
//     flat reads and links, formula arena  117 ms     471 ms   1,903 ms
//     formula templates, sized tables      101 ms  394-431 ms   1,612 ms
//   load 10 to 13, three runs of the whole program each, alternating (ms):
//     the row above                      142-234   504-865   2,414-3,443
//     huge pages, tables 3/4 full         87-167   292-586   2,719-3,668
//   the same load, runs of one size alternating (medians of 5 and 3):
//     the row above                             -     611 ms   3,684 ms
//     huge pages, tables 3/4 full               -     429 ms   2,750 ms
//   load 10 to 12, medians of 5 and 3 (three runs of the whole program:
//   89-167, 217-579 and 1,506-1,770 ms), not alternated with the row above:
//     texts on demand, smaller records          -     307 ms   1,622 ms
//   load 21 to 31, CPU time (the wall time was 4 to 7 s and 37 to 48 s),
//   medians of 5 and 3, alternating with the row above (its CPU times:
//   918 and 5,774 ms):
//     64-byte entries, one-word links, lists
//     with their blocks behind them             -     736 ms   4,947 ms
//
// The page's id index answers FindByID and the glue search index passes 1
// to 4, so preparing no longer grows with N squared (40,000 branches take
// 4.0 to 4.2 times 10,000). A compiled formula is one block of 16-byte
// nodes cut, with its list object, from an arena the process shares; the
// registry keeps its records in an arena of its own and its per-cell and
// per-shape lists behind flat address tables; large tables and chunks come
// with their pages faulted in at once. Preparing 10,000 branches now spends
// 45 to 75 ms in the kernel, down from 150 to 220 ms.
// Formulas of a form compiled before (the branch formulas with their ids,
// "Parent.Width*<k>" with its number) are bound from the form's template
// instead of parsed; the registry's tables are sized for the page first.
// That took the instructions of a branch from about 184,000 to 97,000
// (callgrind), but the time only by a tenth.
// The chunks of the arenas and the registry's large tables now come in
// huge pages, and the address tables may fill to three quarters: the
// registry's two cell tables at 10,000 branches take 4 MB each instead of
// 8 MB, their read misses fell by a third (callgrind's cache model: 205,000
// to 135,000 last-level misses) and the kernel maps the blocks 2 MB at a
// time. The instructions stay at about 990 million (callgrind). At 10,000
// branches that took the time by a third; at 40,000 the runs under load
// spread too widely (1.8 to 4.0 s for one program) to tell a change.
// The time follows the memory written for the first time more than the
// instructions: at 10,000 branches the arena chunks held about 75 MB (54 MB
// of registry records, 21 MB of formulas) besides 110,000 generated
// formula texts on the heap, and on this virtual machine the kernel's
// zeroing of fresh pages was 40% of the time. Now the parent-relative
// formulas of one factor ("Parent.Width*<k>", 11 of a branch's 16
// formulas) are bound straight to the parent's cell, their text made only
// when asked for; a dependent cell keeps one link to its shape in its read
// list instead of one per cell it reads (the control formulas of a branch
// group read about 16 cells each), the dependents' slots lose their link
// places (32 to 24 bytes) and an entry its wide places (104 to 88 bytes).
// That took the instructions from about 990 to 760 million (callgrind) and
// the arena chunks from 75 to 62 MB (the registry's records from 54 to
// 41 MB).
// Then a registry entry shrank from 96 to 64 bytes (its dependents' array
// without an allocator of its own, 32-bit serials and run stamps), a read
// list keeps its first read in place (130,000 of the 160,000 lists read
// one cell), a shape's links are one word each, and a finished formula
// keeps its nodes right behind its list object, one block instead of two
// ("Parent.Width*<k>": 64 bytes instead of 96). At 10,000 branches that
// took the instructions from 759 to 714 million (callgrind), the arena
// chunks from about 63 to 49 MB and the process's peak from 264 to 249 MB
// (at 40,000 branches from 1,002 to 946 MB);
// the counter resident_added_MB gives the memory preparing writes first.
// Then a parent factor is rounded as its "%f" text reads back, without the
// text (to_chars and ParseFormulaNumber took 75 million instructions), and a
// compile fetches the registry's table slots of its cell and of the cells it
// reads before it looks them up, so that their cache misses overlap: 714 to
// 670 million instructions (callgrind). Runs of the whole program, one
// size each, on a machine at load below 1 (the host's other guests still
// spread the runs by up to 1.6 times):
//
//                                                     10,000     40,000
//   before                                       174-370 ms  1,037-1,120 ms
//   now, quietest runs                            134-160 ms    581-758 ms
//   now, medians of 8 alternating runs               207 ms        888 ms
//   now, medians of 5 repetitions in one
//   process (three processes; memory reused)      194-196 ms    801-815 ms
//
// Of the time left, a quarter to a third is the kernel zeroing and mapping
// the memory preparing writes first (about 55 MB at 10,000 branches and
// 236 MB at 40,000: formula blocks, the dependents' slots, entries, read
// lists, links and the tables), and much of the rest is cache and TLB
// misses on the registry's two cell tables (4 MB each at 10,000 branches,
// 16 MB at 40,000, which is why the larger page costs a little more than
// four times as much) and on the shapes' cells, read once each. Address
// hashes that keep the cells of one shape together in the tables were
// tried and lost at 40,000 branches: their longer probe runs cost more
// than the misses they saved.
//
// What grows faster than four times from 10,000 to 40,000 branches, by
// callgrind (one fresh process a size, counted from the root's
// Recalculate to its return, a 32 MB last-level cache modelled):
// instructions 670 to 2,713 million (4.05 times; nothing grows faster but
// the registry's address-table probes, 4.45 times for 4.0 times the
// lookups, the glue grid's queries, 4.36, the parse of the
// longer ids, 4.44, and the glue grid's sort of its points, n log n); the
// memory written first 59 to 237 MB and the process's page faults 44,800 to
// 176,600 (4.0 times); first-level read misses 3.3 to 13.8 million (4.2 times);
// last-level read misses 1.69 to 8.28 million (4.9 times), the excess in
// the registry's two address tables (16 MB each at 40,000 branches, 4 MB
// at 10,000: inserts 6.0 times, finds 6.1 times), in the glue index
// reading every shape's transform and connection points when it is first
// built (7.4 and 6.5 times: at 10,000 branches the shapes still lie in the
// cache) and in the walks over the whole tree (the shape count, the view
// context); last-level write misses 4.1 times. The time above four times is
// these misses; under load the other jobs share the cache and the
// 40,000-branch page misses more (runs at load 19 to 23: 329 to 628 ms
// and 2,329 to 2,797 ms CPU, 3.7 to 8.5 times).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// The process's resident memory in MB (Linux), 0 where it cannot be read.
// What preparing adds to it is memory written for the first time, which the
// time follows more closely than the instructions.
double ResidentMB()
{
    long nPages = 0;
    long nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return static_cast<double>(nResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory so far in MB: the page's own peak when
// the program runs this one case (--benchmark_filter=BM_PreparePage/10000).
// At 10,000 branches it was 243.6 MB while every path shape made its text
// block; with the block made only when a shape's text is reached it is
// 179.3 MB, and 159.6 MB once a cell holds its formula text behind a
// pointer (counter process_peak_MB). It was 150.1 to 150.4 MB once a shape
// kept its handles as the size they were placed at and its name and
// description only when set (the shape 136 bytes smaller, one allocation
// less), and 145.6 to 145.8 MB with the variables, actions and attached
// objects made when reached (64 bytes less) and the registry's small
// arrays grown by a half or a third instead of doubled (its arena's live
// blocks 31.1 to 29.7 MB). Of the 145.7 MB: the heap holds 76 MB (the
// 41,000 shapes 53 MB, their 20,000 controls and 20,000 connection
// points 7 MB, the formula texts 5.6 MB, the glue and id indexes 4.6 MB,
// the screen's surface 3.2 MB), the registry's arena 32 MB and the
// formulas' 16 MB of chunks, the registry's two cell tables 4 MB each,
// and the libraries' code and data 13 MB.
double PeakResidentMB()
{
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class CPreparedPage : public CBenchPage {
public:
    explicit CPreparedPage(int nBranches)
    {
        CGroup* pRoot = GetRoot();

        std::vector<CGroup*> branches;
        std::vector<CShape*> boxes;
        for (int i = 0; i < nBranches; i++) {
            auto pBranch = std::make_unique<CGroup>();
            CGroup* pGroup = pBranch.get();
            Place(pGroup, 120, 40, 200.0 * (i % 100), 80.0 * (i / 100));
            pGroup->SetRole(ROLE_SUB_CURVED);
            Add(pRoot, std::move(pBranch));
            // Children attach at connection point 1, the right middle.
            auto pAttach = std::make_unique<CCellPoint>();
            pAttach->X.SetValue(120.0);
            pAttach->Y.SetValue(20.0);
            pGroup->GetConnections().push_back(std::move(pAttach));
            for (int c = 0; c < 2; c++) {
                auto pControl = std::make_unique<CShapeControl>();
                pControl->X.SetValue(c == 0 ? 0.0 : 120.0);
                pControl->Y.SetValue(20.0);
                pGroup->GetControls().push_back(std::move(pControl));
            }
            if (!branches.empty())
                GlueToParent(pGroup, branches[static_cast<size_t>((i - 1) / 3)]->ObjID());
            auto pBox = std::make_unique<CShape>();
            CShape* pBoxRaw = pBox.get();
            Place(pBoxRaw, 120, 40, 60, 20);
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(0.0);
            pPoint->Y.SetValue(20.0);
            pBoxRaw->GetConnections().push_back(std::move(pPoint));
            Add(pGroup, std::move(pBox));
            auto pLine = std::make_unique<CShape>();
            Place(pLine.get(), 10, 1, 0, 0);
            Add(pGroup, std::move(pLine));
            auto pText = std::make_unique<CShape>();
            Place(pText.get(), 100, 30, 60, 20);
            SetFormula(pText->GetTransformCells()->Width, "Parent.Width*0.8");
            Add(pGroup, std::move(pText));
            branches.push_back(pGroup);
            boxes.push_back(pBoxRaw);
        }
        for (int i = 0; i < nBranches / 10; i++) {
            auto pLine = std::make_unique<CBenchLine>();
            CShape* pRaw = pLine.get();
            Place(pRaw, 10, 1, 0, 0);
            const CDPoint b = boxes[static_cast<size_t>(i)]->LocalToPage(CDPoint(0.0, 20.0));
            const CDPoint e = boxes[static_cast<size_t>(nBranches - 1 - i)]->LocalToPage(CDPoint(0.0, 20.0));
            pRaw->BeginX.SetValue(b.x);
            pRaw->BeginY.SetValue(b.y);
            pRaw->EndX.SetValue(e.x);
            pRaw->EndY.SetValue(e.y);
            Add(pRoot, std::move(pLine));
        }
    }
    // What a right preparation leaves: every branch's control formulas
    // compiled (none cleared) and both ends of every line glued.
    bool IsPrepared() const
    {
        const CGroup* pRoot = GetRoot();
        for (int i = 0; i < pRoot->GetMemberCount(); i++) {
            CPaint* pShape = pRoot->GetMember(i);
            if (!pShape->Is2D()) {
                if (pShape->GetConnectBegin() == nullptr || pShape->GetConnectEnd() == nullptr)
                    return false;
                continue;
            }
            const auto& controls = pShape->GetControls();
            // The first branch has no parent: its controls hold values.
            for (size_t c = 0; i > 0 && c < controls.size(); c++)
                if (controls[c]->X.IsPlainValue() || controls[c]->Y.IsPlainValue())
                    return false;
        }
        return true;
    }

private:
    static void SetFormula(CCell& cell, const std::string& text) { cell.SetFormulaText(text.c_str()); }
    // The formulas that glue a branch's control 1 to its parent's
    // connection point 1 and keep control 2 at its offset, pointing the
    // parent's way.
    static void GlueToParent(CGroup* pBranch, int nParent)
    {
        char world[256];
        std::snprintf(world, sizeof world,
                      "ObjID%d._WORLDX(ObjID%d.Connect.X1;ObjID%d.Connect.Y1);"
                      "ObjID%d._WORLDY(ObjID%d.Connect.X1;ObjID%d.Connect.Y1)",
                      nParent, nParent, nParent, nParent, nParent, nParent);
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        SetFormula(first.X, std::string("_LOCALX(") + world + ")");
        SetFormula(first.Y, std::string("_LOCALY(") + world + ")");
        char text[256];
        std::snprintf(text, sizeof text, "Controls.Y1+%f", second.Y.GetValue() - first.Y.GetValue());
        SetFormula(second.Y, text);
        const double dOffset = second.X.GetValue() - first.X.GetValue();
        std::snprintf(text, sizeof text,
                      "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+%f;Controls.X1-%f)", nParent,
                      nParent, dOffset, dOffset);
        SetFormula(second.X, text);
    }
};

void BM_PreparePage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pPage = std::make_unique<CPreparedPage>(static_cast<int>(state.range(0)));
        const double dResidentBefore = ResidentMB();
        state.ResumeTiming();
        pPage->GetRoot()->Recalculate(pPage->GetContext(), nullptr);
        state.PauseTiming();
        state.counters["resident_added_MB"] = ResidentMB() - dResidentBefore;
        state.counters["process_peak_MB"] = PeakResidentMB();
        if (!pPage->IsPrepared()) {
            state.SkipWithError("the page was not prepared as it should be");
            break;
        }
        pPage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreparePage)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
