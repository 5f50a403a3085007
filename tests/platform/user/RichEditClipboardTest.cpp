// The rich-edit control and the clipboard: the selection goes out as
// Unicode and as 8-bit text in the process's code page with its locale;
// Unicode text comes in, else 8-bit text in its locale's code page; cutting,
// pasting and clearing are offered to the parent as the message that asked;
// no RTF either way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "tests/platform/user/RichEditInputFixture.h"

namespace wmtest {
namespace {

// Drives a rich-edit control by message and by key, with the clipboard as the other end.
// SetClipboard fills it with blocks made by Bytes, Ansi and Locale; Read and its two wrappers copy
// them out. The clipboard is state that the control and the helpers share: UnicodeText reads the
// control by copying from it, which replaces what was there, so anything a test wants to know of
// the earlier contents must be read first.
class RichEditClipboard : public RichEditInputTest {
protected:
    using Block = std::pair<UINT, std::string>;  // a format and its bytes

    void SetClipboard(const std::vector<Block>& blocks)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on with the clipboard
        // unchanged.
        ASSERT_TRUE(OpenClipboard(m_hwndParent));
        // Formats left from before would otherwise stay beside the new ones, and an old
        // CF_UNICODETEXT would win over a new CF_TEXT.
        EmptyClipboard();
        for (const auto& [format, bytes] : blocks) {
            HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
            GlobalUnlock(hMem);
            // Once this succeeds the clipboard owns the block, so it is not freed here.
            EXPECT_NE(SetClipboardData(format, hMem), nullptr);
        }
        CloseClipboard();
    }

    static std::string Bytes(const std::u16string& text)
    {
        // The terminating zero is part of the block: u"ab" gives 6 bytes.
        return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(char16_t));
    }

    // One byte more than the text takes in the terminator, so even an empty text gives a block of
    // one byte.
    static std::string Ansi(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }

    static std::string Locale(LCID lcid)
    {
        return std::string(reinterpret_cast<const char*>(&lcid), sizeof lcid);
    }

    // A format's bytes ("" when absent).
    static std::string Read(UINT format)
    {
        std::string bytes;
        // A clipboard that cannot be opened reads the same as an absent format.
        if (!OpenClipboard(nullptr))
            return bytes;
        if (HGLOBAL hMem = GetClipboardData(format)) {
            // The handle stays the clipboard's, so the bytes are copied out before it is closed
            // and nothing is freed. The terminator comes along; ReadUnicode and ReadAnsi cut
            // there.
            bytes.assign(static_cast<const char*>(GlobalLock(hMem)), GlobalSize(hMem));
            GlobalUnlock(hMem);
        }
        CloseClipboard();
        return bytes;
    }

    static std::u16string ReadUnicode()
    {
        const std::string bytes = Read(CF_UNICODETEXT);
        std::u16string text(bytes.size() / 2, u'\0');
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
        // Without a zero, find gives npos and substr keeps the whole text.
        return text.substr(0, text.find(u'\0'));
    }

    static std::string ReadAnsi()
    {
        const std::string bytes = Read(CF_TEXT);
        return bytes.substr(0, bytes.find('\0'));
    }

