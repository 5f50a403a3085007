// The rich-edit control's character sets: ANSI text goes in in the code page
// of its format's charset and comes out each character in its own; a typed
// or pasted character keeps the insertion charset when its code page holds
// it, else takes the face's first that does, else the first of 1250..1258;
// a new charset is announced to the control itself (WM_INPUTLANGCHANGE)
// before the text goes in; characters no code page holds are dropped when
// typed and become '?' when pasted, with a beep; RTF-like text is text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Keyboard.h"
#include "platform/user/KeyboardLayout.h"
#include "platform/user/RichEditInternal.h"
#include "tests/platform/user/RichEditNotifyFixture.h"

using namespace wmtest;

namespace {

WNDPROC s_prevProc = nullptr;
std::vector<std::string>* s_notes = nullptr;
LPARAM s_lastLayout = 0;

// The subclass catching what the control tells itself of the input charset,
// as the in-place editor does.
LRESULT CALLBACK ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUTLANGCHANGE && s_notes != nullptr) {
        s_notes->push_back("LANG " + std::to_string(wParam));
        s_lastLayout = lParam;
    }
    return CallWindowProc(s_prevProc, hwnd, message, wParam, lParam);
}

class RichEditCharset : public RichEditTest {
protected:
    void SetUp() override
    {
        RichEditTest::SetUp();
        platform::SetProcessCodePage(1252);
        MakeRichEdit();
        s_prevProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(m_hwndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListeningProc)));
        s_notes = &m_notes;
        SetFormat(SCF_DEFAULT, "Arial", ANSI_CHARSET);
    }

    void TearDown() override
    {
        s_notes = nullptr;
        platform::SetProcessCodePage(0);
        RichEditTest::TearDown();
    }

    void SetFormat(WPARAM nWhich, const char* face, BYTE charset)
    {
        CHARFORMAT cf{};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_FACE | CFM_CHARSET;
        cf.bCharSet = charset;
        std::strncpy(cf.szFaceName, face, sizeof cf.szFaceName - 1);
        Send(EM_SETCHARFORMAT, nWhich, reinterpret_cast<LPARAM>(&cf));
    }

    BYTE CharsetAt(int nPos)
    {
        const CHARRANGE before = Selection();
        Select(nPos, nPos + 1);
        CHARFORMAT cf{};
        cf.cbSize = sizeof cf;
        Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        Select(before.cpMin, before.cpMax);
        return cf.bCharSet;
    }

    std::string SelText()
    {
        const CHARRANGE cr = Selection();
        std::string text(static_cast<size_t>(cr.cpMax - cr.cpMin) * 2 + 1, '\0');
        const auto n = static_cast<size_t>(Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data())));
        text.resize(n);
        return text;
    }

    std::string AllText()
    {
        const CHARRANGE before = Selection();
        Select(0, -1);
        const std::string text = SelText();
        Select(before.cpMin, before.cpMax);
        return text;
    }

    // Typed through the input method's path, as WM_UNICHAR.
    void Type(const char* utf8)
    {
        m_driver.TypeUnicode(utf8);
        m_driver.RunUntilIdle();
    }

    size_t Beeps() { return m_driver.Host().GetBeeps().size(); }

    void PutOnClipboard(const std::u16string& text)
    {
        ASSERT_TRUE(OpenClipboard(m_hwndParent));
        EmptyClipboard();
        const size_t nBytes = (text.size() + 1) * sizeof(char16_t);
        HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, nBytes);
        std::memcpy(GlobalLock(hMem), text.c_str(), nBytes);
        GlobalUnlock(hMem);
        SetClipboardData(CF_UNICODETEXT, hMem);
        CloseClipboard();
    }
};

}  // namespace

TEST_F(RichEditCharset, GreekAndLatinRunsReadBackEachInItsCodePage)
{
    SetFormat(SCF_SELECTION, "Arial", GREEK_CHARSET);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\xC1\xE2\xE3"));  // alpha, beta, gamma in 1253
    SetFormat(SCF_SELECTION, "Arial", ANSI_CHARSET);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("ab\xE9"));  // e acute in 1252
    SetFormat(SCF_SELECTION, "Arial", RUSSIAN_CHARSET);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\xE0"));  // Cyrillic a in 1251

    EXPECT_EQ(CharsetAt(0), GREEK_CHARSET);
    EXPECT_EQ(CharsetAt(4), ANSI_CHARSET);
    EXPECT_EQ(CharsetAt(6), RUSSIAN_CHARSET);
    EXPECT_EQ(AllText(),
              "\xC1\xE2\xE3"
              "ab\xE9\xE0");
    // Character by character, as the editor reads a range back.
    const char* expected[] = {"\xC1", "\xE2", "\xE3", "a", "b", "\xE9", "\xE0"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        Select(i, i + 1);
        EXPECT_EQ(SelText(), expected[i]);
    }
    // The wide form goes in as it is, in the insertion format.
    Select(7, 7);
    SetFormat(SCF_SELECTION, "Arial", GREEK_CHARSET);
    SendMessage(m_hwndEdit, platform::richedit::kReplaceSelWide, FALSE, reinterpret_cast<LPARAM>(u"\u03C9"));
    EXPECT_EQ(CharsetAt(7), GREEK_CHARSET);
    Select(7, 8);
    EXPECT_EQ(SelText(), "\xF9");
}

