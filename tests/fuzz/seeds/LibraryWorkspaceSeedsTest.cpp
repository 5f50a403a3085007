// The seeds of the library and workspace fuzz targets, written by the
// program's own writers (CLibrary's records on both archives, at the present
// version and at an older one; library files as Load takes them, with icon
// strips that fit their items and ones that do not; CWorkspaceFile in both
// placement forms). As
// with the other seeds, the corpus must hold what the writers write now;
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
// writes them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "document/AppFileState.h"
#include "document/WorkspaceFile.h"
#include "engine/cells/FormulaEngine.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Seeds = std::map<std::string, std::string>;

// The form byte of the library fuzzer, then the record.
std::string LibrarySeed(bool bNative, const std::string& record)
{
    return std::string(1, bNative ? '\1' : '\0') + record;
}

Seeds LibrarySeeds()
{
    Seeds seeds;
    CLibrary library;
    libtest::FillLibrary(library, {SHAPE_PATH, SHAPE_CONNECTOR});
    seeds["engine"] = LibrarySeed(false, libtest::Store(library));
    seeds["engine_v25"] = LibrarySeed(false, libtest::Store(library, 25));
    seeds["engine_v14"] = LibrarySeed(false, libtest::Store(library, 14));
    seeds["native"] = LibrarySeed(true, libtest::StoreNative(library));
    CLibrary empty;
    libtest::FillLibrary(empty, {});
    seeds["engine_empty"] = LibrarySeed(false, libtest::Store(empty));
    seeds["native_empty"] = LibrarySeed(true, libtest::StoreNative(empty));
    return seeds;
}

// Whole library files: the sample as the program writes it, and files of
// three items whose strips hold as many icons, fewer, more, part of one,
// another height, or none.
Seeds LibraryFileSeeds()
{
    Seeds seeds;
    CLibrary library;
    libtest::FillLibrary(library, {SHAPE_GROUP, SHAPE_PATH, SHAPE_CONNECTOR});
    seeds["sample"] = libtest::Store(library);
    seeds["sample_v25"] = libtest::Store(library, 25);
    const int n = CLibrary::kIconSize;
    seeds["strip_fits"] = libtest::LibraryWithStrip(3, 3 * n, n);
    seeds["strip_short"] = libtest::LibraryWithStrip(3, 2 * n, n);
    seeds["strip_over"] = libtest::LibraryWithStrip(3, 5 * n, n);
    seeds["strip_part"] = libtest::LibraryWithStrip(3, 3 * n + 14, n);
    seeds["strip_taller"] = libtest::LibraryWithStrip(3, 3 * n, 2 * n);
    seeds["strip_lower"] = libtest::LibraryWithStrip(3, 3 * n, 10);
    seeds["strip_none"] = libtest::LibraryWithStrip(3, 0, 0);
    return seeds;
}

std::string WorkspaceSeed(bool bLibrary, BYTE nForm)
{
    CWorkspaceFile workspace;
    CWorkspaceDoc doc;
    doc.m_strPath = "/maps/a.tvd";
    CWorkspaceWindow window;
    window.m_nPage = 1;
    window.m_nTool = 2;
    window.m_bHasPlacement = 1;
    window.m_Placement.rcNormalPosition = {10, 400, 20, 300};
    doc.m_Windows = {window, CWorkspaceWindow()};
    workspace.m_WorkspaceDocs = {doc, CWorkspaceDoc()};
    workspace.m_pLibraryBarState = std::make_unique<CLibraryBarState>();
    workspace.m_pLibraryBarState->m_nDockBarID = 59419;
    CAppFileState state;
    state.m_SavedFolder = "/maps";
    if (bLibrary)
        state.m_LibraryPathList = {"/libs/a.tvl"};
    return fuzz_archive::StoreBytes([&](CArchiveEx& ar) { workspace.SerializeInForm(ar, state, nForm); });
}

Seeds WorkspaceSeeds()
{
    Seeds seeds;
    seeds["full"] = WorkspaceSeed(true, CWorkspaceFile::kFullPlacements);
    seeds["compact"] = WorkspaceSeed(true, CWorkspaceFile::kCompactPlacements);
    seeds["no_library"] = WorkspaceSeed(false, CWorkspaceFile::kFullPlacements);
    return seeds;
}

class LibraryWorkspaceSeeds : public ::testing::TestWithParam<std::pair<const char*, Seeds (*)()>> {};

TEST_P(LibraryWorkspaceSeeds, CorpusHoldsWhatTheWritersWrite)
{
    ResetFormulaEngine();
    const auto [pszTarget, make] = GetParam();
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / pszTarget;
    const Seeds seeds = make();
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.empty());
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LibraryWorkspaceSeeds,
                         ::testing::Values(std::make_pair("Library", &LibrarySeeds),
                                           std::make_pair("LibraryLoad", &LibraryFileSeeds),
                                           std::make_pair("Workspace", &WorkspaceSeeds)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
