// The rich-edit control's text, formats, selection and undo.
#include "platform/user/RichEditModel.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "platform/user/RichEditUndo.h"

namespace platform::richedit {

namespace {

// Keeps one text in four structures that must change together: the characters, the runs of format
// indices over them, the break positions and one format per paragraph. A text change goes through
// Splice, which updates all four; a character format change goes through SpliceRuns alone. Each
// edit first orders and clamps its range, then saves the old state in an undo step if the mode
// asks for one, changes the structures, and returns the range for layout. Undo takes the newest
// step and feeds its saved text and formats back through the same two splices. Formats are shared
// by index into a table that only grows, so indices held by runs and steps stay valid.
const ParaFormat s_defaultPara;

// The effects a format keeps; CFE_AUTOCOLOR goes with the colour.
constexpr DWORD kStyleEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED;
constexpr DWORD kKeptEffects = kStyleEffects | CFE_AUTOCOLOR;
// PFM_OFFSETINDENT is absent as it is a way of setting the start indent, not a property two
// paragraphs can agree in.
constexpr DWORD kParaMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;

// Brings a format to the one form the table compares: effects that are not kept are dropped, and
// the face ends at its first NUL or at LF_FACESIZE - 1 bytes. Without this, formats differing only
// in ignored bits would get separate entries and split runs.
CharFormat Normalized(CharFormat format)
{
    format.dwEffects &= kKeptEffects;
    if (format.strFace.size() > LF_FACESIZE - 1)
        format.strFace.resize(LF_FACESIZE - 1);
    const auto nul = format.strFace.find('\0');
    if (nul != std::string::npos)
        format.strFace.resize(nul);
    return format;
}

// base with the bits of dwMask taken from format.
CharFormat Merged(const CharFormat& base, const CharFormat& format, DWORD dwMask)
{
    CharFormat result = base;
    const DWORD styles = dwMask & kStyleEffects;  // the CFM_ style bits equal the CFE_ ones
    // Only masked styles move. With a bold italic base, a format that is just underlined and a
    // mask of CFM_BOLD, bold is cleared, italic stays and the underline is ignored.
    result.dwEffects = (result.dwEffects & ~styles) | (format.dwEffects & styles);
    if (dwMask & CFM_SIZE)
        result.yHeight = format.yHeight;
    if (dwMask & CFM_OFFSET)
        result.yOffset = format.yOffset;
    if (dwMask & CFM_COLOR) {
        result.crTextColor = format.crTextColor;
        // The automatic-colour bit travels with the colour: setting a plain colour has to clear
        // it, and it is not among the style bits handled above.
        result.dwEffects = (result.dwEffects & ~CFE_AUTOCOLOR) | (format.dwEffects & CFE_AUTOCOLOR);
    }
    // Pitch and family describe the face and come with it; the character set moves only under its
    // own bit.
    if (dwMask & CFM_FACE) {
        result.strFace = format.strFace;
        result.bPitchAndFamily = format.bPitchAndFamily;
    }
    if (dwMask & CFM_CHARSET)
        result.bCharSet = format.bCharSet;
    return Normalized(std::move(result));
}

// The CFM_ bits in which the two formats agree.
DWORD Agreement(const CharFormat& a, const CharFormat& b)
{
    // Starts from full agreement and clears a bit for each difference, so callers can AND the
    // results of several comparisons.
    DWORD mask = CFM_ALL;
    mask &= ~((a.dwEffects ^ b.dwEffects) & kStyleEffects);
    if (a.yHeight != b.yHeight)
        mask &= ~CFM_SIZE;
    if (a.yOffset != b.yOffset)
        mask &= ~CFM_OFFSET;
    // Equal colour values still disagree when just one of the two formats is automatic.
    if (a.crTextColor != b.crTextColor || ((a.dwEffects ^ b.dwEffects) & CFE_AUTOCOLOR))
        mask &= ~CFM_COLOR;
    if (a.strFace != b.strFace)
        mask &= ~CFM_FACE;
    if (a.bCharSet != b.bCharSet)
        mask &= ~CFM_CHARSET;
    return mask;
}

// The paragraph counterpart of Agreement. Tab lists compare as whole vectors, which works because
// MergedPara keeps them sorted.
DWORD ParaAgreement(const ParaFormat& a, const ParaFormat& b)
{
    DWORD mask = kParaMask;
    if (a.dxStartIndent != b.dxStartIndent)
        mask &= ~PFM_STARTINDENT;
    if (a.dxRightIndent != b.dxRightIndent)
        mask &= ~PFM_RIGHTINDENT;
    if (a.dxOffset != b.dxOffset)
        mask &= ~PFM_OFFSET;
    if (a.wAlignment != b.wAlignment)
        mask &= ~PFM_ALIGNMENT;
    if (a.tabs != b.tabs)
        mask &= ~PFM_TABSTOPS;
    return mask;
}

// Builds the new format from base and leaves base alone, so SetParaFormat can compare the two to
// see whether anything changed. If both PFM_STARTINDENT and PFM_OFFSETINDENT are set, the absolute
// indent wins.
ParaFormat MergedPara(const ParaFormat& base, const ParaFormat& format, DWORD dwMask)
{
    ParaFormat result = base;
    if (dwMask & PFM_STARTINDENT)
        result.dxStartIndent = format.dxStartIndent;
    else if (dwMask & PFM_OFFSETINDENT) {
        // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483000 + 1000
        // gives 2147483647.
        const long long sum = static_cast<long long>(base.dxStartIndent) + format.dxStartIndent;
        result.dxStartIndent = static_cast<LONG>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    }
    if (dwMask & PFM_RIGHTINDENT)
        result.dxRightIndent = format.dxRightIndent;
    if (dwMask & PFM_OFFSET)
        result.dxOffset = format.dxOffset;
    // An alignment outside the known range is ignored and the base's stays.
    if ((dwMask & PFM_ALIGNMENT) && format.wAlignment >= PFA_LEFT && format.wAlignment <= PFA_CENTER)
        result.wAlignment = format.wAlignment;
    if (dwMask & PFM_TABSTOPS) {
        result.tabs = format.tabs;
        // Cut before sorting, so with too many stops the first ones given survive, not the
        // smallest ones.
        if (result.tabs.size() > MAX_TAB_STOPS)
            result.tabs.resize(MAX_TAB_STOPS);
        std::sort(result.tabs.begin(), result.tabs.end());
    }
    return result;
}

// The text with CR LF and lone CR as one break each.
std::u16string WithBreaks(std::u16string_view text)
{
    // The result is never longer than the input, so one reservation is enough. "a\r\nb\rc" becomes
    // "a\nb\nc", six units down to five, and "\r\r\n" becomes two breaks.
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u'\r') {
            result.push_back(kBreak);
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result.push_back(ch);
        }
    }
    return result;
}

