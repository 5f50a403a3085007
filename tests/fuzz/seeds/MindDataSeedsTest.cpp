// The library fuzz target's seeds from the built-in mind-map libraries, as
// the mind_data tool writes them (engine form: a zero byte, then the file).
// The corpus must hold what the tool writes now;
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
// writes them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

namespace fs = std::filesystem;

TEST(MindDataSeeds, CorpusHoldsTheGeneratedLibraries)
{
    ResetFormulaEngine();
    const fs::path written = fs::path(::testing::TempDir()) / "minddata_seeds";
    fs::create_directories(written);
    ASSERT_TRUE(minddata::WriteMindData(written.string()));
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "Library";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    const std::pair<const char*, const char*> files[] = {{"Branches.tvl", "minddata_branches"},
                                                         {"Codes.tvl", "minddata_codes"},
                                                         {"Special.tvl", "minddata_special"},
                                                         {"0.tvl", "minddata_theme"}};
    for (const auto& [pszFile, pszSeed] : files) {
        SCOPED_TRACE(pszSeed);
        const std::string bytes = std::string(1, '\0') + testenv::ReadFile(written / pszFile);
        ASSERT_GT(bytes.size(), 1u);
        const fs::path path = folder / pszSeed;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

}  // namespace
