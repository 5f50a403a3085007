// Fuzz target: reads the bytes as a list of operations on the rich-edit
// model (insert, type, overwrite, delete, select, set a character or
// paragraph format, undo) and checks after each that the model holds
// together: the runs cover the text, the selection and the paragraphs lie
// inside it, and every character's ANSI form in its charset's code page
// converts back. At the end, undoing every step since the undo steps were
// last emptied brings back the text and formats of that moment.
//
// Each operation is a letter and its operand bytes:
//   i n c.. f   insert n characters in format f over the selection
//   n n c.. f   the same, not undoable      t c   type c (a typing step)
//   o c         type c overwriting          d     delete the selection or
//               the character after the caret
//   s a b       select (a byte gives a position; 255 is -1, 254 past the end)
//   f m e / F m e / D m e   character format of the selection / insertion /
//               default     r m i  the table's format i over the selection
//   p m v       paragraph format            u     undo
//   e  empty the undo steps   c  close typing   m  clear the modified flag
//   l v  limit   w  word moves at the caret   g  read the formats back
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/WideText.h"
#include "platform/user/RichEditModel.h"

namespace {

using namespace platform::richedit;

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool More() const { return m_pos < m_size; }
    uint8_t Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A byte as a character: ASCII with CR and LF among it, then letters of the
// code pages 1250..1258 and characters none of them holds.
char16_t CharOf(uint8_t b)
{
    static const char16_t kHigh[] = {
        0x00E9, 0x00C0, 0x0141, 0x0151, 0x0391, 0x03B1, 0x0410, 0x044F, 0x05D0, 0x0627, 0x011E, 0x0160,
        0x01B0, 0x20AC, 0x4E00, 0xD83D, 0xDE00, 0x3042, 0x00A0, 0x2013, u'{',   u'\\',  u'}',   0xFFFD,
    };
    if (b == 1)
        return u'\r';
    if (b == 2)
        return u'\n';
    if (b < 0x80)
        return b;
    return kHigh[b % (sizeof kHigh / sizeof kHigh[0])];
}

int PositionOf(const CRichEditModel& model, uint8_t b)
{
    if (b == 255)
        return -1;
    if (b == 254)
        return model.Length() + 5;
    return b % (model.Length() + 1);
}

CharFormat FormatOf(uint8_t e)
{
    static const char* const kFaces[] = {"Sans", "Serif", "Mono", ""};
    static const BYTE kCharsets[] = {ANSI_CHARSET,
                                     GREEK_CHARSET,
                                     RUSSIAN_CHARSET,
                                     EASTEUROPE_CHARSET,
                                     TURKISH_CHARSET,
                                     BALTIC_CHARSET,
                                     163,
                                     177,
                                     178};
    CharFormat format;
    format.strFace = kFaces[e % 4];
    format.yHeight = 100 + 20 * (e % 7);
    format.dwEffects = e & 0x1F;
    format.yOffset = (e & 0x20) ? 40 : 0;
    format.crTextColor = (e & 0x40) ? 0x0000FF : 0;
    format.bCharSet = kCharsets[e % 9];
    return format;
}

DWORD MaskOf(uint8_t m)
{
    static const DWORD kBits[] = {CFM_BOLD,
                                  CFM_ITALIC,
                                  CFM_UNDERLINE,
                                  CFM_STRIKEOUT,
                                  CFM_PROTECTED | CFM_SIZE,
                                  CFM_COLOR,
                                  CFM_FACE | CFM_OFFSET,
                                  CFM_CHARSET};
    DWORD mask = 0;
    for (int i = 0; i < 8; ++i) {
        if (m & (1 << i))
            mask |= kBits[i];
    }
    return mask;
}

struct Snapshot {
    std::u16string text;
    std::vector<int> formats;
    std::vector<ParaFormat> paras;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CRichEditModel& model)
{
    Snapshot snapshot;
    snapshot.text = model.Text();
    for (int i = 0; i < model.Length(); ++i)
        snapshot.formats.push_back(model.FormatIndexAt(i));
    for (int i = 0; i < model.ParagraphCount(); ++i)
        snapshot.paras.push_back(model.ParagraphFormat(i));
    return snapshot;
}

void CheckInvariants(const CRichEditModel& model)
{
    const int nLength = model.Length();
    Check(nLength == static_cast<int>(model.Text().size()));
    Check(model.Anchor() >= 0 && model.Anchor() <= nLength);
    Check(model.Caret() >= 0 && model.Caret() <= nLength);
    Check(model.SelMin() <= model.SelMax());

    // The runs cover the text, each in a format of the table.
    int nNext = 0;
    int nPrevious = -1;
    for (const Run& run : model.Runs(0, nLength)) {
        Check(run.nStart == nNext && run.nLength > 0);
        Check(run.nFormat >= 0 && run.nFormat < model.FormatCount() && run.nFormat != nPrevious);
        nNext += run.nLength;
        nPrevious = run.nFormat;
    }
    Check(nNext == nLength);

    // The paragraphs lie end to end, each ended by a break but the last.
    const auto nBreaks = std::count(model.Text().begin(), model.Text().end(), kBreak);
    Check(model.ParagraphCount() == nBreaks + 1);
    Check(model.Text().find(u'\r') == std::u16string::npos);
    int nStart = 0;
    for (int i = 0; i < model.ParagraphCount(); ++i) {
        Check(model.ParagraphStart(i) == nStart);
        const int nEnd = model.ParagraphEnd(i);
        Check(nEnd >= nStart && nEnd <= nLength);
        Check(i + 1 == model.ParagraphCount() ? nEnd == nLength : model.CharAt(nEnd) == kBreak);
        Check(model.ParagraphOf(nStart) == i && model.ParagraphOf(nEnd) == i);
        const ParaFormat& para = model.ParagraphFormat(i);
        Check(para.tabs.size() <= MAX_TAB_STOPS && std::is_sorted(para.tabs.begin(), para.tabs.end()));
        Check(para.wAlignment >= PFA_LEFT && para.wAlignment <= PFA_CENTER);
        nStart = nEnd + 1;
    }

    // Each character the code page of its charset holds reads back as
    // itself from its ANSI form.
    for (int i = 0; i < nLength; ++i) {
        const WCHAR ch = model.CharAt(i);
        const CharFormat& format = model.FormatAt(i);
        Check(format.strFace.size() < LF_FACESIZE);
        const UINT codePage = platform::CharsetToCodePage(format.bCharSet);
        if (!platform::CodePageHolds(codePage, ch))
            continue;
        char ansi = 0;
        Check(platform::WideToAnsiChar(codePage, ch, ansi));
        WCHAR back = 0;
        Check(MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &ansi, 1, &back, 1) == 1 && back == ch);
    }
}

