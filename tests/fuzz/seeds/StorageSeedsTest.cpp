// The seeds of the compound-file fuzz target: files made by our writer and
// by gsf createole (libgsf's tool, run as a child process on a folder with
// fixed times, so that it writes the same bytes each time). Both writers are
// libgsf's, whose bytes may change between its versions, so the corpus is
// checked by what the seeds hold, not byte for byte; write them again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utime.h>

#include "platform/ole/Storage.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

// Builds compound files from maps of stream paths and bytes, then checks that the files in the
// corpus open and hold exactly those streams. MakeSeed either writes through IStorage with
// WriteStreams or lays the streams out as files and runs gsf on them; ReadAll turns a finished
// file back into a map. When writing, seeds go straight into the corpus and are read back from
// there. When checking, only the gsf seeds are made, in a scratch folder, to show that the tool
// runs. The child process inherits this environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Widens byte by byte without decoding, so it suits ASCII names and paths only.
std::u16string Ole(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// What a seed holds: stream paths ("Sub/Name") and their bytes.
using Streams = std::map<std::string, std::string>;

HRESULT WriteStreams(IStorage* root, const Streams& streams)
{
    for (const auto& [path, bytes] : streams) {
        CComPtr<IStorage> parent(root);
        std::string rest = path;
        // Each round takes one folder off the front: for Item 2/Deep/Data it enters Item 2, then
        // Deep, and leaves Data as the stream's name.
        for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            const std::u16string name = Ole(rest.substr(0, slash));
            CComPtr<IStorage> child;
            // An earlier path may have made this storage, so opening is tried first. Item 1/Data,
            // for example, finds Item 1 already made for the stream sorted before it.
            if (FAILED(parent->OpenStorage(name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                           nullptr, 0, child.Receive()))
                && FAILED(parent->CreateStorage(name.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                                child.Receive())))
                return E_FAIL;
            parent = child;
        }
        CComPtr<IStream> stream;
        HRESULT hr = parent->CreateStream(
            Ole(rest).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Receive());
        // An empty stream is still created, just not written to.
        if (SUCCEEDED(hr) && !bytes.empty())
            hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Reads every stream of a file into paths and bytes.
void ReadAll(IStorage* storage, const std::string& prefix, Streams& out)
{
    // Results go to a parameter because the ASSERT macros need a function that returns void. A
    // failure in a nested call ends that call only.
    CComPtr<IEnumSTATSTG> elements;
    ASSERT_EQ(storage->EnumElements(0, nullptr, 0, elements.Receive()), S_OK);
    STATSTG stat;
    ULONG fetched = 0;
    while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        std::string name;
        for (const OLECHAR* p = stat.pwcsName; *p; ++p)
            name.push_back(static_cast<char>(*p));
        if (stat.type == STGTY_STORAGE) {
            CComPtr<IStorage> child;
            ASSERT_EQ(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr,
                                           0, child.Receive()),
                      S_OK);
            ReadAll(child.Get(), prefix + name + "/", out);
        } else {
            CComPtr<IStream> stream;
            ASSERT_EQ(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                          stream.Receive()),
                      S_OK);
            // The size comes from the enumeration, and a stream of size zero is recorded without
            // being read.
            std::string bytes(stat.cbSize.QuadPart, '\0');
            ULONG n = 0;
            if (!bytes.empty()) {
                ASSERT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &n), S_OK);
            }
            out[prefix + name] = bytes;
        }
        // Next hands over the name, so it is freed here, after its last use in opening the
        // element.
        CoTaskMemFree(stat.pwcsName);
    }
}

std::string Pattern(size_t n)
{
    // The same bytes on each run. The i / 100 part keeps blocks of 256 from repeating: byte 0 is
    // 0, but byte 256 is 1792 + 2, cut to 2, so exchanged blocks would show.
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + i / 100);
    return s;
}

struct Seed {
    const char* name;
    bool bGsf;  // made by gsf createole, else by our writer
    Streams streams;
};

std::vector<Seed> StorageSeeds()
{
    // The sizes lie on both sides of the format's 4096-byte limit, below which streams are kept in
    // the mini stream: 5000 and 4500 are above it. The gsf paths start with src because the tool
    // stores the folder it is given as a storage.
    return {
        {"ours_contents", false, {{"Contents", Pattern(300)}}},
        {"ours_items",
         false,
         {{"Contents", Pattern(700)},
          {"Item 1/\x01Ole", Pattern(20)},
          {"Item 1/Data", Pattern(5000)},
          {"Item 2/Deep/Data", Pattern(64)}}},
        {"ours_empty", false, {}},
        {"gsf_tree", true, {{"src/Contents", Pattern(100)}, {"src/Sub/Big", Pattern(4500)}}},
    };
}

// Makes a seed's file at path.
void MakeSeed(const Seed& seed, const std::string& path)
{
    if (!seed.bGsf) {
        CComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(),
                                   STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, 0,
                                   root.Receive()),
                  S_OK);
        ASSERT_EQ(WriteStreams(root.Get(), seed.streams), S_OK);
        // The file was opened as transacted, so the streams reach it only with this commit.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        return;
    }
    // gsf createole stores each file's time: fix them.
    const std::string dir = testenv::MakeTempDir("storage-seed-src");
    for (const auto& [member, bytes] : seed.streams) {
        fs::create_directories(fs::path(dir + "/" + member).parent_path());
        testenv::WriteFile(dir + "/" + member, bytes);
    }
    // Set after all files are written, since writing would change the times again.
    const utimbuf fixed = {1000000000, 1000000000};
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        ::utime(entry.path().c_str(), &fixed);
    ::utime((dir + "/src").c_str(), &fixed);
    // The argument list needs writable characters, so both paths are kept in strings that live
    // until the child has started.
    std::string out = path, src = dir + "/src";
    char* argv[] = {const_cast<char*>("gsf"), const_cast<char*>("createole"), out.data(), src.data(),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool's output is dropped; its success is judged by the exit status alone.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Looks for gsf on the PATH and returns the error number directly instead of setting errno.
    const int rc = posix_spawnp(&pid, "gsf", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(rc, 0) << "gsf (package libgsf-bin) is missing";
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only if the child ended normally, so that is tested first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

TEST(StorageSeeds, CorpusHoldsFilesOfBothWriters)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "Storage";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    const std::string scratch = testenv::MakeTempDir("storage-seeds");
    for (const Seed& seed : StorageSeeds()) {
        SCOPED_TRACE(seed.name);
        const std::string path = (bWrite ? folder.string() : scratch) + "/" + seed.name;
        if (bWrite || seed.bGsf) {
            // Made here too when checking: the tool must work.
            MakeSeed(seed, bWrite ? path : scratch + "/made");
        }
        // In both modes the corpus file is what gets read, never the scratch copy.
        const std::string kept = (folder / seed.name).string();
        ASSERT_TRUE(fs::exists(kept)) << "write the seeds again (see the top of this file)";
        CComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(Ole(kept).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive()), S_OK);
        Streams read;
        ReadAll(root.Get(), "", read);
        // A missing stream, an extra one or a changed byte fails here; a storage without streams
        // leaves no entry.
        EXPECT_EQ(read, seed.streams) << "write the seeds again (see the top of this file)";
    }
}
