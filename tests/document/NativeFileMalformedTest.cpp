// Damaged native files opened through the document's own open: every cut of
// a small map written by the program, counts and sizes patched huge or
// negative, unknown shape and row codes, wrong versions and magic words, and
// damaged chunk lists. A file the reader cannot take is refused with a
// message that names it; whatever happens, the file on disk stays as it was
// and another open document is not touched. A damaged chunk list still
// opens the map with what was read before it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/MemFile.h"
#include "tests/document/DocFixture.h"
#include "tests/document/NativeFileSample.h"
#include "tests/support/TestEnv.h"

namespace doctest {

namespace {

namespace fs = std::filesystem;

// The header's fields (a file of the present version).
constexpr size_t kVersionAt = 0;
constexpr size_t kMagicAt = 12;  // two ints: "VELM", "ORA" and a zero byte
constexpr size_t kPageCountAt = 20;
constexpr size_t kFirstPageNameAt = 28;  // after the page number
// The first page's name, "Overview", then its last shape id, then its root
// group: the member count and the first member's type code.
constexpr size_t kRootMemberCountAt = kFirstPageNameAt + 4 + 8 + 4;
constexpr size_t kFirstTypeCodeAt = kRootMemberCountAt + 4;

std::string Int32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

int32_t IntAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

std::string Patched(std::string bytes, size_t at, int32_t value)
{
    bytes.replace(at, 4, Int32(value));
    return bytes;
}

// What one open did: its answer, the message boxes it showed, the reason
// the document gave and its pages.
struct Opened {
    BOOL bResult = FALSE;
    std::vector<std::string> boxes;
    CVelmoraDoc::LoadError error = CVelmoraDoc::loadOk;
    int nPages = 0;
};

class NativeFileMalformed : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_strSample = nativefile::SampleFile();
        ASSERT_FALSE(m_strSample.empty()) << "the sample map does not read back";
        // The content's length, from the map as the program reads it back;
        // what it stores again is the sample itself.
        CVelmoraDoc loaded;
        ASSERT_TRUE(nativefile::LoadNative(loaded, m_strSample));
        EXPECT_TRUE(nativefile::StoreNative(loaded) == m_strSample)
            << "the sample does not store as it was read";
        m_nContent = nativefile::StoreContent(loaded).size();
        ASSERT_GT(m_nContent, 100u);
        ASSERT_LT(m_nContent, m_strSample.size()) << "the sample has no chunks";
        m_strFolder = testenv::MakeTempDir("malformed");

        // Another open document, with a page and the sample's shapes, which
        // no failed open may change.
        m_pOther = NewDoc();
        ASSERT_NE(m_pOther, nullptr);
        m_strOtherBefore = nativefile::StoreNative(*m_pOther);
    }

    // Opens the bytes as a file named after the case in a new document
    // without a view, answering every message box and keeping its text.
    Opened Open(const std::string& bytes, const char* pszName)
    {
        const std::string strPath = m_strFolder + "/" + pszName + ".tvd";
        testenv::WriteFile(strPath, bytes);
        Opened opened;
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            opened.boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        {
            CProbeDoc doc;
            opened.bResult = doc.OnOpenDocument(strPath.c_str());
            opened.error = doc.GetLoadError();
            opened.nPages = doc.GetDrawing()->GetPageCount();
        }
        m_driver.AnswerEveryMessageBox({});
        EXPECT_TRUE(testenv::ReadFile(strPath) == bytes) << "opening changed the file on disk";
        fs::remove(strPath);
        return opened;
    }

    // After every test: the other open document is as it was.
    void TearDown() override
    {
        if (m_pOther != nullptr) {
            EXPECT_TRUE(nativefile::StoreNative(*m_pOther) == m_strOtherBefore)
                << "another open document changed";
        }
        DocFixture::TearDown();
    }

    // A refusal: FALSE and one message naming the file.
    void ExpectRefused(const Opened& opened, const char* pszName)
    {
        EXPECT_FALSE(opened.bResult);
        ASSERT_EQ(opened.boxes.size(), 1u) << "one message for a refused file";
        EXPECT_NE(opened.boxes[0].find(std::string(pszName) + ".tvd"), std::string::npos)
            << "the message does not name the file: " << opened.boxes[0];
    }
    // The map opens with both pages and no message.
    void ExpectOpened(const Opened& opened)
    {
        EXPECT_TRUE(opened.bResult);
        EXPECT_TRUE(opened.boxes.empty()) << opened.boxes.front();
        EXPECT_EQ(opened.nPages, 2);
    }

    // The offset of the first place the bytes occur in the sample.
    size_t Find(const std::string& needle) const
    {
        const size_t at = m_strSample.find(needle);
        EXPECT_NE(at, std::string::npos) << "the sample does not hold the bytes looked for";
        return at;
    }

