// Data sources read through data objects: every medium cached and rendered
// when asked, each reader with a copy of its own; renderings that fail or
// throw read as absent; the formats offered in order; reference counting.
#include "platform/ole/OleDataSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleDataObject.h"
#include "tests/platform/ole/DataBlocks.h"

using oletest::Block;
using oletest::BytesOf;
using oletest::MakeEmf;

namespace {

// Reads from the stream's current position to its end. The 8 bytes of "streamed" take a piece of
// 7, one of 1 and a last read of 0, which ends the loop; a failing read ends it as well.
std::string StreamBytes(IStream* stream)
{
    std::string bytes;
    char buffer[7];  // small pieces: reads stop at the end
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

std::string FileBytes(CFile* file)
{
    if (file == nullptr)
        return "<none>";
    std::string bytes(file->GetLength(), '\0');
    // The file may still be positioned at the end of what was written into it.
    file->SeekToBegin();
    // Cut to the number of bytes really read, so a short read shows up as a difference.
    bytes.resize(file->Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

// The bounds include their right edge, hence the + 1: left 0 and right 9 are 10 pixels. An
// unreadable metafile gives -1, which no expected width equals.
int EmfWidth(HENHMETAFILE emf)
{
    ENHMETAHEADER header;
    if (GetEnhMetaFileHeader(emf, sizeof header, &header) == 0)
        return -1;
    return header.rclBounds.right - header.rclBounds.left + 1;
}

// Besides a plain refusal there are class library exceptions, a standard one and a bare int,
// because a reader must be shielded from whatever a rendering throws.
enum class Failure { None, Refuses, ThrowsMemory, ThrowsFile, ThrowsBadAlloc, ThrowsInt };

// A source whose renderings give known bytes, or fail as told.
class CTestSource : public COleDataSource {
public:
    // The pointer may be null for tests that do not watch the deletion; otherwise the flag has to
    // outlive the source.
    explicit CTestSource(bool* pDeleted = nullptr)
        : m_pDeleted(pDeleted)
    {
    }
    ~CTestSource() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }

    BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override
    {
        // Counts requests, not successes: declined and failing calls are included.
        ++m_nRenders;
        // A delayed drawing must get its bytes from OnRenderFileData, and declining here keeps the
        // two kinds of rendering apart.
        if (lpFormatEtc->cfFormat >= 0xC000)
            return FALSE;  // registered formats render as files
        if (!Fail())
            return FALSE;
        *phGlobal = Block("global " + std::to_string(lpFormatEtc->cfFormat));
        return TRUE;
    }
    BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile) override
    {
        ++m_nRenders;
        if (!Fail())
            return FALSE;
        // The prefix "file", against "global" above, lets a test tell which of the two methods
        // made the data.
        const std::string bytes = "file " + std::to_string(lpFormatEtc->cfFormat);
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return TRUE;
    }
    // Handles the enhanced metafile itself; the base class leads other formats on to
    // OnRenderGlobalData or OnRenderFileData.
    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override
    {
        if (lpFormatEtc->cfFormat == CF_ENHMETAFILE) {
            ++m_nRenders;
            if (!Fail())
                return FALSE;
            lpStgMedium->tymed = TYMED_ENHMF;
            // The width 20 differs from the 10 of the cached thumbnail, so a test can see which of
            // the two it was given.
            lpStgMedium->hEnhMetaFile = MakeEmf(20);
            return TRUE;
        }
        return COleDataSource::OnRenderData(lpFormatEtc, lpStgMedium);
    }

    Failure m_failure = Failure::None;
    // One request may pass through more than one of the overrides, so this is not the number of
    // formats read.
    int m_nRenders = 0;

private:
    // Fails as told; TRUE to go on rendering.
    bool Fail()
    {
        // The throwing cases need no break, as control never leaves them downwards.
        switch (m_failure) {
        case Failure::None:
            return true;
        case Failure::Refuses:
            return false;
        case Failure::ThrowsMemory:
            AfxThrowMemoryException();
        case Failure::ThrowsFile:
            AfxThrowFileException(CFileException::diskFull);
        case Failure::ThrowsBadAlloc:
            throw std::bad_alloc();
        case Failure::ThrowsInt:
            throw 42;
        }
        return false;
    }

    bool* m_pDeleted;
};

// A source made with new and released by its one reference.
struct SourceDeleter {
    // The source counts its references, so its owner gives one up and does not delete it directly;
    // a reference held elsewhere would keep the source alive.
    void operator()(COleDataSource* p) const { p->InternalRelease(); }
};
using SourcePtr = std::unique_ptr<CTestSource, SourceDeleter>;

}  // namespace

TEST(OleDataSource, EveryMediumCachedOrRenderedReachesTheReader)
{
    const UINT drawing = RegisterClipboardFormat("Kestrav Test Drawing");
    const CLIPFORMAT cfDrawing = static_cast<CLIPFORMAT>(drawing);
    SourcePtr source(new CTestSource);
    // The explicit length 7 includes the closing zero, and all 7 bytes are expected back.
    source->CacheGlobalData(CF_TEXT, Block(std::string("cached\0", 7)));
    source->DelayRenderData(CF_UNICODETEXT);
    source->DelayRenderFileData(cfDrawing);
    {
        IStream* stream = nullptr;
        // TRUE makes the stream own the block and free it with its last release.
        ASSERT_EQ(CreateStreamOnHGlobal(Block("streamed"), TRUE, &stream), S_OK);
        STGMEDIUM medium = {};
        medium.tymed = TYMED_ISTREAM;
        medium.pstm = stream;
        // The stream is not released here, because caching the medium hands it over to the source.
        source->CacheData(CF_DIB, &medium);
    }
    {
        STGMEDIUM medium = {};
        medium.tymed = TYMED_GDI;
        medium.hBitmap = CreateBitmap(3, 2, 1, 1, nullptr);
        source->CacheData(CF_BITMAP, &medium);
    }
    {
        // LOGPALETTE has room for a single entry, so the wrapper adds the second one right behind
        // it to match the count of 2.
        struct {
            LOGPALETTE header;
            PALETTEENTRY more[1];
        } pal = {{0x300, 2, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}}};
        STGMEDIUM medium = {};
        medium.tymed = TYMED_GDI;
        // STGMEDIUM has no member for palettes; under TYMED_GDI the palette's handle travels in
        // hBitmap.
        medium.hBitmap = CreatePalette(&pal.header);
        source->CacheData(CF_PALETTE, &medium);
    }
    {
        STGMEDIUM medium = {};
        medium.tymed = TYMED_ENHMF;
        medium.hEnhMetaFile = MakeEmf(10);
        // The thumbnail aspect makes this an entry of its own, next to the delayed content picture
        // of the same format below.
        FORMATETC format = {CF_ENHMETAFILE, nullptr, DVASPECT_THUMBNAIL, -1, TYMED_ENHMF};
        source->CacheData(CF_ENHMETAFILE, &medium, &format);
    }
    source->DelayRenderData(CF_ENHMETAFILE);
    {
        HENHMETAFILE emf = MakeEmf(10);
        std::vector<BYTE> wmf(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
        GetWinMetaFileBits(emf, static_cast<UINT>(wmf.size()), wmf.data(), MM_ANISOTROPIC, nullptr);
        DeleteEnhMetaFile(emf);
        HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
        *static_cast<METAFILEPICT*>(GlobalLock(pict)) = {
            MM_ANISOTROPIC, 500, 300, SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data())};
        GlobalUnlock(pict);
        STGMEDIUM medium = {};
        medium.tymed = TYMED_MFPICT;
        // Ownership covers both the block and the metafile whose handle lies inside it, so a copy
        // or release has to deal with the two together.
        medium.hMetaFilePict = pict;
        source->CacheData(CF_METAFILEPICT, &medium);
    }