void CheckWords(const CRichEditModel& model, int nPos)
{
    const int nLength = model.Length();
    const int nClamped = std::clamp(nPos, 0, nLength);
    const int nLeft = model.WordLeft(nPos);
    const int nRight = model.WordRight(nPos);
    Check(nLeft >= 0 && nLeft <= nClamped && (nLeft < nClamped || nClamped == 0));
    Check(nRight >= nClamped && nRight <= nLength && (nRight > nClamped || nClamped == nLength));
    const int nWordStart = model.WordStart(nPos);
    const int nWordEnd = model.WordEnd(nPos);
    Check(nWordStart >= 0 && nWordStart <= nWordEnd && nWordEnd <= nLength);
}

void CheckFormatsRead(const CRichEditModel& model)
{
    CharFormat read;
    const DWORD mask = model.GetCharFormat(model.SelMin(), model.SelMax(), read);
    Check((mask & ~CFM_ALL) == 0);
    if (mask == CFM_ALL) {
        for (const Run& run : model.Runs(model.SelMin(), model.SelMax()))
            Check(model.Format(run.nFormat) == read);
    }
    ParaFormat para;
    const DWORD paraMask = model.GetParaFormat(model.SelMin(), model.SelMax(), para);
    Check((paraMask & PFM_OFFSETINDENT) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || data == nullptr)
        return 0;
    CRichEditModel model;
    Reader in(data, size);
    Snapshot start = Take(model);
    bool bStartHolds = true;  // undoing every step gives start back

    while (in.More()) {
        const uint8_t op = in.Next();
        switch (op) {
        case 'i':
        case 'n': {
            const uint8_t nCount = in.Next();
            std::u16string text;
            for (int i = 0; i < nCount; ++i)
                text.push_back(CharOf(in.Next()));
            const CharFormat format = FormatOf(in.Next());
            const bool bNothing = text.empty() && model.Anchor() == model.Caret();
            model.Replace(model.Anchor(), model.Caret(), text, format,
                          op == 'i' ? UndoMode::Step : UndoMode::None);
            // A replace that cannot be undone empties the steps, but for one
            // that changes nothing.
            if (op == 'n' && !bNothing) {
                Check(!model.CanUndo());
                start = Take(model);
                bStartHolds = true;
            }
            break;
        }
        case 't': {
            const std::u16string text(1, CharOf(in.Next()));
            model.Replace(model.SelMin(), model.SelMax(), text, model.InsertionFormat(), UndoMode::Typing);
            break;
        }
        case 'o': {
            const std::u16string text(1, CharOf(in.Next()));
            const int nCaret = model.Caret();
            const bool bCovers = nCaret < model.Length() && model.CharAt(nCaret) != kBreak;
            model.Replace(nCaret, nCaret + (bCovers ? 1 : 0), text, model.InsertionFormat(),
                          UndoMode::Typing);
            break;
        }
        case 'd': {
            const int nEnd = model.SelMax() > model.SelMin() ? model.SelMax() : model.SelMin() + 1;
            model.Replace(model.SelMin(), nEnd, u"", model.InsertionFormat(), UndoMode::Step);
            break;
        }
        case 's': {
            const int nAnchor = PositionOf(model, in.Next());
            const int nCaret = PositionOf(model, in.Next());
            model.SetSelection(nAnchor, nCaret);
            break;
        }
        case 'f':
        case 'F':
        case 'D': {
            const DWORD mask = MaskOf(in.Next());
            const CharFormat format = FormatOf(in.Next());
            if (op == 'f')
                model.SetCharFormat(model.SelMin(), model.SelMax(), format, mask, UndoMode::Step);
            else if (op == 'F')
                model.SetInsertionFormat(format, mask);
            else
                model.SetDefaultFormat(format, mask);
            break;
        }
        case 'r': {
            // A format of the table itself, which the change may grow.
            const DWORD mask = MaskOf(in.Next());
            const CharFormat& format = model.Format(in.Next() % model.FormatCount());
            model.SetCharFormat(model.SelMin(), model.SelMax(), format, mask, UndoMode::Step);
            break;
        }
        case 'p': {
            const DWORD mask = in.Next();
            const uint8_t value = in.Next();
            ParaFormat para;
            para.dxStartIndent = (value & 0x0F) * 180 - 360;
            para.dxRightIndent = (value >> 4) * 90;
            para.dxOffset = -para.dxStartIndent;
            para.wAlignment = static_cast<WORD>(value % 5);
            for (int i = 0; i < value % 40; ++i)
                para.tabs.push_back((value * 37 + i * 101) % 7200);
            DWORD pfm = mask
                & (PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS);
            if (mask & 0x80)
                pfm |= PFM_OFFSETINDENT;
            model.SetParaFormat(model.SelMin(), model.SelMax(), para, pfm, UndoMode::Step);
            break;
        }
        case 'u':
            model.Undo();
            break;
        case 'e':
            model.EmptyUndo();
            start = Take(model);
            bStartHolds = true;
            break;
        case 'c':
            model.CloseTyping();
            break;
        case 'm':
            model.SetModified(false);
            break;
        case 'l':
            model.SetLimit(static_cast<int8_t>(in.Next()));
            Check(model.Limit() > 0);
            break;
        case 'w':
            CheckWords(model, model.Caret());
            CheckWords(model, -1);
            CheckWords(model, model.Length() + 1);
            break;
        case 'g':
            CheckFormatsRead(model);
            break;
        default:
            break;
        }
        CheckInvariants(model);
    }

    while (model.CanUndo())
        model.Undo();
    CheckInvariants(model);
    if (bStartHolds)
        Check(Take(model) == start);
    return 0;
}
