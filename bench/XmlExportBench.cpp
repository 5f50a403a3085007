// Writing a map as an exchange file (.tvx): maps of 1,000 and 10,000
// branches, the tree made breadth first with 1 to 12 children a branch and
// at most 8 levels below a central topic (MakeMapTree), each branch a topic
// box with a short text of letters, digits and blanks ("Idea 12 on level 3")
// and a branch line glued to its parent's box, in a document without a
// window.
//   BM_Export: CXMLArch::Export of the map into a temporary folder, the
//     commit (fsync and rename, timed by this program's own wrappers)
//     included; counters give the file's size, the commit's part and MB/s.
//   BM_LibxmlReference: the same bytes written by libxml2's xmlTextWriter
//     (apostrophe as quote character; the declaration, the indentation and
//     the line ends written raw), replaying the elements, attributes and
//     texts of the exported file, recorded once beforehand and not timed.
//     The run stops with an error unless both files are byte-equal.
// Each figure is the median of five runs with minimum and maximum.
//
// Goals (Release, one core): the export within 2 times the reference at
// 10,000 branches; 10,000 within 12 times 1,000.
// Run: taskset -c 7 build/release/bench/XmlExportBench
//
// Measured (Release, one core, load 10 to 13 on 8 cores; median and range of
// five runs, ms):
//
//                        1,000              10,000
//   export            57.7 (55.3-62.7)   483 (461-569)
//   libxml2            69.3 (66.0-81.7)   747 (699-751)
//
// Files of 11.6 and 116.5 MB. The export takes 0.65 times the reference at
// 10,000 and 8.4 times its 1,000 figure: both goals met. Of the export, the
// commit (fsync and rename) takes 25 ms at 1,000 and 159 ms at 10,000 (a
// third); the writing itself runs at about 360 MB/s, libxml2's at 156.
#include <benchmark/benchmark.h>

#include <libxml/xmlwriter.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBranchMap.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchStats.h"
#include "bench/support/CommitTiming.h"
#include "xml/XmlArch.h"