// Runs (starting at 0) of formats given one per character.
std::vector<Run> RunsOf(const std::vector<int>& formats)
{
    std::vector<Run> runs;
    for (size_t i = 0; i < formats.size(); ++i) {
        // A new run opens only when the index changes: formats {2, 2, 5} give a run at 0 of length
        // 2 with format 2 and a run at 2 of length 1 with format 5.
        if (runs.empty() || runs.back().nFormat != formats[i])
            runs.push_back(Run{static_cast<int>(i), 0, formats[i]});
        ++runs.back().nLength;
    }
    return runs;
}

// The classes the word functions group by: a word is a stretch of one class, and Break stops every
// such stretch at the line's end.
enum class CharClass { Break, Space, Word, Other };

bool IsSpace(WCHAR ch)
{
    return ch == u' ' || ch == u'\t' || ch == 0x00A0 || ch == 0x3000 || (ch >= 0x2000 && ch <= 0x200B);
}

// The order of the tests matters, since the ranges overlap: the spaces from 0x2000 on, 0x00A0 and
// 0x3000 would otherwise fall into the Other ranges below.
CharClass ClassOf(WCHAR ch)
{
    if (ch == kBreak)
        return CharClass::Break;
    if (IsSpace(ch))
        return CharClass::Space;
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'))
        return CharClass::Word;
    // Anything below 0xC0 that got this far is punctuation, a sign or a control character, the
    // underscore included, so "a_b" is three stretches.
    if (ch < 0xC0 || (ch >= 0x2000 && ch <= 0x206F) || (ch >= 0x3000 && ch <= 0x303F) || ch == 0x00D7
        || ch == 0x00F7)
        return CharClass::Other;
    // Letters of every other script count as word characters.
    return CharClass::Word;
}

}  // namespace

// Entry 0 of the format table and one paragraph exist from the start. Index 0 is thus a valid
// fallback for empty text and in Undo, and text without breaks already has its one paragraph
// format.
CRichEditModel::CRichEditModel()
    : m_formats{CharFormat{}}
    , m_paras{ParaFormat{}}
    , m_pUndo(std::make_unique<CRichEditUndo>())
{
}

// Defined here because the header only declares CRichEditUndo, and unique_ptr needs the complete
// type to delete it.
CRichEditModel::~CRichEditModel() = default;

int CRichEditModel::ClampPos(int nPos) const
{
    return std::clamp(nPos, 0, Length());
}

// Works in place: afterwards 0 <= nStart <= nEnd <= Length(), which the private helpers rely on
// without checking again.
void CRichEditModel::Order(int& nStart, int& nEnd) const
{
    nStart = ClampPos(nStart);
    nEnd = ClampPos(nEnd);
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
}

int CRichEditModel::Length() const
{
    return static_cast<int>(m_text.size());
}

const std::u16string& CRichEditModel::Text() const
{
    return m_text;
}

