// The pictures' resources and the embedded objects' records: numbered in
// reading order, each picture shape given its own image, damaged data
// warned of while the rest is built.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "resources/XmlIds.h"
#include "tests/xml/import/ImportFixture.h"
#include "xml/Base64.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportState.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"
#include "xml/XmlReader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A packed DIB of 24 bits, nWidth by nHeight, grey.
Bytes MakeDib(int nWidth, int nHeight)
{
    // Braces zero the fields not set below. A compression of 0 means plain RGB, and 24-bit pixels
    // need no colour table, so the pixels start right after these 40 bytes.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // DIB rows are padded to whole 32-bit words. A width of 3 is 72 bits: (72 + 31) / 32 gives 3
    // words, so 12 bytes. A width of 5 is 120 bits and takes 16 bytes.
    const std::size_t nRow = (static_cast<std::size_t>(nWidth) * 24 + 31) / 32 * 4;
    // The fill covers the header's place too, so the header must be copied in after it.
    Bytes bytes(sizeof header + nRow * static_cast<std::size_t>(nHeight), 0x80);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

// The bits of an enhanced metafile holding one rectangle.
Bytes MakeMetafileBits()
{
    // The frame is in hundredths of a millimetre, so the picture is 10 mm by 5 mm whatever is
    // drawn in it.
    const RECT frame = {0, 0, 1000, 500};
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    Rectangle(hdc, 0, 0, 20, 10);
    HENHMETAFILE hMetafile = CloseEnhMetaFile(hdc);
    // Called with no buffer, the function returns the size needed. The second call then copies the
    // bits, so the handle can be deleted before the bytes are used.
    Bytes bytes(GetEnhMetaFileBits(hMetafile, 0, nullptr));
    GetEnhMetaFileBits(hMetafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(hMetafile);
    return bytes;
}

std::string Base64(const Bytes& bytes)
{
    // The string is made large enough first, then cut to the length Encode returns, so that no
    // trailing NULs get into the XML.
    std::string text(CBase64::EncodedSize(bytes.size()), '\0');
    CBase64 coder;
    text.resize(coder.Encode(bytes.data(), text.data(), bytes.size()));
    return text;
}

int BitmapWidth(HBITMAP hBitmap)
{
    BITMAP bm{};
    // A missing bitmap and a failed query both give 0, so a test that expects a real width fails
    // on the value and needs no null check first.
    return hBitmap != nullptr && GetObject(hBitmap, sizeof bm, &bm) != 0 ? bm.bmWidth : 0;
}

class ImportResourcesTest : public xmlimport::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_state.pApp = &App();
    }
    void TearDown() override
    {
        // The document a parse made goes without a question.
        if (m_state.pDoc != nullptr) {
            // Clearing the flag must come before the close, as a modified document would ask to be
            // saved. The pointer is then cleared so that the state no longer names a closed
            // document.
            m_state.pDoc->SetModifiedFlag(FALSE);
            m_state.pDoc->OnCloseDocument();
            m_state.pDoc = nullptr;
        }
        ImportTest::TearDown();
    }
    // The exchange document with the resources given as ResData elements.
    XmlParseResult ParseResources(const std::string& resData)
    {
        const std::string text = "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n<Resources>\n"
            + resData + "</Resources>\n</TavolenDocument>\n";
        return ParseXmlText(text, CString("resources.tvx"), m_builder, CXMLLog::Get());
    }
    static std::string ResData(const char* pszId, const char* pszType, const char* pszPayload,
                               const std::string& base64)
    {
        // Type and payload element are separate arguments so that a test can pair them wrongly.
        // Nothing is escaped: the arguments must hold no quotes or markup.
        return std::string("<ResData ID='") + pszId + "' Type='" + pszType + "'><" + pszPayload + ">" + base64
            + "</" + pszPayload + "></ResData>\n";
    }
    // The shape names resource n, then the resources are bound.
    void Show(CPaint& shape, int nResource)
    {
        // The state names the shape only during this call. The shape itself must live on until
        // ProcessResources, which the tests call after their last Show.
        m_state.pShape = &shape;
        m_builder.SetPictureResource(nResource);
        m_state.pShape = nullptr;
    }

    // Declared before the builder, which is constructed with a reference to it: members are built
    // in this order and destroyed in reverse.
    CXMLImportState m_state;
    CXMLImportBuilder m_builder{m_state};
};

