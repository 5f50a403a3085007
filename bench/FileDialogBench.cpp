// File dialog benchmark: filling the dialog's list from a folder of 10,000
// files (reading the folder, sorting, and adding the names to the list box
// as the dialog does), against reading the same folder with readdir and
// stat alone, in the same run. Goal: the fill costs at most 3 times the
// plain read. Run from a Release build; the list box lives on the headless
// host, and the folder is made under $TMPDIR and removed afterwards.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FolderListing.h"
#include "platform/user/ListBox.h"
#include "platform/user/Window.h"

namespace {

constexpr int kFiles = 10000;

// The folder of files, made once for the run.
class CBenchFolder {
public:
    CBenchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/filedialogbench.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_path = pattern;
        // Names of mixed case, extensions and lengths, in no particular order.
        unsigned seed = 4321;
        for (int i = 0; i < kFiles; ++i) {
            seed = seed * 1103515245u + 12345u;
            char name[64];
            std::snprintf(name, sizeof name, "%cile %05u %d.%s", "fFgG"[i % 4], (seed >> 8) % 100000u, i,
                          i % 3 == 0 ? "tvt" : "txt");
            if (FILE* file = std::fopen((m_path + "/" + name).c_str(), "w"))
                std::fclose(file);
            m_names.emplace_back(name);
        }
        for (int i = 0; i < 20; ++i)
            ::mkdir((m_path + "/folder " + std::to_string(i)).c_str(), 0755);
    }
    ~CBenchFolder()
    {
        for (const std::string& name : m_names)
            ::unlink((m_path + "/" + name).c_str());
        for (int i = 0; i < 20; ++i)
            ::rmdir((m_path + "/folder " + std::to_string(i)).c_str());
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::vector<std::string> m_names;
};

const CBenchFolder& Folder()
{
    static const CBenchFolder s_folder;
    return s_folder;
}

HWND ListWindow()
{
    static const HWND s_hwnd = CreateWindowEx(0, WC_LISTBOX, "", WS_OVERLAPPED | LBS_NOTIFY | WS_VSCROLL, 0,
                                              0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    return s_hwnd;
}

void BM_ReaddirAndStat(benchmark::State& state)
{
    const std::string& folder = Folder().Path();
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) {
            state.SkipWithError("the folder cannot be read");
            return;
        }
        size_t nFolders = 0;
        while (const dirent* entry = ::readdir(dir)) {
            struct stat st {};
            if (::stat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                ++nFolders;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(nFolders);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReaddirAndStat)->Unit(benchmark::kMillisecond);

void BM_FillDialogList(benchmark::State& state)
{
    const std::string& folder = Folder().Path();
    const HWND hList = ListWindow();
    const std::vector<CString> patterns = platform::SplitFilePatterns("*.tvt;*.txt");
    std::vector<platform::FolderEntry> entries;
    for (auto _ : state) {
        int nError = 0;
        if (!platform::ReadFolder(folder, patterns, true, entries, nError)) {
            state.SkipWithError("the folder cannot be read");
            return;
        }
        platform::FillFolderList(hList, entries);
    }
    if (SendMessage(hList, LB_GETCOUNT, 0, 0) != kFiles + 20)
        state.SkipWithError("the list does not hold every entry");
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FillDialogList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
