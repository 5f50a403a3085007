// The rich-edit control's character sets: ANSI text in and out in each
// character's code page, the charset a typed or pasted character takes, the
// announcement of a new one, and Unicode input. The text itself is UTF-16;
// a charset only says in which code page a character goes out as ANSI.
#include "platform/user/RichEditInternal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/WideText.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/KeyboardLayout.h"
#include "platform/user/MessageBox.h"
#include "platform/user/UnicodeInput.h"
#include "platform/user/Window.h"

namespace platform::richedit {

namespace {

// The charsets of the code pages 1250..1258, in that order.
constexpr BYTE kCodePageCharsets[] = {EASTEUROPE_CHARSET, RUSSIAN_CHARSET, ANSI_CHARSET,
                                      GREEK_CHARSET,      TURKISH_CHARSET, HEBREW_CHARSET,
                                      ARABIC_CHARSET,     BALTIC_CHARSET,  VIETNAMESE_CHARSET};

int CollectCharset(const LOGFONT* lf, const TEXTMETRIC* /*tm*/, DWORD /*fontType*/, LPARAM lParam)
{
    auto* charsets = reinterpret_cast<std::vector<BYTE>*>(lParam);
    const BYTE charset = lf->lfCharSet;
    if (charset != SYMBOL_CHARSET
        && std::find(charsets->begin(), charsets->end(), charset) == charsets->end())
        charsets->push_back(charset);
    return 1;
}

std::vector<BYTE> EnumerateCharsets(HDC hdc, const std::string& strFamily)
{
    std::vector<BYTE> charsets;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    const size_t n = std::min(strFamily.size(), sizeof lf.lfFaceName - 1);
    std::copy_n(strFamily.data(), n, lf.lfFaceName);
    EnumFontFamiliesEx(hdc, &lf, &CollectCharset, reinterpret_cast<LPARAM>(&charsets), 0);
    return charsets;
}

// The charsets a face reports, in the order enumeration gives them (symbol
// sets left out: they have no code page). A face name that is no installed
// family (a Windows name) is asked for as the face it maps to. Kept per
// face: the installed faces do not change while the program runs.
const std::vector<BYTE>& FaceCharsets(const std::string& strFace)
{
    static std::mutex lock;
    static std::map<std::string, std::vector<BYTE>> known;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = known.find(strFace);
    if (it != known.end())
        return it->second;
    std::vector<BYTE> charsets;
    if (!strFace.empty()) {
        HDC hdc = CreateCompatibleDC(nullptr);
        if (hdc != nullptr) {
            charsets = EnumerateCharsets(hdc, strFace);
            if (charsets.empty()) {
                HFONT hFont = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                         strFace.c_str());
                HGDIOBJ hOld = SelectObject(hdc, hFont);
                char szUsed[LF_FACESIZE] = {};
                GetTextFace(hdc, sizeof szUsed, szUsed);
                SelectObject(hdc, hOld);
                DeleteObject(hFont);
                if (szUsed[0] != '\0' && strFace != szUsed)
                    charsets = EnumerateCharsets(hdc, szUsed);
            }
            DeleteDC(hdc);
        }
    }
    return known.emplace(strFace, std::move(charsets)).first->second;
}

// One character of a text: one unit, or a surrogate pair.
size_t CharLength(std::u16string_view text, size_t i)
{
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

// A Vietnamese letter no code page has a byte for, as the base letter and
// tone mark 1258 writes it with (two characters of one byte each, so the
// text keeps a byte a character); false for any other.
bool DecomposeVietnamese(WCHAR ch, std::u16string& out)
{
    std::string bytes;
    if (!CodePageBytes(1258, ch, bytes) || bytes.size() != 2)
        return false;
    out.assign(2, u'\0');
    return MultiByteToWideChar(1258, 0, bytes.data(), 2, out.data(), 2) == 2;
}

}  // namespace

std::u16string CRichEditControl::AnsiToText(std::string_view text, BYTE nCharSet) const
{
    if (text.empty())
        return {};
    const UINT codePage = CharsetToCodePage(nCharSet);
    const int nLength = static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
    std::u16string out(static_cast<size_t>(nLength), u'\0');
    const int nDone =
        MultiByteToWideChar(codePage, MB_PRECOMPOSED, text.data(), nLength, out.data(), nLength);
    out.resize(static_cast<size_t>(std::max(0, nDone)));
    return out;
}

std::string CRichEditControl::TextToAnsi(int nStart, int nEnd) const
{
    const int nLength = m_model.Length();
    nStart = std::clamp(nStart, 0, nLength);
    nEnd = std::clamp(nEnd, 0, nLength);
    if (nEnd < nStart)
        std::swap(nStart, nEnd);
    std::string out;
    out.reserve(static_cast<size_t>(nEnd - nStart));
    const std::u16string_view text = m_model.TextOf(0, nLength);
    for (const Run& run : m_model.Runs(nStart, nEnd)) {
        const UINT codePage = CharsetToCodePage(m_model.Format(run.nFormat).bCharSet);
        const size_t nRunEnd = static_cast<size_t>(std::min(run.nStart + run.nLength, nEnd));
        for (size_t i = static_cast<size_t>(std::max(run.nStart, nStart)); i < nRunEnd; ++i) {
            // A byte a character, so positions stay those of the text: one
            // its code page lacks (each unit of a pair too) goes out as '?'.
            char ch = '?';
            WideToAnsiChar(codePage, text[i], ch);
            out += ch;
        }
    }
    return out;
}

bool CRichEditControl::CharsetFor(WCHAR ch, const CharFormat& insertion, BYTE& nCharSet) const
{
    nCharSet = insertion.bCharSet;
    if (CodePageHolds(CharsetToCodePage(insertion.bCharSet), ch))
        return true;
    for (const BYTE charset : FaceCharsets(insertion.strFace)) {
        if (CodePageHolds(CharsetToCodePage(charset), ch)) {
            nCharSet = charset;
            return true;
        }
    }
    for (UINT codePage = 1250; codePage <= 1258; ++codePage) {
        if (CodePageHolds(codePage, ch)) {
            nCharSet = kCodePageCharsets[codePage - 1250];
            return true;
        }
    }
    return false;
}

bool CRichEditControl::InsertUnicode(std::u16string_view text, UINT msg, WPARAM wParam, LPARAM lParam,
                                     bool bTyped)
{
    const CharFormat insertion = m_model.InsertionFormat();
    // The characters in groups of one charset each, in order.
    struct Group {
        BYTE nCharSet = ANSI_CHARSET;
        std::u16string text;
    };
    std::vector<Group> groups;
    bool bBeep = false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        std::u16string_view ch = text.substr(i, n);
        i += n;
        BYTE nCharSet = insertion.bCharSet;
        std::u16string decomposed;
        if (n == 1 && !CharsetFor(ch[0], insertion, nCharSet) && DecomposeVietnamese(ch[0], decomposed)) {
            // Typed precomposed, it goes in as 1258 writes it.
            if (groups.empty() || groups.back().nCharSet != VIETNAMESE_CHARSET)
                groups.push_back({VIETNAMESE_CHARSET, {}});
            groups.back().text += decomposed;
            continue;
        }
        if (n != 1 || !CharsetFor(ch[0], insertion, nCharSet)) {
            // No code page holds it: typed, it goes (before it could be
            // announced); pasted, it becomes '?' in the insertion charset.
            bBeep = true;
            if (bTyped)
                continue;
            ch = u"?";
            nCharSet = insertion.bCharSet;
        }
        if (groups.empty() || groups.back().nCharSet != nCharSet)
            groups.push_back({nCharSet, {}});
        groups.back().text += ch;
    }
    if (bBeep)
        MessageBeep(MB_OK);
    if (groups.empty())
        return false;

