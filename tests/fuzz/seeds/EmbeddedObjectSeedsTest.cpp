// The seeds of the embedded object's fuzz target, written by the map's
// server item: its stream and its native record (with and without the
// copy's offset) of the sample map's first page and of an empty page, each
// behind the byte that picks the form. The corpus must hold what the item
// writes now; write the seeds again with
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
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleDataSource.h"
#include "tests/document/NativeFileSample.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Stores the item through a plain CArchive into memory and returns the bytes behind a zero byte,
// where Record puts a one.
std::string Stream(CVelmoraDoc& doc, CGroup* pRoot)
{
    CVelmSrvrItem item(&doc, pRoot);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        item.Serialize(ar);
        // The archive buffers what it writes, so it must be closed before the file's length is
        // taken below.
        ar.Close();
    }
    // The first byte stays zero because the read starts one past it: a stream of 100 bytes gives a
    // seed of 101.
    std::string bytes(1, '\0');
    bytes.resize(1 + static_cast<size_t>(file.GetLength()));
    // Storing left the position at the end, where a read would get nothing.
    file.SeekToBegin();
    file.Read(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    return bytes;
}

// Takes the record from a data source, as a paste would, and returns an empty string if GetData
// fails, which the test reports.
std::string Record(CVelmoraDoc& doc, CGroup* pRoot, bool bOffset)
{
    CVelmSrvrItem item(&doc, pRoot);
    if (bOffset) {
        const CDPoint offset(25.0, 12.5);
        item.SetOffset(&offset);
    }
    // Reference counted, so it lives on the heap and is given up by InternalRelease, not by
    // delete.
    auto* pSource = new COleDataSource;
    item.AddNativeData(pSource);
    FORMATETC fmt{static_cast<CLIPFORMAT>(item.GetNativeFormat()), nullptr, DVASPECT_CONTENT, -1,
                  TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::string bytes;
    if (pSource->GetDataObject()->GetData(&fmt, &medium) == S_OK) {
        const auto* p = static_cast<const char*>(GlobalLock(medium.hGlobal));
        // The explicit length keeps zero bytes inside the record; the copy must be made before the
        // handle is unlocked and released.
        bytes = std::string(1, '\1') + std::string(p, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    pSource->InternalRelease();
    return bytes;
}

std::map<std::string, std::string> EmbeddedObjectSeeds()
{
    std::map<std::string, std::string> seeds;
    CVelmoraDoc sample;
    // The page count is asked only after a successful load. The single empty seed returned here
    // makes the test fail instead of reaching for a missing page.
    if (!nativefile::LoadNative(sample, nativefile::SampleFile()) || sample.GetDrawing()->GetPageCount() == 0)
        return {{"sample_stream", ""}};
    CGroup* pRoot = sample.GetDrawing()->GetPage(0)->GetRootGroup();
    seeds["sample_stream"] = Stream(sample, pRoot);
    seeds["sample_record"] = Record(sample, pRoot, false);
    seeds["sample_record_offset"] = Record(sample, pRoot, true);
    // This document gets no page; the bare group stands in as the root.
    CVelmoraDoc empty;
    CGroup root;
    seeds["empty_stream"] = Stream(empty, &root);
    seeds["empty_record"] = Record(empty, &root, false);
    return seeds;
}

TEST(EmbeddedObjectSeeds, CorpusHoldsWhatTheItemWrites)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "EmbeddedObject";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    // Only the exact value 1 rewrites the corpus; unset or anything else compares.
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, bytes] : EmbeddedObjectSeeds()) {
        SCOPED_TRACE(name);
        // Checked before the write, so an empty result ends the test without overwriting a seed.
        ASSERT_FALSE(bytes.empty()) << "the item wrote nothing, or the sample does not read back";
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        // Comparing inside EXPECT_TRUE keeps binary data out of the failure message, and the loop
        // goes on to the next seed.
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

}  // namespace