// The result is a view into m_text and is good only until the next text change; Replace copies it
// into the undo step before splicing.
std::u16string_view CRichEditModel::TextOf(int nStart, int nEnd) const
{
    Order(nStart, nEnd);
    return std::u16string_view(m_text).substr(static_cast<size_t>(nStart),
                                              static_cast<size_t>(nEnd - nStart));
}

// Returns 0 outside the text, so callers may look at the position just past the end without a
// check of their own.
WCHAR CRichEditModel::CharAt(int nPos) const
{
    if (nPos < 0 || nPos >= Length())
        return 0;
    return m_text[static_cast<size_t>(nPos)];
}

int CRichEditModel::FormatCount() const
{
    return static_cast<int>(m_formats.size());
}

// The reference may point into the table and dies when FindOrAddFormat makes the table grow. An
// index outside the table gives the default format.
const CharFormat& CRichEditModel::Format(int nIndex) const
{
    if (nIndex < 0 || nIndex >= FormatCount())
        return m_default;
    return m_formats[static_cast<size_t>(nIndex)];
}

int CRichEditModel::FormatIndexAt(int nPos) const
{
    // There are no runs exactly when the text is empty. This test also keeps the clamp below from
    // getting an upper bound of -1.
    if (m_runs.empty())
        return 0;
    // The end of the text counts as its last character.
    return m_runs[RunAt(std::clamp(nPos, 0, Length() - 1))].nFormat;
}

const CharFormat& CRichEditModel::FormatAt(int nPos) const
{
    if (m_text.empty())
        return m_default;
    return Format(FormatIndexAt(nPos));
}

// Clips the first and last run to the range but keeps positions absolute. Over runs [0, 5) and [5,
// 9), asking for [3, 7) gives a run at 3 of length 2 and one at 5 of length 2.
std::vector<Run> CRichEditModel::Runs(int nStart, int nEnd) const
{
    Order(nStart, nEnd);
    std::vector<Run> runs;
    if (nStart == nEnd)
        return runs;
    for (size_t i = RunAt(nStart); i < m_runs.size() && m_runs[i].nStart < nEnd; ++i) {
        const int nRunStart = std::max(m_runs[i].nStart, nStart);
        const int nRunEnd = std::min(m_runs[i].nStart + m_runs[i].nLength, nEnd);
        runs.push_back(Run{nRunStart, nRunEnd - nRunStart, m_runs[i].nFormat});
    }
    return runs;
}

const CharFormat& CRichEditModel::DefaultFormat() const
{
    return m_default;
}

// Existing characters keep their formats, as their runs point into the table and not at m_default.
void CRichEditModel::SetDefaultFormat(const CharFormat& format, DWORD dwMask)
{
    m_default = Merged(m_default, format, dwMask);
}

const CharFormat& CRichEditModel::InsertionFormat() const
{
    if (m_bInsertionSet)
        return m_insertion;
    if (m_text.empty())
        return m_default;
    // At the start the text's first character lends its format.
    return FormatAt(m_nCaret > 0 ? m_nCaret - 1 : 0);
}

void CRichEditModel::SetInsertionFormat(const CharFormat& format, DWORD dwMask)
{
    // Built on the current insertion format, so successive calls add up: bold and then italic
    // gives both. It lasts until the selection changes or text is replaced.
    m_insertion = Merged(InsertionFormat(), format, dwMask);
    m_bInsertionSet = true;
}

int CRichEditModel::ParagraphCount() const
{
    return static_cast<int>(m_breaks.size()) + 1;
}

int CRichEditModel::ParagraphOf(int nPos) const
{
    // With breaks at 3 and 7, position 3 is in paragraph 0, position 4 in paragraph 1 and position
    // 8 in paragraph 2.
    nPos = ClampPos(nPos);
    // A break belongs to the paragraph it ends.
    return static_cast<int>(std::lower_bound(m_breaks.begin(), m_breaks.end(), nPos) - m_breaks.begin());
}

int CRichEditModel::ParagraphStart(int nPara) const
{
    nPara = std::clamp(nPara, 0, ParagraphCount() - 1);
    return nPara == 0 ? 0 : m_breaks[static_cast<size_t>(nPara - 1)] + 1;
}

int CRichEditModel::ParagraphEnd(int nPara) const
{
    nPara = std::clamp(nPara, 0, ParagraphCount() - 1);
    return nPara < static_cast<int>(m_breaks.size()) ? m_breaks[static_cast<size_t>(nPara)] : Length();
}

// An index out of range gets the shared default, which lives as long as the program, so a
// reference can be returned in every case.
const ParaFormat& CRichEditModel::ParagraphFormat(int nPara) const
{
    if (nPara < 0 || nPara >= static_cast<int>(m_paras.size()))
        return s_defaultPara;
    return m_paras[static_cast<size_t>(nPara)];
}

int CRichEditModel::Anchor() const
{
    return m_nAnchor;
}

int CRichEditModel::Caret() const
{
    return m_nCaret;
}

int CRichEditModel::SelMin() const
{
    return std::min(m_nAnchor, m_nCaret);
}