    // Past the limit the whole text is refused, not the groups after it: one
    // change with all of it lets the pipeline refuse it.
    size_t nTotal = 0;
    for (const Group& group : groups)
        nTotal += group.text.size();
    const long long nAfter = static_cast<long long>(m_model.Length()) - (m_model.SelMax() - m_model.SelMin())
        + static_cast<long long>(nTotal);
    if (nAfter > m_model.Limit() && groups.size() > 1) {
        Group whole{groups.front().nCharSet, {}};
        for (const Group& group : groups)
            whole.text += group.text;
        groups.assign(1, whole);
    }

    const HWND hwnd = m_hwnd;
    // A paste is one undo step of its own, its runs joined as typing is.
    if (!bTyped)
        m_model.CloseTyping();
    for (const Group& group : groups) {
        if (!m_bAnnounced || group.nCharSet != m_nAnnouncedCharset) {
            Announce(group.nCharSet);
            if (!IsWindow(hwnd))
                return false;  // the announcement's handler destroyed the control
        }
        Change change;
        change.kind = Change::Kind::Text;
        change.msg = msg;
        change.wParam = wParam;
        change.lParam = lParam;
        change.nStart = m_model.SelMin();
        change.nEnd = m_model.SelMax();
        change.text = group.text;
        change.format = insertion;
        change.format.bCharSet = group.nCharSet;
        change.undo = UndoMode::Typing;
        change.bHoldToLimit = true;
        if (!ApplyChange(change) || !IsWindow(hwnd))
            return false;
    }
    if (!bTyped)
        m_model.CloseTyping();
    return true;
}

