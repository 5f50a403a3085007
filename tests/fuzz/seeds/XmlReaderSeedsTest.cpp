// The seeds of the XML reader's fuzz target, written by the XML export: the
// sample map of the damaged-file tests and a map of one empty page, each
// after the byte that picks the parser's piece size; the import's target
// has the same files without that byte. The corpus must hold
// what the writer writes now: a changed form fails here until the seeds are
// written again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "tests/document/NativeFileSample.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"
#include "xml/XmlArch.h"

namespace {

namespace fs = std::filesystem;

// The document as the export writes it; empty when it cannot.
std::string Exported(CVelmoraDoc& doc)
{
    const fs::path path = fs::temp_directory_path() / ("xml-seed-" + std::to_string(getpid()) + ".tvx");
    CXMLArch arch;
    if (!arch.Export(&doc, path.c_str()))
        return {};
    std::string bytes = testenv::ReadFile(path);
    fs::remove(path);
    return bytes;
}

std::map<std::string, std::string> XmlReaderSeeds()
{
    std::map<std::string, std::string> seeds;
    CVelmoraDoc sample;
    if (nativefile::LoadNative(sample, nativefile::SampleFile()))
        seeds["sample"] = '\x02' + Exported(sample);  // 3-byte pieces
    CVelmoraDoc empty;
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    empty.GetDrawing()->AddPage(std::move(pPage));
    seeds["empty_page"] = '\xFF' + Exported(empty);  // 256-byte pieces
    return seeds;
}

// Compares the seeds with the corpus folder, or writes them there.
void CheckCorpus(const char* pszName, const std::map<std::string, std::string>& seeds)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / pszName;
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

TEST(XmlReaderSeeds, CorpusHoldsWhatTheWriterWrites)
{
    const auto seeds = XmlReaderSeeds();
    ASSERT_EQ(seeds.size(), 2u) << "the sample does not read back";
    for (const auto& [name, bytes] : seeds)
        ASSERT_GT(bytes.size(), 1u) << name << ": the writer wrote nothing";
    CheckCorpus("XmlReader", seeds);
}

// The import's target takes the files as they are: the same seeds without
// the byte that picks the parser's piece size.
TEST(XmlImportSeeds, CorpusHoldsTheReadersFilesWhole)
{
    std::map<std::string, std::string> seeds = XmlReaderSeeds();
    ASSERT_EQ(seeds.size(), 2u) << "the sample does not read back";
    for (auto& [name, bytes] : seeds)
        bytes.erase(0, 1);
    CheckCorpus("XmlImport", seeds);
}

}  // namespace
