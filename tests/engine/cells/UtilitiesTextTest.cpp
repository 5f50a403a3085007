// The general utilities that work on numbers and texts: the scrolling zone,
// rectangle scaling, the font size ladder, HTML colours and sizes, RTF
// escapes, ampersands, blanks, braces, web addresses, help topics, the line
// splitting of pasted lists, the clipboard's line-end rewrites, array lookups,
// run fitting and the action command ids.
#include "engine/cells/ArrayUtil.h"
#include "engine/cells/ColorUtil.h"
#include "engine/cells/EngineInfo.h"
#include "engine/cells/TextUtil.h"
#include "engine/cells/ViewGeometryUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/PtrArray.h"
#include "platform/base/StringArray.h"

TEST(ViewGeometryUtil, FontLadderStepsToTheNeighbouringSize)
{
    struct Row {
        const char* id;
        int size;
        int next;
        int prev;
    };
    // Next is the smallest step above the size and prev the largest step below it, whether or not
    // the size is itself a step: 13 gives 14 and 12. Where no such step exists the size comes back
    // unchanged, so 100 stays 100 going up and -4 stays -4 going down.
    const Row rows[] = {
        {"on-step", 12, 14, 11},           {"between", 13, 14, 12}, {"top", 72, 72, 48},
        {"above-top", 100, 100, 72},       {"bottom", 6, 8, 6},     {"below-bottom", 5, 6, 5},
        {"between-28-36", 30, 36, 28},     {"zero", 0, 6, 0},       {"negative", -4, 6, -4},
        {"int-max", INT_MAX, INT_MAX, 72},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(NextFontSize(row.size), row.next);
        EXPECT_EQ(PrevFontSize(row.size), row.prev);
    }
}

