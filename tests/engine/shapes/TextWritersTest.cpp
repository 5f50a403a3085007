// The text block's HTML and RTF writers byte for byte on a table of texts
// (styles, faces, colours listed or not, empty text, run ends past the text
// or stepping back, escaping, '%'), and every RTF output read back to its
// text by a strict reader. The drawing has six faces and a small palette;
// the export's colour list holds white, black, red, a blue with a flag in
// its top byte, and RGB(1, 2, 3).
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/RtfTextReader.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Palette entries 0-4: black, red, RGB(1, 2, 3), a blue, and a grey that
// the colour list lacks.
const COLORREF kPalette[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(1, 2, 3), RGB(0, 128, 255), RGB(9, 9, 9)};

// Test drawing with the fixed palette; an index outside 0 to 4 answers black instead of reading
// past the array.
class CWriterDrawing : public CTestDrawing {
public:
    COLORREF GetPaletteColor(int n) const override
    {
        return n >= 0 && n < static_cast<int>(std::size(kPalette)) ? kPalette[n] : RGB(0, 0, 0);
    }
};

// One character run as a table row writes it. nEnd is the position after the run's last character,
// counted from the start of the text, so a run starts where the one before it ended. nStyle adds
// up 1 bold, 2 italic, 4 underline and 8 strike-out; nColor indexes kPalette.
struct RunSpec {
    int32_t nEnd;
    int nFont;
    int nSize;
    BYTE nStyle;
    BYTE nColor;
};

// What a writer put into a memory stream; its answer in rResult.
template <typename Write>
std::string Capture(Write write, int& rResult)
{
    char* pData = nullptr;
    size_t nSize = 0;
    FILE* pFile = open_memstream(&pData, &nSize);
    rResult = write(pFile);
    // open_memstream settles pData and nSize only on a flush or close, so the stream is closed
    // before they are read; the buffer then belongs to the caller and is freed.
    fclose(pFile);
    std::string out(pData, nSize);
    free(pData);
    return out;
}

// Fixture with a text block whose shape reaches the drawing's faces and palette through the view
// context. SetRuns replaces the text and its runs; Html and Rtf then run one writer each into
// memory, check that it answers 1 and return the bytes.
class TextWriters : public ::testing::Test {
protected:
    TextWriters()
    {
        const char* faces[] = {"Arial", "Times New Roman", "Helvetica", "Geneva", "arial", "Q&A \"<Mono>\""};
        for (const char* pszFace : faces) {
            CFontFace face;
            face.Set(pszFace, 0, 0);
            m_Drawing.m_Fonts.push_back(face);
        }
        m_Context.SetDocument(&m_Drawing);
        m_Shape.SetViewContext(&m_Context);
        m_pBlock = m_Shape.AddTextBlock();
    }

    void SetRuns(const std::string& text, const std::vector<RunSpec>& runs, BYTE nBkgnd = 0)
    {
        m_pBlock->SetText(CString(std::string_view(text)), nullptr);
        // Any runs left by SetText are dropped and the new ones pushed straight into the list, so
        // ends can lie past the text, below zero or out of order.
        m_pBlock->RemoveAllCharacterRuns();
        for (const RunSpec& run : runs) {
            auto pRun = std::make_unique<CCharacterRun>();
            pRun->m_nEnd = run.nEnd;
            pRun->Font.SetValue(run.nFont);
            pRun->Size.SetValue(run.nSize);
            pRun->CharStyle.SetValue(run.nStyle);
            pRun->Color.SetValue(run.nColor);
            m_pBlock->GetCharacterRuns().push_back(std::move(pRun));
        }
        m_pBlock->GetTextBkgndCell()->SetValue(nBkgnd);
    }

    std::string Html()
    {
        int nResult = 0;
        std::string out = Capture([this](FILE* pFile) { return m_pBlock->WriteHtml(pFile); }, nResult);
        EXPECT_EQ(nResult, 1);
        return out;
    }
    std::string Rtf()
    {
        int nResult = 0;
        std::string out =
            Capture([this](FILE* pFile) { return m_pBlock->WriteRtf(pFile, 0, m_Colors); }, nResult);
        EXPECT_EQ(nResult, 1);
        return out;
    }

