// The shape library's record on both archives: round trips of masters of
// every type a library holds with their icons and fonts, the layouts of
// older versions (an int before each item below 26, no font map below 15),
// the negative item count, and damaged files, which are refused and leave
// the library as it was.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/Guide.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/ScopedGdi.h"
#include "tests/library/LibraryFixture.h"

namespace {

using namespace libtest;

const std::vector<int> kAllTypes = {SHAPE_GROUP, SHAPE_PATH, SHAPE_RASTER, SHAPE_CONNECTOR, SHAPE_METAFILE};

// The bytes of a record written field by field, for the layouts the program
// does not write.
template <typename Write>
std::string Bytes(Write write)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    write(ar);
    ar.Close();
    return FileBytes(file);
}

void WriteHeader(CArchiveEx& ar, int nVersion)
{
    ar.WriteInt(nVersion);
    for (const char* psz : {"Hand made", "a", "b", "c", "d"})
        ArchiveWriteString(ar, psz);
}

// One item as a file of the version holds it; its master is an empty
// group, whose record reads back at every version.
void WriteItem(CArchiveEx& ar, int nVersion, const char* pszName, bool bPrefix)
{
    if (bPrefix)
        ar.WriteInt(77);
    ArchiveWriteString(ar, pszName);
    ArchiveWriteString(ar, "text");
    ar.WriteInt(SHAPE_GROUP);
    CGroup group;
    group.Serialize(ar, nVersion);
}

std::vector<CString> ItemNames(const CLibrary& library)
{
    std::vector<CString> names;
    for (int i = 0; i < library.GetItemCount(); ++i)
        names.push_back(library.GetItem(i)->m_strName);
    return names;
}

// The colour the loaded icon shows at (x, y) drawn over white.
COLORREF IconPixel(CLibrary& library, int nIcon, int x, int y)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    CBitmap canvas;
    canvas.CreateBitmap(CLibrary::kIconSize, CLibrary::kIconSize, 1, 32, nullptr);
    COLORREF colour = CLR_INVALID;
    {
        CGdiSelectGuard selection(hdc, canvas.GetSafeHandle());
        const RECT all = {0, 0, CLibrary::kIconSize, CLibrary::kIconSize};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(library.GetImageList()->GetSafeHandle(), nIcon, hdc, 0, 0, ILD_TRANSPARENT);
        colour = GetPixel(hdc, x, y);
    }
    DeleteDC(hdc);
    return colour;
}

class LibraryRecord : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
};

// --- Round trips -------------------------------------------------------------

TEST_F(LibraryRecord, EveryMasterTypeRoundTripsInBothForms)
{
    for (int nType : kAllTypes) {
        for (bool bNative : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << nType << (bNative ? " class-library form" : " engine form"));
            CLibrary library;
            FillLibrary(library, {nType, SHAPE_PATH});
            library.GetItemShape(0)->SetDesc("a note");
            const std::string stored = bNative ? StoreNative(library) : Store(library);

            CLibrary loaded;
            if (bNative)
                LoadNative(loaded, stored);
            else
                EXPECT_EQ(Load(loaded, stored), 0u);
            EXPECT_EQ(loaded.GetName(), "Sample");
            EXPECT_EQ(loaded.m_strDescriptions[0], "First");
            EXPECT_EQ(loaded.m_strDescriptions[2], "");
            EXPECT_EQ(loaded.m_strDescriptions[3], "Fourth");
            ASSERT_EQ(loaded.GetItemCount(), 2);
            EXPECT_EQ(loaded.GetItem(0)->m_strName, "Item0");
            EXPECT_EQ(loaded.GetItem(1)->m_strText, "Text of item 1");
            EXPECT_EQ(loaded.GetItemShape(0)->GetType(), nType);
            EXPECT_EQ(loaded.GetItemShape(1)->GetType(), SHAPE_PATH);
            // A master's description is never taken from a library.
            EXPECT_EQ(loaded.GetItemShape(0)->GetDesc(), "");
            // Storing what was read gives the same bytes, but for the note.
            library.GetItemShape(0)->SetDesc("");
            EXPECT_TRUE((bNative ? StoreNative(loaded) : Store(loaded))
                        == (bNative ? StoreNative(library) : Store(library)));
        }
    }
}