    COleDataObject reader;
    // FALSE leaves the reference with the source's owner. The reader is declared after the source
    // and so is destroyed before it.
    reader.Attach(source->GetDataObject(), FALSE);
    const std::string drawingFile = "file " + std::to_string(drawing);
    const std::string unicodeGlobal = "global " + std::to_string(CF_UNICODETEXT);
    // In the any-medium case 0xFF sets the bit of every medium used here, and the source answers
    // with the one it holds. The delayed file is offered both as a block and as a stream, so it is
    // asked for each way.
    const struct {
        const char* id;
        CLIPFORMAT format;
        DWORD aspect;
        DWORD tymed;        // asked for
        DWORD got;          // the medium given
        std::string bytes;  // for blocks and streams
    } cases[] = {
        {"cached-global", CF_TEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, TYMED_HGLOBAL,
         std::string("cached\0", 7)},
        {"cached-global-any-medium", CF_TEXT, DVASPECT_CONTENT, 0xFF, TYMED_HGLOBAL,
         std::string("cached\0", 7)},
        {"delayed-global", CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, TYMED_HGLOBAL, unicodeGlobal},
        {"delayed-file-as-global", cfDrawing, DVASPECT_CONTENT, TYMED_HGLOBAL, TYMED_HGLOBAL, drawingFile},
        {"delayed-file-as-stream", cfDrawing, DVASPECT_CONTENT, TYMED_ISTREAM, TYMED_ISTREAM, drawingFile},
        {"cached-stream", CF_DIB, DVASPECT_CONTENT, TYMED_ISTREAM, TYMED_ISTREAM, "streamed"},
        {"cached-bitmap", CF_BITMAP, DVASPECT_CONTENT, TYMED_GDI, TYMED_GDI, ""},
        {"cached-palette", CF_PALETTE, DVASPECT_CONTENT, TYMED_GDI, TYMED_GDI, ""},
        {"cached-enhanced-metafile-thumbnail", CF_ENHMETAFILE, DVASPECT_THUMBNAIL, TYMED_ENHMF, TYMED_ENHMF,
         ""},
        {"delayed-enhanced-metafile", CF_ENHMETAFILE, DVASPECT_CONTENT, TYMED_ENHMF, TYMED_ENHMF, ""},
        {"cached-metafile-picture", CF_METAFILEPICT, DVASPECT_CONTENT, TYMED_MFPICT, TYMED_MFPICT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        FORMATETC request = {c.format, nullptr, c.aspect, -1, c.tymed};
        EXPECT_TRUE(reader.IsDataAvailable(c.format, &request));
        // Twice: each reader gets a copy of its own, and releasing it leaves
        // the source's data as it was.
        for (int round = 0; round < 2; ++round) {
            STGMEDIUM medium;
            ASSERT_TRUE(reader.GetData(c.format, &medium, &request));
            // Checked before the switch, since tymed decides which member of the union may be
            // read.
            ASSERT_EQ(medium.tymed, c.got);
            // Null means that nobody else owns the data: ReleaseStgMedium frees the handle or
            // stream itself.
            EXPECT_EQ(medium.pUnkForRelease, nullptr);
            switch (medium.tymed) {
            case TYMED_HGLOBAL:
                EXPECT_EQ(BytesOf(medium.hGlobal), c.bytes);
                break;
            case TYMED_ISTREAM:
                EXPECT_EQ(StreamBytes(medium.pstm), c.bytes);
                break;
            case TYMED_GDI:
                if (c.format == CF_BITMAP) {
                    BITMAP bm;
                    ASSERT_EQ(GetObject(medium.hBitmap, sizeof bm, &bm), int(sizeof bm));
                    EXPECT_EQ(bm.bmWidth, 3);
                    EXPECT_EQ(bm.bmHeight, 2);
                } else {
                    PALETTEENTRY entries[2] = {};
                    ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(medium.hBitmap), 0, 2, entries), 2u);
                    // Entry 1 lies beyond the single one LOGPALETTE declares, so its red value of
                    // 4 shows that the whole palette was copied.
                    EXPECT_EQ(entries[1].peRed, 4);
                }
                break;
            case TYMED_ENHMF:
                // Width 10 is the cached thumbnail and 20 the rendered content, so a mix-up of the
                // two aspects would show.
                EXPECT_EQ(EmfWidth(static_cast<HENHMETAFILE>(medium.hEnhMetaFile)),
                          c.aspect == DVASPECT_THUMBNAIL ? 10 : 20);
                break;
            case TYMED_MFPICT: {
                METAFILEPICT pict;
                ASSERT_EQ(GlobalSize(medium.hMetaFilePict), sizeof pict);
                std::memcpy(&pict, GlobalLock(medium.hMetaFilePict), sizeof pict);
                GlobalUnlock(medium.hMetaFilePict);
                EXPECT_EQ(pict.xExt, 500);
                // In the second round this also shows that releasing the first copy did not delete
                // the source's metafile.
                EXPECT_EQ(GetObjectType(pict.hMF), OBJ_METAFILE);
                break;
            }
            default:
                break;
            }
            ReleaseStgMedium(&medium);
            // Releasing clears the type, so a second release of the same medium would find nothing
            // to free.
            EXPECT_EQ(medium.tymed, TYMED_NULL);
        }
    }

    // Blocks and files from blocks and streams alike.
    EXPECT_EQ(BytesOf(reader.GetGlobalData(CF_DIB)), "streamed");
    // Each format is read as a file and as a block with one expected value. A bitmap is available
    // but has neither a block nor a stream form, so it reads like an absent format.
    const struct {
        const char* id;
        CLIPFORMAT format;
        std::string bytes;
    } files[] = {
        {"cached-global", CF_TEXT, std::string("cached\0", 7)},
        {"delayed-file", cfDrawing, drawingFile},
        {"cached-stream", CF_DIB, "streamed"},
        {"delayed-global", CF_UNICODETEXT, unicodeGlobal},
        {"absent", CF_HDROP, "<none>"},
        {"no-block-medium", CF_BITMAP, "<none>"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.id);
        std::unique_ptr<CFile> file(reader.GetFileData(f.format));
        EXPECT_EQ(FileBytes(file.get()), f.bytes);
        HGLOBAL h = reader.GetGlobalData(f.format);
        EXPECT_EQ(BytesOf(h), f.bytes);
        // For the absent formats the handle is null, which GlobalFree accepts.
        GlobalFree(h);
    }

    // A medium or aspect the source does not offer.
    FORMATETC thumbnail = {CF_TEXT, nullptr, DVASPECT_THUMBNAIL, -1, TYMED_HGLOBAL};
    EXPECT_FALSE(reader.IsDataAvailable(CF_TEXT, &thumbnail));
    FORMATETC asGdi = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium;
    // The format and aspect match here and only the medium is wrong.
    EXPECT_FALSE(reader.GetData(CF_TEXT, &medium, &asGdi));
    EXPECT_FALSE(reader.IsDataAvailable(CF_HDROP));
}

