// The seeds of the document fuzz targets, written by the document's own
// record code: the sample map of the damaged-file tests in the native form
// and in the class library's form, as a template with two library files,
// and a map of one empty page in each. The corpus must hold what the
// writers write now: a changed layout fails here until the seeds are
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

#include "document/AppFileState.h"
#include "document/Page.h"
#include "document/TemplateRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Group.h"
#include "platform/base/MemFile.h"
#include "tests/document/NativeFileSample.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Seeds = std::map<std::string, std::string>;

// A document of one empty page, as a new map is.
void AddEmptyPage(CVelmoraDoc& doc)
{
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    doc.GetDrawing()->AddPage(std::move(pPage));
}

Seeds MakeDocumentSeeds()
{
    Seeds seeds;
    seeds["sample"] = nativefile::SampleFile();
    CVelmoraDoc empty;
    AddEmptyPage(empty);
    seeds["empty_page"] = nativefile::StoreNative(empty);
    return seeds;
}

Seeds MakeDocumentNativeFormSeeds()
{
    Seeds seeds;
    seeds["sample"] = nativefile::SampleLibraryForm();
    CVelmoraDoc empty;
    AddEmptyPage(empty);
    seeds["empty_page"] = nativefile::StoreLibraryForm(empty);
    return seeds;
}

// A template: the document's content, the trailer with the state's folder
// and library files, then the chunks.
std::string StoreTemplate(CVelmoraDoc& doc, CAppFileState& state)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.m_pDocument = &doc;
        SerializeTemplate(ar, doc, state);
        doc.SerializeChunks(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

Seeds MakeTemplateSeeds()
{
    Seeds seeds;
    CVelmoraDoc sample;
    if (!nativefile::LoadNative(sample, nativefile::SampleFile()))
        return {{"sample", ""}};
    CAppFileState state;
    state.m_SavedFolder = "C:\\Maps\\Templates";
    state.m_LibraryPathList = {"C:\\Maps\\Libraries\\Basic.tvl", "Shapes\\Arrows.tvl"};
    seeds["sample"] = StoreTemplate(sample, state);
    CVelmoraDoc empty;
    AddEmptyPage(empty);
    CAppFileState none;
    seeds["empty_page"] = StoreTemplate(empty, none);
    return seeds;
}

class DocumentSeeds : public ::testing::TestWithParam<std::pair<const char*, Seeds (*)()>> {};

TEST_P(DocumentSeeds, CorpusHoldsWhatTheWritersWrite)
{
    const auto [pszTarget, make] = GetParam();
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / pszTarget;
    const Seeds seeds = make();
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.empty()) << "the writer wrote nothing, or the sample does not read back";
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DocumentSeeds,
                         ::testing::Values(std::make_pair("Document", &MakeDocumentSeeds),
                                           std::make_pair("DocumentNativeForm", &MakeDocumentNativeFormSeeds),
                                           std::make_pair("Template", &MakeTemplateSeeds)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