TEST_F(LibraryRecord, FontMapHoldsTheFontsOfTheMastersTexts)
{
    for (bool bNative : {false, true}) {
        SCOPED_TRACE(bNative ? "class-library form" : "engine form");
        // A group without members has no text: only the path shape's two
        // fonts are collected.
        CLibrary library;
        FillLibrary(library, {SHAPE_PATH, SHAPE_GROUP});
        CLibrary loaded;
        if (bNative)
            LoadNative(loaded, StoreNative(library));
        else
            Load(loaded, Store(library));
        const CFontTable& fonts = loaded.GetFontTable();
        EXPECT_EQ(fonts.GetSize(), 2);
        ASSERT_NE(fonts.FindByID(kFontA), nullptr);
        EXPECT_EQ(fonts.FindByID(kFontA)->GetFace().GetName(), "Verdana");
        ASSERT_NE(fonts.FindByID(kFontB), nullptr);
        EXPECT_EQ(fonts.FindByID(kFontB)->GetFace().GetName(), "Georgia");
        EXPECT_EQ(fonts.FindByID(kFontB)->GetFace().GetCharSet(), 204);
        EXPECT_EQ(fonts.FindByID(kFontUnused), nullptr);
    }
}

TEST_F(LibraryRecord, IconsRoundTripWithBlackTransparent)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH, SHAPE_CONNECTOR, SHAPE_PATH});
    CLibrary loaded;
    Load(loaded, Store(library));
    ASSERT_EQ(ImageList_GetImageCount(loaded.GetImageList()->GetSafeHandle()), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IconPixel(loaded, i, 20, 20), IconPixel(library, i, 20, 20));
        EXPECT_EQ(IconPixel(loaded, i, 20, 20), RGB(200, 40 * i, 30));
        EXPECT_EQ(IconPixel(loaded, i, 2, 2), RGB(255, 255, 255));
    }
    // The class-library form carries no icons.
    CLibrary native;
    LoadNative(native, StoreNative(library));
    EXPECT_EQ(ImageList_GetImageCount(native.GetImageList()->GetSafeHandle()), 0);
}

TEST_F(LibraryRecord, NoItemsStoresNoPicture)
{
    CLibrary library;
    FillLibrary(library, {});
    const std::string stored = Store(library);
    CFontTable empty;
    const std::string expected = Bytes([&](CArchiveEx& ar) {
        ar.WriteInt(CLibrary::kFileVersion);
        for (const char* psz : {"Sample", "First", "Second", "", "Fourth"})
            ArchiveWriteString(ar, psz);
        ar.WriteInt(0);
        empty.Serialize(ar);
    });
    EXPECT_TRUE(stored == expected);
    CLibrary loaded;
    EXPECT_EQ(Load(loaded, stored), 0u);
    EXPECT_EQ(loaded.GetItemCount(), 0);
    EXPECT_EQ(ImageList_GetImageCount(loaded.GetImageList()->GetSafeHandle()), 0);
}

// --- Versions -----------------------------------------------------------------

TEST_F(LibraryRecord, NegativeCountIsFollowedByAnUnusedInt)
{
    const std::string bytes = Bytes([](CArchiveEx& ar) {
        WriteHeader(ar, CLibrary::kFileVersion);
        ar.WriteInt(-3);
        ar.WriteInt(12345);
        for (const char* psz : {"one", "two", "three"})
            WriteItem(ar, CLibrary::kFileVersion, psz, false);
        ar.WriteInt(-1);  // no icon strip
        CFontTable().Serialize(ar);
    });
    CLibrary loaded;
    EXPECT_EQ(Load(loaded, bytes), 0u);
    EXPECT_EQ(ItemNames(loaded), (std::vector<CString>{"one", "two", "three"}));
}