TEST(OleDataSource, RenderingsThatFailOrThrowReadAsAbsent)
{
    const struct {
        const char* id;
        Failure failure;
    } cases[] = {
        {"refuses", Failure::Refuses},           {"memory-exception", Failure::ThrowsMemory},
        {"file-exception", Failure::ThrowsFile}, {"bad-alloc", Failure::ThrowsBadAlloc},
        {"an-int", Failure::ThrowsInt},
    };
    const CLIPFORMAT cfDrawing = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Kestrav Test Drawing"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SourcePtr source(new CTestSource);
        source->m_failure = c.failure;
        source->DelayRenderData(CF_TEXT);
        source->DelayRenderFileData(cfDrawing);
        source->DelayRenderData(CF_ENHMETAFILE);
        // Cached data needs no rendering, so it stays readable whatever the failure.
        source->CacheGlobalData(CF_LOCALE, Block(std::string("\x09\x04\0\0", 4)));
        COleDataObject reader;
        reader.Attach(source->GetDataObject(), FALSE);
        // The casts give all three elements one type, which the braced list needs for its
        // deduction.
        for (CLIPFORMAT format : {CLIPFORMAT(CF_TEXT), cfDrawing, CLIPFORMAT(CF_ENHMETAFILE)}) {
            SCOPED_TRACE(format);
            EXPECT_TRUE(reader.IsDataAvailable(format)) << "offered, though it cannot be had";
            STGMEDIUM medium;
            EXPECT_FALSE(reader.GetData(format, &medium));
            // The medium was left uninitialized, so GetData itself must set the type on failure; a
            // caller may then release it without freeing a stray handle.
            EXPECT_EQ(medium.tymed, TYMED_NULL);
            // The block and file readers take their own way to the source and have to contain the
            // failure as well.
            EXPECT_EQ(reader.GetGlobalData(format), nullptr);
            EXPECT_EQ(reader.GetFileData(format), nullptr);
        }
        // Shows that the failures came from the source's renderings and not from formats that were
        // never asked for.
        EXPECT_GT(source->m_nRenders, 0);
        // The rest of the source still reads.
        HGLOBAL locale = reader.GetGlobalData(CF_LOCALE);
        EXPECT_EQ(GlobalSize(locale), 4u);
        GlobalFree(locale);
    }
}