TEST_F(RichEditCharset, ATypedCharacterTakesTheFirstCharsetThatHoldsIt)
{
    const struct {
        const char* id;
        BYTE insertion;
        const char* utf8;
        BYTE expected;
    } rows[] = {
        {"the insertion charset holds it", ANSI_CHARSET, "\xC3\xA9", ANSI_CHARSET},
        {"an ASCII letter stays Greek", GREEK_CHARSET, "x", GREEK_CHARSET},
        {"Cyrillic: the face's first that holds it", ANSI_CHARSET, "\xD0\xB0", RUSSIAN_CHARSET},
        {"Polish: the face's Central European before Baltic", ANSI_CHARSET, "\xC4\x85", EASTEUROPE_CHARSET},
        {"A umlaut after Greek: the face's Western before 1250", GREEK_CHARSET, "\xC3\x84", ANSI_CHARSET},
        {"Greek in a Cyrillic run", RUSSIAN_CHARSET, "\xCE\xB2", GREEK_CHARSET},
        {"Hebrew: a face or a code page", ANSI_CHARSET, "\xD7\x90", HEBREW_CHARSET},
    };
    int nPos = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        Select(nPos, nPos);
        SetFormat(SCF_SELECTION, "Arial", row.insertion);
        Type(row.utf8);
        ASSERT_EQ(Selection().cpMin, nPos + 1);
        EXPECT_EQ(CharsetAt(nPos), row.expected);
        ++nPos;
    }
}

TEST_F(RichEditCharset, ANewCharsetIsAnnouncedBeforeTheTextGoesIn)
{
    SetProtectedText("");
    Type("a");
    Type("b");
    Type("\xD0\xB0");  // Cyrillic a
    Type("x");         // held by the Cyrillic insertion format: no new charset
    Select(1, 1);      // behind the Latin b
    Type("c");
    EXPECT_EQ(m_notes,
              (std::vector<std::string>{
                  "LANG 0",
                  "PROTECTED WM_CHAR 97 0-0",
                  "SELCHANGE 1-1 0",
                  "CHANGE",
                  "PROTECTED WM_CHAR 98 1-1",
                  "SELCHANGE 2-2 0",
                  "CHANGE",
                  "LANG 204",
                  "PROTECTED WM_CHAR 1072 2-2",
                  "SELCHANGE 3-3 0",
                  "CHANGE",
                  "PROTECTED WM_CHAR 120 3-3",
                  "SELCHANGE 4-4 0",
                  "CHANGE",
                  "SELCHANGE 1-1 0",
                  "LANG 0",
                  "PROTECTED WM_CHAR 99 1-1",
                  "SELCHANGE 2-2 0",
                  "CHANGE",
              }));
    EXPECT_EQ(AllText(), "acb\xE0x");
    EXPECT_EQ(s_lastLayout, reinterpret_cast<LPARAM>(GetKeyboardLayout(0)));

    // A refused change was still announced: the announcement says what
    // comes, the parent's answer whether it does.
    m_notes.clear();
    m_onProtected = [](const ENPROTECTED&) -> LRESULT { return 1; };
    Select(5, 5);
    Type("\xCE\xB1");
    EXPECT_EQ(m_notes,
              (std::vector<std::string>{"SELCHANGE 5-5 0", "LANG 161", "PROTECTED WM_CHAR 945 5-5"}));
    EXPECT_EQ(AllText(), "acb\xE0x");
}

TEST_F(RichEditCharset, TypedCharactersNoCodePageHoldsAreDropped)
{
    SetProtectedText("ab");
    Select(1, 1);
    m_notes.clear();
    const size_t nBeeps = Beeps();
    Type("\xE4\xB8\xAD");      // a CJK letter
    Type("\xF0\x9F\x98\x80");  // an emoji, beyond the BMP
    EXPECT_EQ(Beeps(), nBeeps + 2);
    EXPECT_TRUE(m_notes.empty()) << "neither announced nor offered";
    EXPECT_EQ(AllText(), "ab");
    EXPECT_EQ(Selection().cpMin, 1);
}

TEST_F(RichEditCharset, PastedCharactersNoCodePageHoldsBecomeQuestionMarks)
{
    SetProtectedText("");
    PutOnClipboard(u"a\u4E2Db\U0001F600");
    const size_t nBeeps = Beeps();
    Send(WM_PASTE);
    EXPECT_EQ(Beeps(), nBeeps + 1) << "one beep for all";
    EXPECT_EQ(AllText(), "a?b?");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 4);
    EXPECT_EQ(m_notes.front(), "LANG 0");
    EXPECT_EQ(m_notes[1], "PROTECTED WM_PASTE 0 0-0");
}

