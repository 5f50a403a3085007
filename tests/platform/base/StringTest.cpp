// CString: the class library string's observable behaviour.
#include "platform/base/String.h"

#include <gtest/gtest.h>

// Compares CString operations with literal results: extraction, searching, case folding, editing
// in place and direct buffer access. Each test builds its own string, but the calls in the editing
// test form a chain, each working on the text the last one left.
TEST(CString, ExtractionClampsLikeTheClassLibrary)
{
    CString s("Kestrav");
    EXPECT_EQ(s.Left(3), "Kes");
    EXPECT_EQ(s.Left(99), "Kestrav");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(3), "rav");
    EXPECT_EQ(s.Right(99), "Kestrav");
    EXPECT_EQ(s.Mid(4), "rav");
    EXPECT_EQ(s.Mid(2, 3), "str");
    EXPECT_EQ(s.Mid(10), "");
    // The negative start becomes 0 while the count stays 3, so the result is not shortened.
    EXPECT_EQ(s.Mid(-2, 3), "Kes");
}

TEST(CString, SearchAndCase)
{
    CString s("a\\b\\c.tvd");
    EXPECT_EQ(s.Find('\\'), 1);
    EXPECT_EQ(s.Find('\\', 2), 3);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
    EXPECT_EQ(s.Find("c.t"), 4);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.FindOneOf("./"), 5);
    s.MakeUpper();
    EXPECT_EQ(s, "A\\B\\C.TVD");
    CString accented("\xe9t\xe9");  // only A-Z fold
    accented.MakeUpper();
    EXPECT_EQ(accented, "\xe9T\xe9");
    EXPECT_EQ(CString("Width").CompareNoCase("WIDTH"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
}

TEST(CString, EditingInPlace)
{
    CString s("  a&b&c \t");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, "a&b&c");
    EXPECT_EQ(s.Replace("&", "&&"), 2);
    EXPECT_EQ(s, "a&&b&&c");
    EXPECT_EQ(s.Remove('&'), 4);
    EXPECT_EQ(s.Insert(1, "xy"), 5);
    EXPECT_EQ(s, "axybc");
    EXPECT_EQ(s.Delete(1, 2), 3);
    EXPECT_EQ(s, "abc");
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    char* p = s.GetBuffer(16);
    // GetBuffer(16) leaves room for 16 characters and a terminator, hence 17. ReleaseBuffer
    // without a length finds the new length from that terminator.
    std::snprintf(p, 17, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s, "hello");
}