TEST(OleDataSource, FormatsAreOfferedInOrderAndReplacedInPlace)
{
    SourcePtr source(new CTestSource);
    // The handle is kept to find out later whether the source freed the block; it must not be used
    // for anything else after that.
    HGLOBAL first = Block("first");
    source->CacheGlobalData(CF_TEXT, first);
    source->DelayRenderData(CF_BITMAP);
    source->DelayRenderFileData(CF_DIB);
    HGLOBAL second = Block("second");
    source->CacheGlobalData(CF_TEXT, second);  // the same slot: the first is freed
    // GlobalFlags returns GMEM_INVALID_HANDLE for a block that no longer exists.
    EXPECT_EQ(GlobalFlags(first), GMEM_INVALID_HANDLE);

    COleDataObject reader;
    reader.Attach(source->GetDataObject(), FALSE);
    std::vector<std::pair<CLIPFORMAT, DWORD>> seen;
    reader.BeginEnumFormats();
    FORMATETC format;
    while (reader.GetNextFormat(&format))
        seen.emplace_back(format.cfFormat, format.tymed);
    // The text keeps its first place although it was replaced last. The media follow from how each
    // format was offered: a delayed bitmap as a GDI object, a delayed file as either a block or a
    // stream.
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<CLIPFORMAT, DWORD>>{{CLIPFORMAT(CF_TEXT), TYMED_HGLOBAL},
                                                   {CLIPFORMAT(CF_BITMAP), TYMED_GDI},
                                                   {CLIPFORMAT(CF_DIB), TYMED_HGLOBAL | TYMED_ISTREAM}}));
    EXPECT_EQ(BytesOf(reader.GetGlobalData(CF_TEXT)), "second");

    // Emptying frees the cached blocks but leaves the source alive. The attached reader sees the
    // change at once, so it asks the source anew and holds no list of its own.
    source->Empty();
    EXPECT_EQ(GlobalFlags(second), GMEM_INVALID_HANDLE);
    EXPECT_FALSE(reader.IsDataAvailable(CF_TEXT));
    reader.BeginEnumFormats();
    EXPECT_FALSE(reader.GetNextFormat(&format));

    // A data object attached to nothing answers as if it were empty, so callers need no check
    // beforehand.
    COleDataObject nothing;
    EXPECT_FALSE(nothing.IsDataAvailable(CF_TEXT));
    nothing.BeginEnumFormats();
    EXPECT_FALSE(nothing.GetNextFormat(&format));
    EXPECT_EQ(nothing.GetFileData(CF_TEXT), nullptr);
}