TEST_F(LibraryRecord, ItemPrefixBelowVersion26)
{
    struct Row {
        const char* id;
        int nVersion;
        bool bPrefix;
    };
    const Row rows[] = {{"v25", 25, true}, {"v26", 26, false}, {"v16", 16, true}, {"v37", 37, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // As the program's own writer lays the version out...
        CLibrary library;
        FillLibrary(library, {SHAPE_GROUP, SHAPE_GROUP});
        const std::string stored = Store(library, row.nVersion);
        CLibrary loaded;
        EXPECT_EQ(Load(loaded, stored), 0u);
        EXPECT_EQ(ItemNames(loaded), (std::vector<CString>{"Item0", "Item1"}));
        EXPECT_TRUE(Store(loaded, row.nVersion) == stored);
        // ... and as a file of that version holds it, field by field.
        const std::string made = Bytes([&](CArchiveEx& ar) {
            WriteHeader(ar, row.nVersion);
            ar.WriteInt(2);
            WriteItem(ar, row.nVersion, "first", row.bPrefix);
            WriteItem(ar, row.nVersion, "second", row.bPrefix);
            ar.WriteInt(-1);
            CFontTable().Serialize(ar);
        });
        CLibrary hand;
        EXPECT_EQ(Load(hand, made), 0u);
        EXPECT_EQ(ItemNames(hand), (std::vector<CString>{"first", "second"}));
    }
}

TEST_F(LibraryRecord, NoFontMapBelowVersion15)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_GROUP});
    const std::string v14 = Store(library, 14);
    const std::string v15 = Store(library, 15);
    // Version 15 ends with the font map (empty: a group without members has
    // no text); version 14 ends after the icon strip, the whole file read.
    const std::string emptyMap = Bytes([](CArchiveEx& ar) { CFontTable().Serialize(ar); });
    EXPECT_TRUE(v15.substr(v15.size() - emptyMap.size()) == emptyMap);
    CLibrary whole;
    EXPECT_EQ(Load(whole, v14), 0u);
    EXPECT_EQ(Load(whole, v15), 0u);

    // The font table a library held before is emptied by a version-14 file,
    // which ends after its icon strip: bytes after it are not read.
    CLibrary loaded;
    FillLibrary(loaded, {});
    ASSERT_EQ(loaded.GetFontTable().GetSize(), 3);
    EXPECT_EQ(Load(loaded, v14 + std::string(8, '\0')), 8u);
    EXPECT_EQ(loaded.GetFontTable().GetSize(), 0);
    EXPECT_EQ(loaded.GetItemCount(), 1);

    // From version 15 the font map is read.
    for (int nVersion : {14, 15}) {
        SCOPED_TRACE(nVersion);
        const std::string made = Bytes([&](CArchiveEx& ar) {
            WriteHeader(ar, nVersion);
            ar.WriteInt(1);
            WriteItem(ar, nVersion, "only", true);
            ar.WriteInt(-1);
            library.GetFontTable().Serialize(ar);
        });
        CLibrary hand;
        const uint64_t nLeft = Load(hand, made);
        EXPECT_EQ(hand.GetFontTable().GetSize(), nVersion == 15 ? 3 : 0);
        EXPECT_EQ(nLeft == 0, nVersion == 15);
    }
}

// --- Damaged files --------------------------------------------------------------

// Each case patches the item count or the first type code of a stored
// library with one path-shape item.
TEST_F(LibraryRecord, BadCountsAndTypesAreRefused)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH});
    const std::string stored = Store(library);
    const size_t nCountAt = 4 + (4 + 6) + (4 + 5) + (4 + 6) + 4 + (4 + 6);
    const size_t nTypeAt = nCountAt + 4 + (4 + 5) + (4 + 14);
    struct Row {
        const char* id;
        size_t nAt;
        int32_t nValue;
        int nCause;
    };
    const Row rows[] = {
        {"count INT_MIN", nCountAt, INT_MIN, CArchiveException::badIndex},
        {"count INT_MAX", nCountAt, INT_MAX, CArchiveException::badIndex},
        {"count -INT_MAX", nCountAt, -INT_MAX, CArchiveException::badIndex},
        {"count above the maximum", nCountAt, CLibrary::kMaxItems + 1, CArchiveException::badIndex},
        {"count beyond the bytes", nCountAt, 1000, CArchiveException::badIndex},
        {"type 0", nTypeAt, 0, CArchiveException::badClass},
        {"type guide", nTypeAt, SHAPE_GUIDE, CArchiveException::badClass},
        {"type embedded object", nTypeAt, SHAPE_OLE, CArchiveException::badClass},
        {"type 8", nTypeAt, 8, CArchiveException::badClass},
        {"type -1", nTypeAt, -1, CArchiveException::badClass},
    };
    ASSERT_EQ(stored.substr(nTypeAt, 4), std::string("\x02\x00\x00\x00", 4));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string bytes = stored;
        for (int i = 0; i < 4; ++i)
            bytes[row.nAt + static_cast<size_t>(i)] =
                static_cast<char>(static_cast<uint32_t>(row.nValue) >> (8 * i));
        CLibrary loaded;
        FillLibrary(loaded, {SHAPE_CONNECTOR});
        int nCause = -1;
        try {
            Load(loaded, bytes);
        } catch (const CArchiveException& e) {
            nCause = e.m_cause;
        }
        EXPECT_EQ(nCause, row.nCause);
        // The library is as it was.
        EXPECT_EQ(loaded.GetName(), "Sample");
        ASSERT_EQ(loaded.GetItemCount(), 1);
        EXPECT_EQ(loaded.GetItemShape(0)->GetType(), SHAPE_CONNECTOR);
        EXPECT_EQ(loaded.GetFontTable().GetSize(), 3);
        EXPECT_EQ(ImageList_GetImageCount(loaded.GetImageList()->GetSafeHandle()), 1);
    }
}