    std::string m_strSample;
    size_t m_nContent = 0;
    std::string m_strFolder;
    CVelmoraDoc* m_pOther = nullptr;
    std::string m_strOtherBefore;
};

TEST_F(NativeFileMalformed, TheSampleOpens)
{
    ExpectOpened(Open(m_strSample, "sample"));
}

// Every cut: an empty file is a new map bound to the path, 1 to 99 bytes are
// not a map, a cut inside the content is refused, a cut inside the chunk
// list opens what came before it. Split into parts so that the shards share
// the work.
class NativeFileCuts : public NativeFileMalformed, public ::testing::WithParamInterface<int> {};

constexpr int kCutParts = 8;

TEST_P(NativeFileCuts, EveryCutIsRefusedOrOpensWhatCameBefore)
{
    const size_t nSize = m_strSample.size();
    const size_t nFrom = nSize * static_cast<size_t>(GetParam()) / kCutParts;
    const size_t nTo = nSize * static_cast<size_t>(GetParam() + 1) / kCutParts;
    for (size_t nLength = nFrom; nLength < nTo; ++nLength) {
        SCOPED_TRACE("cut at " + std::to_string(nLength) + " of " + std::to_string(nSize));
        const Opened opened = Open(m_strSample.substr(0, nLength), "cut");
        if (nLength == 0) {
            EXPECT_TRUE(opened.bResult) << "an empty file opens as a new map";
            EXPECT_TRUE(opened.boxes.empty());
        } else if (nLength < m_nContent) {
            ExpectRefused(opened, "cut");
            EXPECT_EQ(opened.nPages, 0);
            EXPECT_EQ(opened.error, nLength < 100 ? CVelmoraDoc::loadNotMap : CVelmoraDoc::loadDamaged);
        } else {
            ExpectOpened(opened);
        }
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, NativeFileCuts, ::testing::Range(0, kCutParts));

// Counts, sizes, codes, versions and magic words patched in the sample.
TEST_F(NativeFileMalformed, PatchedFieldsAreRefusedWithTheirReason)
{
    // The path shape's sections as the file holds them: their count, then
    // the first section's cells, row count and first row's kind and class.
    CVelmoraDoc loaded;
    ASSERT_TRUE(nativefile::LoadNative(loaded, m_strSample));
    // The path shape is the first page's last member.
    CShape* pPath = nullptr;
    CGroup* pRoot = loaded.GetDrawing()->GetPage(0)->GetRootGroup();
    for (int i = 0; i < pRoot->GetMemberCount(); ++i)
        if (auto* pShape = dynamic_cast<CShape*>(pRoot->GetMember(i));
            pShape != nullptr && pShape->GetGeometryCount())
            pPath = pShape;
    ASSERT_NE(pPath, nullptr);
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        pPath->SerializeSections(ar, 37);
        ar.Close();
    }
    std::string sections(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(sections.data(), static_cast<UINT>(sections.size()));
    const size_t nSectionsAt = Find(sections);
    ASSERT_NE(nSectionsAt, std::string::npos);
    const size_t nRowCountAt =
        m_strSample.find(Int32(5) + Int32(ROW_KIND_START) + Int32(ROW_CLASS_START), nSectionsAt);
    ASSERT_NE(nRowCountAt, std::string::npos);
    const size_t nRowClassAt = nRowCountAt + 8;
    const std::string strText = "A path with a text";
    const size_t nTextAt = Find(Int32(static_cast<int32_t>(strText.size())) + strText);
    ASSERT_NE(nTextAt, std::string::npos);
    ASSERT_EQ(IntAt(m_strSample, kPageCountAt), 2);
    ASSERT_EQ(IntAt(m_strSample, kFirstPageNameAt), 8);
    ASSERT_EQ(IntAt(m_strSample, kRootMemberCountAt), 5);
    ASSERT_EQ(IntAt(m_strSample, kFirstTypeCodeAt), 2) << "the first member is a box";

    struct Case {
        const char* id;
        size_t at;
        int32_t value;
        CVelmoraDoc::LoadError error;
    };
    const Case cases[] = {
        {"version_minus_one", kVersionAt, -1, CVelmoraDoc::loadNotMap},
        {"version_38", kVersionAt, 38, CVelmoraDoc::loadNewerVersion},
        {"version_huge", kVersionAt, INT_MAX, CVelmoraDoc::loadNewerVersion},
        {"magic_zero_byte", kMagicAt + 4, 0x4141524F, CVelmoraDoc::loadNotMap},  // "ORAA"
        {"page_count_huge", kPageCountAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"page_count_negative", kPageCountAt, -1, CVelmoraDoc::loadDamaged},
        {"page_count_min", kPageCountAt, INT_MIN, CVelmoraDoc::loadDamaged},
        {"page_name_huge", kFirstPageNameAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"page_name_negative", kFirstPageNameAt, -2, CVelmoraDoc::loadDamaged},
        {"member_count_huge", kRootMemberCountAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"member_count_negative", kRootMemberCountAt, -1, CVelmoraDoc::loadDamaged},
        {"member_count_min", kRootMemberCountAt, INT_MIN, CVelmoraDoc::loadDamaged},
        {"type_code_unknown", kFirstTypeCodeAt, 9, CVelmoraDoc::loadDamaged},
        {"type_code_zero", kFirstTypeCodeAt, 0, CVelmoraDoc::loadDamaged},
        {"type_code_negative", kFirstTypeCodeAt, -1, CVelmoraDoc::loadDamaged},
        {"section_count_huge", nSectionsAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"section_count_negative", nSectionsAt, -1, CVelmoraDoc::loadDamaged},
        {"row_count_huge", nRowCountAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"row_count_negative", nRowCountAt, INT_MIN, CVelmoraDoc::loadDamaged},
        {"row_class_three", nRowClassAt, 3, CVelmoraDoc::loadDamaged},
        {"row_class_unknown", nRowClassAt, 77, CVelmoraDoc::loadDamaged},
        {"text_length_huge", nTextAt, INT_MAX, CVelmoraDoc::loadDamaged},
        {"text_length_negative", nTextAt, -5, CVelmoraDoc::loadDamaged},
    };
    // The three reasons read differently.
    std::string strTexts[5];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Opened opened = Open(Patched(m_strSample, c.at, c.value), c.id);
        ExpectRefused(opened, c.id);
        EXPECT_EQ(opened.nPages, 0);
        EXPECT_EQ(opened.error, c.error);
        if (opened.boxes.size() == 1) {
            // The message without the file's name, for comparing reasons.
            std::string text = opened.boxes[0];
            const std::string name = std::string(c.id) + ".tvd";
            for (size_t at; (at = text.find(name)) != std::string::npos;)
                text.erase(at, name.size());
            strTexts[c.error] = text;
        }
    }
    EXPECT_NE(strTexts[CVelmoraDoc::loadNotMap], strTexts[CVelmoraDoc::loadNewerVersion]);
    EXPECT_NE(strTexts[CVelmoraDoc::loadNotMap], strTexts[CVelmoraDoc::loadDamaged]);
    EXPECT_NE(strTexts[CVelmoraDoc::loadNewerVersion], strTexts[CVelmoraDoc::loadDamaged]);
}

