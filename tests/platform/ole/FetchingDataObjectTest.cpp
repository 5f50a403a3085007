// The data object over data that lives elsewhere: each listed format is
// brought in on its first read only, once, and every reader gets a copy.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/Com.h"
#include "platform/ole/FetchingDataObject.h"
#include "tests/platform/ole/DataBlocks.h"

using oletest::Block;
using oletest::BytesOf;

namespace {

// The fetch callback captures this, so the fixture must stay where it was built for as long as
// pData lives. An entry in fetches exists only for a format whose fetch ran, which is why an empty
// map proves that nothing was fetched.
struct Fixture {
    std::map<UINT, int> fetches;
    UINT format = RegisterClipboardFormat("Fetching Sample");
    IDataObject* pData = nullptr;

    Fixture()
    {
        pData = platform::CreateFetchingDataObject({CF_TEXT, format, CF_DIB}, [this](UINT f) -> HANDLE {
            // Counted before the outcome is chosen, so a fetch that gives nothing or throws is
            // counted too.
            ++fetches[f];
            if (f == CF_DIB)
                return nullptr;  // the other side could not give it
            if (f == CF_TEXT)
                throw std::runtime_error("a fetch that fails");
            // The length is given because the bytes hold a zero: built from the bare literal, the
            // string would stop at "abc".
            return Block(std::string("abc\0def", 7));
        });
    }
    ~Fixture() { pData->Release(); }
};

}  // namespace

TEST(FetchingDataObject, FormatsAreFetchedOnTheirFirstReadOnly)
{
    Fixture f;
    FORMATETC fe{static_cast<CLIPFORMAT>(f.format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Asking whether it is there fetches nothing.
    EXPECT_EQ(f.pData->QueryGetData(&fe), S_OK);
    EXPECT_TRUE(f.fetches.empty());
    struct Row {
        const char* id;
        CLIPFORMAT cf;
        DWORD tymed;
        HRESULT hr;
    };
    // The rows share one data object and run in order. The first brings the format in, the next
    // two must be served from what is held, and the last is refused for its medium although the
    // format is there.
    const Row rows[] = {
        {"a block", static_cast<CLIPFORMAT>(f.format), TYMED_HGLOBAL, S_OK},
        {"again, from what came", static_cast<CLIPFORMAT>(f.format), TYMED_HGLOBAL, S_OK},
        {"as a stream", static_cast<CLIPFORMAT>(f.format), TYMED_ISTREAM, S_OK},
        {"the other side gave nothing", CF_DIB, TYMED_HGLOBAL, DV_E_FORMATETC},
        {"a fetch that throws reads as absent", CF_TEXT, TYMED_HGLOBAL, DV_E_FORMATETC},
        {"not listed", CF_UNICODETEXT, TYMED_HGLOBAL, DV_E_FORMATETC},
        {"a medium it has not", static_cast<CLIPFORMAT>(f.format), TYMED_GDI, DV_E_TYMED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FORMATETC request{row.cf, nullptr, DVASPECT_CONTENT, -1, row.tymed};
        STGMEDIUM medium{};
        ASSERT_EQ(f.pData->GetData(&request, &medium), row.hr);
        if (row.hr != S_OK)
            continue;
        EXPECT_EQ(medium.tymed, row.tymed);
        // With no holder named, the medium belongs to the reader, and ReleaseStgMedium below frees
        // the block or stream itself.
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        // The X written into this copy would show up in the rows that follow if they were given
        // the same block.
        if (row.tymed == TYMED_HGLOBAL) {
            EXPECT_EQ(BytesOf(medium.hGlobal), std::string("abc\0def", 7));
            // The reader's own copy: what it does to it stays with it.
            static_cast<char*>(GlobalLock(medium.hGlobal))[0] = 'X';
            GlobalUnlock(medium.hGlobal);
        } else {
            // One byte more than the seven expected, so surplus data would raise cb to 8 and fail
            // the comparison.
            char bytes[8] = {};
            ULONG cb = 0;
            EXPECT_EQ(medium.pstm->Read(bytes, sizeof bytes, &cb), S_OK);
            EXPECT_EQ(std::string(bytes, cb), std::string("abc\0def", 7));
        }
        ReleaseStgMedium(&medium);
    }
    // Five requests named this format, counting QueryGetData and the refused medium, yet it was
    // fetched once.
    EXPECT_EQ(f.fetches[f.format], 1);
    EXPECT_EQ(f.fetches[CF_DIB], 1);
    EXPECT_EQ(f.fetches[CF_TEXT], 1);
    // Uses count because indexing the map would add the entry it looks for.
    EXPECT_EQ(f.fetches.count(CF_UNICODETEXT), 0u);
}

TEST(FetchingDataObject, ItListsItsFormats)
{
    Fixture f;
    IEnumFORMATETC* pEnum = nullptr;
    ASSERT_EQ(f.pData->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
    std::vector<CLIPFORMAT> listed;
    FORMATETC fe{};
    while (pEnum->Next(1, &fe, nullptr) == S_OK)
        listed.push_back(fe.cfFormat);
    pEnum->Release();
    // The order is that of the list given to CreateFetchingDataObject, not a sorted one.
    EXPECT_EQ(listed, (std::vector<CLIPFORMAT>{CF_TEXT, static_cast<CLIPFORMAT>(f.format), CF_DIB}));
    EXPECT_TRUE(f.fetches.empty());
    IEnumFORMATETC* pSet = nullptr;
    EXPECT_EQ(f.pData->EnumFormatEtc(DATADIR_SET, &pSet), E_NOTIMPL);
}
