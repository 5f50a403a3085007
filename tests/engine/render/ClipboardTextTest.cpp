// Clipboard text with its character set: bytes and set survive Copy and
// Paste, and Paste stays within what the clipboard holds when the blocks come
// from elsewhere (no zero byte, a locale block too short, none at all). A
// clipboard held open by another window, or by the program without one,
// makes both fail cleanly and stays open for its holder.
#include "engine/render/ClipboardText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Locale.h"
#include "platform/ole/Clipboard.h"
#include "tests/support/TestWindow.h"

namespace {

// Copies through CopyTextToClipboard and reads back through PasteTextFromClipboard, while
// PutBlocks and ClipboardLocaleId reach the clipboard directly to plant data or to look at what
// was written. Two windows keep the roles apart: the code under test is given Editor(), and
// Other() plays the foreign program or the holder. The clipboard and the process code page are
// shared by the tests, so the fixture resets them. Output variables start from marks such as
// "stale" and 99, so a value left alone can be told from one that was written.
HWND Editor()
{
    return testenv::TestWindow("editor");
}

HWND Other()
{
    return testenv::TestWindow("other");
}

class ClipboardTextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetClipboard(); }
    // One test sets code page 1251. If it lingered, later tests that expect ANSI_CHARSET for text
    // without a locale block would get another set.
    void TearDown() override
    {
        platform::ResetClipboard();
        platform::SetProcessCodePage(0);
        testenv::DestroyTestWindows();
    }

    // Puts raw blocks on the clipboard as another program might.
    static void PutBlocks(const std::string& text, const std::string* locale)
    {
        ASSERT_TRUE(OpenClipboard(Other()));
        // Emptying makes the window that opened the clipboard its owner, so the blocks belong to
        // Other(). It also drops what an earlier case left, such as a CF_LOCALE block that this
        // case does not replace.
        ASSERT_TRUE(EmptyClipboard());
        // After a successful SetClipboardData the system owns the handle, so the block is not
        // freed here.
        ASSERT_TRUE(SetClipboardData(CF_TEXT, Block(text)));
        if (locale) {
            ASSERT_TRUE(SetClipboardData(CF_LOCALE, Block(*locale)));
        }
        ASSERT_TRUE(CloseClipboard());
    }

    // Makes a movable block, the kind SetClipboardData takes, with exactly these bytes and no
    // added terminator. That lets a case leave out the zero byte or give a locale fewer than 4
    // bytes.
    static HGLOBAL Block(const std::string& bytes)
    {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!bytes.empty())
            std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }

    // The clipboard's CF_LOCALE as a 32-bit id, or -1 when absent.
    static long long ClipboardLocaleId()
    {
        // The answer -2 keeps a clipboard that could not be opened apart from one without a
        // locale.
        if (!OpenClipboard(Other()))
            return -2;
        long long id = -1;
        // A block of another size counts as absent, so a matching id also proves that exactly 4
        // bytes were written. The handle stays the clipboard's: it is unlocked but not freed.
        if (HANDLE h = GetClipboardData(CF_LOCALE); h && GlobalSize(h) == 4) {
            DWORD value = 0;
            std::memcpy(&value, GlobalLock(h), 4);
            GlobalUnlock(h);
            id = value;
        }
        CloseClipboard();
        return id;
    }
};

}  // namespace