    CWriterDrawing m_Drawing;
    CTestViewContext m_Context;
    CTestShape m_Shape;
    CTextBlock* m_pBlock = nullptr;
    // RTF names a colour by its position in this list, which differs from the palette's order: red
    // is palette entry 1 but \cf2. The blue is found as \cf3 in spite of its top byte, so only the
    // RGB part is compared.
    std::vector<COLORREF> m_Colors{RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0),
                                   0x02000000 | RGB(0, 128, 255), RGB(1, 2, 3)};
};

// The font tag of Arial at 10 pt in black, which most rows use.
#define ARIAL10 R"(<FONT SIZE=3 FACE="Arial,Helvetica,Geneva" COLOR="#000000">)"

struct WriterRow {
    const char* id;
    std::string text;
    std::vector<RunSpec> runs;
    // 0 means no background; otherwise the palette entry is one less. So 3 is RGB(1, 2, 3),
    // position 4 in the colour list, hence \highlight4; 5 is the unlisted grey and writes no
    // highlight. The HTML does not show the background in either case.
    BYTE nBkgnd;
    // HTML sizes are steps, not points: 6, 8, 10, 12, 16 and 30 points give 1, 2, 3, 4, 5 and 7.
    // The run's own face comes first, then those of Arial, Helvetica and Geneva that it does not
    // equal, case included.
    std::string html;
    // Sizes are in half-points here, so 10 points is \fs20. Empty text gives no RTF at all, while
    // its HTML still has the tags.
    std::string rtf;
};

