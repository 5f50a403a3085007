// The text of the FTP thread messages: the split into four fields and the
// rest, reading a block only within its bytes (with or without a zero byte),
// the block freed by the reader, and blocks the sender makes read back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/FtpMessageText.h"
#include "platform/base/GlobalMemory.h"
#include "tests/app/MessageBlock.h"

using namespace std::string_literals;

namespace {

// Puts a '|' after each field and none after the rest, so the bars show which field a piece landed
// in. An empty text gives "||||", and a rest of "e" with four empty fields gives "||||e".
std::string Joined(const CFtpMessageText& text)
{
    std::string out;
    for (const CString& strField : text.m_strFields)
        out += std::string(strField) + "|";
    return out + std::string(text.m_strRest);
}

}  // namespace

TEST(FtpMessageText, FieldsAreTakenOnlyWithTheirLineEnd)
{
    struct Row {
        const char* id;
        const char* text;
        const char* expected;  // the four fields and the rest, '|' between
    };
    // A piece with no line end after it counts neither as a field nor as the rest: "a\nb\nc\nd"
    // gives "a|b|c||", with the d nowhere in the result.
    const Row rows[] = {
        {"all five", "a\nb\nc\nd\ne", "a|b|c|d|e"},
        {"rest keeps its line ends", "a\nb\nc\nd\nx\r\ny\nz", "a|b|c|d|x\r\ny\nz"},
        {"empty fields", "\n\n\n\n", "||||"},
        {"four only, no rest", "a\nb\nc\nd\n", "a|b|c|d|"},
        {"three line ends: the fourth unended", "a\nb\nc\nd", "a|b|c||"},
        {"one line end", "a\nb", "a||||"},
        {"no line end", "a", "||||"},
        {"empty", "", "||||"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Joined(SplitFtpMessageText(row.text)), row.expected);
    }
}

TEST(FtpMessageText, ReadsWithinTheBlockAndFreesIt)
{
    struct Row {
        const char* id;
        std::string bytes;
        const char* expected;
    };
    // The s suffix keeps the zero bytes in the row. A plain literal would be cut at its first zero
    // on the way into std::string, so "p\0q\nr" would arrive as just "p" and test nothing.
    const Row rows[] = {
        {"terminated", "p\nq\0"s, "p\nq"},
        {"no terminator: to the block's end", "p\nq\nr", "p\nq\nr"},
        {"zero inside: to the zero", "p\0q\nr"s, "p"},
        {"zeros after the text", "p\n\0\0\0\0"s, "p\n"},
        {"one byte, no terminator", "x", "x"},
        {"zero first", "\0p\n"s, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL hBlock = apptest::BlockOf(row.bytes);
        EXPECT_EQ(std::string(TakeFtpMessageText(hBlock)), row.expected);
        // GlobalFlags answers GMEM_INVALID_HANDLE for a handle that no longer names a block, which
        // is how the test sees that the read freed it.
        EXPECT_EQ(GlobalFlags(hBlock), static_cast<UINT>(GMEM_INVALID_HANDLE));
    }
}

TEST(FtpMessageText, BadHandlesGiveAnEmptyText)
{
    EXPECT_EQ(std::string(TakeFtpMessageText(nullptr)), "");
    // The address of a local variable is a non-null value that GlobalAlloc never gave out.
    int notABlock = 0;
    EXPECT_EQ(std::string(TakeFtpMessageText(&notABlock)), "");
    // A block of size zero has a handle but no bytes to read. The text is empty, yet the handle
    // must still be freed.
    HGLOBAL hEmpty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_EQ(std::string(TakeFtpMessageText(hEmpty)), "");
    EXPECT_EQ(GlobalFlags(hEmpty), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST(FtpMessageText, MadeBlocksReadBackWhole)
{
    struct Row {
        const char* id;
        CFtpMessageText text;
    };
    const Row rows[] = {
        {"full", {{"/tmp/a.tvd", "host", "user", "secret"}, "folder/a.tvd"}},
        {"empty", {}},
        {"file list", {{"host", "user", "secret", "folder"}, "/a.tvd\r\n/b.tvd\r\n/c.tvd"}},
        {"line end in the rest", {{"a", "b", "c", "d"}, "e\nf"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL hBlock = MakeFtpMessageBlock(row.text);
        ASSERT_NE(hBlock, nullptr);
        // The maker has to undo its own lock before handing the block over, so the lock count is
        // back to zero.
        EXPECT_EQ(GlobalFlags(hBlock) & GMEM_LOCKCOUNT, 0u);
        // Reading the block also frees it, so the loop has no GlobalFree of its own.
        EXPECT_EQ(Joined(SplitFtpMessageText(TakeFtpMessageText(hBlock))), Joined(row.text));
    }
}

TEST(FtpMessageText, LineEndInsideAFieldMakesNoBlock)
{
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // Built anew in each round so that just one field is bad. With n = 0 the block would read
        // "x\ny\nb\nc\nd\ne" and split into x, y, b, c and a rest of "d\ne", every later field
        // shifted by one; hence no block is made at all.
        CFtpMessageText text{{"a", "b", "c", "d"}, "e"};
        text.m_strFields[n] = "x\ny";
        EXPECT_EQ(MakeFtpMessageBlock(text), nullptr);
    }
}
