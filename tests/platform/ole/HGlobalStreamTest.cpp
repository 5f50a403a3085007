// Streams over global blocks against a byte-string model (reads, writes past
// the end, seeks, sizes, clones sharing bytes), who frees the block, and
// ReleaseStgMedium freeing each medium by its kind or through its holder.
#include "platform/ole/HGlobalStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DataObject.h"
#include "tests/platform/ole/DataBlocks.h"

using oletest::Block;

namespace {

LARGE_INTEGER Offset(int64_t n)
{
    LARGE_INTEGER li;
    li.QuadPart = n;
    return li;
}

// Seeking by zero from the current place reports the position without moving it, so this can be
// called between steps.
uint64_t Position(IStream* stream)
{
    ULARGE_INTEGER here;
    stream->Seek(Offset(0), STREAM_SEEK_CUR, &here);
    return here.QuadPart;
}

// Reads from the current position, not from the start. The three-byte buffer forces several reads
// for longer contents, and the loop ends on the read that succeeds with zero bytes.
std::string ReadAll(IStream* stream)
{
    std::string bytes;
    char buffer[3];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

uint64_t Size(IStream* stream)
{
    STATSTG stat;
    // Without the name, Stat allocates nothing that would have to be freed here.
    stream->Stat(&stat, STATFLAG_NONAME);
    return stat.cbSize.QuadPart;
}

}  // namespace

TEST(HGlobalStream, FollowsAByteStringModel)
{
    IStream* stream = nullptr;
    // TRUE gives the block to the stream, so the test does not free it.
    ASSERT_EQ(CreateStreamOnHGlobal(Block("hello"), TRUE, &stream), S_OK);
    std::string model = "hello";
    uint64_t pos = 0;
    // Each step starts from the state the one before it left. The writes turn "hello" into "helLO"
    // and then "helLO world" with the position at 11; seeking four past that end gives 15, and
    // writing "!" there makes the size 16.
    const struct {
        const char* id;
        char op;  // 'w' write text, 's' seek (origin, offset), 'z' set size, 'r' read n
        std::string text;
        DWORD origin;
        int64_t n;
        HRESULT hr;
    } steps[] = {
        {"read-3", 'r', "", 0, 3, S_OK},
        {"write-in-middle", 'w', "LO", 0, 0, S_OK},
        {"write-past-end", 'w', " world", 0, 0, S_OK},
        {"seek-start", 's', "", STREAM_SEEK_SET, 0, S_OK},
        {"read-all", 'r', "", 0, 100, S_OK},
        {"seek-end-back", 's', "", STREAM_SEEK_END, -5, S_OK},
        {"read-2", 'r', "", 0, 2, S_OK},
        {"seek-before-start", 's', "", STREAM_SEEK_CUR, -100, STG_E_INVALIDFUNCTION},
        {"seek-past-end", 's', "", STREAM_SEEK_END, 4, S_OK},
        {"read-past-end", 'r', "", 0, 10, S_OK},
        {"write-after-gap", 'w', "!", 0, 0, S_OK},
        {"shrink", 'z', "", 0, 4, S_OK},
        {"grow", 'z', "", 0, 9, S_OK},
        {"seek-bad-origin", 's', "", 7, 0, STG_E_INVALIDFUNCTION},
        {"seek-set", 's', "", STREAM_SEEK_SET, 2, S_OK},
        {"read-rest", 'r', "", 0, 100, S_OK},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        switch (s.op) {
        case 'r': {
            std::string got(static_cast<size_t>(s.n), '\0');
            // Starts at a value no step can return, so a Read that leaves the count unset is
            // noticed.
            ULONG read = 99;
            ASSERT_EQ(stream->Read(got.data(), static_cast<ULONG>(s.n), &read), s.hr);
            got.resize(read);
            // At or past the end the expected result is empty, but still S_OK. The test on pos is
            // needed because substr throws when the position lies beyond the string.
            const std::string want = pos < model.size() ? model.substr(pos, static_cast<size_t>(s.n)) : "";
            EXPECT_EQ(got, want);
            pos += want.size();
            break;
        }
        case 'w': {
            ULONG written = 0;
            ASSERT_EQ(stream->Write(s.text.data(), static_cast<ULONG>(s.text.size()), &written), s.hr);
            EXPECT_EQ(written, s.text.size());
            if (model.size() < pos)
                model.resize(pos, '\0');  // the gap reads as zeros
            // The count replaced is limited to what lies after pos, and the rest of the text
            // lengthens the model. Writing " world" at 5 in a five-byte model replaces nothing and
            // adds six bytes.
            model.replace(pos, std::min(s.text.size(), model.size() - pos), s.text);
            pos += s.text.size();
            break;
        }
        case 's': {
            ULARGE_INTEGER now;
            const HRESULT hr = stream->Seek(Offset(s.n), s.origin, &now);
            ASSERT_EQ(hr, s.hr);
            // A refused seek leaves pos alone, and the position check after the switch confirms
            // that the stream did not move either.
            if (SUCCEEDED(hr)) {
                const int64_t base = s.origin == STREAM_SEEK_SET ? 0
                    : s.origin == STREAM_SEEK_CUR                ? int64_t(pos)
                                                                 : int64_t(model.size());
                pos = uint64_t(base + s.n);
                EXPECT_EQ(now.QuadPart, pos);
            }
            break;
        }
        case 'z': {
            ULARGE_INTEGER size;
            size.QuadPart = uint64_t(s.n);
            ASSERT_EQ(stream->SetSize(size), s.hr);
            // Growing from 4 to 9 adds five zero bytes. pos is left as it is: after the shrink it
            // is still 16, far past the new end, and the stream must agree.
            model.resize(static_cast<size_t>(s.n), '\0');
            break;
        }
        }
        // Checked after each step, refused ones included, so a wrong size or position is reported
        // under the step that caused it.
        EXPECT_EQ(Size(stream), model.size());
        EXPECT_EQ(Position(stream), pos);
    }

    // A clone shares the bytes, with a seek pointer of its own.
    IStream* clone = nullptr;
    ASSERT_EQ(stream->Clone(&clone), S_OK);
    // The clone starts at the position its source had when it was cloned, not at the beginning.
    EXPECT_EQ(Position(clone), pos);
    clone->Seek(Offset(0), STREAM_SEEK_SET, nullptr);
    stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr);
    stream->Write("H", 1, nullptr);
    // The clone sees the byte written through the other stream, and reading it to the end leaves
    // that stream at 1, just after its own write.
    EXPECT_EQ(ReadAll(clone), "H" + model.substr(1));
    EXPECT_EQ(Position(stream), 1u);