TEST_F(ImportResourcesTest, ResourcesAreNumberedInReadingOrderNotByTheirIds)
{
    // The ids fall from 7 to 3 while the shapes ask for 1 and 2. The widths tell the images apart:
    // sorting by id would give the first shape the bitmap 5 wide.
    const XmlParseResult result =
        ParseResources(ResData("7", "RasterPicture", "Raster", Base64(MakeDib(3, 2)))
                       + ResData("3", "RasterPicture", "Raster", Base64(MakeDib(5, 2))));
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(result.nWarnings, 0);
    CRasterPicture first;
    CRasterPicture second;
    Show(first, 1);
    Show(second, 2);
    m_builder.ProcessResources();
    EXPECT_EQ(BitmapWidth(first.GetBitmap()), 3);
    EXPECT_EQ(BitmapWidth(second.GetBitmap()), 5);
}

TEST_F(ImportResourcesTest, OneRasterResourceGivesEachShapeItsOwnBitmap)
{
    ASSERT_TRUE(ParseResources(ResData("1", "RasterPicture", "Raster", Base64(MakeDib(4, 4)))).bOk);
    CRasterPicture first;
    CRasterPicture second;
    Show(first, 1);
    Show(second, 1);
    m_builder.ProcessResources();
    // The import's own lists are released before the checks, so a bitmap that still belonged to
    // them would be gone by now. Reading the second one's width shows that its handle still works.
    m_builder.FreeImportLists();
    ASSERT_NE(first.GetBitmap(), nullptr);
    ASSERT_NE(second.GetBitmap(), nullptr);
    EXPECT_NE(first.GetBitmap(), second.GetBitmap());
    EXPECT_EQ(BitmapWidth(second.GetBitmap()), 4);
}

TEST_F(ImportResourcesTest, AMetafileResourceGivesEachShapeItsOwnMetafileAndKeepsTheBox)
{
    ASSERT_TRUE(
        ParseResources(ResData("1", "VectorPictureMF", "EnhMetaFile", Base64(MakeMetafileBits()))).bOk);
    CVectorPictureMF first;
    CVectorPictureMF second;
    // Taken before the resource is bound, to compare with the width afterwards.
    const double dWidth = first.Width();
    Show(first, 1);
    Show(second, 1);
    m_builder.ProcessResources();
    ASSERT_NE(first.GetMetafile(), nullptr);
    ASSERT_NE(second.GetMetafile(), nullptr);
    EXPECT_NE(first.GetMetafile(), second.GetMetafile());
    // The file gives the size: the metafile's frame does not.
    EXPECT_EQ(first.Width(), dWidth);
}

// A shape given a resource it cannot show keeps no image.
struct MismatchCase {
    // Used as the test's name suffix, so it must be unique in the suite and hold no spaces or
    // punctuation.
    const char* name;
    int nResource;
};