TEST_F(ClipboardTextTest, TextAndCharsetRoundTrip)
{
    // The locale written stands for the character set, not for the language of the text: the
    // polish row expects 0x0405, although CharsetAndLocaleLookups lists polish as 0x0415. Both
    // lead to EASTEUROPE_CHARSET.
    const struct {
        const char* id;
        std::string text;
        int charset;       // -1: none given
        long long locale;  // the CF_LOCALE written, -1 none
        BYTE pasted;       // the set Paste reports
    } cases[] = {
        {"ansi", "Hello, world", ANSI_CHARSET, 0x0403, ANSI_CHARSET},
        {"empty", "", ANSI_CHARSET, 0x0403, ANSI_CHARSET},
        {"crlf-lines", "one\r\ntwo\r\n", ANSI_CHARSET, 0x0403, ANSI_CHARSET},
        {"high-bytes", "\x80\x9f\xa0\xc9\xff", ANSI_CHARSET, 0x0403, ANSI_CHARSET},
        {"polish", "Za\xbf\xf3\xb3\xe6 g\xea\x9c", EASTEUROPE_CHARSET, 0x0405, EASTEUROPE_CHARSET},
        {"russian", "\xcf\xf0\xe8\xe2\xe5\xf2", RUSSIAN_CHARSET, 0x0402, RUSSIAN_CHARSET},
        {"greek", "\xe1\xe2\xe3", GREEK_CHARSET, 0x0408, GREEK_CHARSET},
        {"turkish", "\xfe\xf0\xdd", TURKISH_CHARSET, 0x041F, TURKISH_CHARSET},
        {"hebrew", "\xe0\xe1", HEBREW_CHARSET, 0x040D, HEBREW_CHARSET},
        {"arabic", "\xc7\xe1", ARABIC_CHARSET, 0x0401, ARABIC_CHARSET},
        {"baltic", "\xe0\xe8", BALTIC_CHARSET, 0x0425, BALTIC_CHARSET},
        {"vietnamese", "a\xec", VIETNAMESE_CHARSET, 0x042A, VIETNAMESE_CHARSET},
        // No locale has the symbol set's code page: the text goes alone and
        // comes back in the user's set.
        {"symbol", "\xb7\xa8", SYMBOL_CHARSET, -1, ANSI_CHARSET},
        {"default-set", "abc", DEFAULT_CHARSET, -1, ANSI_CHARSET},
        {"no-set-given", "abc", -1, -1, ANSI_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // For -1 the cast yields 255, but that value is not used: a negative charset makes the
        // call below pass a null pointer.
        const BYTE charset = static_cast<BYTE>(c.charset);
        ASSERT_EQ(CopyTextToClipboard(Editor(), c.text.c_str(), c.charset < 0 ? nullptr : &charset), 1);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);  // closed again
        // Ownership comes from emptying the clipboard while Editor() has it open, and it outlasts
        // the close.
        EXPECT_EQ(GetClipboardOwner(), Editor());
        // This look opens the clipboard for Other() and closes it without emptying it, so the
        // paste below still finds the copied data.
        EXPECT_EQ(ClipboardLocaleId(), c.locale);

        CString text = "stale";
        BYTE pasted = 99;
        ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &pasted), 1);
        // Building the string with the CString's length compares all of its characters, not just
        // those before a first zero byte.
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())), c.text);
        EXPECT_EQ(pasted, c.pasted);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    }
}

// The second copy names no set and so writes no locale. Were the Russian locale from the first
// copy still there, "b" would be pasted as Russian text.
TEST_F(ClipboardTextTest, CopyReplacesAnEarlierLocale)
{
    const BYTE russian = RUSSIAN_CHARSET;
    ASSERT_EQ(CopyTextToClipboard(Editor(), "a", &russian), 1);
    ASSERT_EQ(CopyTextToClipboard(Editor(), "b"), 1);
    EXPECT_EQ(ClipboardLocaleId(), -1);  // emptied with the old text
    BYTE pasted = 99;
    CString text;
    ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &pasted), 1);
    EXPECT_EQ(pasted, ANSI_CHARSET);
}

// The size of each planted block is part of the case. Text ends at the first zero byte or at the
// end of the block, whichever comes first: the 5 bytes "ab\0cd" paste as "ab", and the 3 bytes
// "abc" paste whole.
TEST_F(ClipboardTextTest, PasteStaysInsideForeignBlocks)
{
    // The explicit length keeps the zero bytes, at which a string built from the bare literal
    // would stop. The id is stored low byte first, so these bytes read as 0x00000419.
    const std::string russian4("\x19\x04\x00\x00", 4);
    // Reads as 0x00010419. The low 16 bits are still 0x0419, so the set is the same.
    const std::string russianSorted("\x19\x04\x01\x00", 4);  // sort bits above the language
    // Only the first 4 bytes are the id; the two 0xFF bytes after it must not change the result.
    const std::string russianLong("\x19\x04\x00\x00\xff\xff", 6);
    // Two or three bytes already spell 0x0419 but are no complete 32-bit id, so Paste must treat
    // these blocks like a missing locale and report the user's set.
    const std::string short2("\x19\x04", 2);
    const std::string short3("\x19\x04\x00", 3);
    // A pointer to this string plants a locale block of size 0, whereas nullptr in the table
    // plants none.
    const std::string empty;
    // Reads as 0x0411, for which CharsetFromLocale answers 0 in the lookup test. Paste still
    // returns 1 and delivers the text; only the set stays unwritten.
    const std::string unknown("\x11\x04\x00\x00", 4);  // a locale without a known code page
    const struct {
        const char* id;
        std::string text;  // the block's exact bytes
        const std::string* locale;
        const char* pasted;
        BYTE charset;
    } cases[] = {
        {"no-zero-byte", "abc", nullptr, "abc", ANSI_CHARSET},
        {"zero-inside", std::string("ab\0cd", 5), nullptr, "ab", ANSI_CHARSET},
        {"only-a-zero", std::string("\0", 1), nullptr, "", ANSI_CHARSET},
        {"empty-block", "", nullptr, "", ANSI_CHARSET},
        {"locale", std::string("x\0", 2), &russian4, "x", RUSSIAN_CHARSET},
        {"locale-with-sort-bits", std::string("x\0", 2), &russianSorted, "x", RUSSIAN_CHARSET},
        {"locale-block-longer", std::string("x\0", 2), &russianLong, "x", RUSSIAN_CHARSET},
        {"locale-block-2-bytes", std::string("x\0", 2), &short2, "x", ANSI_CHARSET},
        {"locale-block-3-bytes", std::string("x\0", 2), &short3, "x", ANSI_CHARSET},
        {"locale-block-empty", std::string("x\0", 2), &empty, "x", ANSI_CHARSET},
        {"locale-unknown", std::string("x\0", 2), &unknown, "x", 99},  // left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PutBlocks(c.text, c.locale);
        CString text = "stale";
        BYTE charset = 99;
        ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 1);
        EXPECT_STREQ(static_cast<LPCTSTR>(text), c.pasted);
        EXPECT_EQ(charset, c.charset);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    }
}