int CRichEditModel::SelMax() const
{
    return std::max(m_nAnchor, m_nCaret);
}

void CRichEditModel::SetSelection(int nAnchor, int nCaret)
{
    nAnchor = ClampPos(nAnchor);
    nCaret = ClampPos(nCaret);
    // Setting the same selection again keeps both the insertion format and the open typing step.
    if (nAnchor == m_nAnchor && nCaret == m_nCaret)
        return;
    m_nAnchor = nAnchor;
    m_nCaret = nCaret;
    // A caret put elsewhere takes the format of its new place and starts a
    // new typing step; a selection from where typing stopped (the next
    // character, to overwrite it) keeps the step open.
    m_bInsertionSet = false;
    // If the open step inserted 3 characters at 4, a selection of [7, 8) keeps it open, while a
    // caret at 6 closes it.
    const UndoStep* pLast = m_pUndo->IsTypingOpen() ? m_pUndo->Last() : nullptr;
    if (pLast == nullptr || SelMin() != pLast->nStart + pLast->nInsertedLength)
        m_pUndo->CloseTyping();
}

// Finds the first run starting after nPos and steps back one. With runs starting at 0, 5 and 9,
// position 7 gives index 1, and so does 5.
size_t CRichEditModel::RunAt(int nPos) const
{
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), nPos,
                                     [](int n, const Run& run) { return n < run.nStart; });
    return it == m_runs.begin() ? 0 : static_cast<size_t>(it - m_runs.begin()) - 1;
}

void CRichEditModel::SplitRunAt(int nPos)
{
    // The two ends of the text are run boundaries already.
    if (nPos <= 0 || nPos >= Length())
        return;
    const size_t i = RunAt(nPos);
    Run& run = m_runs[i];
    if (run.nStart == nPos)
        return;
    // Taken before the run is shortened, as it needs the old length: a run [0, 10) split at 4
    // becomes [0, 4) and [4, 10). The two halves have one format until SpliceRuns joins or
    // replaces them.
    const Run after{nPos, run.nStart + run.nLength - nPos, run.nFormat};
    run.nLength = nPos - run.nStart;
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, after);
}

// Expects an ordered range, since the reservation uses nEnd - nStart directly.
std::vector<int> CRichEditModel::FormatsOf(int nStart, int nEnd) const
{
    std::vector<int> formats;
    formats.reserve(static_cast<size_t>(nEnd - nStart));
    for (const Run& run : Runs(nStart, nEnd))
        formats.insert(formats.end(), static_cast<size_t>(run.nLength), run.nFormat);
    return formats;
}

// Must run while m_text still has its old length, because SplitRunAt compares against Length().
// Splice therefore calls it before touching the text.
void CRichEditModel::SpliceRuns(int nStart, int nEnd, std::vector<Run> runs, int nNewLength)
{
    SplitRunAt(nStart);
    SplitRunAt(nEnd);
    const auto byStart = [](const Run& run, int n) { return run.nStart < n; };
    // After the splits both ends fall on run starts, so the search finds whole runs to replace.
    const auto first = std::lower_bound(m_runs.begin(), m_runs.end(), nStart, byStart);
    const auto last = std::lower_bound(first, m_runs.end(), nEnd, byStart);
    const auto nFirst = first - m_runs.begin();
    for (Run& run : runs)
        run.nStart += nStart;
    const auto inserted = m_runs.insert(m_runs.erase(first, last), runs.begin(), runs.end());
    // Later runs move by the difference in length: replacing [2, 5) with one character gives -2,
    // and a run that started at 5 now starts at 3.
    const int nDelta = nNewLength - (nEnd - nStart);
    for (auto it = inserted + static_cast<std::ptrdiff_t>(runs.size()); it != m_runs.end(); ++it)
        it->nStart += nDelta;
    // Join equal neighbours from the run before the new ones to the one
    // after them.
    size_t i = nFirst > 0 ? static_cast<size_t>(nFirst) - 1 : 0;
    size_t nLastJoin = static_cast<size_t>(nFirst) + runs.size();  // the last that may join the one before
    // Only the seams around the new runs can hold equal neighbours, so the rest is not scanned.
    // Each join removes a run and lowers the bound with it; i stays put, as the grown run may
    // equal its next neighbour too. Inserting format 1 inside a run of format 1 ends as a single
    // run again.
    while (i < nLastJoin && i + 1 < m_runs.size()) {
        if (m_runs[i].nFormat == m_runs[i + 1].nFormat) {
            m_runs[i].nLength += m_runs[i + 1].nLength;
            m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            --nLastJoin;
        } else {
            ++i;
        }
    }
}