TEST(OleDataSource, TheLastReferenceDeletesTheSource)
{
    bool bDeleted = false;
    auto* source = new CTestSource(&bDeleted);
    // Fetching the object adds no reference. The count goes from 1 to 2 with AddRef, back to 1
    // with the reader, to 2 and 1 around the query, and to 0 with InternalRelease.
    IDataObject* object = source->GetDataObject();
    EXPECT_EQ(source->GetInterface(IID_IDataObject), object);
    // An interface the source does not have gives null.
    EXPECT_EQ(source->GetInterface(IID_IStream), nullptr);
    object->AddRef();
    {
        COleDataObject reader;
        // TRUE makes the reader release the reference when it is destroyed at the end of this
        // block, so the test must not release it as well.
        reader.Attach(object, TRUE);  // takes that reference
    }
    EXPECT_FALSE(bDeleted);
    IDataObject* queried = nullptr;
    // A successful query adds a reference, which the Release below gives back.
    ASSERT_EQ(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&queried)), S_OK);
    EXPECT_EQ(queried, object);
    queried->Release();
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(source->InternalRelease(), 0u);
    EXPECT_TRUE(bDeleted);
}

TEST(OleDataSource, GetDataHereFillsTheReadersMedium)
{
    const CLIPFORMAT cfDrawing = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Kestrav Test Drawing"));
    SourcePtr source(new CTestSource);
    source->CacheGlobalData(CF_TEXT, Block("cached"));
    source->DelayRenderData(CF_OEMTEXT);     // OnRenderGlobalData makes a block of its own
    source->DelayRenderFileData(cfDrawing);  // OnRenderFileData
    STGMEDIUM bitmap = {};
    bitmap.tymed = TYMED_GDI;
    bitmap.hBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    source->CacheData(CF_BITMAP, &bitmap);
    IDataObject* object = source->GetDataObject();
    const std::string oem = "global " + std::to_string(CF_OEMTEXT);
    const std::string drawing = "file " + std::to_string(cfDrawing);
    // The word "cached" is 6 bytes, so it fits a block of 10 but not one of 3, and only cached
    // data reports STG_E_MEDIUMFULL. A rendered block that does not fit is treated as a failed
    // rendering and gives DV_E_FORMATETC. The drawing is at most 5 + 5 = 10 characters, well
    // within 30.
    const struct {
        const char* id;
        CLIPFORMAT format;
        DWORD tymed;
        // Unused for the stream case, as a stream grows while it is written.
        size_t size;  // of the reader's block
        HRESULT hr;
        std::string bytes;  // what the reader's medium starts with
    } cases[] = {
        {"cached-fits", CF_TEXT, TYMED_HGLOBAL, 10, S_OK, "cached"},
        {"cached-too-small", CF_TEXT, TYMED_HGLOBAL, 3, STG_E_MEDIUMFULL, ""},
        {"rendered-block-fits", CF_OEMTEXT, TYMED_HGLOBAL, 20, S_OK, oem},
        {"rendered-block-too-small", CF_OEMTEXT, TYMED_HGLOBAL, 2, DV_E_FORMATETC, ""},
        {"rendered-file-into-block", cfDrawing, TYMED_HGLOBAL, 30, S_OK, drawing},
        {"rendered-file-into-stream", cfDrawing, TYMED_ISTREAM, 0, S_OK, drawing},
        {"cached-bitmap-has-no-place", CF_BITMAP, TYMED_HGLOBAL, 10, DV_E_FORMATETC, ""},
        {"absent", CF_DIB, TYMED_HGLOBAL, 10, DV_E_FORMATETC, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        FORMATETC request = {c.format, nullptr, DVASPECT_CONTENT, -1, c.tymed};
        STGMEDIUM medium = {};
        medium.tymed = c.tymed;
        if (c.tymed == TYMED_HGLOBAL)
            medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, c.size);
        else
            CreateStreamOnHGlobal(nullptr, TRUE, &medium.pstm);
        // In the stream case this reads the stream pointer through the shared union, so one
        // comparison covers both media.
        const HGLOBAL given = medium.hGlobal;
        ASSERT_EQ(object->GetDataHere(&request, &medium), c.hr);
        // Unlike GetData, the call has to write into the medium it was given; replacing it would
        // leak the reader's own, so this holds after failures too.
        EXPECT_EQ(medium.hGlobal, given) << "the reader's own medium";
        if (c.hr == S_OK) {
            std::string bytes;
            if (c.tymed == TYMED_HGLOBAL) {
                // The block is larger than the data written to it, so only its beginning is
                // compared.
                bytes = BytesOf(medium.hGlobal).substr(0, c.bytes.size());
            } else {
                LARGE_INTEGER start;
                start.QuadPart = 0;
                // Writing left the stream's position behind the data, and StreamBytes reads from
                // where the stream stands.
                medium.pstm->Seek(start, STREAM_SEEK_SET, nullptr);
                bytes = StreamBytes(medium.pstm);
            }
            EXPECT_EQ(bytes, c.bytes);
        }
        ReleaseStgMedium(&medium);
    }
    // The address of a local variable is no handle of a global block. The source has to notice
    // that before writing, and the medium is not released afterwards because there is nothing to
    // free.
    int notABlock = 0;
    FORMATETC request = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = &notABlock;
    EXPECT_EQ(object->GetDataHere(&request, &medium), DV_E_STGMEDIUM);
}