// In "colour-not-listed" the grey takes the number last in use: 1 at the start, then 2 after the
// red run. In "ends-past-text" the end 10 is cut to 3, and the run after it writes its codes
// around nothing. In "end-steps-back" the run ending at 1 is empty and the position stays at 3, so
// "d" goes to the last run.
const std::vector<WriterRow>& WriterRows()
{
    // In RTF the space after a control word ends it and is not text, so "\tab 3" keeps the digit
    // apart from the word. In "second-newline" \sb0 follows just the first break.
    static const std::vector<WriterRow> rows = {
        {"bold-lines",
         "a\nb",
         {{3, 0, 10, 1, 0}},
         0,
         ARIAL10 "<B>a<BR>b</B></FONT>\r\n",
         R"({\b\f0\fs20\cf1 a\par \sb0 b\b0}\par\sb0)"},
        {"second-newline",
         "a\n\nb",
         {{4, 0, 10, 0, 0}},
         0,
         ARIAL10 "a<BR><BR>b</FONT>\r\n",
         R"({\f0\fs20\cf1 a\par \sb0 \par b}\par\sb0)"},
        {"faces-sizes-styles",
         "abcde",
         {{1, 1, 6, 0, 1}, {2, 2, 8, 2, 2}, {3, 3, 12, 4, 3}, {4, 4, 16, 8, 0}, {5, 5, 30, 15, 0}},
         0,
         R"(<FONT SIZE=1 FACE="Times New Roman,Arial,Helvetica,Geneva" COLOR="#FF0000">a</FONT>)"
         R"(<FONT SIZE=2 FACE="Helvetica,Arial,Geneva" COLOR="#010203"><I>b</I></FONT>)"
         R"(<FONT SIZE=4 FACE="Geneva,Arial,Helvetica" COLOR="#0080FF"><U>c</U></FONT>)"
         R"(<FONT SIZE=5 FACE="arial,Arial,Helvetica,Geneva" COLOR="#000000"><S>d</S></FONT>)"
         R"(<FONT SIZE=7 FACE="Q&amp;A &quot;&lt;Mono&gt;&quot;,Arial,Helvetica,Geneva" COLOR="#000000">)"
         "<B><I><U><S>e</S></U></I></B></FONT>\r\n",
         R"({\f1\fs12\cf2 a\i\f2\fs16\cf4 b\i0\ul\f3\fs24\cf3 c\ul0\strike\f4\fs32\cf1 d\strike0)"
         R"(\b\i\ul\strike\f5\fs60\cf1 e\strike0\ul0\i0\b0}\par\sb0)"},
        {"colour-not-listed",
         "abc",
         {{1, 0, 10, 0, 4}, {2, 0, 10, 0, 1}, {3, 0, 10, 0, 4}},
         0,
         R"(<FONT SIZE=3 FACE="Arial,Helvetica,Geneva" COLOR="#090909">a</FONT>)"
         R"(<FONT SIZE=3 FACE="Arial,Helvetica,Geneva" COLOR="#FF0000">b</FONT>)"
         R"(<FONT SIZE=3 FACE="Arial,Helvetica,Geneva" COLOR="#090909">c</FONT>)"
         "\r\n",
         R"({\f0\fs20\cf1 a\f0\fs20\cf2 b\f0\fs20\cf2 c}\par\sb0)"},
        {"empty", "", {{0, 0, 10, 1, 0}}, 0, ARIAL10 "<B></B></FONT>\r\n", ""},
        {"ends-past-text",
         "abc",
         {{2, 0, 10, 1, 0}, {10, 0, 10, 0, 0}, {12, 0, 10, 2, 0}},
         0,
         ARIAL10 "<B>ab</B></FONT>" ARIAL10 "c</FONT>" ARIAL10 "<I></I></FONT>\r\n",
         R"({\b\f0\fs20\cf1 ab\b0\f0\fs20\cf1 c\i\f0\fs20\cf1 \i0}\par\sb0)"},
        {"end-steps-back",
         "abcd",
         {{3, 0, 10, 0, 0}, {1, 0, 10, 1, 0}, {4, 0, 10, 0, 0}},
         0,
         ARIAL10 "abc</FONT>" ARIAL10 "<B></B></FONT>" ARIAL10 "d</FONT>\r\n",
         R"({\f0\fs20\cf1 abc\b\f0\fs20\cf1 \b0\f0\fs20\cf1 d}\par\sb0)"},
        {"end-below-zero",
         "ab",
         {{-4, 0, 10, 0, 0}, {2, 0, 10, 0, 0}},
         0,
         ARIAL10 "</FONT>" ARIAL10 "ab</FONT>\r\n",
         R"({\f0\fs20\cf1 \f0\fs20\cf1 ab}\par\sb0)"},
        {"markup",
         R"(<p class="x">&amp; {\} it's)",
         {{27, 0, 10, 0, 0}},
         0,
         ARIAL10 R"(&lt;p class=&quot;x&quot;&gt;&amp;amp; {\} it's</FONT>)"
                 "\r\n",
         R"({\f0\fs20\cf1 <p class="x">&amp; \{\\\} it's}\par\sb0)"},
        {"percent",
         "50% %s %d %%",
         {{12, 0, 10, 0, 0}},
         0,
         ARIAL10 "50% %s %d %%</FONT>\r\n",
         R"({\f0\fs20\cf1 50% %s %d %%}\par\sb0)"},
        {"bytes",
         "caf\xe9\tx\ry\x01z",
         {{10, 0, 10, 0, 0}},
         0,
         ARIAL10 "caf\xe9\tx\ry\x01z</FONT>\r\n",
         R"({\f0\fs20\cf1 caf\'e9\tab x\'0dy\'01z}\par\sb0)"},
        {"digits-after-breaks",
         "1\n2\t3",
         {{5, 0, 10, 0, 0}},
         0,
         ARIAL10 "1<BR>2\t3</FONT>\r\n",
         R"({\f0\fs20\cf1 1\par \sb0 2\tab 3}\par\sb0)"},
        {"background-listed",
         "x",
         {{1, 0, 10, 0, 0}},
         3,
         ARIAL10 "x</FONT>\r\n",
         R"({\highlight4\f0\fs20\cf1 x}\par\sb0)"},
        {"background-not-listed",
         "x",
         {{1, 0, 10, 0, 0}},
         5,
         ARIAL10 "x</FONT>\r\n",
         R"({\f0\fs20\cf1 x}\par\sb0)"},
    };
    return rows;
}