// Normalizes into a copy first, which makes equal formats find the same entry and lets the
// argument be a reference into the table itself. Entries are never removed, so undo steps may hold
// indices.
int CRichEditModel::FindOrAddFormat(const CharFormat& format)
{
    const CharFormat normal = Normalized(format);
    const auto it = std::find(m_formats.begin(), m_formats.end(), normal);
    if (it != m_formats.end())
        return static_cast<int>(it - m_formats.begin());
    m_formats.push_back(normal);
    return FormatCount() - 1;
}

void CRichEditModel::TouchedParagraphs(int nStart, int nEnd, int& nFirst, int& nLast) const
{
    nFirst = ParagraphOf(nStart);
    // A range ending just behind a break does not touch the next paragraph: in "ab\ncd", [0, 3)
    // touches only paragraph 0 and [0, 4) touches both. An empty range touches the paragraph it
    // stands in.
    nLast = nEnd > nStart ? ParagraphOf(nEnd - 1) : nFirst;
}

// Expects an ordered, clamped range and a length that fits an int; Replace and Undo check both
// beforehand. It records nothing for undo and leaves the selection to its callers.
void CRichEditModel::Splice(int nStart, int nEnd, std::u16string_view text, const std::vector<int>* pFormats,
                            int nFormat)
{
    const int nInserted = static_cast<int>(text.size());
    const int nDelta = nInserted - (nEnd - nStart);
    const auto start = static_cast<size_t>(nStart);
    const auto removed = static_cast<size_t>(nEnd - nStart);

    std::vector<Run> runs;
    if (pFormats) {
        runs = RunsOf(*pFormats);
    } else if (nInserted > 0) {
        runs.push_back(Run{0, nInserted, nFormat});
    }
    SpliceRuns(nStart, nEnd, std::move(runs), nInserted);
    m_text.replace(start, removed, text);

    // The breaks in [nStart, nEnd) are the paragraphs' [first, last) ends:
    // their paragraphs merge into the first, which keeps its format.
    const auto first = std::lower_bound(m_breaks.begin(), m_breaks.end(), nStart);
    const auto last = std::lower_bound(first, m_breaks.end(), nEnd);
    const auto nFirstPara = first - m_breaks.begin();
    const auto nRemovedParas = last - first;
    // Erased breaks leave a gap that the new ones fill, which keeps the list ascending. In
    // "ab\ncd\nef", replacing [1, 4) with one break drops the break at 2, moves the one at 5 to 3
    // and adds one at 1.
    auto bit = m_breaks.erase(first, last);
    for (auto it = bit; it != m_breaks.end(); ++it)
        *it += nDelta;
    std::vector<int> added;
    for (int i = 0; i < nInserted; ++i) {
        if (text[static_cast<size_t>(i)] == kBreak)
            added.push_back(nStart + i);
    }
    m_breaks.insert(bit, added.begin(), added.end());

    auto pit = m_paras.begin() + nFirstPara;
    // One paragraph goes for each removed break, starting after the first, and one copy of the
    // first comes in for each new break. That keeps m_paras one longer than m_breaks.
    pit = m_paras.erase(pit + 1, pit + 1 + nRemovedParas);
    const ParaFormat split = m_paras[static_cast<size_t>(nFirstPara)];
    m_paras.insert(pit, added.size(), split);
}

ChangedRange CRichEditModel::Replace(int nStart, int nEnd, std::u16string_view text, const CharFormat& format,
                                     UndoMode mode)
{
    Order(nStart, nEnd);
    std::u16string newText = WithBreaks(text);
    // Positions are ints: text past their reach is left out.
    const size_t room = static_cast<size_t>(INT_MAX - 1) - static_cast<size_t>(Length() - (nEnd - nStart));
    if (newText.size() > room)
        newText.resize(room);
    const int nNewEnd = nStart + static_cast<int>(newText.size());
    ChangedRange changed{nStart, nEnd, nNewEnd, false};
    // Nothing removed and nothing added: only the caret moves, with no undo step and no change to
    // the modified flag.
    if (newText.empty() && nStart == nEnd) {
        SetSelection(nStart, nStart);
        return changed;
    }

    // Turned into an index before anything else changes, because format may refer to a table entry
    // or to m_insertion.
    const int nFormat = FindOrAddFormat(format);
    std::u16string_view removed = TextOf(nStart, nEnd);
    if (mode == UndoMode::None) {
        // Positions the steps recorded no longer hold once the text moved.
        m_pUndo->Clear();
    } else {
        UndoStep* pLast = m_pUndo->Last();
        // Typing joins only when it goes on exactly where the open step ended: a step of 3
        // characters at 4 takes an edit at 7. Overwritten characters follow the ones already
        // removed, so appending them keeps the removed text in order. Removing a break needs
        // paragraph formats saved and so starts a new step.
        const bool bJoin = mode == UndoMode::Typing && m_pUndo->IsTypingOpen() && pLast
            && pLast->kind == UndoStep::Kind::Text && nStart == pLast->nStart + pLast->nInsertedLength
            && SelMin() == nStart && removed.find(kBreak) == std::u16string_view::npos;
        if (bJoin) {
            // The joined step keeps the selection, paragraph formats and modified flag from before
            // its first character, so one Undo goes back to that point.
            pLast->nInsertedLength += static_cast<int>(newText.size());
            pLast->removedText.append(removed);
            const std::vector<int> formats = FormatsOf(nStart, nEnd);
            pLast->removedFormats.insert(pLast->removedFormats.end(), formats.begin(), formats.end());
        } else {
            UndoStep step;
            step.kind = UndoStep::Kind::Text;
            step.nStart = nStart;
            step.nInsertedLength = static_cast<int>(newText.size());
            step.removedText.assign(removed);
            step.removedFormats = FormatsOf(nStart, nEnd);
            int nFirst = 0;
            int nLast = 0;
            TouchedParagraphs(nStart, nEnd, nFirst, nLast);
            // The paragraph after a removed break is touched too.
            nLast = ParagraphOf(nEnd);
            step.nFirstPara = nFirst;
            step.oldParas.assign(m_paras.begin() + nFirst, m_paras.begin() + nLast + 1);
            step.nAnchorBefore = m_nAnchor;
            step.nCaretBefore = m_nCaret;
            step.bTyping = mode == UndoMode::Typing;
            step.bWasModified = m_bModified;
            m_pUndo->Push(std::move(step));
        }
    }

    // Comes after the recording, since the removed text, its formats and the old paragraphs are
    // gone once the splice is done.
    Splice(nStart, nEnd, newText, nullptr, nFormat);
    m_nAnchor = m_nCaret = nNewEnd;
    m_bInsertionSet = false;
    m_bModified = true;
    return changed;
}