TEST_F(ClipboardTextTest, MissingLocaleMeansTheUsersLocale)
{
    PutBlocks(std::string("x\0", 2), nullptr);
    // With this code page the user's set is the Russian one, so the result shows that the fallback
    // follows the user and is not a fixed ANSI_CHARSET.
    platform::SetProcessCodePage(1251);
    BYTE charset = 99;
    CString text;
    ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 1);
    EXPECT_EQ(charset, RUSSIAN_CHARSET);

    // Without a set wanted, the text alone.
    text = "stale";
    ASSERT_EQ(PasteTextFromClipboard(Editor(), &text), 1);
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "x");
}

TEST_F(ClipboardTextTest, ClipboardHeldByAnotherWindow)
{
    const BYTE russian = RUSSIAN_CHARSET;
    ASSERT_EQ(CopyTextToClipboard(Editor(), "kept", &russian), 1);
    // Opening without emptying changes the holder but not the owner, so the text remains and
    // Editor() still owns it.
    ASSERT_TRUE(OpenClipboard(Other()));

    // Copy has to stop at the refused open, or "kept" would be lost.
    EXPECT_EQ(CopyTextToClipboard(Editor(), "lost", &russian), 0);
    CString text = "unchanged";
    BYTE charset = 99;
    EXPECT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 0);
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "unchanged");
    EXPECT_EQ(charset, 99);
    EXPECT_EQ(GetOpenClipboardWindow(), Other());  // still the other window's
    EXPECT_EQ(GetClipboardOwner(), Editor());
    ASSERT_TRUE(CloseClipboard());

    // The same call with the same variables now succeeds, so the earlier 0 came from the hold
    // alone.
    ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 1);
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "kept");
    EXPECT_EQ(charset, RUSSIAN_CHARSET);
}

TEST_F(ClipboardTextTest, FailuresLeaveTheClipboardClosed)
{
    // The cases share these two variables, so a write by any failing call breaks the checks.
    CString text = "unchanged";
    BYTE charset = 99;
    const struct {
        const char* id;
        // Lambdas without captures convert to this plain function pointer, which lets calls with
        // different arguments share one table.
        int (*call)(CString&, BYTE&);
    } cases[] = {
        {"paste-no-window", [](CString& t, BYTE& c) { return PasteTextFromClipboard(nullptr, &t, &c); }},
        {"paste-no-string", [](CString&, BYTE& c) { return PasteTextFromClipboard(Editor(), nullptr, &c); }},
        {"paste-no-text", [](CString& t, BYTE& c) { return PasteTextFromClipboard(Editor(), &t, &c); }},
        {"copy-null-text", [](CString&, BYTE& c) { return CopyTextToClipboard(Editor(), nullptr, &c); }},
        // A program without a window may open the clipboard but cannot own text.
        {"copy-no-window", [](CString&, BYTE& c) { return CopyTextToClipboard(nullptr, "x", &c); }},
    };
    // The paste-no-text case needs an empty clipboard. SetUp provides it, and the last check in
    // the loop confirms that the case before added no text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.call(text, charset), 0);
        EXPECT_STREQ(static_cast<LPCTSTR>(text), "unchanged");
        EXPECT_EQ(charset, 99);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    }
}

