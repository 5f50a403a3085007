// Metafile pictures from files: the class library's error box of
// LoadFromFile, damaged Windows metafiles (every truncation, size fields
// out of range, header types) refused before anything changes, bytes that
// do not convert, and enhanced metafile files that throw.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"
#include "tests/engine/shapes/VectorPicturePage.h"
#include "tests/support/TestEnv.h"

using namespace metapictest;

namespace {

// A picture that holds a placeable metafile, to see that refused files
// change nothing of it.
class VectorPictureFile : public ::testing::Test {
protected:
    VectorPictureFile()
    {
        // The picture belongs to the page, so the fixture keeps a plain pointer and never deletes
        // it.
        m_pPicture = m_Page.AddPicture();
        m_pPicture->PlaceAt(40, 30);
        m_Header = PlaceableBytes({.right = 1440, .bottom = 720, .nChecksum = 0x1234});
        m_Good = m_Header + WmfBytes(TwoHalves(96, 48));
        // The load has to succeed first: without a held metafile ExpectUnchanged would have
        // nothing to compare with.
        EXPECT_TRUE(LoadBytes(*m_pPicture, m_Good));
        m_hHeld = m_pPicture->GetMetafile();
    }
    void ExpectUnchanged()
    {
        // The handle itself is compared, not the metafile's contents, because a cut of m_Good
        // describes the same picture as the one held.
        EXPECT_EQ(m_pPicture->GetMetafile(), m_hHeld);
        EXPECT_EQ(HeaderOf(*m_pPicture), m_Header);
        // 1440 units at 1440 per inch are one inch, 254 page units; the 720 units of height give
        // 127.
        EXPECT_DOUBLE_EQ(m_pPicture->GetTransformCells()->Width.GetValue(), 254.0);
        EXPECT_DOUBLE_EQ(m_pPicture->GetTransformCells()->Height.GetValue(), 127.0);
    }

