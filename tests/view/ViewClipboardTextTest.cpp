// Text through the clipboard: the in-place editor's text copied with a
// carriage return before each line feed, as 8-bit text and, beside it, as
// Unicode that keeps characters of several character sets; pasting takes
// the Unicode text over the 8-bit one, into a new text object, into the
// selected shape or into the editor, carriage returns removed; a large
// text goes into a text object or a shape whole, in one undo step.
#include <gtest/gtest.h>

#include <string>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/RichEdit.h"
#include "resources/KestravIds.h"
#include "tests/view/ClipRecords.h"
#include "tests/view/ViewClipboardFixture.h"
#include "view/TextEditCtrl.h"

namespace viewtest {
namespace {

// The UTF-16 text as the bytes of a CF_UNICODETEXT block, with its zero.
std::string WideBlock(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t ch : text + u'\0') {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

class ViewClipboardText : public ViewClipboard {
protected:
    // The clipboard holds the 8-bit text and, when given, the Unicode one.
    void OfferText(const std::string& text, const std::u16string* pWide)
    {
        ASSERT_TRUE(::OpenClipboard(ViewHwnd()));
        ::EmptyClipboard();
        const auto put = [](UINT nFormat, const std::string& bytes) {
            HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
            ::GlobalUnlock(h);
            ::SetClipboardData(nFormat, h);
        };
        put(CF_TEXT, text + '\0');
        if (pWide != nullptr)
            put(CF_UNICODETEXT, WideBlock(*pWide));
        ::CloseClipboard();
    }
    // The texts pasted into the shape, or with nothing selected; the shape
    // the text went to (a new one: the last member).
    CPaint* Paste(const std::string& text, const std::u16string* pWide, CPaint* pInto)
    {
        OfferText(text, pWide);
        if (pInto != nullptr)
            Select({pInto});
        else
            View()->DeselectAll();
        Command(ID_EDIT_PASTE);
        return pInto != nullptr ? pInto : Member(Members() - 1);
    }
    // The text of the shape's first text block; empty without one.
    static std::string TextOf(CPaint* pShape)
    {
        CTextBlock* pText = pShape->GetTextBlock(0);
        return pText != nullptr ? std::string(pText->GetText()) : std::string();
    }
    // The character set of the face the shape's first run uses.
    BYTE CharSetOf(CPaint* pShape) const
    {
        const int nFont = pShape->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue();
        const auto& fonts = *Doc()->GetDrawing()->GetFontList();
        return nFont >= 0 && nFont < static_cast<int>(fonts.size()) ? fonts[nFont].GetCharSet() : 0xFF;
    }
    // The box's text in the editor, with the stretches of the text given.
    CTextEditCtrl* EditText(CShape* pBox, const std::vector<std::pair<std::string, BYTE>>& stretches)
    {
        Select({pBox});
        EXPECT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
        CTextEditCtrl* pEditor = View()->GetTextEditor();
        if (pEditor == nullptr)
            return nullptr;
        pEditor->SetSel(0, -1);
        pEditor->ReplaceSel("");
        for (const auto& [text, nCharSet] : stretches) {
            CHARFORMAT cf{};
            cf.cbSize = sizeof cf;
            cf.dwMask = CFM_CHARSET;
            cf.bCharSet = nCharSet;
            const long n = pEditor->GetTextLength();
            pEditor->ReplaceRange(CString(text.c_str()), cf, n, n);
        }
        pEditor->SetSel(0, -1);
        return pEditor;
    }
};

// The editor's selection copied: CR LF line ends in both texts, each
// character of the Unicode text as its own character set reads it.
TEST_F(ViewClipboardText, CopiedEditorTextHasCrLfAndUnicode)
{
    const struct {
        const char* id;
        std::vector<std::pair<std::string, BYTE>> stretches;
        std::string eightBit;
        std::u16string wide;
    } cases[] = {
        {"two lines", {{"one\rtwo", ANSI_CHARSET}}, "one\r\ntwo", u"one\r\ntwo"},
        {"Greek beside Latin",
         {{"ab", ANSI_CHARSET}, {"\xE1\xE2", GREEK_CHARSET}},
         "ab\xE1\xE2",
         u"ab\u03B1\u03B2"},
        {"Cyrillic lines",
         {{"\xC4\xE0\r", RUSSIAN_CHARSET}, {"x", ANSI_CHARSET}},
         "\xC4\xE0\r\nx",
         u"\u0414\u0430\r\nx"},
    };
    CShape* pBox = AddBox(300, 300, 200, 100, "text");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        ASSERT_NE(EditText(pBox, c.stretches), nullptr);
        EXPECT_EQ(State(ID_EDIT_COPY), 1);
        Command(ID_EDIT_COPY);
        EXPECT_EQ(ClipboardBlock(ViewHwnd(), CF_TEXT), c.eightBit + '\0');
        EXPECT_EQ(ClipboardBlock(ViewHwnd(), CF_UNICODETEXT), WideBlock(c.wide));
        View()->EndTextEdit(FALSE);
    }
}

// Pasted text prefers the Unicode block: a new text object, or the text of
// the selected shape, takes it in one character set that holds it all, or
// the 8-bit text when none does; carriage returns go.
TEST_F(ViewClipboardText, PasteTakesTheUnicodeText)
{
    const std::u16string greek = u"\u03B1\u03B2\u03B3";
    const std::u16string lines = u"one\r\ntwo";
    const std::u16string mixed = u"ab\u03B1\u0414";
    const struct {
        const char* id;
        std::string eightBit;
        const std::u16string* pWide;
        std::string want;
        BYTE nCharSet;
    } cases[] = {
        {"Greek", "???", &greek, "\xE1\xE2\xE3", GREEK_CHARSET},
        {"lines", "other", &lines, "one\ntwo", ANSI_CHARSET},
        {"no one character set holds it", "ab??", &mixed, "ab??", ANSI_CHARSET},
        {"8-bit only", "eight\r\nbit", nullptr, "eight\nbit", ANSI_CHARSET},
    };
    CShape* pBox = AddBox(300, 300, 200, 100, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (const bool bIntoShape : {false, true}) {
            SCOPED_TRACE(bIntoShape ? "into the shape" : "a text object");
            const int nBefore = Members();
            CPaint* pTarget = Paste(c.eightBit, c.pWide, bIntoShape ? pBox : nullptr);
            EXPECT_EQ(Members(), bIntoShape ? nBefore : nBefore + 1);
            EXPECT_EQ(TextOf(pTarget), c.want);
            EXPECT_EQ(CharSetOf(pTarget), c.nCharSet);
            Command(kIdEditUndo);
            EXPECT_EQ(Members(), nBefore);
            EXPECT_EQ(TextOf(pBox), "old");
        }
    }
}

// Into the editor a mixed text keeps every character: copied out again it
// gives the same Unicode text.
TEST_F(ViewClipboardText, TheEditorTakesEveryCharacterSet)
{
    CShape* pBox = AddBox(300, 300, 200, 100, "text");
    const std::u16string mixed = u"ab\u03B1\u0414";
    OfferText("ab??", &mixed);
    CTextEditCtrl* pEditor = EditText(pBox, {{"", ANSI_CHARSET}});
    ASSERT_NE(pEditor, nullptr);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(pEditor->GetTextLength(), 4);
    pEditor->SetSel(0, -1);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(ClipboardBlock(ViewHwnd(), CF_UNICODETEXT), WideBlock(mixed));
    View()->EndTextEdit(FALSE);
}

// Half a megabyte of text, far past any 16-bit length: a text object, or
// the selected shape's text, whole and in one undo step.
TEST_F(ViewClipboardText, LargeTextWholeInOneStep)
{
    std::string big;
    big.reserve(512u << 10);
    while (big.size() < (512u << 10))
        big += "A line of pasted text, over and over.\r\n";
    std::string want;
    for (const char ch : big)
        if (ch != '\r')
            want += ch;
    CShape* pBox = AddBox(300, 300, 200, 100, "old");
    for (const bool bIntoShape : {false, true}) {
        SCOPED_TRACE(bIntoShape ? "into the shape" : "a text object");
        const int nBefore = Members();
        CPaint* pTarget = Paste(big, nullptr, bIntoShape ? pBox : nullptr);
        ASSERT_EQ(Members(), bIntoShape ? nBefore : nBefore + 1);
        EXPECT_TRUE(TextOf(pTarget) == want) << TextOf(pTarget).size() << " characters";
        Command(kIdEditUndo);
        EXPECT_EQ(Members(), nBefore);
        EXPECT_EQ(TextOf(pBox), "old") << "one step took it back";
        Command(kIdEditRedo);
        EXPECT_TRUE(TextOf(bIntoShape ? pBox : Member(Members() - 1)) == want);
        Command(kIdEditUndo);
    }
}

}  // namespace
}  // namespace viewtest