TEST_F(TextWriters, WriteTheTableByteForByte)
{
    for (const WriterRow& row : WriterRows()) {
        SCOPED_TRACE(row.id);
        SetRuns(row.text, row.runs, row.nBkgnd);
        EXPECT_EQ(Html(), row.html);
        EXPECT_EQ(Rtf(), row.rtf);
    }
}

TEST_F(TextWriters, RtfReadsBackToItsText)
{
    for (const WriterRow& row : WriterRows()) {
        SCOPED_TRACE(row.id);
        SetRuns(row.text, row.runs, row.nBkgnd);
        const CRtfText read = ReadRtfText(Rtf());
        ASSERT_TRUE(read.bOk) << read.strError;
        // The closing \par reads back as a newline, so one is added to the expected text, except
        // for empty text, which writes nothing.
        EXPECT_EQ(read.text, row.text.empty() ? "" : row.text + "\n");
    }
}

// Every byte value, in runs of every style, face and listed colour: the
// reader finds each character in its own run's format.
TEST_F(TextWriters, RtfKeepsEveryByteInItsRunsFormat)
{
    std::string text;
    for (int c = 0; c < 256; c++)
        text += static_cast<char>((c + 1) % 256);
    std::vector<RunSpec> runs;
    // Sixteen runs of 16 characters go through all 16 style sums. Colours stay at 0 to 3, as entry
    // 4 is not in the list and could not be read back.
    for (int i = 0; i < 16; i++)
        runs.push_back({16 * (i + 1), i % 6, 8 + i, static_cast<BYTE>(i), static_cast<BYTE>(i % 4)});
    SetRuns(text, runs);
    const int listed[] = {1, 2, 4, 3};  // the list's index of palette colours 0-3

    const CRtfText read = ReadRtfText(Rtf());
    ASSERT_TRUE(read.bOk) << read.strError;
    ASSERT_EQ(read.text, text + "\n");
    for (size_t i = 0; i < text.size(); i++) {
        SCOPED_TRACE(i);
        const RunSpec& run = runs[i / 16];
        const CRtfCharFormat& format = read.formats[i];
        EXPECT_EQ(format.nStyle, run.nStyle);
        EXPECT_EQ(format.nFont, run.nFont);
        EXPECT_EQ(format.nHalfPoints, 2 * run.nSize);
        EXPECT_EQ(format.nColor, listed[run.nColor]);
    }
}

// Texts longer than the writers' buffer, with markup and line breaks at
// every distance from its edges: the RTF reads back whole, and the HTML is
// what a naive escape gives.
TEST_F(TextWriters, LongTextsComeOutWhole)
{
    const char kPattern[] = "ab<&>\"{\\}\n\xe9\t%";
    std::string text;
    // The padding has 97 lengths and the pattern 13 characters, with no common factor, so each
    // pairing comes once in 1261 steps. Those make 61789 characters, which 140000 covers more than
    // twice.
    for (size_t i = 0; text.size() < 140000; i++)
        text += std::string(i % 97, 'x') + kPattern[i % (sizeof(kPattern) - 1)];
    const int32_t nLength = static_cast<int32_t>(text.size());
    SetRuns(text, {{nLength / 3, 0, 10, 0, 0}, {nLength - 5, 0, 10, 0, 0}, {nLength, 0, 10, 0, 0}});

    const CRtfText read = ReadRtfText(Rtf());
    ASSERT_TRUE(read.bOk) << read.strError;
    EXPECT_TRUE(read.text == text + "\n");

    std::string expected;
    for (char c : text) {
        switch (c) {
        case '&':
            expected += "&amp;";
            break;
        case '<':
            expected += "&lt;";
            break;
        case '>':
            expected += "&gt;";
            break;
        case '"':
            expected += "&quot;";
            break;
        case '\n':
            expected += "<BR>";
            break;
        default:
            expected += c;
        }
    }
    std::string html = Html();
    std::string inner;
    // A quote followed by a greater-than sign can only end an opening font tag here, since both
    // characters are escaped inside the text; what follows up to the closing tag is the run's
    // text.
    for (size_t nOpen = html.find("\">"); nOpen != std::string::npos; nOpen = html.find("\">", nOpen)) {
        const size_t nClose = html.find("</FONT>", nOpen);
        inner += html.substr(nOpen + 2, nClose - nOpen - 2);
        nOpen = nClose;
    }
    EXPECT_TRUE(inner == expected);
}