ChangedRange CRichEditModel::SetCharFormat(int nStart, int nEnd, const CharFormat& format, DWORD dwMask,
                                           UndoMode mode)
{
    Order(nStart, nEnd);
    ChangedRange changed{nStart, nEnd, nEnd, false};
    // A copy: the format may be an entry of the table, which grows below.
    const CharFormat given = format;
    std::vector<Run> runs = Runs(nStart, nEnd);
    // Maps each old format index to its new one, so a format used by many runs is merged and
    // looked up once.
    std::unordered_map<int, int> mapped;
    bool bChanged = false;
    for (Run& run : runs) {
        auto it = mapped.find(run.nFormat);
        if (it == mapped.end()) {
            const int nNew = FindOrAddFormat(Merged(Format(run.nFormat), given, dwMask));
            it = mapped.emplace(run.nFormat, nNew).first;
        }
        bChanged = bChanged || it->second != run.nFormat;
        run.nFormat = it->second;
        // SpliceRuns counts run starts from nStart, whereas Runs gave absolute positions.
        run.nStart -= nStart;
    }
    // Also the way out for an empty range, which has no runs. No step is pushed, so Undo does not
    // stop at an edit without effect.
    if (!bChanged)
        return changed;
    // Read before the splice overwrites the runs. One index is saved per character, so the count
    // also tells Undo how long the range was.
    std::vector<int> old = FormatsOf(nStart, nEnd);
    SpliceRuns(nStart, nEnd, std::move(runs), nEnd - nStart);
    if (mode == UndoMode::None) {
        // The steps keep their positions; undoing them restores what they
        // recorded.
        m_pUndo->CloseTyping();
    } else {
        UndoStep step;
        step.kind = UndoStep::Kind::CharFormat;
        step.nStart = nStart;
        step.oldFormats = std::move(old);
        step.nAnchorBefore = m_nAnchor;
        step.nCaretBefore = m_nCaret;
        step.bWasModified = m_bModified;
        m_pUndo->Push(std::move(step));
    }
    m_bModified = true;
    return changed;
}

DWORD CRichEditModel::GetCharFormat(int nStart, int nEnd, CharFormat& format) const
{
    Order(nStart, nEnd);
    if (nStart == nEnd) {
        format = FormatAt(nStart > 0 ? nStart - 1 : 0);
        return CFM_ALL;
    }
    const std::vector<Run> runs = Runs(nStart, nEnd);
    format = Format(runs.front().nFormat);
    DWORD mask = CFM_ALL;
    // Comparing each run with the first is enough: a bit that survives every comparison means that
    // all runs equal the first in that property.
    for (size_t i = 1; i < runs.size() && mask != 0; ++i)
        mask &= Agreement(format, Format(runs[i].nFormat));
    return mask;
}