TEST(ViewGeometryUtil, ScrollBorderIsTheOpenBandInsideEachEdge)
{
    // With a border of 10 by 8 the bands are x between 0 and 10 or 190 and 200, and y between 0
    // and 8 or 92 and 100. Both ends of a band are excluded: x = 5 is inside, while 0 and 10 are
    // not.
    const RECT client{0, 0, 200, 100};
    const SIZE border{10, 8};
    struct Row {
        const char* id;
        POINT point;
        BOOL inside;
    };
    const Row rows[] = {
        {"centre", {100, 50}, FALSE},       {"left-band", {5, 50}, TRUE},
        {"left-edge", {0, 50}, FALSE},      {"left-limit", {10, 50}, FALSE},
        {"top-band", {100, 7}, TRUE},       {"top-limit", {100, 8}, FALSE},
        {"right-band", {195, 50}, TRUE},    {"right-limit", {190, 50}, FALSE},
        {"right-edge", {200, 50}, FALSE},   {"bottom-band", {100, 93}, TRUE},
        {"bottom-edge", {100, 100}, FALSE}, {"outside", {-5, -5}, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Compared as truth values, since a BOOL may be any nonzero number.
        EXPECT_EQ(IsPointInScrollBorder(row.point, client, border) != 0, row.inside != 0);
    }
    // Edges at the limits of LONG must not overflow.
    EXPECT_FALSE(
        IsPointInScrollBorder(POINT{-5, -5}, RECT{0, 0, INT32_MIN, INT32_MIN}, SIZE{INT32_MAX, INT32_MAX}));
}

TEST(ViewGeometryUtil, ScaleRectToOriginNormalisesAndTruncates)
{
    struct Row {
        const char* id;
        RECT rect;
        double factor;
        RECT expected;
    };
    // The rectangle is moved to the origin and its size scaled. "reversed" has its corners swapped
    // and must give the same 50 by 25 as "plain". 3 * 0.9 = 2.7 is cut to 2, not rounded to 3. In
    // "clamps" the width of 4000000000 already exceeds a LONG, so the scaled right edge stops at
    // INT32_MAX while the height still becomes 10.
    const Row rows[] = {
        {"plain", {10, 20, 110, 70}, 0.5, {0, 0, 50, 25}},
        {"reversed", {110, 70, 10, 20}, 0.5, {0, 0, 50, 25}},
        {"truncates", {0, 0, 3, 3}, 0.9, {0, 0, 2, 2}},
        {"clamps", {-2000000000, 0, 2000000000, 1}, 10.0, {0, 0, INT32_MAX, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // ScaleRectToOrigin works in place and the rows are const, so it gets a copy.
        RECT rect = row.rect;
        ScaleRectToOrigin(rect, row.factor);
        EXPECT_EQ(rect.left, row.expected.left);
        EXPECT_EQ(rect.top, row.expected.top);
        EXPECT_EQ(rect.right, row.expected.right);
        EXPECT_EQ(rect.bottom, row.expected.bottom);
    }
}

TEST(ColorUtil, HtmlHexIsRedFirstUpperCaseTwoDigits)
{
    struct Row {
        const char* id;
        COLORREF color;
        const char* hex;
    };
    // A COLORREF keeps red in its lowest byte, so printing the number as it stands would swap red
    // and blue: RGB(255, 0, 0) is 0x0000FF but must give "FF0000". Small bytes keep their leading
    // zero, and the top byte, which is not part of the colour, is dropped.
    const Row rows[] = {
        {"red", RGB(255, 0, 0), "FF0000"},
        {"small-bytes", RGB(1, 2, 3), "010203"},
        {"blue", RGB(0, 0, 255), "0000FF"},
        {"mixed", RGB(0xAB, 0x0F, 0x10), "AB0F10"},
        {"high-byte-ignored", 0xFF000000 | RGB(1, 1, 1), "010101"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ColorToHtmlHex(row.color), row.hex);
    }
}

TEST(ColorUtil, NearestPaletteColorTakesTheFirstOfEqualDistances)
{
    // Entries 1 and 4 are the same colour, so a lookup that kept the last match would answer 4
    // where 1 is expected.
    const COLORREF palette[] = {RGB(0, 0, 0), RGB(10, 0, 0), RGB(0, 10, 0), RGB(200, 200, 200),
                                RGB(10, 0, 0)};
    struct Row {
        const char* id;
        COLORREF color;
        int count;
        int index;
    };
    // RGB(12, 0, 0) is 2 away from both entry 1 and entry 4, and the earlier wins. In "one-entry"
    // the count limits the search: white is closer to entry 3, but just entry 0 may be looked at.
    // An empty palette gives 0 too, so the caller cannot tell it from a match on the first entry.
    const Row rows[] = {
        {"exact", RGB(0, 10, 0), 5, 2},        {"exact-duplicate", RGB(10, 0, 0), 5, 1},
        {"nearest", RGB(190, 210, 200), 5, 3}, {"tie-keeps-earlier", RGB(12, 0, 0), 5, 1},
        {"empty", RGB(1, 2, 3), 0, 0},         {"one-entry", RGB(255, 255, 255), 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(FindNearestPaletteColor(row.color, palette, row.count), row.index);
    }
    // A null palette gives 0 even though the count says 5, so the count must not be relied on
    // before the pointer is checked.
    EXPECT_EQ(FindNearestPaletteColor(RGB(1, 2, 3), nullptr, 5), 0);
}

TEST(TextUtil, HtmlFontSizeBoundaries)
{
    // Pairs of point size and HTML size, taken at both ends of the bands: up to 6 gives 1, 7 to 8
    // gives 2, 9 to 10 gives 3, 11 to 12 gives 4, 13 to 16 gives 5, 17 to 29 gives 6, and from 30
    // on it is 7.
    const int expected[][2] = {{0, 1},  {6, 1},  {7, 2},  {8, 2},  {9, 3},  {10, 3}, {11, 4},
                               {12, 4}, {13, 5}, {16, 5}, {17, 6}, {29, 6}, {30, 7}, {200, 7}};
    for (const auto& row : expected) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(PointSizeToHtmlFontSize(row[0]), row[1]);
    }
}

TEST(TextUtil, TextToHtmlBreaksLines)
{
    // LF alone is replaced by the tag, also at the very end of the text. A CR is not part of the
    // line break here and stays in front of the tag.
    EXPECT_EQ(TextToHtml("a\nb\n"), "a<BR>b<BR>");
    EXPECT_EQ(TextToHtml("no break"), "no break");
    EXPECT_EQ(TextToHtml("cr\r\nlf"), "cr\r<BR>lf");
}

TEST(TextUtil, RtfEscapes)
{
    struct Row {
        const char* id;
        char ch;
        const char* rtf;
    };
    // Backslash and braces get a backslash, while newline and tab become control words. The other
    // bytes below 32 and those from 128 up are written as \' with two lower-case hex digits. Byte
    // 127 passes unchanged, so the hex form starts at 128. Bytes such as '\xe9' are negative where
    // char is signed, which must not spoil the digits.
    const Row rows[] = {
        {"letter", 'a', "a"},         {"backslash", '\\', "\\\\"},   {"open", '{', "\\{"},
        {"close", '}', "\\}"},        {"newline", '\n', "\\par "},   {"byte-128", '\x80', "\\'80"},
        {"e-acute", '\xe9', "\\'e9"}, {"byte-255", '\xff', "\\'ff"}, {"byte-127", '\x7f', "\x7f"},
        {"tab", '\t', "\\tab "},      {"cr", '\r', "\\'0d"},         {"nul", '\0', "\\'00"},
        {"byte-31", '\x1f', "\\'1f"}, {"blank", ' ', " "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(RtfEscapeChar(row.ch), row.rtf);
    }
    // The blank after \par and \tab keeps the next word out of the control
    // word.
    EXPECT_EQ(RtfEscapeText("{caf\xe9}\nline2\\"), "\\{caf\\'e9\\}\\par line2\\\\");
    EXPECT_EQ(RtfEscapeText("a\tb"), "a\\tab b");
    EXPECT_EQ(RtfEscapeText(""), "");
    // The text form copies plain stretches whole: the same bytes as the
    // character form, and 7-bit.
    std::string all;
    // Collects the character form as the reference. It never holds a raw NUL, because byte 0 is
    // written as \'00.
    CString oneByOne;
    // The counter is an int, since a char could not run through 255 to 0 on every platform. The
    // source text is a std::string, so the NUL that ends it counts as one more character.
    for (int c = 255; c >= 0; c--) {
        all += static_cast<char>(c);
        oneByOne += RtfEscapeChar(static_cast<char>(c));
    }
    std::string rtf;
    RtfEscapeText(all, rtf);
    EXPECT_EQ(rtf, oneByOne.str());
    // The cast to unsigned is needed where char is signed: there a stray high byte would be
    // negative and pass a plain test against 0x80.
    for (char c : rtf)
        EXPECT_TRUE(c >= 0x20 && static_cast<unsigned char>(c) < 0x80) << static_cast<int>(c);
}

TEST(TextUtil, EscapeAmpersandsDoublesEachAndReturnsTheLength)
{
    // The text has 19 characters and three ampersands, so the new length is 22. An existing "&&"
    // gets no special treatment: both are doubled, giving "&&&&". Running the function twice would
    // therefore double them again.
    CString text("Save && Exit & more");
    EXPECT_EQ(EscapeAmpersands(text), 22);
    EXPECT_EQ(text, "Save &&&& Exit && more");
    CString none("plain");
    // The return value is the length of the text, not the number of changes, so an unchanged text
    // gives 5 and not 0.
    EXPECT_EQ(EscapeAmpersands(none), 5);
    EXPECT_EQ(none, "plain");
}

TEST(TextUtil, CountLeadingBlanks)
{
    struct Row {
        const char* id;
        const char* text;
        int start;
        int count;
    };
    // A start that is negative, at the end or beyond it gives -1, which includes any start in an
    // empty text. A result of 0 has two meanings: the start is not on a blank, or blanks run to
    // the end with no word after them. Space and tab count as blanks; a newline ends the run like
    // any other character.
    const Row rows[] = {
        {"blanks-then-word", "  \tword", 0, 3},
        {"from-middle", "ab  c", 2, 2},
        {"no-blanks", "word", 0, 0},
        {"only-blanks", " \t  ", 0, 0},
        {"only-blanks-from-middle", "x   ", 1, 0},
        {"start-at-end", "abc", 3, -1},
        {"start-beyond", "abc", 9, -1},
        {"empty", "", 0, -1},
        {"negative-start", "  a", -1, -1},
        {"newline-is-not-blank", " \nx", 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CountLeadingBlanks(row.text, row.start), row.count);
    }
}

TEST(TextUtil, TextInBraces)
{
    struct Row {
        const char* id;
        const char* text;
        const char* inside;
    };
    // The first open brace is paired with the first close brace after it, without counting levels:
    // "{a{b}c}" gives "a{b". A close brace in front of the open one is skipped. Empty braces and a
    // missing brace both give an empty text, so the caller cannot tell them apart.
    const Row rows[] = {
        {"simple", "Topic {Title} rest", "Title"},
        {"first-pair", "{a}{b}", "a"},
        {"empty-braces", "x{}y", ""},
        {"no-open", "a}b", ""},
        {"no-close", "a{b", ""},
        {"close-before-open", "}a{b}", "b"},
        {"nested", "{a{b}c}", "a{b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetTextInBraces(row.text), row.inside);
    }
}

TEST(TextUtil, FindUrlInText)
{
    struct Row {
        const char* id;
        const char* text;
        int found;
        const char* result;  // the text afterwards
    };
    const Row rows[] = {
        {"whole-text", "http://example.org/x", 1, "http://example.org/x"},
        {"after-blank", "see http://a.b/c now", 1, "http://a.b/c"},
        {"after-newline", "first line\nwww.example.org\nthird", 1, "www.example.org"},
        {"after-tab", "x\thttps://h/p", 1, "https://h/p"},
        {"after-cr", "x\rmailto:a@b.c", 1, "mailto:a@b.c"},
        {"keeps-letter-case", "Go to WWW.Example.ORG today", 1, "WWW.Example.ORG"},
        {"glued-to-word", "xhttp://example.org", 0, "xhttp://example.org"},
        {"glued-then-free", "xwww.a www.b.c", 1, "www.b.c"},
        {"bare-prefix-at-end", "look at www.", 1, "www."},
        {"bare-prefix-before-blank", "www. and nothing", 0, "www. and nothing"},
        {"bare-prefix-stops-that-prefix", "www. www.second.org", 0, "www. www.second.org"},
        {"bare-prefix-then-other-prefix", "http:// ftp://files.org", 1, "ftp://files.org"},
        {"prefix-order-beats-position", "www.first.org http://second.org", 1, "http://second.org"},
        {"https-not-taken-as-http", "https://secure.org", 1, "https://secure.org"},
        {"all-prefixes-last", "wais:db", 1, "wais:db"},
        {"none", "no address here", 0, "no address here"},
        {"empty", "", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The text is both input and output: on success it is replaced by the address, and
        // otherwise it must stay as it was.
        CString text(row.text);
        EXPECT_EQ(FindUrlInText(text), row.found);
        EXPECT_EQ(text, row.result);
    }
}

TEST(TextUtil, HelpTopics)
{
    EXPECT_EQ(GetHelpTopicForPage(2), "::/HelpHtml/Settings.html#Default");
    EXPECT_EQ(GetHelpTopicForPage(14), "::/HelpHtml/DocProperties.html#PrPrinting");
    EXPECT_EQ(GetHelpTopicForPage(37), "::/HelpHtml/TextProperties.html#TextBlock");
    // Ids without a topic give an empty text. 6 and 15 lie between ids that have one, so a range
    // check alone would not be enough.
    for (int id : {0, 1, 6, 15, 38, -2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetHelpTopicForPage(id), "");
    }
}

TEST(TextUtil, SplitAtSeparatorKeepsTheTextBeforeItOnEachLine)
{
    struct Row {
        const char* id;
        const char* text;
        std::vector<const char*> lines;
    };
    // Each part runs to the next separator, and what follows up to the line end is dropped. The
    // search for the separator does not stop at a line end: in "x\ny:1\nz" the first part is "x"
    // and "y" together, with the line end between them turned into CR. The text after the last
    // line end is always added, so an empty text gives one empty line and ":\n:\n" gives three.
    const Row rows[] = {
        {"three lines, the last whole", "a:1\nb:2\nc", {"a", "b", "c"}},
        {"no line end after the last", "a:1\nb:2", {"a", "b"}},
        {"CR LF line ends", "a:1\r\nb:2\r\nc", {"a", "b", "c"}},
        {"CR line ends", "a:1\rb:2\rc", {"a", "b", "c"}},
        {"rest of a line dropped", "key:x:y\nz", {"key", "z"}},
        {"no separator", "plain text", {"plain text"}},
        {"empty", "", {""}},
        {"separator on a later line takes the lines before it", "x\ny:1\nz", {"x\ry", "z"}},
        {"empty parts", ":\n:\n", {"", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString text(row.text);
        CStringArray lines;
        EXPECT_EQ(SplitAtSeparator(text, lines, ":"), 1);
        // ASSERT, because the loop below indexes the array by the expected size.
        ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(row.lines.size()));
        for (size_t i = 0; i < row.lines.size(); ++i)
            EXPECT_EQ(lines[static_cast<INT_PTR>(i)], row.lines[i]) << i;
    }
}

TEST(TextUtil, ClipboardLineEndRewrites)
{
    struct Row {
        const char* id;
        const char* text;
        // This and inserted tell whether anything changed and are not counts: "\r\r" loses two
        // characters and "a\nb\n" gains two, yet both give 1.
        int removed;
        const char* afterRemove;
        int inserted;
        const char* afterInsert;
    };
    // Remove takes every CR; insert puts a CR before every LF.
    const Row rows[] = {
        {"CR LF", "a\r\nb", 1, "a\nb", 1, "a\r\r\nb"},
        {"LF only", "a\nb\n", 0, "a\nb\n", 1, "a\r\nb\r\n"},
        {"neither", "ab", 0, "ab", 0, "ab"},
        {"only CRs", "\r\r", 1, "", 0, "\r\r"},
        {"empty", "", 0, "", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString removed(row.text);
        EXPECT_EQ(RemoveCharacter(removed, '\r'), row.removed);
        EXPECT_EQ(removed, row.afterRemove);
        // Starts again from the row's text, so the insertion sees the CRs that the removal took
        // out. It does not check for a CR already there: "a\r\nb" becomes "a\r\r\nb", so text with
        // mixed line ends needs the removal first.
        CString inserted(row.text);
        EXPECT_EQ(InsertBeforeCharacter(inserted, '\n', '\r'), row.inserted);
        EXPECT_EQ(inserted, row.afterInsert);
    }
}

TEST(ArrayUtil, FitRunLengths)
{
    struct Row {
        const char* id;
        std::vector<int> runs;
        int total;
        std::vector<int> out;
    };
    // Makes the runs add up to the total. For 5 the first run takes 3, the second is cut to the 2
    // left and the third is dropped. For 20 the runs sum to 12 and the missing 8 is appended as a
    // run of its own. A total that ends on a run's edge leaves no empty run behind, but a total of
    // 0 gives one run of 0, so the list does not end up empty.
    const Row rows[] = {
        {"cut inside the second run", {3, 4, 5}, 5, {3, 2}},
        {"extended past the last", {3, 4, 5}, 20, {3, 4, 5, 8}},
        {"exactly the sum", {3, 4, 5}, 12, {3, 4, 5}},
        {"exactly the first run", {3, 4, 5}, 3, {3}},
        {"end of the second run", {3, 4, 5}, 7, {3, 4}},
        {"zero total", {3, 4, 5}, 0, {0}},
        {"no runs", {}, 4, {4}},
        {"no runs, zero total", {}, 0, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The runs are changed in place; the return value is their new number.
        std::vector<int> runs = row.runs;
        EXPECT_EQ(FitRunLengths(runs, row.total), static_cast<int>(row.out.size()));
        EXPECT_EQ(runs, row.out);
    }
}

TEST(ArrayUtil, PointerAndPairLookups)
{
    // All three hold 0, so the lookups succeed only if they compare addresses and not the values
    // behind them.
    int a = 0, b = 0, c = 0;
    CPtrArray array;
    array.Add(&a);
    array.Add(&b);
    // Added a second time to show that the first position is the one returned.
    array.Add(&a);
    EXPECT_EQ(IndexOfPointer(array, &a), 0);
    EXPECT_EQ(IndexOfPointer(array, &b), 1);
    EXPECT_EQ(IndexOfPointer(array, &c), -1);
    EXPECT_EQ(IndexOfPointer(CPtrArray(), &a), -1);

    // Key 4 occurs twice and the first pair wins, giving 40. The key -1 is an ordinary key, but as
    // a result -1 means not found, so a stored value of -1 would look like a miss.
    const std::pair<int, int> pairs[] = {{4, 40}, {7, 70}, {4, 41}, {-1, 5}};
    EXPECT_EQ(FindPairValue(4, pairs), 40);
    EXPECT_EQ(FindPairValue(7, pairs), 70);
    EXPECT_EQ(FindPairValue(-1, pairs), 5);
    EXPECT_EQ(FindPairValue(9, pairs), -1);
    EXPECT_EQ(FindPairValue(4, {}), -1);
}

TEST(EngineInfo, ActionCommandIds)
{
    // The ids are consecutive, so action n has 33049 + (n - 1): action 10 gives 33058.
    EXPECT_EQ(ActionCommandId(1), 33049);
    EXPECT_EQ(ActionCommandId(10), 33058);
    // Valid numbers are 1 to 10 and anything else gives 0. The two extremes call for the range
    // check before the arithmetic, since adding the base to INT_MAX would overflow.
    for (int n : {0, 11, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ActionCommandId(n), 0);
    }
    // These pin the version numbers, so this test has to change together with them.
    EXPECT_EQ(GetVersionMajor(), 1);
    EXPECT_EQ(GetVersionMinor(), 5);
}
