// The outline writers' bytes on small maps, and the text read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "maps/OutlineItems.h"
#include "maps/OutlineWriter.h"
#include "platform/base/CodePage.h"

namespace {

// The pages' code page fixed for the test.
struct CodePage1252 {
    // The tests hold this as a named local, so the code page covers the whole test body and is set
    // to 0 again even when an ASSERT returns early. The expected charset=windows-1252,
    // \ansicpg1252 and \'e9 rest on it.
    CodePage1252() { platform::SetProcessCodePage(1252); }
    ~CodePage1252() { platform::SetProcessCodePage(0); }
};

// The link goes into both link and href. A test that sets only link afterwards, as the RTF
// document test does, leaves href empty, so the link line expected there comes from link.
COutlineEntry Entry(int level, const char* text, const char* note = "", const char* link = "")
{
    COutlineEntry e;
    e.nLevel = level;
    e.text = text;
    e.note = note;
    e.link = link;
    e.href = link;
    return e;
}

// Plan (note), Goals (link), Q1 below Goals.
COutlineDocument PlanDocument()
{
    COutlineDocument doc;
    doc.title = "Plan";
    doc.maps.push_back({Entry(0, "Plan", "n1"), Entry(1, "Goals", "", "http://x"), Entry(2, "Q1")});
    return doc;
}

COutlineDocument TwoMaps()
{
    COutlineDocument doc;
    // D is one level below C, the second child, so its number is 1.2.1. The second map shows that
    // numbering counts on across maps: its root is 2, not 1. The title keeps its default, and
    // tests that need one set it.
    doc.maps.push_back({Entry(0, "A"), Entry(1, "B"), Entry(1, "C"), Entry(2, "D")});
    doc.maps.push_back({Entry(0, "E"), Entry(1, "F")});
    return doc;
}

COutlineOptions Options(int indents, int numbers, int notes = 1, int links = 1)
{
    // The indent character and m_bFormatting keep their defaults. With the default indent
    // character the expected texts show one tab per level; tests that want blanks or formatting
    // set those fields themselves.
    COutlineOptions o;
    o.m_bUseIndents = indents;
    o.m_bNumbers = numbers;
    o.m_bNotes = notes;
    o.m_bLinks = links;
    return o;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF as stored, which the line-end checks need. A file that can't be
    // opened gives an empty string rather than an error, so a comparison with expected bytes then
    // fails.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(OutlineTextWriter, Lines)
{
    struct Case {
        COutlineDocument doc;
        COutlineOptions options;
        const char* bytes;
    };
    COutlineOptions spaces = Options(1, 0);
    spaces.m_chIndent = 32;
    // Note and link lines start with >> at the left edge whatever the topic's level: Goals has one
    // tab, its link line none. The indent character is repeated once per level, so Q1 at level 2
    // gets two tabs or two blanks. With indents and numbers both off, only line order and the
    // >>New Map line are left of the structure.
    const Case cases[] = {
        {PlanDocument(), Options(1, 0), "Plan\n>>Note: n1\n\tGoals\n>>Link: http://x\n\t\tQ1\n"},
        {PlanDocument(), Options(1, 0, 0, 0), "Plan\n\tGoals\n\t\tQ1\n"},
        {PlanDocument(), spaces, "Plan\n>>Note: n1\n Goals\n>>Link: http://x\n  Q1\n"},
        {TwoMaps(), Options(1, 1), "1 A\n\t1.1 B\n\t1.2 C\n\t\t1.2.1 D\n>>New Map\n2 E\n\t2.1 F\n"},
        {TwoMaps(), Options(0, 0), "A\nB\nC\nD\n>>New Map\nE\nF\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOutlineText(c.doc, c.options), c.bytes);
}

TEST(OutlineTextWriter, TextTrimmedAndLevelsMadeSafe)
{
    COutlineDocument doc;
    // Leading blanks and line ends go, trailing LFs go, inner ones stay; a
    // level jumping two deeper is written one deeper.
    doc.maps.push_back({Entry(0, " \t\r\nRoot\n\n"), Entry(3, "a\nb")});
    // The second entry asks for level 3 below a root at 0 and is written at level 1: one tab and
    // the number 1.1. The line after its inner LF gets neither indent nor number.
    EXPECT_EQ(FormatOutlineText(doc, Options(1, 1)), "1 Root\n\t1.1 a\nb\n");
}

TEST(OutlineTextWriter, ReadBack)
{
    // Written with indents, read back: the same texts, levels, notes, links.
    const std::string text =
        SplitTextAtMarker(FormatOutlineText(PlanDocument(), Options(1, 0)), kOutlineNewMap)[0];
    // One object serves the whole loop and is asked in text order, as the items come.
    // ImportedTopics makes a new one for each map, so no blank counts carry over from one map to
    // the next.
    COutlineLevels levels;
    std::vector<std::tuple<int, std::string, std::string, std::string>> got;
    for (const COutlineItemRange& r : CutOutlineItems(text)) {
        // begin and end are offsets into text with end exclusive, so their difference is the
        // item's length. The view points into text, which therefore has to be a string that
        // outlives the loop.
        const COutlineItemParts p = ParseOutlineItem(std::string_view(text).substr(r.begin, r.end - r.begin));
        // An item without blanks counts as level 0 and the levels object isn't asked. Goals with
        // one tab must come back as 1 and Q1 with two tabs as 2.
        got.emplace_back(r.nBlanks ? levels.GetOutlineLevel(r.nBlanks) : 0, p.text, p.note, p.link);
    }
    const std::vector<std::tuple<int, std::string, std::string, std::string>> want = {
        {0, "Plan", "n1", ""},
        {1, "Goals", "", "http://x"},
        {2, "Q1", "", ""}};
    EXPECT_EQ(got, want);
    // Without indents everything continues the central theme.
    const std::string flat = UnifyLineEnds(FormatOutlineText(PlanDocument(), Options(0, 0, 0, 0)));
    // The flat text is Plan, Goals and Q1 on three lines, all at the left edge. Only indentation
    // starts a further item here, so the reader finds one item instead of three.
    EXPECT_EQ(CutOutlineItems(flat).size(), 1u);
}

namespace {

// The file the export writes, read as the import reads it: per map, per
// topic "level:text", then "/note" and "/link" when it has them.
std::vector<std::vector<std::string>> ImportedTopics(const std::string& bytes)
{
    std::vector<std::vector<std::string>> maps;
    for (const std::string& map : SplitTextAtMarker(bytes, kOutlineNewMap)) {
        COutlineLevels levels;
        std::vector<std::string> topics;
        for (const COutlineItemRange& r : CutOutlineItems(map)) {
            const COutlineItemParts p =
                ParseOutlineItem(std::string_view(map).substr(r.begin, r.end - r.begin));
            // The first topic of a map is level 0 whatever blanks precede it, and its blanks
            // aren't passed to the levels object. Later topics get their level from their blank
            // count.
            std::string topic =
                std::to_string(topics.empty() ? 0 : levels.GetOutlineLevel(r.nBlanks)) + ":" + p.text;
            // The flags decide, not the strings, so a note or link that is present but empty would
            // still show as a bare slash and fail the comparison.
            if (p.bHasNote)
                topic += "/" + p.note;
            if (p.bHasLink)
                topic += "/" + p.link;
            topics.push_back(topic);
        }
        maps.push_back(topics);
    }
    return maps;
}

}  // namespace

// Texts holding the new-map marker, line ends of every kind and lines that
// would read as markers or indentation keep every topic of every map; only
// such a line's break becomes a blank (a root's marker: a line end after
// ">>New").
TEST(OutlineTextWriter, MarkersAndLineEndsInTextsKeepEveryTopic)
{
    COutlineDocument doc;
    // The traps are a marker inside a line, a marker alone on a second line, a CR LF before a tab,
    // a lone CR, an empty line followed by blanks, and a note whose later lines look like markers.
    doc.maps.push_back({Entry(0, "Plan"), Entry(1, "Go >>New Map now"), Entry(1, "A\n>>New Map"),
                        Entry(2, "B\r\n\tdeeper\rC\n\n  D"),
                        Entry(1, "E", "n\r\n>>New Map\n>>Link: x", "http://y")});
    doc.maps.push_back({Entry(0, ">>New Map"), Entry(1, "F\n>>Note: not a note")});
    // Traced for the third-level text: the CR LF before the tab becomes one blank and the tab
    // stays, while the lone CR before C comes back as LF because C reads as plain text. The two
    // line ends and two blanks before D come back as three blanks. The second map's root has no
    // earlier line to join, so its marker is split inside.
    const std::vector<std::vector<std::string>> want = {{"0:Plan", "1:Go >>New Map now", "1:A >>New Map",
                                                         "2:B \tdeeper\nC   D",
                                                         "1:E/n >>New Map >>Link: x/http://y"},
                                                        {"0:>>New\nMap", "1:F >>Note: not a note"}};
    COutlineOptions spaces = Options(1, 0);
    spaces.m_chIndent = 32;
    for (const COutlineOptions& options : {Options(1, 0), spaces}) {
        // The trace prints the indent character's code, which tells whether the tab run or the run
        // with blanks (32) failed.
        SCOPED_TRACE(options.m_chIndent);
        // ToCrLf gives the text the line ends that WriteOutlineFile puts in a file, so the reader
        // has to cope with CR LF as well as with the markers.
        EXPECT_EQ(ImportedTopics(ToCrLf(FormatOutlineText(doc, options))), want);
    }
}

TEST(OutlineHtmlWriter, Page)
{
    const CodePage1252 codePage;
    COutlineDocument doc = PlanDocument();
    doc.title = "A&B";
    doc.maps[0][0].text = "P<1>\n\"q\"";
    doc.maps[0][0].note = "a\nb";
    const std::string head =
        "<HTML>\n<HEAD>\n<TITLE>A&amp;B</TITLE>\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\n";
    const std::string html = FormatOutlineHtml(doc, Options(1, 0), nullptr);
    // Only the start of the page is compared here and the part from </HEAD> on below. What the
    // writer puts between the META line and </HEAD> is left unchecked.
    ASSERT_EQ(html.substr(0, head.size()), head);
    // The root stands directly in the outer list without an LI, followed by its note, and line
    // ends in both become <BR>. A topic with children closes its LI only after its inner list:
    // Goals ends behind the </UL> that holds Q1.
    const std::string body =
        "</HEAD>\n<BODY>\n<A NAME=\"TOP\"></A><H1>\n<CENTER>\nA&amp;B\n</CENTER>\n</H1>\n"
        "<P><BR>\n<OL TYPE=I>\n"
        "P&lt;1&gt;<BR>&quot;q&quot;\na<BR>b\n<UL>\n"
        "<LI><A HREF=\"http://x\">\nGoals</A>\n<UL>\n"
        "<LI>Q1</LI>\n</UL>\n</LI>\n</UL>\n"
        "</OL>\n<HR>\n<A HREF=\"#TOP\"><CENTER>Back to Top</CENTER></A>\n</BODY>\n</HTML>";
    const std::size_t at = html.find("</HEAD>");
    // This has to stop the test, because substr throws when it is given npos as its start.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(html.substr(at), body);
}

TEST(OutlineHtmlWriter, ListsNumberedAndMapsSideBySide)
{
    const CodePage1252 codePage;
    const std::string html = FormatOutlineHtml(TwoMaps(), Options(1, 1, 0, 0), nullptr);
    // With numbers on, the inner lists are OL instead of UL, and the browser does the counting.
    // Both maps share one outer OL TYPE=I, so E follows A's closed list without a new outer list.
    const std::string maps =
        "<OL TYPE=I>\nA\n<OL>\n<LI>B</LI>\n<LI>C\n<OL>\n<LI>D</LI>\n</OL>\n</LI>\n</OL>\n"
        "E\n<OL>\n<LI>F</LI>\n</OL>\n</OL>\n<HR>";
    EXPECT_NE(html.find(maps), std::string::npos) << html;
}

namespace {

// Stands in for the real formatter with short, recognisable output. CollectRtf gathers the texts
// and AppendRtfTables prints them, so the table shows which entries were collected before it was
// asked for.
class CFakeFormatter : public COutlineFormatter {
public:
    // The colour comes without a number sign, which the writer adds. An empty string means no
    // BGCOLOR attribute, as the expected table around Plan shows.
    std::string HtmlBackground(const COutlineEntry& e) override { return e.nLevel == 1 ? "FF8000" : ""; }
    void AppendHtml(const COutlineEntry& e, std::string& out) override { out += "<B>" + e.text + "</B>\n"; }
    void CollectRtf(const COutlineEntry& e) override { m_collected += e.text; }
    void AppendRtfTables(std::string& out) override { out += "\n{\\fonttbl " + m_collected + "}"; }
    void AppendRtf(const COutlineEntry& e, std::string& out) override { out += "[" + e.text + "]"; }

    std::string m_collected;
};

}  // namespace

TEST(OutlineHtmlWriter, Formatting)
{
    const CodePage1252 codePage;
    CFakeFormatter formatter;
    COutlineOptions options = Options(1, 0, 0, 0);
    options.m_bFormatting = 1;
    const std::string html = FormatOutlineHtml(PlanDocument(), options, &formatter);
    EXPECT_NE(html.find("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0><TR><TD ALIGN=LEFT>\n<B>Plan</B>\n"
                        "</TD></TR></TABLE>\n<UL>\n<LI><TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 "
                        "BGCOLOR=\"#FF8000\"><TR><TD ALIGN=LEFT>\n<B>Goals</B>\n</TD></TR></TABLE>"),
              std::string::npos)
        << html;
}

TEST(OutlineRtfWriter, Document)
{
    const CodePage1252 codePage;
    COutlineDocument doc = TwoMaps();
    doc.title = "T{1}";
    doc.author = "Me\\";
    doc.maps[0][1].text = "50%\n2{x}\xE9";
    doc.maps[0][1].note = "n";
    doc.maps[0][1].link = "http://x";
    const COutlineTime time{2026, 1, 2, 3, 4, 5};
    const std::string rtf = FormatOutlineRtf(doc, Options(1, 1), nullptr, time);
    // The left indent grows by 367 per level, so level 2 gets 734. An LF inside a text becomes
    // \par\sb0 within the same bold group, braces and backslashes are escaped, and byte E9 is
    // written as \'e9. Font sizes are in half points: \fs32 is 16 point. A further \par\ql
    // separates the maps.
    const std::string want =
        "{\\rtf1 \\ansi\\ansicpg1252\n\\viewkind4\\uc1"
        "\n{\\info {\\title T\\{1\\}}{\\author Me\\\\}"
        "{\\creatim\\yr2026\\mo1\\dy2\\hr3\\min4\\sec5}}"
        "\n\\pard\\qc\\b\\fs40 T\\{1\\}\\b0"
        "\n\\par\\ql"
        "\n\\li0\\sb200{\\fs24 1 }{\\fs32 \\b A\\b0}\\par\\sb0"
        "\n\\li367\\sb200{\\fs24 1.1 }{\\fs32 \\b 50%\\par\\sb0 2\\{x\\}\\'e9\\b0}\\par\\sb0"
        "\n{\\fs20 >>Note: n}\\par\n{\\fs20 >>Link: http://x}\\par"
        "\n\\li367\\sb200{\\fs24 1.2 }{\\fs32 \\b C\\b0}\\par\\sb0"
        "\n\\li734\\sb200{\\fs24 1.2.1 }{\\fs32 \\b D\\b0}\\par\\sb0"
        "\n\\par\\ql"
        "\n\\li0\\sb200{\\fs24 2 }{\\fs32 \\b E\\b0}\\par\\sb0"
        "\n\\li367\\sb200{\\fs24 2.1 }{\\fs32 \\b F\\b0}\\par\\sb0}";
    EXPECT_EQ(rtf, want);
}

TEST(OutlineRtfWriter, FormattingAsksForTablesFirst)
{
    CFakeFormatter formatter;
    COutlineOptions options = Options(1, 0, 0, 0);
    options.m_bFormatting = 1;
    const std::string rtf = FormatOutlineRtf(TwoMaps(), options, &formatter, {});
    // The table lists A to F from both maps, so every entry has to be collected before the tables
    // are written, and the tables come before \viewkind4 and the first topic.
    EXPECT_NE(rtf.find("\n{\\fonttbl ABCDEF}\n\\viewkind4"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\n\\li0\\sb200[A]\n\\li367\\sb200[B]"), std::string::npos) << rtf;
}

TEST(OutlineWriterFile, CrLfAndOldFileKeptOnFailure)
{
    // A CR is put before each LF without a look at what precedes it, so an existing CR LF ends up
    // with two CRs. Text passed to it should carry bare LFs.
    EXPECT_EQ(ToCrLf("a\nb\r\n"), "a\r\nb\r\r\n");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "outline_writer_test";
    // The folder's name is fixed, so whatever an interrupted run left there is removed before the
    // test starts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "out.txt";
    ASSERT_TRUE(WriteOutlineFile(file.c_str(), "A\n\tB\n"));
    EXPECT_EQ(ReadFile(file), "A\r\n\tB\r\n");
    // A folder in the file's place is refused and stays.
    EXPECT_FALSE(WriteOutlineFile(dir.c_str(), "x\n"));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // A missing parent folder makes the write return false, just as a folder in the file's place
    // does.
    EXPECT_FALSE(WriteOutlineFile((dir / "missing" / "x.txt").c_str(), "x\n"));
    std::filesystem::remove_all(dir);
}