ChangedRange CRichEditModel::SetParaFormat(int nStart, int nEnd, const ParaFormat& format, DWORD dwMask,
                                           UndoMode mode)
{
    Order(nStart, nEnd);
    int nFirst = 0;
    int nLast = 0;
    TouchedParagraphs(nStart, nEnd, nFirst, nLast);
    // Covers the touched paragraphs whole, not just the given range, as indents, alignment and
    // tabs affect all their lines. No character moves, so old and new end are the same.
    ChangedRange changed{ParagraphStart(nFirst), ParagraphEnd(nLast), ParagraphEnd(nLast), true};
    std::vector<ParaFormat> old(m_paras.begin() + nFirst, m_paras.begin() + nLast + 1);
    bool bChanged = false;
    for (int i = nFirst; i <= nLast; ++i) {
        ParaFormat& para = m_paras[static_cast<size_t>(i)];
        ParaFormat merged = MergedPara(para, format, dwMask);
        // An unchanged paragraph is not written, and if none changes the call leaves undo and the
        // modified flag alone.
        if (!(merged == para)) {
            para = std::move(merged);
            bChanged = true;
        }
    }
    if (!bChanged) {
        changed.bParagraphs = false;
        return changed;
    }
    if (mode == UndoMode::None) {
        m_pUndo->CloseTyping();
    } else {
        UndoStep step;
        step.kind = UndoStep::Kind::ParaFormat;
        step.nFirstPara = nFirst;
        step.oldParas = std::move(old);
        step.nAnchorBefore = m_nAnchor;
        step.nCaretBefore = m_nCaret;
        step.bWasModified = m_bModified;
        m_pUndo->Push(std::move(step));
    }
    m_bModified = true;
    return changed;
}

DWORD CRichEditModel::GetParaFormat(int nStart, int nEnd, ParaFormat& format) const
{
    Order(nStart, nEnd);
    int nFirst = 0;
    int nLast = 0;
    TouchedParagraphs(nStart, nEnd, nFirst, nLast);
    format = ParagraphFormat(nFirst);
    DWORD mask = kParaMask;
    for (int i = nFirst + 1; i <= nLast && mask != 0; ++i)
        mask &= ParaAgreement(format, ParagraphFormat(i));
    return mask;
}

// An empty range holds no characters and is therefore not protected, even between two protected
// ones.
bool CRichEditModel::IsProtected(int nStart, int nEnd) const
{
    Order(nStart, nEnd);
    for (const Run& run : Runs(nStart, nEnd)) {
        if (Format(run.nFormat).dwEffects & CFE_PROTECTED)
            return true;
    }
    return false;
}

int CRichEditModel::WordStart(int nPos) const
{
    nPos = ClampPos(nPos);
    // Past a line's end the word before it counts.
    if ((nPos == Length() || CharAt(nPos) == kBreak) && nPos > 0 && CharAt(nPos - 1) != kBreak)
        --nPos;
    // After the step back above, only an empty line or an empty text gets here, and its word is
    // empty.
    if (nPos == Length() || CharAt(nPos) == kBreak)
        return nPos;
    CharClass cls = ClassOf(CharAt(nPos));
    if (cls == CharClass::Space) {
        // Spaces belong to the word before them.
        while (nPos > 0 && ClassOf(CharAt(nPos - 1)) == CharClass::Space)
            --nPos;
        // Spaces at a line's start have no word before them and form one of their own. Elsewhere
        // the search goes on through the word they follow: in "foo  bar", position 4 gives 0.
        if (nPos == 0 || ClassOf(CharAt(nPos - 1)) == CharClass::Break)
            return nPos;
        cls = ClassOf(CharAt(nPos - 1));
    }
    while (nPos > 0 && ClassOf(CharAt(nPos - 1)) == cls)
        --nPos;
    return nPos;
}

int CRichEditModel::WordEnd(int nPos) const
{
    nPos = ClampPos(nPos);
    if ((nPos == Length() || CharAt(nPos) == kBreak) && nPos > 0 && CharAt(nPos - 1) != kBreak)
        --nPos;
    if (nPos == Length() || CharAt(nPos) == kBreak)
        return nPos;
    // In "foo  bar", position 1 gives 5, past the word and its spaces. Starting on a space, the
    // first loop already takes the spaces and the word after them is left out.
    const CharClass cls = ClassOf(CharAt(nPos));
    while (nPos < Length() && ClassOf(CharAt(nPos)) == cls)
        ++nPos;
    while (nPos < Length() && ClassOf(CharAt(nPos)) == CharClass::Space)
        ++nPos;
    return nPos;
}

int CRichEditModel::WordLeft(int nPos) const
{
    nPos = ClampPos(nPos);
    if (nPos == 0)
        return 0;
    // A break is a stop of its own, so moving left from a line's start lands at the end of the
    // line before.
    if (CharAt(nPos - 1) == kBreak)
        return nPos - 1;
    // Skips the spaces first and then the word before them: in "foo  bar" the stops from 8 are 5
    // and 0. Spaces that begin a line end the move at the line's start.
    while (nPos > 0 && ClassOf(CharAt(nPos - 1)) == CharClass::Space)
        --nPos;
    if (nPos == 0 || CharAt(nPos - 1) == kBreak)
        return nPos;
    const CharClass cls = ClassOf(CharAt(nPos - 1));
    while (nPos > 0 && ClassOf(CharAt(nPos - 1)) == cls)
        --nPos;
    return nPos;
}

