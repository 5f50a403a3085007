// The seeds of the clipboard record's fuzz target, written by the map's
// server item as Copy and Copy Library Item put them on the clipboard: the
// sample map's first page (connectors glued to boxes, branches with their
// attachments, groups, texts with runs and faces) with and without the
// copy's position, one group of it, a library item with its icon record,
// and an empty page; each behind the byte that picks the reading. The
// corpus must hold what the item writes now; write the seeds again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz_seed_tests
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
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleDataSource.h"
#include "tests/document/NativeFileSample.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { kPage, kPosition, kLibraryItem };

std::string Record(CVelmoraDoc& doc, CGroup* pGroup, Kind kind)
{
    CVelmSrvrItem item(&doc, pGroup);
    const CDPoint position(25.0, 12.5);
    if (kind == Kind::kPosition)
        item.SetOffset(&position);
    if (kind == Kind::kLibraryItem)
        item.SetLibraryItem(std::make_unique<CIconRecord>(nullptr, CString("Topic"), CString("A topic box")));
    auto* pSource = new COleDataSource;
    item.AddNativeData(pSource);
    FORMATETC fmt{static_cast<CLIPFORMAT>(item.GetNativeFormat()), nullptr, DVASPECT_CONTENT, -1,
                  TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::string bytes;
    if (pSource->GetDataObject()->GetData(&fmt, &medium) == S_OK) {
        const auto* p = static_cast<const char*>(GlobalLock(medium.hGlobal));
        // Paste in Place reads the position and the icon; the others not.
        bytes =
            std::string(1, kind == Kind::kPage ? '\0' : '\1') + std::string(p, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    pSource->InternalRelease();
    return bytes;
}

std::map<std::string, std::string> ClipRecordSeeds()
{
    std::map<std::string, std::string> seeds;
    CVelmoraDoc sample;
    if (!nativefile::LoadNative(sample, nativefile::SampleFile()) || sample.GetDrawing()->GetPageCount() == 0)
        return {{"sample_page", ""}};
    CGroup* pRoot = sample.GetDrawing()->GetPage(0)->GetRootGroup();
    seeds["sample_page"] = Record(sample, pRoot, Kind::kPage);
    seeds["sample_page_position"] = Record(sample, pRoot, Kind::kPosition);
    for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
        if (auto* pGroup = dynamic_cast<CGroup*>(pRoot->GetMember(i))) {
            seeds["sample_group"] = Record(sample, pGroup, Kind::kPage);
            break;
        }
    }
    seeds["library_item"] = Record(sample, pRoot, Kind::kLibraryItem);
    CVelmoraDoc empty;
    CGroup root;
    seeds["empty_page"] = Record(empty, &root, Kind::kPage);
    return seeds;
}

TEST(ClipRecordSeeds, CorpusHoldsWhatTheItemWrites)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "ClipRecord";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    const auto seeds = ClipRecordSeeds();
    EXPECT_TRUE(seeds.count("sample_group") > 0) << "the sample's first page holds no group";
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.empty()) << "the item wrote nothing, or the sample does not read back";
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

}  // namespace