// A missing entry writes nothing and does not move the position.
TEST_F(TextWriters, MissingRunEntriesAreSkipped)
{
    SetRuns("abcd", {{2, 0, 10, 0, 1}, {4, 0, 10, 1, 0}});
    const std::string html = Html();
    const std::string rtf = Rtf();
    auto& runs = m_pBlock->GetCharacterRuns();
    // Inserted at index 1 first and then at the front, the list becomes null, first run, null,
    // second run.
    runs.insert(runs.begin() + 1, nullptr);
    runs.insert(runs.begin(), nullptr);
    EXPECT_EQ(Html(), html);
    EXPECT_EQ(Rtf(), rtf);
}

// Without an owner there is no drawing: the default face, and black.
TEST(TextWritersAlone, TakeTheDefaultFaceAndBlack)
{
    CTextBlock block;
    block.SetText("x", nullptr);
    // Colour 3 would be the blue in the fixture's palette; with no drawing to ask, both writers
    // fall back to black, which is position 0 in the list given here.
    block.GetCharacterRun(0)->Color.SetValue(3);
    int nResult = 0;
    EXPECT_EQ(Capture([&](FILE* pFile) { return block.WriteHtml(pFile); }, nResult), ARIAL10 "x</FONT>\r\n");
    const std::vector<COLORREF> colors{RGB(0, 0, 0)};
    EXPECT_EQ(Capture([&](FILE* pFile) { return block.WriteRtf(pFile, 0, colors); }, nResult),
              R"({\f0\fs20\cf0 x}\par\sb0)");
}

TEST_F(TextWriters, AnswerZeroWhenTheStreamRefuses)
{
    SetRuns("abc", {{3, 0, 10, 0, 0}});
    FILE* pFile = tmpfile();
    ASSERT_NE(pFile, nullptr);
    // A second stream on a duplicate descriptor, opened for reading only, refuses writes; the
    // duplicate lets each stream close a descriptor of its own.
    FILE* pReadOnly = fdopen(dup(fileno(pFile)), "r");
    ASSERT_NE(pReadOnly, nullptr);
    EXPECT_EQ(m_pBlock->WriteHtml(pReadOnly), 0);
    EXPECT_EQ(m_pBlock->WriteRtf(pReadOnly, 0, m_Colors), 0);
    EXPECT_EQ(m_pBlock->WriteHtml(nullptr), 0);
    fclose(pReadOnly);
    fclose(pFile);
}

// The reader is strict where a writer's slips would lose text.
TEST(RtfTextReader, RefusesWhatLosesText)
{
    struct Row {
        const char* id;
        const char* rtf;
        bool bOk;
    };
    // A control word runs on over letters, so \parb and \tabx are words of their own and the
    // letter of the text is lost. The good row shows that control words may follow the closing
    // brace, while text there is refused. In the last row \'e lacks its second hex digit.
    const Row rows[] = {
        {"good", R"({\b\f0\fs20\cf1 a\par \sb0 b\b0}\par\sb0)", true},
        {"par-swallows-word", R"({\f0 a\parb})", false},
        {"tab-swallows-word", R"({\f0 a\tabx})", false},
        {"open-group", R"({\f0 a)", false},
        {"stray-close", R"({a}})", false},
        {"raw-high-byte", "{caf\xe9}", false},
        {"raw-tab", "{a\tb}", false},
        {"text-outside", R"({a}b)", false},
        {"short-hex", R"({\'e})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ReadRtfText(row.rtf).bOk, row.bOk);
    }
}

}  // namespace