    CVectorPage m_Page;
    CVectorPictureMF* m_pPicture = nullptr;
    std::string m_Header;
    std::string m_Good;
    // Borrowed from the picture, which releases it; only compared here.
    HENHMETAFILE m_hHeld = nullptr;
};

TEST_F(VectorPictureFile, EveryTruncationIsRefusedAndChangesNothing)
{
    const std::string bare = WmfBytes(TwoHalves(96, 48));
    // Both forms are cut, since the placeable header puts 22 bytes in front of the Windows
    // metafile and shifts every later offset.
    for (const std::string& whole : {m_Good, bare}) {
        // Starts at 0, the empty file, and stops one byte short of the whole, which would load.
        for (size_t n = 0; n < whole.size(); n++) {
            SCOPED_TRACE(std::to_string(n) + " of " + std::to_string(whole.size()) + " bytes");
            EXPECT_FALSE(LoadBytes(*m_pPicture, whole.substr(0, n)));
            ExpectUnchanged();
        }
    }
}

TEST_F(VectorPictureFile, DamagedHeadersAreRefusedBeforeAnythingChanges)
{
    const std::vector<WmfRecord> halves = TwoHalves(96, 48);
    // The size field of a Windows metafile counts 16-bit words and leaves out the placeable
    // header, hence the bare bytes halved.
    const uint32_t nWords = uint32_t(WmfBytes(halves).size() / 2);
    struct Row {
        const char* id;
        std::string bytes;
    };
    // Each row breaks one field. The 11 extra words are 22 bytes, exactly the placeable header: a
    // check against the length of the whole file instead of what follows that header would let the
    // row through. 0xFFFFFFFF words no longer fit 32 bits once doubled to bytes, and 8 words is
    // one less than the 9-word metafile header.
    const Row rows[] = {
        {"type 0", WmfBytes(halves, -1, 0)},
        {"type 3", m_Header + WmfBytes(halves, -1, 3)},
        {"size one word beyond the file", m_Header + WmfBytes(halves, nWords + 1)},
        {"size beyond a placeable file's rest", m_Header + WmfBytes(halves, nWords + 11)},
        {"largest size", WmfBytes(halves, 0xFFFFFFFF)},
        {"size below the header", WmfBytes(halves, 8)},
        {"size 0", m_Header + WmfBytes(halves, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(LoadBytes(*m_pPicture, row.bytes));
        ExpectUnchanged();
    }
}

TEST_F(VectorPictureFile, OnlyTheMetafilesOwnBytesAreConverted)
{
    // Bytes after the metafile play no part; a size field shorter than the
    // records ends the metafile where it says.
    const std::string bare = WmfBytes(TwoHalves(96, 48));
    // 20 words are 40 bytes off the end; the records themselves stay in the file, only the size
    // field is lowered.
    const uint32_t nCut = uint32_t(bare.size() / 2) - 20;
    const std::string cut = WmfBytes(TwoHalves(96, 48), nCut);
    for (const std::string& bytes : {bare + std::string(100, '\xFF'), cut}) {
        EXPECT_TRUE(LoadBytes(*m_pPicture, m_Header + bytes));
        ASSERT_NE(m_pPicture->GetMetafile(), nullptr);
        // The size field lies at byte 6, behind the 2-byte type, header size and version. It gives
        // the full metafile in the first round and nCut words in the second.
        const uint32_t nWords = bytetest::Le32At(bytes, 6);
        // The reference is converted straight from the same bytes, so equal bits show that the
        // shape passed on neither more nor less than the size field says.
        HENHMETAFILE hExpected =
            SetWinMetaFileBits(nWords * 2, reinterpret_cast<const BYTE*>(bytes.data()), nullptr, nullptr);
        ASSERT_NE(hExpected, nullptr);
        EXPECT_EQ(MetafileBits(m_pPicture->GetMetafile()), MetafileBits(hExpected));
        // This handle is the test's own; the picture's must not be deleted here.
        DeleteEnhMetaFile(hExpected);
    }
}

TEST_F(VectorPictureFile, BytesThatDoNotConvertStillSizeTheShape)
{
    // A header of 8 words is a metafile the conversion refuses: the picture
    // is let go, the header copy and the size are the new file's.
    std::string bytes = WmfBytes(TwoHalves(96, 48));
    // Byte 2 is the low byte of the header size, normally 9. Type and size field stay valid, so
    // the file passes the checks that refuse damaged ones and fails only at the conversion.
    bytes[2] = 8;
    const std::string header = PlaceableBytes({.right = 720, .bottom = 2880});
    EXPECT_FALSE(LoadBytes(*m_pPicture, header + bytes));
    EXPECT_EQ(m_pPicture->GetMetafile(), nullptr);
    EXPECT_EQ(HeaderOf(*m_pPicture), header);
    // 720 / 1440 * 254 = 127 and 2880 / 1440 * 254 = 508.
    EXPECT_DOUBLE_EQ(m_pPicture->GetTransformCells()->Width.GetValue(), 127.0);
    EXPECT_DOUBLE_EQ(m_pPicture->GetTransformCells()->Height.GetValue(), 508.0);
    // Without the placeable header nothing converted gives the minimum.
    EXPECT_FALSE(LoadBytes(*m_pPicture, bytes));
    EXPECT_DOUBLE_EQ(m_pPicture->GetTransformCells()->Width.GetValue(), 1.0);
}

TEST(VectorPictureLoadFromFile, ReadsTheFileOrReportsTheFileError)
{
    const std::string dir = testenv::MakeTempDir("metapic-load");
    const std::string good = dir + "/picture.wmf";
    testenv::WriteFile(good, PlaceableBytes({.right = 1440, .bottom = 720}) + WmfBytes(TwoHalves(96, 48)));
    const std::string damaged = dir + "/damaged.wmf";
    // The file opens and reads without trouble; only its size field is out of range, so FALSE
    // comes back with no box.
    testenv::WriteFile(damaged, WmfBytes(TwoHalves(96, 48), 0x7FFFFFFF));
    const std::string missing = dir + "/missing.wmf";
    struct Row {
        const char* id;
        std::string path;
        BOOL bResult;
        bool bBox;
        CString text;  // the box's text when known
    };
    // The expected text is built from an exception with the same cause, error number and path, so
    // no wording is fixed here. The folder's text is left empty and only checked for not being
    // blank.
    const Row rows[] = {
        {"a sound file", good, TRUE, false, ""},
        {"a damaged file: no box", damaged, FALSE, false, ""},
        {"a missing file", missing, FALSE, true,
         CFileException(CFileException::fileNotFound, ENOENT, missing.c_str()).GetErrorMessage()},
        {"a folder", dir, FALSE, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new page for each row, so that a metafile from an earlier row cannot pass for this
        // one's.
        CVectorPage page;
        CVectorPictureMF* pPicture = page.AddPicture();
        // Declared outside the driver's scope, as the boxes are examined after the driver is gone.
        std::vector<std::pair<CString, UINT>> boxes;
        BOOL bResult = FALSE;
        {
            platform::CTestDriver driver;
            // Boxes are recorded in every row, including those that expect none, so an unexpected
            // one fails the count below.
            driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT type) {
                boxes.emplace_back(text, type);
                return IDOK;
            });
            bResult = pPicture->LoadFromFile(row.path.c_str());
        }
        EXPECT_EQ(bResult, row.bResult);
        EXPECT_EQ(pPicture->GetMetafile() != nullptr, row.bResult != FALSE);
        // Stops the test on a wrong count, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), row.bBox ? 1u : 0u);
        if (row.bBox) {
            if (!row.text.IsEmpty()) {
                EXPECT_EQ(boxes[0].first, row.text);
            }
            EXPECT_FALSE(boxes[0].first.IsEmpty());
            // An exact match: an icon or a second button would add bits to the type.
            EXPECT_EQ(boxes[0].second, MB_OK);
        }
    }
}

TEST(VectorPictureLoadEnhMetaFile, AFileThatIsNoEnhancedMetafileThrowsAndChangesNothing)
{
    const std::string dir = testenv::MakeTempDir("metapic-emf");
    const std::string emf = dir + "/picture.emf";
    // Deleting the handle of a metafile recorded to disk frees only the handle; the file stays for
    // the loads below.
    DeleteEnhMetaFile(RecordTwoHalves(RECT{0, 0, 2540, 1270}, emf.c_str()));
    const std::string wmf = dir + "/picture.wmf";
    testenv::WriteFile(wmf, WmfBytes(TwoHalves(96, 48)));
    const std::string cut = dir + "/cut.emf";
    // 120 bytes reach past the 108-byte enhanced metafile header, so the file begins like a good
    // one and breaks off in what follows.
    testenv::WriteFile(cut, testenv::ReadFile(emf).substr(0, 120));

    CVectorPage page;
    CVectorPictureMF* pPicture = page.AddPicture();
    ASSERT_TRUE(pPicture->LoadEnhMetaFile(emf.c_str()));
    HENHMETAFILE hHeld = pPicture->GetMetafile();
    // In turn the wrong format, a damaged file and no file at all.
    for (const std::string& path : {wmf, cut, dir + "/missing.emf"}) {
        SCOPED_TRACE(path);
        bool bThrown = false;
        try {
            pPicture->LoadEnhMetaFile(path.c_str());
        } catch (int n) {
            // Only the int 0 counts; another number leaves bThrown false, and another type is not
            // caught here and fails the test.
            bThrown = n == 0;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(pPicture->GetMetafile(), hHeld);
        // The frame of 2540 hundredths of a millimetre is 254 page units, the size from the good
        // file.
        EXPECT_DOUBLE_EQ(pPicture->GetTransformCells()->Width.GetValue(), 254.0);
    }
}

}  // namespace