int CRichEditModel::WordRight(int nPos) const
{
    nPos = ClampPos(nPos);
    if (nPos == Length())
        return nPos;
    if (CharAt(nPos) == kBreak)
        return nPos + 1;
    const CharClass cls = ClassOf(CharAt(nPos));
    // On a space only the spaces are skipped. In "foo  bar" the stops from 0 are 5 and 8; spaces
    // at a line's end stop before the break.
    if (cls != CharClass::Space) {
        while (nPos < Length() && ClassOf(CharAt(nPos)) == cls)
            ++nPos;
    }
    while (nPos < Length() && ClassOf(CharAt(nPos)) == CharClass::Space)
        ++nPos;
    return nPos;
}

bool CRichEditModel::CanUndo() const
{
    return m_pUndo->CanUndo();
}

// Takes the newest step off the list and reverses it by its kind. Recorded positions and indices
// are checked against the present text and tables before use.
ChangedRange CRichEditModel::Undo()
{
    if (!m_pUndo->CanUndo())
        return {};
    const UndoStep step = m_pUndo->Pop();
    ChangedRange changed;
    switch (step.kind) {
    case UndoStep::Kind::Text: {
        const int nStart = ClampPos(step.nStart);
        const int nEnd = ClampPos(nStart + step.nInsertedLength);
        const size_t nRoom =
            static_cast<size_t>(INT_MAX - 1) - static_cast<size_t>(Length() - (nEnd - nStart));
        // A step whose text would not fit, or whose formats do not match it one to one, leaves the
        // text as it is and reports an empty range.
        if (step.removedText.size() > nRoom || step.removedFormats.size() != step.removedText.size())
            break;
        std::vector<int> formats = step.removedFormats;
        for (int& nFormat : formats) {
            if (nFormat < 0 || nFormat >= FormatCount())
                nFormat = 0;
        }
        Splice(nStart, nEnd, step.removedText, &formats, 0);
        changed = ChangedRange{nStart, nEnd, nStart + static_cast<int>(step.removedText.size()), false};
        // Has to follow Splice, which gives every paragraph it brings back the format of the one
        // it split. For a deleted break that would leave the second paragraph with the first one's
        // format; the saved list returns its own.
        for (size_t i = 0; i < step.oldParas.size(); ++i) {
            const size_t nPara = static_cast<size_t>(step.nFirstPara) + i;
            if (nPara < m_paras.size() && !(m_paras[nPara] == step.oldParas[i])) {
                m_paras[nPara] = step.oldParas[i];
                changed.bParagraphs = true;
            }
        }
        break;
    }
    case UndoStep::Kind::CharFormat: {
        const int nStart = ClampPos(step.nStart);
        const int nEnd = ClampPos(nStart + static_cast<int>(step.oldFormats.size()));
        // Cut to the clamped range, so that the runs built from it cover exactly the characters
        // they replace.
        std::vector<int> formats(step.oldFormats.begin(), step.oldFormats.begin() + (nEnd - nStart));
        for (int& nFormat : formats) {
            if (nFormat < 0 || nFormat >= FormatCount())
                nFormat = 0;
        }
        SpliceRuns(nStart, nEnd, RunsOf(formats), nEnd - nStart);
        changed = ChangedRange{nStart, nEnd, nEnd, false};
        break;
    }
    case UndoStep::Kind::ParaFormat: {
        const int nFirst = std::clamp(step.nFirstPara, 0, ParagraphCount() - 1);
        int nLast = nFirst;
        for (size_t i = 0; i < step.oldParas.size(); ++i) {
            const size_t nPara = static_cast<size_t>(nFirst) + i;
            if (nPara < m_paras.size()) {
                // Restores only paragraphs that exist; nLast follows the last one written, so the
                // returned range covers just those.
                m_paras[nPara] = step.oldParas[i];
                nLast = static_cast<int>(nPara);
            }
        }
        changed = ChangedRange{ParagraphStart(nFirst), ParagraphEnd(nLast), ParagraphEnd(nLast), true};
        break;
    }
    }
    // Done after the switch, because ClampPos must measure against the restored text.
    m_nAnchor = ClampPos(step.nAnchorBefore);
    m_nCaret = ClampPos(step.nCaretBefore);
    m_bInsertionSet = false;
    m_bModified = step.bWasModified;
    return changed;
}

void CRichEditModel::EmptyUndo()
{
    m_pUndo->Clear();
}

void CRichEditModel::CloseTyping()
{
    m_pUndo->CloseTyping();
}

bool CRichEditModel::IsModified() const
{
    return m_bModified;
}

void CRichEditModel::SetModified(bool bModified)
{
    m_bModified = bModified;
}

int CRichEditModel::Limit() const
{
    return m_nLimit;
}

void CRichEditModel::SetLimit(int nLimit)
{
    // Zero or a negative value brings back the default limit.
    m_nLimit = nLimit > 0 ? nLimit : kDefaultLimit;
}

}  // namespace platform::richedit