// A present-day header whose first magic word differs is no map of this
// program, whichever road the open takes for it.
TEST_F(NativeFileMalformed, WrongFirstMagicWordIsNotAMap)
{
    const Opened opened = Open(Patched(m_strSample, kMagicAt, 0x4D4C4557), "magic_first_word");  // "WELM"
    ExpectRefused(opened, "magic_first_word");
    EXPECT_EQ(opened.nPages, 0);
    EXPECT_EQ(opened.error, CVelmoraDoc::loadNotMap);
}

// The chunk list never refuses the map: a chunk size beyond the bytes left,
// a negative one, or a list cut short opens both pages without a message.
TEST_F(NativeFileMalformed, DamagedChunkListsOpenWhatCameBefore)
{
    const size_t nKeptAt = m_strSample.size() - 4 - 4 - std::strlen(nativefile::kKeptData);
    ASSERT_EQ(m_strSample.substr(nKeptAt + 4, 4), std::string(nativefile::kKeptTag, 4));
    const int32_t nLeft = static_cast<int32_t>(m_strSample.size() - m_nContent);
    struct Case {
        const char* id;
        size_t at;
        int32_t value;
    };
    const Case cases[] = {
        {"first_size_huge", m_nContent, INT_MAX},   {"first_size_negative", m_nContent, -1},
        {"first_size_past_end", m_nContent, nLeft}, {"first_size_min", m_nContent, INT_MIN},
        {"kept_size_past_end", nKeptAt, 11},        {"kept_size_negative", nKeptAt, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ExpectOpened(Open(Patched(m_strSample, c.at, c.value), c.id));
    }
    // Chunks of unknown tags after the kept one, one cut short.
    const std::string extra = nativefile::Chunk("ZEXT", std::string(40, 'x'));
    ExpectOpened(Open(m_strSample + extra.substr(0, 20), "extra_cut"));
    ExpectOpened(Open(m_strSample + extra + extra, "extra_two"));
}

}  // namespace

}  // namespace doctest