    void SelectAll()
    {
        // An end of -1 stands for the end of the text.
        CHARRANGE cr{0, -1};
        SendMessage(m_hwndRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    }

    // The control's text as Unicode, read back through the clipboard.
    std::u16string UnicodeText()
    {
        // The selection is lost as well as the clipboard's contents. An empty control copies
        // nothing, so the result would then be whatever Unicode text the clipboard already held.
        SelectAll();
        SendMessage(m_hwndRich, WM_COPY, 0, 0);
        return ReadUnicode();
    }
};

TEST_F(RichEditClipboard, CopyPutsUnicodeAnsiAndTheLocale)
{
    // A break counts as one position although it is given as CR LF, so 1 to 4 covers b, the break
    // and c.
    MakeRich("ab\r\ncd", 1, 4);
    SendMessage(m_hwndRich, WM_COPY, 0, 0);
    EXPECT_EQ(ReadUnicode(), u"b\r\nc") << "breaks go out as CR LF";
    EXPECT_EQ(ReadAnsi(), "b\r\nc");
    EXPECT_EQ(Read(CF_LOCALE), Locale(0x0409)) << "the locale of the process's code page";
    EXPECT_EQ(Text(), "ab\ncd") << "a copy changes nothing";

    // Characters the process's code page lacks keep their Unicode form.
    SetClipboard({{CF_UNICODETEXT, Bytes(u"αβ x")}});
    MakeRich("", 0, 0);
    SendMessage(m_hwndRich, WM_PASTE, 0, 0);
    EXPECT_EQ(UnicodeText(), u"αβ x");
    // UnicodeText has just copied from the control, so this is its own 8-bit form, with a '?' for
    // each Greek letter, and not the block set above.
    EXPECT_EQ(ReadAnsi(), "?? x");
}

TEST_F(RichEditClipboard, NothingSelectedCopiesNothing)
{
    SetClipboard({{CF_TEXT, Ansi("kept")}});
    MakeRich("abc", 1, 1);
    SendMessage(m_hwndRich, WM_COPY, 0, 0);
    SendMessage(m_hwndRich, WM_CUT, 0, 0);
    EXPECT_EQ(ReadAnsi(), "kept");
    EXPECT_EQ(Text(), "abc");
}

TEST_F(RichEditClipboard, PasteReadsUnicodeElseTextInItsLocalesCodePage)
{
    struct Case {
        const char* id;
        std::vector<Block> blocks;
        std::u16string text;
    };
    // Each block is pasted between x and y, so a character lost or added at either end shows.
    // Expected breaks are CR LF because the text is read back by a copy. The unterminated block is
    // four bytes, two UTF-16 units with no zero behind them.
    const std::vector<Case> cases = {
        {"unicode", {{CF_UNICODETEXT, Bytes(u"Ωμέγα")}}, u"xΩμέγαy"},
        {"unicode first", {{CF_TEXT, Ansi("ansi")}, {CF_UNICODETEXT, Bytes(u"wide")}}, u"xwidey"},
        {"text in the process's code page", {{CF_TEXT, Ansi("caf\xE9")}}, u"xcaféy"},
        {"text in its locale's code page",
         {{CF_TEXT, Ansi("\xCF\xF0\xE8")}, {CF_LOCALE, Locale(0x0419)}},
         u"xПриy"},
        {"CR LF is one break", {{CF_TEXT, Ansi("1\r\n2\r3\n4")}}, u"x1\r\n2\r\n3\r\n4y"},
        {"up to the first zero", {{CF_UNICODETEXT, Bytes(u"ab") + Bytes(u"cd")}}, u"xaby"},
        {"an unterminated block", {{CF_UNICODETEXT, std::string("a\0b\0", 4)}}, u"xaby"},
        {"braces are text", {{CF_TEXT, Ansi("{\\rtf1\\b x}")}}, u"x{\\rtf1\\b x}y"},
        {"RTF alone is not read", {{RegisterClipboardFormat("Rich Text Format"), Ansi("{\\rtf1 z}")}}, u"xy"},
        {"empty text", {{CF_TEXT, Ansi("")}}, u"xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetClipboard(c.blocks);
        MakeRich("xy", 1, 1);
        SendMessage(m_hwndRich, WM_PASTE, 0, 0);
        EXPECT_EQ(UnicodeText(), c.text);
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditClipboard, PastedCharactersTakeACharsetThatHoldsThem)
{
    SetClipboard({{CF_TEXT, Ansi("\xCF\xF0\xE8")}, {CF_LOCALE, Locale(0x0419)}});
    MakeRich("", 0, 0);
    SendMessage(m_hwndRich, WM_PASTE, 0, 0);
    SelectAll();
    CHARFORMAT cf{};
    SendMessage(m_hwndRich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    // The mask bit says that the whole selection has one charset; without it bCharSet would not
    // speak for all three letters.
    EXPECT_NE(cf.dwMask & CFM_CHARSET, 0u);
    EXPECT_EQ(cf.bCharSet, RUSSIAN_CHARSET);
}

TEST_F(RichEditClipboard, CutMovesTheSelectionToTheClipboard)
{
    MakeRich("one two", 3, 7);
    SendMessage(m_hwndRich, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "one");
    EXPECT_EQ(ReadAnsi(), " two");
    // The text is not protected, so no PROTECTED comes before the change.
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"SELCHANGE", "CHANGE"}));
    SendMessage(m_hwndRich, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(), "one two") << "a cut is undone";
}

// A refused change leaves the text, the selection and the clipboard.
TEST_F(RichEditClipboard, ProtectedTextIsOfferedWithTheMessageAndKept)
{
    struct Case {
        const char* id;
        UINT msg;
    };
    const std::vector<Case> cases = {{"cut", WM_CUT}, {"paste", WM_PASTE}, {"clear", WM_CLEAR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetClipboard({{CF_TEXT, Ansi("clip")}});
        MakeRich("one two", 0, 0);
        Protect(4, 7);
        m_bRefuse = true;
        SendMessage(m_hwndRich, c.msg, 0, 0);
        m_driver.RunUntilIdle();
        ASSERT_EQ(m_protected.size(), 1u);
        EXPECT_EQ(m_protected[0].msg, c.msg);
        EXPECT_EQ(m_protected[0].chrg.cpMin, 4);
        EXPECT_EQ(m_protected[0].chrg.cpMax, 7);
        EXPECT_EQ(Text(), "one two");
        // The message acts on the protected range, 4 to 7, not on the caret at 0 that MakeRich was
        // given.
        EXPECT_EQ(Selection().cpMin, 4);
        EXPECT_EQ(Selection().cpMax, 7);
        EXPECT_EQ(ReadAnsi(), "clip");
        EXPECT_EQ(Notifications(), std::vector<std::string>{"PROTECTED"});
        // Cleared before the next round, which builds a new control and protects its text again.
        m_bRefuse = false;
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditClipboard, PastePastTheLimitIsRefusedWhole)
{
    SetClipboard({{CF_TEXT, Ansi("defg")}});
    MakeRich("abc", 3, 3);
    // Three characters and four pasted make 7: over a limit of 5 none goes in, not even the two
    // that would fit, while a limit of 7 is met exactly.
    SendMessage(m_hwndRich, EM_EXLIMITTEXT, 0, 5);
    SendMessage(m_hwndRich, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Notifications(), std::vector<std::string>{"MAXTEXT"});
    SendMessage(m_hwndRich, EM_EXLIMITTEXT, 0, 7);
    SendMessage(m_hwndRich, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "abcdefg") << "up to the limit it goes in";
}

TEST_F(RichEditClipboard, WmClearDeletesTheSelection)
{
    MakeRich("one two", 3, 7);
    SendMessage(m_hwndRich, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(), "one");
    // Read gives "" for an absent format, so this rests on no CF_TEXT being there when the test
    // starts.
    EXPECT_EQ(ReadAnsi(), "") << "nothing goes to the clipboard";
}

TEST_F(RichEditClipboard, TheKeysCopyCutAndPaste)
{
    struct Case {
        const char* id;
        std::vector<std::string> steps;
        const char* text;
        const char* clip;
    };
    // The selection is " two", which a paste replaces: "one" and "old" give "oneold". After a cut,
    // the first paste restores "one two" and the second adds " two" behind it.
    const std::vector<Case> cases = {
        {"ctrl c", {"<C-C>"}, "one two", " two"},
        {"ctrl insert", {"<C-Ins>"}, "one two", " two"},
        {"ctrl x", {"<C-X>"}, "one", " two"},
        {"shift delete", {"<S-Del>"}, "one", " two"},
        {"ctrl v", {"<C-V>"}, "oneold", "old"},
        {"shift insert", {"<S-Ins>"}, "oneold", "old"},
        {"cut then paste twice", {"<C-X>", "<C-V>", "<C-V>"}, "one two two", " two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Known contents, so a copy or cut that did nothing would leave "old" and fail the clip
        // check.
        SetClipboard({{CF_TEXT, Ansi("old")}});
        MakeRich("one two", 3, 7);
        Run(c.steps);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(ReadAnsi(), c.clip);
        DestroyWindow(m_hwndRich);
    }
}

}  // namespace
}  // namespace wmtest
