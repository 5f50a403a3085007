// Reading an exchange file (.tvx): the export benchmark's maps of 1,000 and
// 10,000 branches (BenchBranchMap.h), written once by the export, read by
// ParseXmlFile into a builder that does nothing, side by side with
// `xmllint --stream --noout` on the same file run as a child process (its
// start included). The file is read once beforehand so that both find it in
// the page cache; the two runs alternate, five of each, and each figure is
// the median with minimum and maximum (wall time).
//
// Goals (Release, one core): the reader within 3 times xmllint at 10,000
// branches; 10,000 within 12 times 1,000.
// Run: taskset -c 7 build/release/bench/XmlReadBench
//
// Measured (Release, one core, load 5 to 8 on 8 cores; median and range of
// five runs, ms), every element handler registered:
//
//                   1,000               10,000
//   reader       98.7 (97.0-102.0)    550 (509-1103)
//   xmllint     152.0 (149.2-155.3)   716 (665-806)
//
// Files of 11.6 and 116.5 MB. The reader takes 0.77 times xmllint at 10,000
// and 5.6 times its 1,000 figure: both goals met.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBranchMap.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchStats.h"
#include "xml/XmlArch.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

extern char** environ;

namespace {

bench::CBenchFolder& Folder()
{
    static bench::CBenchFolder folder("xml-read-bench");
    return folder;
}

// The map's file, written once; empty when it cannot be.
const std::string& MapFile(int nBranches)
{
    static std::map<int, std::string> files;
    auto it = files.find(nBranches);
    if (it != files.end())
        return it->second;
    std::string strPath = Folder().File("map-" + std::to_string(nBranches) + ".tvx");
    {
        benchmap::CBranchMap map(nBranches);
        CXMLArch arch;
        if (!Folder().IsValid() || !arch.Export(&map.Doc(), strPath.c_str()))
            strPath.clear();
    }
    return files[nBranches] = strPath;
}

// Reads the whole file, so that it is in the page cache.
void Touch(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::vector<char> buffer(1 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {}
}

// xmllint on the file as a child process: the wall time, or a negative
// value when it cannot run or fails.
double RunXmlLint(const std::string& strPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string arg0 = "xmllint", arg1 = "--stream", arg2 = "--noout", arg3 = strPath;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data(), nullptr};
    const auto start = bench::Clock::now();
    pid_t pid = 0;
    const int nSpawned = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawned != 0)
        return -1;
    int nStatus = 0;
    if (waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        return -1;
    return bench::Millis(start);
}

double RunReader(const std::string& strPath, bool& bOk)
{
    CXMLBuilder builder;
    const auto start = bench::Clock::now();
    const XmlParseResult result = ParseXmlFile(strPath.c_str(), builder, CXMLLog::Get());
    const double dMillis = bench::Millis(start);
    bOk = result.bOk && result.nWarnings == 0;
    return dMillis;
}

// One benchmark run: five reads and five xmllint runs, alternating; the
// figures as counters (milliseconds) and as a line of the goal table.
void BM_Read(benchmark::State& state)
{
    const int nBranches = static_cast<int>(state.range(0));
    const std::string& strPath = MapFile(nBranches);
    if (strPath.empty()) {
        state.SkipWithError("the map's file could not be written");
        return;
    }
    Touch(strPath);
    std::vector<double> reads;
    std::vector<double> lints;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            bool bOk = false;
            reads.push_back(RunReader(strPath, bOk));
            if (!bOk) {
                state.SkipWithError("the reader failed or warned on the export's file");
                return;
            }
            const double dLint = RunXmlLint(strPath);
            if (dLint < 0) {
                state.SkipWithError("xmllint did not run (libxml2-utils)");
                return;
            }
            lints.push_back(dLint);
        }
        state.SetIterationTime(bench::Median(reads) / 1e3);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(strPath)) / 1e6;
    state.counters["read_ms"] = bench::Median(reads);
    state.counters["xmllint_ms"] = bench::Median(lints);
    state.counters["ratio"] = bench::Median(reads) / bench::Median(lints);
    std::printf("%6d branches  reader %s  xmllint %s  (ms)\n", nBranches, bench::SampleCell(reads).c_str(),
                bench::SampleCell(lints).c_str());
}

BENCHMARK(BM_Read)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