class ImportResourceMismatchTest : public ImportResourcesTest,
                                   public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ImportResourceMismatchTest, TheRasterShapeKeepsNoImage)
{
    // Two resources exist, neither of them a raster. Numbers 1 and 2 therefore find a resource of
    // the wrong kind, while 0 and 3 lie just outside the valid range at either end.
    ASSERT_TRUE(ParseResources(ResData("1", "VectorPictureMF", "EnhMetaFile", Base64(MakeMetafileBits()))
                               + ResData("2", "VectorPicture", "VectorObj", ""))
                    .bOk);
    CRasterPicture raster;
    Show(raster, GetParam().nResource);
    m_builder.ProcessResources();
    EXPECT_EQ(raster.GetBitmap(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Resources, ImportResourceMismatchTest,
                         ::testing::Values(MismatchCase{"AMetafile", 1}, MismatchCase{"AnOtherKind", 2},
                                           MismatchCase{"PastTheLast", 3}, MismatchCase{"None", 0}),
                         [](const ::testing::TestParamInfo<MismatchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ImportResourcesTest, AFileWithoutResourcesLeavesPicturesEmpty)
{
    const std::string text = "<?xml version='1.0'?>\n<TavolenDocument Version='101'>\n</TavolenDocument>\n";
    ASSERT_TRUE(ParseXmlText(text, CString("plain.tvx"), m_builder, CXMLLog::Get()).bOk);
    CRasterPicture raster;
    CVectorPictureMF vector;
    // Both shapes ask for number 1, which does not exist here, so the lookup must cope with an
    // empty list.
    Show(raster, 1);
    Show(vector, 1);
    m_builder.ProcessResources();
    EXPECT_EQ(raster.GetBitmap(), nullptr);
    EXPECT_EQ(vector.GetMetafile(), nullptr);
}

// Damaged payloads warn once each, and the resources after them are read.
struct DamageCase {
    const char* name;
    const char* pszType;
    const char* pszPayload;
    // The raw bytes before encoding. The Base64 text is well formed in each case, so the fault
    // lies in the decoded data or in its pairing with the type.
    Bytes bytes;
};

class ImportDamagedResourceTest : public ImportResourcesTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ImportDamagedResourceTest, WarnsAndBuildsTheRest)
{
    const DamageCase& c = GetParam();
    const XmlParseResult result =
        ParseResources(ResData("1", c.pszType, c.pszPayload, Base64(c.bytes))
                       + ResData("2", "RasterPicture", "Raster", Base64(MakeDib(6, 1))));
    ASSERT_TRUE(result.bOk) << result.error.text;
    // The count is exact: a damaged payload must not be reported twice, and the sound resource
    // after it must add no warning.
    EXPECT_EQ(result.nWarnings, 1);
    CString strWarning;
    strWarning.LoadString(IDS_XML_NO_BITMAP_DATA);
    EXPECT_GE(result.strWarnings.Find(strWarning), 0) << static_cast<const char*>(result.strWarnings);
    CRasterPicture damaged;
    CVectorPictureMF damagedVector;
    CRasterPicture after;
    // A raster and a metafile shape both ask for the damaged resource, because the cases cover
    // both types and neither shape may end up with an image.
    Show(damaged, 1);
    Show(damagedVector, 1);
    // The damaged resource keeps its number. If it were dropped from the list, the sound one would
    // become 1 and this shape would stay empty.
    Show(after, 2);
    m_builder.ProcessResources();
    EXPECT_EQ(damaged.GetBitmap(), nullptr);
    EXPECT_EQ(damagedVector.GetMetafile(), nullptr);
    EXPECT_EQ(BitmapWidth(after.GetBitmap()), 6);
}

Bytes ShortDib()
{
    Bytes bytes = MakeDib(100, 100);
    // The header still promises 100 rows of 300 bytes, 30040 bytes in all with itself. Half of
    // that is 15020, which holds only 49 whole rows.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

Bytes HeaderOnly()
{
    Bytes bytes = MakeDib(8, 8);
    // Just the 40-byte header is left, though it describes 8 rows of 24 bytes.
    bytes.resize(40);
    return bytes;
}

Bytes CutMetafile()
{
    Bytes bytes = MakeMetafileBits();
    // The metafile header still states the full length, and the cut falls inside the closing
    // record.
    bytes.resize(bytes.size() - 12);
    return bytes;
}

// The payloads are built when the tests are registered, before any SetUp runs, so the helpers must
// not depend on the fixture. The last two cases hold sound data: it is the resource's type that
// does not fit it.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ImportDamagedResourceTest,
    ::testing::Values(DamageCase{"ShortDib", "RasterPicture", "Raster", ShortDib()},
                      DamageCase{"DibHeaderOnly", "RasterPicture", "Raster", HeaderOnly()},
                      DamageCase{"NoDibAtAll", "RasterPicture", "Raster", Bytes(64, 0x41)},
                      DamageCase{"CutMetafile", "VectorPictureMF", "EnhMetaFile", CutMetafile()},
                      DamageCase{"NoMetafileAtAll", "VectorPictureMF", "EnhMetaFile", Bytes(120, 0x07)},
                      DamageCase{"MetafileInARasterResource", "RasterPicture", "EnhMetaFile",
                                 MakeMetafileBits()},
                      DamageCase{"DibInAMetafileResource", "VectorPictureMF", "Raster", MakeDib(2, 2)}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(ImportResourcesTest, AnUnreadableObjectRecordWarnsAndKeepsItsBytes)
{
    const Bytes record(48, 0x5A);
    COleObj object;
    m_state.pShape = &object;
    // No file is parsed. The reader is there to count the builder's warnings, so it must exist
    // before LoadOleData is called.
    CXMLReader reader(m_builder, CXMLLog::Get(), CString("object.tvx"));
    m_builder.LoadOleData(record);
    EXPECT_EQ(reader.Warnings(), 1);
    EXPECT_FALSE(object.GetUnreadableData().empty());
    // The object is a local and the state outlives it, so the pointer must not stay behind.
    m_state.pShape = nullptr;
}

TEST_F(ImportResourcesTest, ObjectDataOutsideAnObjectWarns)
{
    // A picture is the current shape here, so the record has no object to go to and must be
    // reported.
    CRasterPicture picture;
    m_state.pShape = &picture;
    CXMLReader reader(m_builder, CXMLLog::Get(), CString("object.tvx"));
    m_builder.LoadOleData(Bytes(16, 1));
    EXPECT_EQ(reader.Warnings(), 1);
    m_state.pShape = nullptr;
}

}  // namespace