// The round trip starts from the set because several locales can share one: 0x0415 and 0x081A both
// give EASTEUROPE_CHARSET, so a locale need not come back as itself.
TEST_F(ClipboardTextTest, CharsetAndLocaleLookups)
{
    // Every set with a locale comes back through that locale.
    for (BYTE set : {ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET, TURKISH_CHARSET,
                     HEBREW_CHARSET, ARABIC_CHARSET, BALTIC_CHARSET, VIETNAMESE_CHARSET}) {
        // A BYTE would be printed as a character; the cast shows the number.
        SCOPED_TRACE(int(set));
        LCID lcid = 0;
        ASSERT_EQ(LocaleFromCharset(set, &lcid), 1);
        BYTE back = 99;
        ASSERT_EQ(CharsetFromLocale(lcid, &back), 1);
        EXPECT_EQ(back, set);
    }

    // The two Serbian ids share the primary language 0x1A and differ only in the sublanguage bits
    // above it, so a lookup by primary language alone could not tell their sets apart.
    const struct {
        const char* id;
        LCID lcid;
        int result;
        BYTE charset;
    } locales[] = {
        {"en-US", 0x0409, 1, ANSI_CHARSET},
        {"polish", 0x0415, 1, EASTEUROPE_CHARSET},
        {"serbian-latin", 0x081A, 1, EASTEUROPE_CHARSET},
        {"serbian-cyrillic", 0x0C1A, 1, RUSSIAN_CHARSET},
        {"user", LOCALE_USER_DEFAULT, 1, ANSI_CHARSET},
        {"japanese", 0x0411, 0, 99},
        {"nonsense", 0xFFFF, 0, 99},
    };
    for (const auto& c : locales) {
        SCOPED_TRACE(c.id);
        BYTE charset = 99;
        EXPECT_EQ(CharsetFromLocale(c.lcid, &charset), c.result);
        EXPECT_EQ(charset, c.charset);
    }
    // This id succeeds in the table above, so the 0 is due to the null output pointer.
    EXPECT_EQ(CharsetFromLocale(0x0409, nullptr), 0);

    // One variable goes through three failing lookups, and the check for 7 after them covers all
    // three.
    LCID lcid = 7;
    EXPECT_EQ(LocaleFromCharset(SYMBOL_CHARSET, &lcid), 0);
    EXPECT_EQ(LocaleFromCharset(DEFAULT_CHARSET, &lcid), 0);
    EXPECT_EQ(LocaleFromCharset(128 /* a set without a supported code page */, &lcid), 0);
    EXPECT_EQ(lcid, 7u);
    EXPECT_EQ(LocaleFromCharset(ANSI_CHARSET, nullptr), 0);
}

TEST_F(ClipboardTextTest, ClipboardHeldOpenElsewhereIsLeftAsItWas)
{
    const BYTE russian = RUSSIAN_CHARSET;
    const struct {
        const char* id;
        bool bWindow;  // else the program holds it without a window
    } holders[] = {
        {"another-window", true},
        {"program-without-window", false},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.id);
        ASSERT_EQ(CopyTextToClipboard(Editor(), "kept", &russian), 1);
        // Opening with a null window holds the clipboard for the program itself, and
        // GetOpenClipboardWindow then returns null although the clipboard is open.
        HWND holder = h.bWindow ? Other() : nullptr;
        ASSERT_TRUE(OpenClipboard(holder));

        EXPECT_EQ(CopyTextToClipboard(Editor(), "lost"), 0);
        CString text = "unchanged";
        BYTE charset = 99;
        EXPECT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 0);
        EXPECT_STREQ(static_cast<LPCTSTR>(text), "unchanged");
        EXPECT_EQ(charset, 99);
        // The holder's open clipboard stays open, the data and owner as they were.
        EXPECT_FALSE(OpenClipboard(Editor()));
        // For the holder without a window this compares null with null, so it is the refused open
        // above that shows the clipboard is still held.
        EXPECT_EQ(GetOpenClipboardWindow(), holder);
        EXPECT_EQ(GetClipboardOwner(), Editor());
        // "lost" is copied without a set, so the locale block would be gone if that copy had
        // replaced "kept".
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_LOCALE));
        // One close succeeds and the next fails, so exactly the holder's open was outstanding:
        // Copy and Paste neither closed it nor left one of their own.
        ASSERT_TRUE(CloseClipboard());
        EXPECT_FALSE(CloseClipboard());

        ASSERT_EQ(PasteTextFromClipboard(Editor(), &text, &charset), 1);
        EXPECT_STREQ(static_cast<LPCTSTR>(text), "kept");
        EXPECT_EQ(charset, RUSSIAN_CHARSET);
    }
}
