// The string list stored after a map in the class library's form: a round
// trip, an archive that ends before the count (an empty list), and counts
// that the bytes left cannot hold, refused before anything is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/StringListRecord.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"

namespace {

// Loads a list from the bytes; the exception's cause, or -1 without one.
int LoadList(std::string bytes, std::vector<CString>& list)
{
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        SerializeStringList(ar, list);
    } catch (CArchiveException& e) {
        ar.Abort();
        return e.m_cause;
    }
    ar.Close();
    return -1;
}

std::string Int(int32_t v)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(StringListRecord, RoundTrip)
{
    std::vector<CString> written = {"shapes.tvl", "", std::string(300, 'x').c_str()};
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        SerializeStringList(ar, written);
        ar.Close();
    }
    file.SeekToBegin();
    std::vector<CString> read = {"kept"};
    {
        CArchive ar(&file, CArchive::load);
        SerializeStringList(ar, read);
        ar.Close();
    }
    ASSERT_EQ(read.size(), 4u) << "loading appends";
    EXPECT_EQ(read[0].str(), "kept");
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(read[i + 1], written[i]);
}

TEST(StringListRecord, BadCountsAreRefused)
{
    struct Case {
        const char* id;
        std::string bytes;
        int nCause;  // -1: read without an exception
        size_t nStrings;
    };
    const Case cases[] = {
        {"no-count", "", -1, 0},
        {"cut-count", "\x02\x00", -1, 0},
        {"zero", Int(0), -1, 0},
        {"one", Int(1) + "\x01" + "a", -1, 1},
        {"negative", Int(-1), CArchiveException::badIndex, 0},
        {"most-negative", Int(INT32_MIN), CArchiveException::badIndex, 0},
        {"beyond-the-bytes", Int(3) + "\x00\x00", CArchiveException::badIndex, 0},
        {"huge", Int(0x7FFFFFFF) + std::string(64, '\0'), CArchiveException::badIndex, 0},
        {"cut-string", Int(1) + "\x05" + "ab", CArchiveException::endOfFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<CString> list;
        EXPECT_EQ(LoadList(c.bytes, list), c.nCause);
        EXPECT_EQ(list.size(), c.nStrings);
    }
}

}  // namespace