bool CRichEditControl::InsertTypedAnsi(char ch, WPARAM wParam, LPARAM lParam)
{
    WCHAR wide = 0;
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &ch, 1, &wide, 1) != 1)
        return false;
    return InsertUnicode(std::u16string_view(&wide, 1), WM_CHAR, wParam, lParam, true);
}

void CRichEditControl::Announce(BYTE nCharSet)
{
    m_nAnnouncedCharset = nCharSet;
    m_bAnnounced = true;
    SendMessage(m_hwnd, WM_INPUTLANGCHANGE, nCharSet, reinterpret_cast<LPARAM>(GetKeyboardLayout(0)));
}

LRESULT CRichEditControl::OnUniChar(WPARAM wParam, LPARAM lParam)
{
    if (wParam == UNICODE_NOCHAR)
        return TRUE;
    const auto cp = static_cast<char32_t>(wParam);
    // Control characters come as keys; no text.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return FALSE;
    std::u16string text;
    if (cp >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(cp);
    }
    // Overwrite: the character replaces the next one, never a break or the end.
    const int nStart = m_model.SelMin();
    const int nCaret = m_model.Caret();
    bool bOverwriting = false;
    const CharFormat insertion = m_model.InsertionFormat();
    if (m_bOverwrite && m_model.Anchor() == nCaret && nCaret < m_model.Length()
        && m_model.CharAt(nCaret) != kBreak) {
        const int nNext = nCaret + 1 < m_model.Length() && IsHighSurrogate(m_model.CharAt(nCaret))
                && IsLowSurrogate(m_model.CharAt(nCaret + 1))
            ? nCaret + 2
            : nCaret + 1;
        m_model.SetSelection(nCaret, nNext);
        m_model.SetInsertionFormat(insertion, CFM_ALL);
        bOverwriting = true;
    }
    // The view classifies typed text by WM_CHAR, whatever brought it.
    const HWND hwnd = m_hwnd;
    const bool bDone = InsertUnicode(text, WM_CHAR, static_cast<WPARAM>(cp), lParam, true);
    if (!IsWindow(hwnd))
        return FALSE;
    if (!bDone && bOverwriting && m_model.SelMin() == nStart) {
        // Refused: the caret stays where it was.
        m_model.SetSelection(nStart, nStart);
        m_model.SetInsertionFormat(insertion, CFM_ALL);
    }
    if (bDone) {
        m_nGoalX = -1;
        if (ScrollToCaret())
            UpdateCaret();
    }
    return FALSE;
}

LRESULT CRichEditControl::OnPreedit(int nCursor, const std::u16string* pText)
{
    const std::u16string text = pText != nullptr ? *pText : std::u16string();
    if (text == m_strPreedit && nCursor == m_nPreeditCursor)
        return TRUE;
    // The composition is drawn at the caret, after the text of its line: the
    // line shows it, before and after. No notification: it is no edit.
    const int nCaret = m_model.Caret();
    InvalidateRange(nCaret, nCaret);
    m_strPreedit = text;
    m_nPreeditCursor = std::clamp(nCursor, 0, static_cast<int>(m_strPreedit.size()));
    InvalidateRange(nCaret, nCaret);
    UpdateCaret();
    return TRUE;
}

}  // namespace platform::richedit