namespace {

using benchmap::CBranchMap;

bench::CBenchFolder& Folder()
{
    static bench::CBenchFolder folder("xml-export-bench");
    return folder;
}

CBranchMap* Map(int nBranches)
{
    static std::map<int, std::unique_ptr<CBranchMap>> maps;
    auto& pMap = maps[nBranches];
    if (!pMap)
        pMap = std::make_unique<CBranchMap>(nBranches);
    return pMap.get();
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The map's file as the exporter writes it, made once.
const std::string& ExportedBytes(int nBranches)
{
    static std::map<int, std::string> files;
    auto it = files.find(nBranches);
    if (it != files.end())
        return it->second;
    const std::string strPath = Folder().File("recorded-" + std::to_string(nBranches) + ".tvx");
    std::string bytes;
    CXMLArch arch;
    if (arch.Export(&Map(nBranches)->Doc(), strPath.c_str()))
        bytes = ReadFile(strPath);
    std::filesystem::remove(strPath);
    return files[nBranches] = bytes;
}

// --- The reference's script -----------------------------------------------------

// One step of the replay: raw bytes, an element's start, an attribute, a
// text, or an element's end as "/>" or as an end tag.
struct Step {
    enum Kind { Raw, Start, Attribute, Text, EndEmpty, EndFull } kind;
    std::string name;
    std::string value;
};

std::string Unescape(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#13;", '\r'}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool bEntity = false;
        if (text[i] == '&') {
            for (const auto& [pszEntity, c] : kEntities) {
                if (text.compare(i, std::char_traits<char>::length(pszEntity), pszEntity) == 0) {
                    out += c;
                    i += std::char_traits<char>::length(pszEntity);
                    bEntity = true;
                    break;
                }
            }
        }
        if (!bEntity)
            out += text[i++];
    }
    return out;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// The elements, attributes and texts of the file, with the declaration,
// the indentation and the line ends as raw bytes. Empty on a form the
// exporter does not write.
std::vector<Step> Record(const std::string& file)
{
    std::vector<Step> steps;
    size_t i = 0;
    auto name = [&]() {
        const size_t nStart = i;
        while (i < file.size() && !IsBlank(file[i]) && file[i] != '>' && file[i] != '/' && file[i] != '=')
            i++;
        return file.substr(nStart, i - nStart);
    };
    while (i < file.size()) {
        if (file.compare(i, 2, "<?") == 0) {
            const size_t nEnd = file.find("?>", i);
            if (nEnd == std::string::npos)
                return {};
            steps.push_back({Step::Raw, {}, file.substr(i, nEnd + 2 - i)});
            i = nEnd + 2;
        } else if (file.compare(i, 2, "</") == 0) {
            i += 2;
            const std::string strName = name();
            if (i >= file.size() || file[i] != '>')
                return {};
            i++;
            steps.push_back({Step::EndFull, strName, {}});
        } else if (file[i] == '<') {
            i++;
            steps.push_back({Step::Start, name(), {}});
            for (;;) {
                while (i < file.size() && file[i] == ' ')
                    i++;
                if (file.compare(i, 2, "/>") == 0) {
                    steps.push_back({Step::EndEmpty, {}, {}});
                    i += 2;
                    break;
                }
                if (i < file.size() && file[i] == '>') {
                    i++;
                    break;
                }
                const std::string strName = name();
                if (file.compare(i, 2, "='") != 0)
                    return {};
                i += 2;
                const size_t nEnd = file.find('\'', i);
                if (nEnd == std::string::npos)
                    return {};
                steps.push_back({Step::Attribute, strName, Unescape(file.substr(i, nEnd - i))});
                i = nEnd + 1;
            }
        } else {
            // Text up to the next tag: blanks at either end are layout.
            const size_t nEnd = std::min(file.find('<', i), file.size());
            size_t nFirst = i;
            while (nFirst < nEnd && IsBlank(file[nFirst]))
                nFirst++;
            size_t nLast = nEnd;
            while (nLast > nFirst && IsBlank(file[nLast - 1]))
                nLast--;
            if (nFirst > i)
                steps.push_back({Step::Raw, {}, file.substr(i, nFirst - i)});
            if (nLast > nFirst)
                steps.push_back({Step::Text, {}, Unescape(file.substr(nFirst, nLast - nFirst))});
            if (nEnd > nLast)
                steps.push_back({Step::Raw, {}, file.substr(nLast, nEnd - nLast)});
            i = nEnd;
        }
    }
    return steps;
}

const std::vector<Step>& Script(int nBranches)
{
    static std::map<int, std::vector<Step>> scripts;
    auto it = scripts.find(nBranches);
    if (it != scripts.end())
        return it->second;
    return scripts[nBranches] = Record(ExportedBytes(nBranches));
}

const xmlChar* X(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// The script replayed through xmlTextWriter into the file.
bool Replay(const std::vector<Step>& steps, const std::string& strPath)
{
    xmlTextWriterPtr pWriter = xmlNewTextWriterFilename(strPath.c_str(), 0);
    if (pWriter == nullptr)
        return false;
    bool bOk = xmlTextWriterSetQuoteChar(pWriter, '\'') == 0;
    for (const Step& step : steps) {
        int nResult = 0;
        switch (step.kind) {
        case Step::Raw:
            nResult = xmlTextWriterWriteRawLen(pWriter, X(step.value), static_cast<int>(step.value.size()));
            break;
        case Step::Start:
            nResult = xmlTextWriterStartElement(pWriter, X(step.name));
            break;
        case Step::Attribute:
            nResult = xmlTextWriterWriteAttribute(pWriter, X(step.name), X(step.value));
            break;
        case Step::Text:
            nResult = xmlTextWriterWriteString(pWriter, X(step.value));
            break;
        case Step::EndEmpty:
            nResult = xmlTextWriterEndElement(pWriter);
            break;
        case Step::EndFull:
            nResult = xmlTextWriterFullEndElement(pWriter);
            break;
        }
        bOk = bOk && nResult >= 0;
    }
    bOk = xmlTextWriterFlush(pWriter) >= 0 && bOk;
    xmlFreeTextWriter(pWriter);
    return bOk;
}

// --- The benchmarks ---------------------------------------------------------------

void SetSizeCounters(benchmark::State& state, uintmax_t nBytes, double dSeconds)
{
    state.counters["file_bytes"] = static_cast<double>(nBytes);
    state.counters["MB_per_s"] = dSeconds > 0 ? static_cast<double>(nBytes) / dSeconds / 1e6 : 0.0;
}

void BM_Export(benchmark::State& state)
{
    const int nBranches = static_cast<int>(state.range(0));
    CBranchMap* pMap = Map(nBranches);
    if (!Folder().IsValid() || !pMap->IsGlued()) {
        state.SkipWithError("no folder for the files, or the branch lines were not glued");
        return;
    }
    static int s_nFiles = 0;
    double dSeconds = 0;
    double dCommit = 0;
    uintmax_t nBytes = 0;
    for (auto _ : state) {
        const std::string strPath = Folder().File("export-" + std::to_string(++s_nFiles) + ".tvx");
        bench::ResetCommitTime();
        const auto start = std::chrono::steady_clock::now();
        bool bExported = false;
        {
            CXMLArch arch;
            bExported = arch.Export(&pMap->Doc(), strPath.c_str());
        }
        dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dCommit = bench::CommitSeconds();
        state.SetIterationTime(dSeconds);
        if (!bExported) {
            state.SkipWithError("the export failed");
            return;
        }
        nBytes = std::filesystem::file_size(strPath);
        std::filesystem::remove(strPath);
    }
    SetSizeCounters(state, nBytes, dSeconds);
    state.counters["commit_ms"] = dCommit * 1e3;
    state.counters["branches"] = pMap->Branches();
}

void BM_LibxmlReference(benchmark::State& state)
{
    const int nBranches = static_cast<int>(state.range(0));
    const std::string& exported = ExportedBytes(nBranches);
    const std::vector<Step>& steps = Script(nBranches);
    if (exported.empty() || steps.empty()) {
        state.SkipWithError("the map's file could not be written or recorded");
        return;
    }
    static int s_nFiles = 0;
    double dSeconds = 0;
    uintmax_t nBytes = 0;
    for (auto _ : state) {
        const std::string strPath = Folder().File("reference-" + std::to_string(++s_nFiles) + ".tvx");
        const auto start = std::chrono::steady_clock::now();
        const bool bWritten = Replay(steps, strPath);
        dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(dSeconds);
        if (!bWritten || ReadFile(strPath) != exported) {
            state.SkipWithError("libxml2's file differs from the exporter's");
            return;
        }
        nBytes = std::filesystem::file_size(strPath);
        std::filesystem::remove(strPath);
    }
    SetSizeCounters(state, nBytes, dSeconds);
}

using bench::Maximum;
using bench::Minimum;

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)
        ->Arg(10000)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_Export)->Apply(Sizes);
BENCHMARK(BM_LibxmlReference)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