TEST_F(RichEditCharset, APasteOfSeveralCharsetsGoesInRunByRun)
{
    SetProtectedText("");
    PutOnClipboard(u"ab\u03B1\u03B2c");
    Send(WM_PASTE);
    EXPECT_EQ(AllText(),
              "ab\xE1\xE2"
              "c");
    EXPECT_EQ(CharsetAt(0), ANSI_CHARSET);
    EXPECT_EQ(CharsetAt(2), GREEK_CHARSET);
    // c takes the insertion format's charset again: it holds it.
    EXPECT_EQ(CharsetAt(4), ANSI_CHARSET);
    std::vector<std::string> langs;
    for (const std::string& note : m_notes) {
        if (note.rfind("LANG", 0) == 0 || note.rfind("PROTECTED", 0) == 0)
            langs.push_back(note);
    }
    EXPECT_EQ(langs,
              (std::vector<std::string>{"LANG 0", "PROTECTED WM_PASTE 0 0-0", "LANG 161",
                                        "PROTECTED WM_PASTE 0 2-2", "LANG 0", "PROTECTED WM_PASTE 0 4-4"}));
    // One undo takes the whole paste away.
    Send(EM_UNDO);
    EXPECT_EQ(AllText(), "");
}

TEST_F(RichEditCharset, RtfLikeTextIsText)
{
    const char* kRtf = "{\\rtf1\\b x}";
    Type(kRtf);
    EXPECT_EQ(AllText(), kRtf);
    Select(0, -1);
    PutOnClipboard(u"{\\rtf1\\b y}");
    Send(WM_PASTE);
    EXPECT_EQ(AllText(), "{\\rtf1\\b y}");
    CHARFORMAT cf{};
    cf.cbSize = sizeof cf;
    Select(0, -1);
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwMask & CFM_BOLD);
    EXPECT_FALSE(cf.dwEffects & CFE_BOLD) << "no control word was read";
}

TEST_F(RichEditCharset, WmCharBytesAreReadInTheProcessCodePage)
{
    m_driver.TypeText("\xE9");
    m_driver.RunUntilIdle();
    EXPECT_EQ(CharsetAt(0), ANSI_CHARSET);
    platform::SetProcessCodePage(1251);
    m_driver.TypeText("\xE0");  // Cyrillic a in 1251
    m_driver.RunUntilIdle();
    EXPECT_EQ(CharsetAt(1), RUSSIAN_CHARSET);
    EXPECT_EQ(AllText(), "\xE9\xE0") << "each in its own code page, whatever the process's";
    platform::SetProcessCodePage(1252);
    EXPECT_EQ(AllText(), "\xE9\xE0");
}

TEST_F(RichEditCharset, TheControlTakesUnicodeAndOverwritesWithIt)
{
    EXPECT_EQ(Send(WM_UNICHAR, UNICODE_NOCHAR), TRUE);
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ab\ncd"));
    Select(1, 1);
    m_driver.PressKey(VK_INSERT);
    m_driver.RunUntilIdle();
    Type("\xC3\xA9");  // over b
    Type("\xC3\xA8");  // before the break: inserted
    Type("\xC3\xAA");
    EXPECT_EQ(AllText(), "a\xE9\xE8\xEA\ncd");
}

TEST_F(RichEditCharset, TheCompositionIsNoEdit)
{
    SetProtectedText("ab");
    Select(1, 1);
    m_driver.RunUntilIdle();
    m_notes.clear();
    const platform::CaretInfo before = m_driver.Caret();
    m_driver.Preedit("n\xC3\xAD", 2);
    m_driver.RunUntilIdle();
    const platform::CaretInfo during = m_driver.Caret();
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(AllText(), "ab");
    EXPECT_EQ(Send(EM_GETMODIFY), FALSE);
    EXPECT_GT(during.rc.left, before.rc.left) << "the caret stands inside the composition";
    m_driver.Preedit("", 0);
    Type("\xC3\xAD");
    EXPECT_EQ(AllText(),
              "a\xED"
              "b")
        << "the commit is the edit";
}

TEST_F(RichEditCharset, AVietnameseLetterGoesInAsBaseAndToneMark)
{
    // A with dot below has no byte of its own in 1258: it goes in as 1258
    // writes it, so the text keeps a byte a character.
    Type("\xE1\xBA\xA0");
    ASSERT_EQ(Selection().cpMin, 2);
    EXPECT_EQ(CharsetAt(0), VIETNAMESE_CHARSET);
    EXPECT_EQ(CharsetAt(1), VIETNAMESE_CHARSET);
    EXPECT_EQ(AllText(), "A\xF2");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 2);
    EXPECT_EQ(Text(), "A\xF2");
    EXPECT_EQ(m_notes.front(), "LANG 163");
    // Read in again, the bytes stay what they were.
    Select(0, -1);
    SetFormat(SCF_SELECTION, "Arial", VIETNAMESE_CHARSET);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("A\xF2\xC3"));
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 3);
    EXPECT_EQ(AllText(), "A\xF2\xC3");
    // A character put in whole through the wide form reads back as '?'.
    SendMessage(m_hwndEdit, platform::richedit::kReplaceSelWide, FALSE, reinterpret_cast<LPARAM>(u"\u1EA0"));
    EXPECT_EQ(AllText(), "A\xF2\xC3?");
}
