// The rich-edit model by itself: edits across runs and breaks, line ends,
// character and paragraph formats with their mixed masks, word moves,
// overwriting, undo steps and typing groups, the modified flag, the limit
// and clamped positions; and the law that undoing every step brings the
// text, its formats and its paragraphs back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/user/RichEditModel.h"

namespace {

using namespace platform::richedit;

CharFormat Face(const char* face, LONG yHeight = 200, DWORD dwEffects = 0)
{
    CharFormat format;
    format.strFace = face;
    format.yHeight = yHeight;
    format.dwEffects = dwEffects;
    return format;
}

CharFormat Bold()
{
    return Face("Sans", 200, CFE_BOLD);
}

// The formats of each character, by index.
std::vector<int> FormatsOf(const CRichEditModel& model)
{
    std::vector<int> formats;
    for (int i = 0; i < model.Length(); ++i)
        formats.push_back(model.FormatIndexAt(i));
    return formats;
}

std::vector<ParaFormat> ParasOf(const CRichEditModel& model)
{
    std::vector<ParaFormat> paras;
    for (int i = 0; i < model.ParagraphCount(); ++i)
        paras.push_back(model.ParagraphFormat(i));
    return paras;
}

// The paragraphs as [start, end) pairs.
std::vector<std::pair<int, int>> ParagraphsOf(const CRichEditModel& model)
{
    std::vector<std::pair<int, int>> paras;
    for (int i = 0; i < model.ParagraphCount(); ++i)
        paras.emplace_back(model.ParagraphStart(i), model.ParagraphEnd(i));
    return paras;
}

// "ab" plain, "CD" bold, "\nef" plain: two paragraphs, three runs.
void Fill(CRichEditModel& model)
{
    model.Replace(0, 0, u"ab", Face("Sans"), UndoMode::None);
    model.Replace(2, 2, u"CD", Bold(), UndoMode::None);
    model.Replace(4, 4, u"\nef", Face("Sans"), UndoMode::None);
}

TEST(RichEditModel, EditsAcrossRunsAndBreaks)
{
    struct Case {
        const char* id;
        int nStart;
        int nEnd;
        const char16_t* text;
        const char16_t* result;
        int nParagraphs;
        int nRuns;
    };
    const Case cases[] = {
        {"insert-in-run", 1, 1, u"x", u"axbCD\nef", 2, 5},
        {"insert-at-end", 7, 7, u"!", u"abCD\nef!", 2, 4},
        {"delete-across-runs", 1, 3, u"", u"aD\nef", 2, 3},
        {"delete-break", 4, 5, u"", u"abCDef", 1, 3},
        {"replace-across-break", 3, 6, u"yy", u"abCyyf", 1, 4},
        {"insert-breaks", 0, 0, u"1\n2\n", u"1\n2\nabCD\nef", 4, 4},
        {"reversed-range", 6, 4, u"", u"abCDf", 1, 3},
        {"past-the-end", 5, 99, u"Z", u"abCD\nZ", 2, 4},
        {"negative", -4, 1, u"", u"bCD\nef", 2, 3},
        {"everything", 0, 7, u"", u"", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRichEditModel model;
        Fill(model);
        const ChangedRange changed = model.Replace(c.nStart, c.nEnd, c.text, Face("Serif"), UndoMode::Step);
        EXPECT_EQ(model.Text(), c.result);
        EXPECT_EQ(model.ParagraphCount(), c.nParagraphs);
        EXPECT_EQ(static_cast<int>(model.Runs(0, model.Length()).size()), c.nRuns);
        // The caret stands behind the new text, and the range says what changed.
        const int nNewEnd = changed.nStart + static_cast<int>(std::u16string_view(c.text).size());
        EXPECT_EQ(changed.nNewEnd, nNewEnd);
        EXPECT_EQ(model.Caret(), nNewEnd);
        EXPECT_EQ(model.Anchor(), nNewEnd);
        EXPECT_LE(changed.nOldEnd, 7);
        // Every paragraph but the last ends at a break.
        for (int i = 0; i + 1 < model.ParagraphCount(); ++i)
            EXPECT_EQ(model.CharAt(model.ParagraphEnd(i)), kBreak);
        EXPECT_EQ(model.ParagraphEnd(model.ParagraphCount() - 1), model.Length());
    }
}

TEST(RichEditModel, LineEndsBecomeOneBreak)
{
    struct Case {
        const char* id;
        const char16_t* text;
        const char16_t* result;
    };
    const Case cases[] = {
        {"crlf", u"a\r\nb", u"a\nb"},    {"cr", u"a\rb", u"a\nb"},
        {"lf", u"a\nb", u"a\nb"},        {"cr-cr-lf", u"a\r\r\nb", u"a\n\nb"},
        {"lf-cr", u"a\n\rb", u"a\n\nb"}, {"trailing-cr", u"ab\r", u"ab\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRichEditModel model;
        model.Replace(0, 0, c.text, Face("Sans"), UndoMode::Step);
        EXPECT_EQ(model.Text(), c.result);
        EXPECT_EQ(model.Caret(), model.Length());
    }
    // A paragraph's positions are those of the text: "a\nb" holds b at 2.
    CRichEditModel model;
    model.Replace(0, 0, u"a\r\nb\r\nc", Face("Sans"), UndoMode::Step);
    EXPECT_EQ(ParagraphsOf(model), (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}, {4, 5}}));
    EXPECT_EQ(model.ParagraphOf(1), 0);  // a break belongs to the paragraph it ends
    EXPECT_EQ(model.ParagraphOf(2), 1);
    EXPECT_EQ(model.ParagraphOf(5), 2);
}

TEST(RichEditModel, RunsAndTheFormatTable)
{
    CRichEditModel model;
    Fill(model);
    const std::vector<platform::richedit::Run> runs = model.Runs(0, model.Length());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].nStart, 0);
    EXPECT_EQ(runs[0].nLength, 2);
    EXPECT_EQ(runs[1].nStart, 2);
    EXPECT_EQ(runs[1].nLength, 2);
    EXPECT_EQ(runs[2].nLength, 3);
    // Equal formats share their entry of the table.
    EXPECT_EQ(runs[0].nFormat, runs[2].nFormat);
    EXPECT_EQ(model.FormatAt(2), Bold());
    // A part of the text gives the runs cut at its ends.
    const std::vector<platform::richedit::Run> part = model.Runs(3, 1);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0].nStart, 1);
    EXPECT_EQ(part[0].nLength, 1);
    EXPECT_EQ(part[1].nLength, 1);

    // Setting bold over the plain text joins it to the bold entry, and no
    // new entry comes of a format the table holds.
    const int nCount = model.FormatCount();
    model.SetCharFormat(0, 2, Bold(), CFM_BOLD, UndoMode::Step);
    EXPECT_EQ(model.FormatCount(), nCount);
    EXPECT_EQ(model.Runs(0, model.Length()).size(), 2u);
    // A format of the table itself may be given, though the table grows.
    CRichEditModel sizes;
    for (int i = 0; i < 40; ++i) {
        const std::string face = "Face " + std::to_string(i);
        sizes.Replace(0, 0, u"s", Face(face.c_str(), 100 + i), UndoMode::None);
        sizes.SetCharFormat(0, i + 1, sizes.FormatAt(0), CFM_SIZE, UndoMode::None);
        ASSERT_EQ(sizes.FormatAt(0), Face(face.c_str(), 100 + i));
        ASSERT_EQ(sizes.FormatAt(i), Face("Face 0", 100 + i));
    }
    // Faces are kept to LF_FACESIZE - 1 bytes.
    CharFormat longFace = Face("A face name far longer than thirty-one bytes");
    model.SetCharFormat(0, 1, longFace, CFM_FACE, UndoMode::Step);
    EXPECT_EQ(model.FormatAt(0).strFace.size(), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST(RichEditModel, CharFormatMasks)
{
    // Each attribute set over "CD" only: the mask of the whole text loses
    // exactly that attribute's bit, and the untouched ones keep theirs.
    struct Case {
        const char* id;
        DWORD dwMask;
        CharFormat format;
    };
    CharFormat colour = Face("Sans");
    colour.crTextColor = RGB(200, 0, 0);
    CharFormat offset = Face("Sans");
    offset.yOffset = 40;
    CharFormat charset = Face("Sans");
    charset.bCharSet = GREEK_CHARSET;
    const Case cases[] = {
        {"bold", CFM_BOLD, Face("Sans", 200, CFE_BOLD)},
        {"italic", CFM_ITALIC, Face("Sans", 200, CFE_ITALIC)},
        {"underline", CFM_UNDERLINE, Face("Sans", 200, CFE_UNDERLINE)},
        {"strikeout", CFM_STRIKEOUT, Face("Sans", 200, CFE_STRIKEOUT)},
        {"protected", CFM_PROTECTED, Face("Sans", 200, CFE_PROTECTED)},
        {"size", CFM_SIZE, Face("Sans", 360)},
        {"face", CFM_FACE, Face("Serif")},
        {"colour", CFM_COLOR, colour},
        {"offset", CFM_OFFSET, offset},
        {"charset", CFM_CHARSET, charset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRichEditModel model;
        model.Replace(0, 0, u"abCDef", Face("Sans"), UndoMode::None);
        model.SetCharFormat(2, 4, c.format, c.dwMask, UndoMode::Step);
        CharFormat read;
        EXPECT_EQ(model.GetCharFormat(0, 6, read), CFM_ALL & ~c.dwMask);
        EXPECT_EQ(read, Face("Sans"));  // the first character's
        EXPECT_EQ(model.GetCharFormat(2, 4, read), CFM_ALL);
        EXPECT_EQ(read, c.format);
        // Other attributes in the format given are left alone.
        CharFormat noisy = c.format;
        noisy.strFace = c.dwMask == CFM_FACE ? noisy.strFace : "Other";
        noisy.yHeight = c.dwMask == CFM_SIZE ? noisy.yHeight : 999;
        model.SetCharFormat(0, 2, noisy, c.dwMask, UndoMode::Step);
        EXPECT_EQ(model.GetCharFormat(0, 4, read), CFM_ALL);
        EXPECT_EQ(read, c.format);
    }
    // An empty range reads the character before it, or the first at 0.
    CRichEditModel model;
    Fill(model);
    CharFormat read;
    EXPECT_EQ(model.GetCharFormat(3, 3, read), CFM_ALL);
    EXPECT_EQ(read, Bold());
    model.GetCharFormat(0, 0, read);
    EXPECT_EQ(read, Face("Sans"));
    // Shrinking a mixed range finds where its first format ends.
    int nEnd = model.Length();
    while (nEnd > 1 && model.GetCharFormat(0, nEnd, read) != CFM_ALL)
        --nEnd;
    EXPECT_EQ(nEnd, 2);
}

TEST(RichEditModel, DefaultAndInsertionFormats)
{
    CRichEditModel model;
    model.SetDefaultFormat(Face("Serif", 240), CFM_FACE | CFM_SIZE);
    EXPECT_EQ(model.DefaultFormat(), Face("Serif", 240));
    EXPECT_EQ(model.InsertionFormat(), Face("Serif", 240));  // an empty control's
    model.SetDefaultFormat(Face("x", 100, CFE_BOLD), CFM_BOLD);
    EXPECT_EQ(model.DefaultFormat(), Face("Serif", 240, CFE_BOLD));

    Fill(model);
    model.SetSelection(3, 3);
    EXPECT_EQ(model.InsertionFormat(), Bold());
    model.SetSelection(0, 0);
    EXPECT_EQ(model.InsertionFormat(), Face("Sans"));
    model.SetSelection(5, 5);  // behind the break: the break's format
    EXPECT_EQ(model.InsertionFormat(), Face("Sans"));
    // Set at the caret, it holds until the caret moves.
    model.SetSelection(3, 3);
    model.SetInsertionFormat(Face("", 400), CFM_SIZE);
    EXPECT_EQ(model.InsertionFormat(), Face("Sans", 400, CFE_BOLD));
    model.SetSelection(3, 3);
    EXPECT_EQ(model.InsertionFormat().yHeight, 400);
    model.SetSelection(2, 2);
    EXPECT_EQ(model.InsertionFormat(), Face("Sans"));
}

TEST(RichEditModel, ParagraphFormats)
{
    CRichEditModel model;
    model.Replace(0, 0, u"one\ntwo\nthree", Face("Sans"), UndoMode::None);
    ParaFormat indented;
    indented.dxStartIndent = 720;
    indented.dxRightIndent = 360;
    indented.dxOffset = -200;
    indented.wAlignment = PFA_CENTER;
    indented.tabs = {1440, 720};

    // A range touches the paragraphs of its characters: "e\nt" the first two.
    model.SetParaFormat(2, 5, indented, PFM_STARTINDENT | PFM_ALIGNMENT, UndoMode::Step);
    EXPECT_EQ(model.ParagraphFormat(0).dxStartIndent, 720);
    EXPECT_EQ(model.ParagraphFormat(1).wAlignment, PFA_CENTER);
    EXPECT_EQ(model.ParagraphFormat(1).dxRightIndent, 0);
    EXPECT_EQ(model.ParagraphFormat(2), ParaFormat{});
    // A whole paragraph with its break touches that paragraph only.
    model.SetParaFormat(4, 8, indented, PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS, UndoMode::Step);
    EXPECT_EQ(model.ParagraphFormat(1).dxRightIndent, 360);
    EXPECT_EQ(model.ParagraphFormat(1).dxOffset, -200);
    EXPECT_EQ(model.ParagraphFormat(1).tabs, (std::vector<LONG>{720, 1440}));  // ascending
    EXPECT_EQ(model.ParagraphFormat(2).dxRightIndent, 0);

    ParaFormat read;
    EXPECT_EQ(model.GetParaFormat(0, 3, read),
              PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS);
    EXPECT_EQ(model.GetParaFormat(0, 13, read), 0u);  // every attribute differs somewhere
    EXPECT_EQ(read.dxStartIndent, 720);
    EXPECT_EQ(model.GetParaFormat(4, 6, read) & PFM_TABSTOPS, PFM_TABSTOPS);

    // More than 32 stops keep the first 32; a bad alignment is ignored; the
    // relative indent adds.
    ParaFormat many;
    for (int i = 40; i > 0; --i)
        many.tabs.push_back(i * 100);
    many.wAlignment = 7;
    model.SetParaFormat(9, 9, many, PFM_TABSTOPS | PFM_ALIGNMENT, UndoMode::Step);
    EXPECT_EQ(model.ParagraphFormat(2).tabs.size(), static_cast<size_t>(MAX_TAB_STOPS));
    EXPECT_EQ(model.ParagraphFormat(2).wAlignment, PFA_LEFT);
    ParaFormat step;
    step.dxStartIndent = 100;
    model.SetParaFormat(9, 9, step, PFM_OFFSETINDENT, UndoMode::Step);
    model.SetParaFormat(9, 9, step, PFM_OFFSETINDENT, UndoMode::Step);
    EXPECT_EQ(model.ParagraphFormat(2).dxStartIndent, 200);

    // A new break copies the format of the paragraph it splits; joining two
    // paragraphs keeps the first one's.
    model.Replace(1, 1, u"\n", Face("Sans"), UndoMode::Step);
    EXPECT_EQ(model.ParagraphFormat(1), model.ParagraphFormat(0));
    EXPECT_EQ(model.ParagraphCount(), 4);
    model.Replace(1, 2, u"", Face("Sans"), UndoMode::Step);
    model.Replace(3, 4, u"", Face("Sans"), UndoMode::Step);  // "one" and "two" join
    EXPECT_EQ(model.ParagraphCount(), 2);
    EXPECT_EQ(model.ParagraphFormat(0).dxStartIndent, 720);
    EXPECT_EQ(model.ParagraphFormat(0).dxRightIndent, 0);
}

TEST(RichEditModel, WordMoves)
{
    CRichEditModel model;
    // 0    5    10   15
    // "one  two, three\nfour"
    model.Replace(0, 0, u"one  two, three\nfour", Face("Sans"), UndoMode::None);
    struct Case {
        const char* id;
        int nPos;
        int nLeft;
        int nRight;
        int nStart;
        int nEnd;
    };
    const Case cases[] = {
        {"start", 0, 0, 5, 0, 5},
        {"in-word", 1, 0, 5, 0, 5},
        {"in-spaces", 4, 0, 5, 0, 5},
        {"word-start", 5, 0, 8, 5, 8},
        {"punctuation", 8, 5, 10, 8, 10},
        {"before-break", 15, 10, 16, 10, 15},
        {"after-break", 16, 15, 20, 16, 20},
        {"end", 20, 16, 20, 16, 20},
        {"clamped", 99, 16, 20, 16, 20},
        {"negative", -3, 0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(model.WordLeft(c.nPos), c.nLeft);
        EXPECT_EQ(model.WordRight(c.nPos), c.nRight);
        EXPECT_EQ(model.WordStart(c.nPos), c.nStart);
        EXPECT_EQ(model.WordEnd(c.nPos), c.nEnd);
    }
    // Letters of other scripts make words as Latin ones do.
    CRichEditModel greek;
    greek.Replace(0, 0, u"\u03b1\u03b2\u03b3 \u0436\u0437", Face("Sans"), UndoMode::None);
    EXPECT_EQ(greek.WordRight(0), 4);
    EXPECT_EQ(greek.WordEnd(5), 6);
}

TEST(RichEditModel, UndoStepsAndTyping)
{
    CRichEditModel model;
    model.Replace(0, 0, u"ab", Face("Sans"), UndoMode::Step);
    for (char16_t ch : std::u16string(u"cde"))
        model.Replace(model.Caret(), model.Caret(), std::u16string(1, ch), Face("Sans"), UndoMode::Typing);
    EXPECT_EQ(model.Text(), u"abcde");
    // Three typed characters are one step.
    ASSERT_TRUE(model.CanUndo());
    model.Undo();
    EXPECT_EQ(model.Text(), u"ab");
    EXPECT_EQ(model.Caret(), 2);
    model.Undo();
    EXPECT_EQ(model.Text(), u"");
    EXPECT_FALSE(model.CanUndo());

    // Typing breaks into steps when the caret goes elsewhere, when the step
    // is closed and after a step of another kind.
    struct Case {
        const char* id;
        void (*between)(CRichEditModel&);
        int nUndos;  // to take "b" away
        const char16_t* afterUndos;
    };
    const Case cases[] = {
        {"caret-moved", [](CRichEditModel& m) { m.SetSelection(0, 0); }, 1, u"xya"},
        {"closed", [](CRichEditModel& m) { m.CloseTyping(); }, 1, u"xya"},
        {"other-step", [](CRichEditModel& m) { m.SetCharFormat(0, 1, Bold(), CFM_BOLD, UndoMode::Step); }, 1,
         u"xya"},
        {"nothing", [](CRichEditModel&) {}, 1, u"xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRichEditModel m;
        m.Replace(0, 0, u"xy", Face("Sans"), UndoMode::Step);
        m.Replace(2, 2, u"a", Face("Sans"), UndoMode::Typing);
        c.between(m);
        m.SetSelection(3, 3);
        m.Replace(3, 3, u"b", Face("Sans"), UndoMode::Typing);
        for (int i = 0; i < c.nUndos; ++i)
            m.Undo();
        EXPECT_EQ(m.Text(), c.afterUndos);
    }

    // Overwriting is a Replace of one character; undone, the old ones return
    // with their formats.
    CRichEditModel over;
    Fill(over);
    over.SetSelection(1, 1);
    for (char16_t ch : std::u16string(u"xyz"))
        over.Replace(over.Caret(), over.Caret() + 1, std::u16string(1, ch), Face("Sans"), UndoMode::Typing);
    EXPECT_EQ(over.Text(), u"axyz\nef");
    over.Undo();
    EXPECT_EQ(over.Text(), u"abCD\nef");
    EXPECT_EQ(over.FormatAt(2), Bold());
    EXPECT_EQ(over.Caret(), 1);

    // The same when each character to overwrite is selected first.
    CRichEditModel selected;
    Fill(selected);
    selected.SetSelection(1, 1);
    for (char16_t ch : std::u16string(u"xyz")) {
        selected.SetSelection(selected.Caret(), selected.Caret() + 1);
        selected.Replace(selected.SelMin(), selected.SelMax(), std::u16string(1, ch), Face("Sans"),
                         UndoMode::Typing);
    }
    EXPECT_EQ(selected.Text(), u"axyz\nef");
    selected.Undo();
    EXPECT_EQ(selected.Text(), u"abCD\nef");

    // EM_EMPTYUNDOBUFFER's work, and a replace that cannot be undone, leave
    // nothing to undo.
    over.Replace(0, 0, u"q", Face("Sans"), UndoMode::Step);
    over.EmptyUndo();
    EXPECT_FALSE(over.CanUndo());
    over.Replace(0, 0, u"q", Face("Sans"), UndoMode::Step);
    over.Replace(0, 0, u"r", Face("Sans"), UndoMode::None);
    EXPECT_FALSE(over.CanUndo());
    EXPECT_EQ(over.Text(), u"rqqabCD\nef");
}

TEST(RichEditModel, UndoRestoresFormatsAndParagraphs)
{
    CRichEditModel model;
    Fill(model);
    ParaFormat centred;
    centred.wAlignment = PFA_CENTER;
    model.SetParaFormat(6, 6, centred, PFM_ALIGNMENT, UndoMode::None);
    const std::u16string text = model.Text();
    const std::vector<int> formats = FormatsOf(model);
    const std::vector<ParaFormat> paras = ParasOf(model);

    model.SetSelection(1, 6);
    model.Replace(1, 6, u"", Face("Sans"), UndoMode::Step);  // joins the paragraphs
    EXPECT_EQ(model.Text(), u"af");
    EXPECT_EQ(model.ParagraphFormat(0).wAlignment, PFA_LEFT);
    const ChangedRange changed = model.Undo();
    EXPECT_EQ(changed.nStart, 1);
    EXPECT_EQ(changed.nOldEnd, 1);
    EXPECT_EQ(changed.nNewEnd, 6);
    EXPECT_TRUE(changed.bParagraphs);
    EXPECT_EQ(model.Text(), text);
    EXPECT_EQ(FormatsOf(model), formats);
    EXPECT_EQ(ParasOf(model), paras);
    EXPECT_EQ(model.Anchor(), 1);
    EXPECT_EQ(model.Caret(), 6);

    model.SetCharFormat(0, 7, Face("Serif", 300), CFM_FACE | CFM_SIZE, UndoMode::Step);
    model.SetParaFormat(0, 7, centred, PFM_ALIGNMENT, UndoMode::Step);
    model.Undo();
    model.Undo();
    EXPECT_EQ(FormatsOf(model), formats);
    EXPECT_EQ(ParasOf(model), paras);
}

TEST(RichEditModel, ModifiedFlag)
{
    CRichEditModel model;
    EXPECT_FALSE(model.IsModified());
    model.SetSelection(0, 0);
    model.Replace(0, 0, u"", Face("Sans"), UndoMode::Step);  // nothing changes
    EXPECT_FALSE(model.IsModified());
    model.Replace(0, 0, u"ab", Face("Sans"), UndoMode::Step);
    EXPECT_TRUE(model.IsModified());
    model.SetModified(false);
    model.SetCharFormat(0, 2, Face("Sans"), CFM_FACE, UndoMode::Step);  // the same format
    EXPECT_FALSE(model.IsModified());
    model.SetCharFormat(0, 2, Bold(), CFM_BOLD, UndoMode::Step);
    EXPECT_TRUE(model.IsModified());
    // Undoing a step brings back the flag it found.
    model.Undo();
    EXPECT_FALSE(model.IsModified());
    model.Undo();
    EXPECT_FALSE(model.IsModified());
    ParaFormat indented;
    indented.dxStartIndent = 720;
    model.SetParaFormat(0, 0, indented, PFM_STARTINDENT, UndoMode::None);
    EXPECT_TRUE(model.IsModified());
}

TEST(RichEditModel, PositionsClampedAndLimit)
{
    CRichEditModel model;
    Fill(model);
    model.SetSelection(-5, 100);
    EXPECT_EQ(model.Anchor(), 0);
    EXPECT_EQ(model.Caret(), 7);
    model.SetSelection(6, 2);
    EXPECT_EQ(model.SelMin(), 2);
    EXPECT_EQ(model.SelMax(), 6);
    EXPECT_EQ(model.TextOf(4, 1), u"bCD");
    EXPECT_EQ(model.TextOf(5, 50), u"ef");
    EXPECT_EQ(model.CharAt(-1), 0);
    EXPECT_EQ(model.CharAt(7), 0);
    EXPECT_EQ(model.ParagraphOf(99), 1);
    EXPECT_EQ(model.ParagraphStart(9), 5);
    EXPECT_EQ(model.ParagraphEnd(-2), 4);
    EXPECT_EQ(model.ParagraphFormat(9), ParaFormat{});
    EXPECT_EQ(model.Format(-1), model.DefaultFormat());
    EXPECT_TRUE(model.Runs(9, 12).empty());
    EXPECT_FALSE(model.IsProtected(0, 7));
    model.SetCharFormat(3, 4, Face("", 0, CFE_PROTECTED), CFM_PROTECTED, UndoMode::None);
    EXPECT_TRUE(model.IsProtected(0, 7));
    EXPECT_TRUE(model.IsProtected(4, 3));
    EXPECT_FALSE(model.IsProtected(4, 7));
    EXPECT_FALSE(model.IsProtected(3, 3));

    // The model takes text whole past the limit: the pipeline holds to it.
    EXPECT_EQ(model.Limit(), kDefaultLimit);
    model.SetLimit(3);
    model.Replace(0, 0, u"longer than three", Face("Sans"), UndoMode::Step);
    EXPECT_EQ(model.Length(), 24);
    model.SetLimit(0);
    EXPECT_EQ(model.Limit(), kDefaultLimit);
    model.SetLimit(-7);
    EXPECT_EQ(model.Limit(), kDefaultLimit);
}

// Any run of undoable edits, undone step by step, leaves the text, each
// character's format and each paragraph's format as they were.
TEST(RichEditModel, UndoingEveryStepRestoresTheStart)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        CRichEditModel model;
        model.Replace(0, 0, u"Start\nof the\r\ntext", Face("Sans"), UndoMode::None);
        const std::u16string text = model.Text();
        const std::vector<int> formats = FormatsOf(model);
        const std::vector<ParaFormat> paras = ParasOf(model);
        const std::u16string pieces[] = {u"x", u"\n", u"yz", u"\r\n", u"", u"long piece\nwith break"};
        for (int op = 0; op < 30; ++op) {
            const int a = pick(model.Length() + 1);
            const int b = pick(model.Length() + 1);
            switch (pick(5)) {
            case 0:
                model.Replace(a, b, pieces[pick(6)], Face(pick(2) ? "Sans" : "Serif"), UndoMode::Step);
                break;
            case 1:
                model.SetSelection(a, a);
                model.Replace(a, a + pick(2), pieces[pick(3)], Bold(), UndoMode::Typing);
                break;
            case 2:
                model.SetCharFormat(a, b, Face("Mono", 100 * (1 + pick(4)), CFE_ITALIC),
                                    pick(2) ? CFM_SIZE : CFM_ITALIC | CFM_FACE, UndoMode::Step);
                break;
            case 3: {
                ParaFormat para;
                para.dxStartIndent = 100 * pick(5);
                para.wAlignment = static_cast<WORD>(1 + pick(3));
                model.SetParaFormat(a, b, para, PFM_STARTINDENT | PFM_ALIGNMENT, UndoMode::Step);
                break;
            }
            default:
                model.SetSelection(a, b);
                break;
            }
        }
        while (model.CanUndo())
            model.Undo();
        EXPECT_EQ(model.Text(), text);
        EXPECT_EQ(FormatsOf(model), formats);
        EXPECT_EQ(ParasOf(model), paras);
    }
}

}  // namespace