TEST_F(LibraryRecord, NativeFormRefusesNegativeCountsAndUnknownTypes)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH});
    const std::string stored = StoreNative(library);
    // One-byte string lengths on this archive.
    const size_t nCountAt = 4 + (1 + 6) + (1 + 5) + (1 + 6) + 1 + (1 + 6);
    const size_t nTypeAt = nCountAt + 4 + (1 + 5) + (1 + 14);
    ASSERT_EQ(stored.substr(nTypeAt, 4), std::string("\x02\x00\x00\x00", 4));
    const std::pair<size_t, int32_t> rows[] = {{nCountAt, -1},
                                               {nCountAt, INT_MIN},
                                               {nCountAt, 1 << 20},
                                               {nTypeAt, 4},
                                               {nTypeAt, 99}};
    for (const auto& [nAt, nValue] : rows) {
        SCOPED_TRACE(testing::Message() << "at " << nAt << " value " << nValue);
        std::string bytes = stored;
        for (int i = 0; i < 4; ++i)
            bytes[nAt + static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(nValue) >> (8 * i));
        CLibrary loaded;
        EXPECT_THROW(LoadNative(loaded, bytes), CArchiveException);
        EXPECT_EQ(loaded.GetItemCount(), 0);
        EXPECT_EQ(loaded.GetName(), CString(CLibrary::kDefaultName));
    }
}

// Every cut of the record outside the icon strip, whose block is read as a
// whole, and every 17th inside it.
TEST_F(LibraryRecord, EveryTruncationIsRefusedAndChangesNothing)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH, SHAPE_GROUP});
    CFontTable fonts;
    library.CollectFonts(fonts);
    const size_t nMapBytes = Bytes([&](CArchiveEx& ar) { fonts.Serialize(ar); }).size();
    for (bool bNative : {false, true}) {
        const std::string stored = bNative ? StoreNative(library) : Store(library);
        size_t nStripAt = stored.size();
        const size_t nStripEnd = stored.size() - nMapBytes;
        for (size_t at = 0; !bNative && at + 4 <= nStripEnd; ++at) {
            uint32_t nSize = 0;
            for (int i = 3; i >= 0; --i)
                nSize = (nSize << 8) | static_cast<uint8_t>(stored[at + static_cast<size_t>(i)]);
            if (at + 4 + nSize == nStripEnd) {
                nStripAt = at;
                break;
            }
        }
        ASSERT_TRUE(bNative || nStripAt < nStripEnd);
        for (size_t n = 0; n < stored.size(); ++n) {
            if (n > nStripAt + 4 && n < nStripEnd && n % 17 != 0)
                continue;
            SCOPED_TRACE(testing::Message()
                         << (bNative ? "native " : "engine ") << n << " of " << stored.size());
            CLibrary loaded;
            if (bNative)
                EXPECT_THROW(LoadNative(loaded, stored.substr(0, n)), CException);
            else
                EXPECT_THROW(Load(loaded, stored.substr(0, n)), CException);
            EXPECT_EQ(loaded.GetItemCount(), 0);
            EXPECT_EQ(loaded.GetFontTable().GetSize(), 0);
        }
    }
}

TEST_F(LibraryRecord, MastersNoFileCanHoldAreNotStored)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH});
    AddItem(library, "guide", "", std::make_unique<CGuide>());
    EXPECT_THROW(Store(library), CNotSupportedException);
    EXPECT_THROW(StoreNative(library), CNotSupportedException);
    CLibrary empty;
    AddItem(empty, "nothing", "", nullptr);
    EXPECT_THROW(Store(empty), CNotSupportedException);
}

}  // namespace