    HGLOBAL h = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(clone, &h), S_OK);
    // A global block may be larger than the bytes asked for, so its size is only a lower bound
    // check.
    EXPECT_GE(GlobalSize(h), model.size());
    // The handle from GetHGlobalFromStream is only borrowed. The block must survive the first
    // release and go with the second.
    stream->Release();
    EXPECT_NE(GlobalFlags(h), GMEM_INVALID_HANDLE) << "the clone still holds it";
    clone->Release();
    EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE) << "freed with the last stream";
}

TEST(HGlobalStream, TheBlockStaysTheCallersUnlessGiven)
{
    HGLOBAL h = Block("kept");
    IStream* stream = nullptr;
    // FALSE keeps the block with the caller: it is still valid after the stream's last release,
    // and the test frees it.
    ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &stream), S_OK);
    EXPECT_EQ(ReadAll(stream), "kept");
    stream->Release();
    EXPECT_NE(GlobalFlags(h), GMEM_INVALID_HANDLE);
    GlobalFree(h);

    // A new block grows from nothing.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(Size(stream), 0u);
    // Large enough that the stream has to enlarge its empty block within a single Write.
    std::string big(100000, 'x');
    ULONG written = 0;
    ASSERT_EQ(stream->Write(big.data(), static_cast<ULONG>(big.size()), &written), S_OK);
    EXPECT_EQ(written, big.size());
    stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(ReadAll(stream), big);
    stream->Release();

    // Refused: no slot, a dead block, another kind of stream.
    int notABlock = 0;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_POINTER);
    // The address of a local variable is no block handle. stream still holds the pointer released
    // above, so the null check that follows shows that a failing call clears the slot.
    EXPECT_EQ(CreateStreamOnHGlobal(&notABlock, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &h), E_INVALIDARG);
}

TEST(ReleaseStgMedium, FreesEachKindOrLeavesItToItsHolder)
{
    // A holder that counts its releases.
    struct CHolder : IUnknown {
        HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG AddRef() override { return ++refs; }
        ULONG Release() override { return --refs; }
        ULONG refs = 1;
    } holder;

    HGLOBAL block = Block("x");
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    IStream* stream = nullptr;
    HGLOBAL streamBlock = Block("s");
    CreateStreamOnHGlobal(streamBlock, TRUE, &stream);
    HGLOBAL held = Block("held");

    const struct {
        const char* id;
        DWORD tymed;
        HANDLE h;
        IUnknown* holder;
        // Tells whether the handle is dead, by the test that suits its kind: GlobalFlags for
        // memory, GetObjectType for drawing objects.
        bool (*gone)(HANDLE);
    } cases[] = {
        {"global", TYMED_HGLOBAL, block, nullptr,
         [](HANDLE h) { return GlobalFlags(h) == GMEM_INVALID_HANDLE; }},
        {"bitmap", TYMED_GDI, bitmap, nullptr, [](HANDLE h) { return GetObjectType(h) == 0; }},
        {"enhanced-metafile", TYMED_ENHMF, emf, nullptr, [](HANDLE h) { return GetObjectType(h) == 0; }},
        {"held-by-another", TYMED_HGLOBAL, held, &holder,
         [](HANDLE h) { return GlobalFlags(h) == GMEM_INVALID_HANDLE; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        STGMEDIUM medium = {};
        medium.tymed = c.tymed;
        // The handles in STGMEDIUM share one union, so setting hGlobal also sets the bitmap or
        // metafile handle that tymed selects.
        medium.hGlobal = c.h;
        medium.pUnkForRelease = c.holder;
        ReleaseStgMedium(&medium);
        EXPECT_EQ(medium.tymed, TYMED_NULL);
        EXPECT_EQ(medium.hGlobal, nullptr);
        // Without a holder the handle must be gone. With one it must still be alive, as freeing it
        // is then the holder's business.
        EXPECT_EQ(c.gone(c.h), c.holder == nullptr);
    }
    // Only one row names the holder, so its count goes from 1 to 0 through a single Release.
    EXPECT_EQ(holder.refs, 0u);
    GlobalFree(held);

    // The stream is checked apart from the table, because its end is seen through the block it
    // owned and not through a handle of its own.
    STGMEDIUM medium = {};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(GlobalFlags(streamBlock), GMEM_INVALID_HANDLE) << "the last stream went";
    // A null medium must be accepted without effect.
    ReleaseStgMedium(nullptr);
}
