// Compound-file benchmarks on one file whose "Contents" stream holds 50 MB.
// Reading: the stream through StgOpenStorage, COleStreamFile and CArchive in
// 4096-byte pieces, against libgsf's own API reading the same file in the
// same pieces (goal: within 1.5 times). Writing: the same stream stored
// through CArchive and committed, against libgsf's writer. Each comparison
// runs both sides five times in one run and reports the medians and their
// ratio as counters; the single-side benchmarks serve callgrind.
// Run from a Release build; files go to a private folder under /tmp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "bench/support/BenchStats.h"
#include "platform/base/Archive.h"
#include "platform/ole/OleStreamFile.h"
#include "platform/ole/Storage.h"

namespace {

constexpr size_t kStreamSize = size_t(50) << 20;
constexpr UINT kPiece = 4096;
constexpr int kRounds = 5;

// A private folder for the benchmark's files, removed at exit.
struct ScratchFolder {
    std::string path = "/tmp/kestrav-storage-bench-" + std::to_string(::getpid());
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

std::u16string Ole(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

const std::vector<BYTE>& Piece()
{
    static const std::vector<BYTE> piece = [] {
        std::vector<BYTE> p(kPiece);
        for (UINT i = 0; i < kPiece; ++i)
            p[i] = BYTE(i * 13 + 7);
        return p;
    }();
    return piece;
}

// Ours: a compound file written through COleStreamFile and CArchive.
void WriteOurs(const std::string& path)
{
    IStorage* root = nullptr;
    if (StgCreateDocfile(Ole(path).c_str(),
                         STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, 0, &root)
        != S_OK)
        std::abort();
    {
        COleStreamFile file;
        if (!file.CreateStream(root, "Contents"))
            std::abort();
        CArchive ar(&file, CArchive::store, kPiece);
        for (size_t done = 0; done < kStreamSize; done += kPiece)
            ar.Write(Piece().data(), kPiece);
        ar.Close();
    }
    if (root->Commit(STGC_DEFAULT) != S_OK)
        std::abort();
    root->Release();
}

// libgsf's writer, the same stream in the same pieces.
void WriteLibgsf(const std::string& path)
{
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    GsfOutput* child = gsf_outfile_new_child(ole, "Contents", FALSE);
    for (size_t done = 0; done < kStreamSize; done += kPiece)
        gsf_output_write(child, kPiece, Piece().data());
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(ole));  // closes its sink too
    g_object_unref(ole);
    g_object_unref(sink);
}

size_t ReadOurs(const std::string& path)
{
    IStorage* root = nullptr;
    if (StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED,
                       nullptr, 0, &root)
        != S_OK)
        std::abort();
    size_t total = 0;
    {
        COleStreamFile file;
        if (!file.OpenStream(root, "Contents", CFile::modeRead | CFile::shareExclusive))
            std::abort();
        CArchive ar(&file, CArchive::load, kPiece);
        BYTE buffer[kPiece];
        while (UINT n = ar.Read(buffer, kPiece))
            total += n;
        ar.Close();
    }
    root->Release();
    return total;
}

size_t ReadLibgsf(const std::string& path)
{
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    GsfInput* child = gsf_infile_child_by_name(ole, "Contents");
    size_t total = 0;
    BYTE buffer[kPiece];
    for (gsf_off_t left = gsf_input_size(child); left > 0; left -= kPiece) {
        const size_t n = std::min<gsf_off_t>(left, kPiece);
        if (!gsf_input_read(child, n, buffer))
            std::abort();
        total += n;
    }
    g_object_unref(child);
    g_object_unref(ole);
    g_object_unref(input);
    return total;
}

const std::string& TheFile()
{
    static const std::string path = [] {
        gsf_init();
        const std::string p = Folder() + "/contents.doc";
        WriteOurs(p);
        return p;
    }();
    return path;
}

template <typename F>
double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using bench::UpperMiddle;

// Both sides alternately, five rounds, in one run: medians and ratio.
template <typename Ours, typename Reference>
void Compare(benchmark::State& state, Ours ours, Reference reference)
{
    for (auto _ : state) {
        std::vector<double> a, b;
        for (int i = 0; i < kRounds; ++i) {
            a.push_back(Seconds(ours));
            b.push_back(Seconds(reference));
        }
        state.counters["ours_ms"] = UpperMiddle(a) * 1e3;
        state.counters["libgsf_ms"] = UpperMiddle(b) * 1e3;
        state.counters["ratio"] = UpperMiddle(a) / UpperMiddle(b);
    }
}

void BM_ReadContents(benchmark::State& state)
{
    const std::string& path = TheFile();
    Compare(
        state, [&] { benchmark::DoNotOptimize(ReadOurs(path)); },
        [&] { benchmark::DoNotOptimize(ReadLibgsf(path)); });
}
BENCHMARK(BM_ReadContents)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteContents(benchmark::State& state)
{
    TheFile();
    const std::string ours = Folder() + "/ours.doc", theirs = Folder() + "/libgsf.doc";
    Compare(
        state, [&] { WriteOurs(ours); }, [&] { WriteLibgsf(theirs); });
}
BENCHMARK(BM_WriteContents)->Iterations(1)->Unit(benchmark::kMillisecond);

// One side at a time, for callgrind.
void BM_ReadOurs(benchmark::State& state)
{
    const std::string& path = TheFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadOurs(path));
}
BENCHMARK(BM_ReadOurs)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadLibgsf(benchmark::State& state)
{
    const std::string& path = TheFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLibgsf(path));
}
BENCHMARK(BM_ReadLibgsf)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
