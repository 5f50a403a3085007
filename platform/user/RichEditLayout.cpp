// The rich-edit control's line breaking and position conversions.
#include "platform/user/RichEditLayout.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/base/CodePage.h"
#include "platform/gdi/GdiText.h"

namespace platform::richedit {

namespace {

// LineAt returns a reference to this for an index outside the layout, so it has to outlive the
// call.
const Line s_emptyLine;

// Tab stops past the paragraph's own fall every half inch.
constexpr LONG kDefaultTabTwips = 720;
// The unit of indents, tabs and font heights: 720 twips at 96 dpi are 720 * 96 / 1440 = 48 pixels.
constexpr int kTwipsPerInch = 1440;

// Multiplies in 64 bits so a large twip value cannot overflow before the division. The result is
// cut toward zero: 200 twips at 96 dpi give 13, not 13.33.
int Scale(LONG twips, int nDpi)
{
    return static_cast<int>((static_cast<long long>(twips) * nDpi) / kTwipsPerInch);
}

// Compares a new line (a) with an old one (b) whose starts are nShift characters behind. After an
// insertion of 3 above, an old start of 40 matches a new 43. The characters themselves are not
// compared, so Relayout must separately mark the lines that hold the edit.
bool SameLayout(const Line& a, const Line& b, int nShift)
{
    if (a.nStart != b.nStart + nShift || a.nLength != b.nLength || a.y != b.y || a.cy != b.cy
        || a.nAscent != b.nAscent || a.runs.size() != b.runs.size())
        return false;
    for (size_t i = 0; i < a.runs.size(); ++i) {
        const LineRun& ra = a.runs[i];
        const LineRun& rb = b.runs[i];
        if (ra.nStart != rb.nStart + nShift || ra.nLength != rb.nLength || ra.nFormat != rb.nFormat
            || ra.x != rb.x || ra.cx != rb.cx)
            return false;
    }
    return true;
}

}  // namespace

CRichEditLayout::~CRichEditLayout()
{
    FreeFonts();
}

// The cache owns its font handles, so they are deleted before their entries go. References
// returned by FontOf are dead afterwards.
void CRichEditLayout::FreeFonts()
{
    for (CachedFont& cached : m_fonts)
        if (cached.font.hFont != nullptr)
            DeleteObject(cached.font.hFont);
    m_fonts.clear();
    if (m_defaultFont.font.hFont != nullptr)
        DeleteObject(m_defaultFont.font.hFont);
    m_defaultFont = CachedFont{};
}

// Stores the rectangle only. Existing lines keep the breaks of the old width until LayoutAll runs,
// while the position conversions use the new origin at once.
void CRichEditLayout::SetRect(const RECT& rc)
{
    m_rc = rc;
}

const RECT& CRichEditLayout::Rect() const
{
    return m_rc;
}

int CRichEditLayout::TwipsX(LONG twips) const
{
    return Scale(twips, m_nDpiX);
}

// Finds the font of a format index, making it on first use and again when the format behind the
// index or the vertical dpi has changed. Use the result before asking for another font: a later
// call may resize m_fonts.
const RunFont& CRichEditLayout::FontOf(const CRichEditModel& model, int nFormat, HDC hdc)
{
    // An index the model does not know falls back to -1, the default format, which has its own
    // cache slot.
    if (nFormat >= model.FormatCount())
        nFormat = -1;
    const CharFormat& format = nFormat >= 0 ? model.Format(nFormat) : model.DefaultFormat();
    if (nFormat >= 0 && static_cast<size_t>(nFormat) >= m_fonts.size())
        m_fonts.resize(static_cast<size_t>(nFormat) + 1);
    CachedFont& cached = nFormat >= 0 ? m_fonts[static_cast<size_t>(nFormat)] : m_defaultFont;
    if (cached.bMade && cached.nDpi == m_nDpiY && cached.format == format)
        return cached.font;

    if (cached.font.hFont != nullptr)
        DeleteObject(cached.font.hFont);
    cached.format = format;
    cached.nDpi = m_nDpiY;
    cached.bMade = true;
    cached.font = RunFont{};
    // A height of 0 or less would ask for the font's default size: one pixel
    // is the least a format draws in.
    const int nHeight = std::max(1, Scale(format.yHeight, m_nDpiY));
    // The negative height asks GDI for the character height rather than the cell height, which
    // would include internal leading.
    cached.font.hFont = CreateFont(
        -nHeight, 0, 0, 0, (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL,
        (format.dwEffects & CFE_ITALIC) ? TRUE : FALSE, (format.dwEffects & CFE_UNDERLINE) ? TRUE : FALSE,
        (format.dwEffects & CFE_STRIKEOUT) ? TRUE : FALSE, format.bCharSet, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, format.bPitchAndFamily, format.strFace.c_str());
    cached.font.nCodePage = CharsetToCodePage(format.bCharSet);
    cached.font.nOffset = Scale(format.yOffset, m_nDpiY);
    if (hdc != nullptr && cached.font.hFont != nullptr) {
        HGDIOBJ hOld = SelectObject(hdc, cached.font.hFont);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        // A raised run takes more room above the baseline and less below. With ascent 12, descent
        // 3 and offset 4 it counts as 16 and -1, so a line mixing it with plain text grows by the
        // 4 pixels.
        cached.font.nAscent = tm.tmAscent + cached.font.nOffset;
        cached.font.nDescent = tm.tmDescent - cached.font.nOffset;
        // Widths are kept per byte of the font's code page, which is why RunBytes must give
        // exactly one byte for each character.
        for (int i = 0; i < 256; ++i) {
            const char ch = static_cast<char>(i);
            SIZE size{};
            GetTextExtentPoint32(hdc, &ch, 1, &size);
            cached.font.advance[i] = size.cx;
        }
        // The font is taken out of the DC again because GDI does not properly delete a font that
        // is still selected.
        SelectObject(hdc, hOld);
    }
    return cached.font;
}

// The format that gives an empty line its height: that of the break at nPos, at the end of the
// text that of the character before it, and -1 (the default) when there is no text.
int CRichEditLayout::EmptyLineFormat(const CRichEditModel& model, int nPos)
{
    if (nPos < model.Length())
        return model.FormatIndexAt(nPos);
    if (nPos > 0)
        return model.FormatIndexAt(nPos - 1);
    return -1;
}

// Converts text so that bytes[i] always stands for text[i]; LayoutParagraph looks up advances by
// that index. Pure ASCII returns after the first loop without any conversion.
std::string CRichEditLayout::RunBytes(std::u16string_view text, UINT nCodePage)
{
    std::string bytes(text.size(), '?');
    bool bAscii = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0x80) {
            bAscii = false;
            break;
        }
        bytes[i] = static_cast<char>(text[i]);
    }
    if (bAscii)
        return bytes;
    // One character at a time, so each keeps its place whatever the
    // conversion makes of it (a surrogate half, a character the page lacks).
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch < 0x80) {
            bytes[i] = static_cast<char>(ch);
            continue;
        }
        std::string one;
        if (ch < 0xD800 || ch > 0xDFFF) {
            Utf8ToAnsi(Utf16ToUtf8(std::u16string_view(&text[i], 1)), one, nCodePage);
            if (one.size() == 1)
                bytes[i] = one[0];
        }
    }
    return bytes;
}

// Appends the paragraph's lines to out, the first with its top at y. It measures every character
// first, then for each line breaks, aligns and builds the runs. Even an empty paragraph gives one
// line, so callers may read out.back().
void CRichEditLayout::LayoutParagraph(const CRichEditModel& model, int nPara, int y, HDC hdc,
                                      std::vector<Line>& out)
{
    const int nParaStart = model.ParagraphStart(nPara);
    const int nParaEnd = model.ParagraphEnd(nPara);
    // Every paragraph but the last is followed by a break character at nParaEnd, which the last
    // line counts in its length.
    const bool bBreak = nParaEnd < model.Length();
    const ParaFormat& para = model.ParagraphFormat(nPara);
    const int nWidth = static_cast<int>(m_rc.right - m_rc.left);
    const int nStartIndent = std::max(0, TwipsX(para.dxStartIndent));
    // dxOffset is relative to the first line's indent: 360 and 360 twips at 96 dpi put the first
    // line at 24 pixels and the later ones at 48.
    const int nLaterIndent = std::max(0, TwipsX(para.dxStartIndent + para.dxOffset));
    const int nRight = std::max(0, TwipsX(para.dxRightIndent));
    const std::u16string& text = model.Text();

    // The x of the next tab stop past x (from the rectangle's left).
    auto nextTab = [&](int x) {
        // Taking the first stop past x relies on the tabs being in ascending order.
        for (LONG tab : para.tabs) {
            const int xTab = TwipsX(tab);
            if (xTab > x)
                return xTab;
        }
        const LONG last = para.tabs.empty() ? 0 : para.tabs.back();
        const int nStep = std::max(1, TwipsX(kDefaultTabTwips));
        const int xBase = TwipsX(last);
        // Default stops are counted from the last own stop. With no own stops and a step of 48, x
        // = 50 gives (50 / 48 + 1) * 48 = 96, and x = 48 also gives 96, so a tab always advances.
        return xBase + ((x - xBase) / nStep + 1) * nStep;
    };

    // The characters' advances and formats, laid one line at a time.
    std::vector<int> formats(static_cast<size_t>(nParaEnd - nParaStart));
    std::vector<int> advances(formats.size());
    for (const Run& run : model.Runs(nParaStart, nParaEnd)) {
        const RunFont& font = FontOf(model, run.nFormat, hdc);
        const std::string bytes =
            RunBytes(std::u16string_view(text).substr(run.nStart, run.nLength), font.nCodePage);
        for (int i = 0; i < run.nLength; ++i) {
            const size_t k = static_cast<size_t>(run.nStart - nParaStart + i);
            formats[k] = run.nFormat;
            advances[k] = font.advance[static_cast<BYTE>(bytes[static_cast<size_t>(i)])];
        }
    }

    int nPos = nParaStart;
    bool bFirst = true;
    do {
        Line line;
        line.nStart = nPos;
        line.nPara = nPara;
        line.y = y;
        const int nIndent = bFirst ? nStartIndent : nLaterIndent;
        // Keeps at least one pixel of width when the indents exceed the rectangle.
        const int nLimit = std::max(nIndent + 1, nWidth - nRight);
        int x = nIndent;
        int nEnd = nPos;
        int nWrap = -1;  // after the last space, where the line may end
        // xs holds one more entry than the line has characters: xs[i] is the left edge of
        // character i and xs[i + 1] its right edge.
        line.xs.push_back(x);
        while (nEnd < nParaEnd) {
            const size_t k = static_cast<size_t>(nEnd - nParaStart);
            const WCHAR ch = text[static_cast<size_t>(nEnd)];
            int nAdvance = advances[k];
            if (ch == u'\t')
                nAdvance = nextTab(x) - x;
            // Spaces hang past the edge; anything else wraps, after the last
            // space when there is one, else before itself (never leaving a
            // line empty).
            if (ch != u' ' && x + nAdvance > nLimit && nEnd > nPos) {
                // Goes back to the last space or tab. With a limit of 60 and 10 pixels a
                // character, "aaaa bbbb" stops at the second b (60 + 10 > 60); nWrap is 5, so the
                // line keeps "aaaa " and six edges, and "bbbb" starts the next.
                if (nWrap > nPos) {
                    line.xs.resize(static_cast<size_t>(nWrap - nPos + 1));
                    nEnd = nWrap;
                }
                break;
            }
            x += nAdvance;
            line.xs.push_back(x);
            ++nEnd;
            if (ch == u' ' || ch == u'\t')
                nWrap = nEnd;
        }
        const bool bLast = nEnd >= nParaEnd;
        line.nLength = nEnd - nPos + (bLast && bBreak ? 1 : 0);
        // The break has no width but still needs its edge, so that xs.size() stays nLength + 1.
        if (bLast && bBreak)
            line.xs.push_back(line.xs.back());
        // Set when the last character is the break or the space or tab the line wrapped after. The
        // position behind it already belongs to the next line, so CharFromPoint and LineEnd stop
        // before it.
        line.bTrailer = (bLast && bBreak)
            || (!bLast && nEnd > nPos
                && (text[static_cast<size_t>(nEnd - 1)] == u' '
                    || text[static_cast<size_t>(nEnd - 1)] == u'\t'));

        // Alignment moves the line by the room left beside its text, its
        // trailing spaces not counted.
        int nTextEnd = nEnd;
        while (nTextEnd > nPos && text[static_cast<size_t>(nTextEnd - 1)] == u' ')
            --nTextEnd;
        // With a limit of 200 and text ending at 120, right alignment shifts by 80 and centering
        // by 40. Text wider than the limit is not moved left.
        const int xTextEnd = line.xs[static_cast<size_t>(nTextEnd - nPos)];
        int nShift = 0;
        if (para.wAlignment == PFA_RIGHT)
            nShift = std::max(0, nLimit - xTextEnd);
        else if (para.wAlignment == PFA_CENTER)
            nShift = std::max(0, (nLimit - xTextEnd) / 2);
        // Has to come before the runs are built, since they copy their x from these edges.
        if (nShift != 0)
            for (int& xChar : line.xs)
                xChar += nShift;

        // Runs: one per format, a tab on its own.
        int nAscent = 0;
        int nDescent = 0;
        // The break is left out of the runs, as nEnd stops before it. A tab's width depends on
        // where it stands, so it is not merged with its neighbours.
        for (int i = nPos; i < nEnd;) {
            const size_t k = static_cast<size_t>(i - nParaStart);
            int j = i + 1;
            if (text[static_cast<size_t>(i)] != u'\t')
                while (j < nEnd && formats[static_cast<size_t>(j - nParaStart)] == formats[k]
                       && text[static_cast<size_t>(j)] != u'\t')
                    ++j;
            LineRun run;
            run.nStart = i;
            run.nLength = j - i;
            run.nFormat = formats[k];
            run.x = line.xs[static_cast<size_t>(i - nPos)];
            run.cx = line.xs[static_cast<size_t>(j - nPos)] - run.x;
            line.runs.push_back(run);
            const RunFont& font = FontOf(model, run.nFormat, hdc);
            nAscent = std::max(nAscent, font.nAscent);
            nDescent = std::max(nDescent, font.nDescent);
            i = j;
        }
        // Only an empty paragraph gets here: any other line takes at least one character.
        if (line.runs.empty()) {
            const RunFont& font = FontOf(model, EmptyLineFormat(model, nPos), hdc);
            nAscent = font.nAscent;
            nDescent = font.nDescent;
        }
        line.nAscent = nAscent;
        // A height of at least 1 keeps the line tops strictly ascending, as the binary search in
        // CharFromPoint needs.
        line.cy = std::max(1, nAscent + nDescent);
        y += line.cy;
        nPos = nEnd;
        bFirst = false;
        out.push_back(std::move(line));
    } while (nPos < nParaEnd);
}

// Lays out the whole text from the top and rebuilds m_starts and m_ys, which run parallel to
// m_lines. Without a DC the last known resolution stays in use.
void CRichEditLayout::LayoutAll(const CRichEditModel& model, HDC hdc)
{
    if (hdc != nullptr) {
        const int nDpiX = std::max(1, GetDeviceCaps(hdc, LOGPIXELSX));
        const int nDpiY = std::max(1, GetDeviceCaps(hdc, LOGPIXELSY));
        // Cached fonts were made and measured in pixels of the old resolution.
        if (nDpiX != m_nDpiX || nDpiY != m_nDpiY)
            FreeFonts();
        m_nDpiX = nDpiX;
        m_nDpiY = nDpiY;
    }
    m_lines.clear();
    int y = 0;
    const int nParas = model.ParagraphCount();
    for (int nPara = 0; nPara < nParas; ++nPara) {
        LayoutParagraph(model, nPara, y, hdc, m_lines);
        y = m_lines.back().y + m_lines.back().cy;
    }
    m_nContentHeight = y;
    m_starts.resize(m_lines.size());
    m_ys.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_starts[i] = m_lines[i].nStart;
        m_ys[i] = m_lines[i].y;
    }
}

// The line with its start and top brought up to date after the edits above it.
Line& CRichEditLayout::Fresh(size_t nLine) const
{
    Line& line = m_lines[nLine];
    const int nShift = m_starts[nLine] - line.nStart;
    if (nShift != 0) {
        line.nStart += nShift;
        for (LineRun& run : line.runs)
            run.nStart += nShift;
    }
    line.y = m_ys[nLine];
    return line;
}

// Expects the model to hold the edit already. Lays out only the paragraphs it touches, splices
// them in place of their old lines and shifts the rest. Returns the band to repaint in client
// coordinates; MovedFrom and MovedBy tell what happened to the content below it.
RECT CRichEditLayout::Relayout(const CRichEditModel& model, const ChangedRange& change, HDC hdc)
{
    // With no lines to compare against, everything is laid out and the band covers the whole
    // content, so nothing is reported as moved.
    if (m_lines.empty()) {
        LayoutAll(model, hdc);
        m_nMovedFrom = m_rc.top - m_nScrollY + m_nContentHeight;
        m_nMovedBy = 0;
        return {m_rc.left, m_rc.top - m_nScrollY, m_rc.right, m_rc.top - m_nScrollY + m_nContentHeight};
    }
    const int nLength = model.Length();
    const int nStart = std::clamp(change.nStart, 0, nLength);
    const int nNewEnd = std::clamp(change.nNewEnd, nStart, nLength);
    // How far the text after the edit moved: replacing [10, 14) by one character gives 11 - 14 =
    // -3.
    const int nShift = change.nNewEnd - change.nOldEnd;
    const int nFirstPara = model.ParagraphOf(nStart);
    const int nLastPara = model.ParagraphOf(nNewEnd);
    const int nParaStart = model.ParagraphStart(nFirstPara);
    // With a shift of -3, a paragraph now ending at 30 ended at 33. If the edit removed a break,
    // this is the end of the paragraph that was merged in, so its old lines are replaced too.
    const int nOldParaEnd = model.ParagraphEnd(nLastPara) - nShift;  // the old text's, same paragraph

    // The old lines of those paragraphs: from the one starting the first to
    // the one holding the last's end.
    const auto itFirst = std::lower_bound(m_starts.begin(), m_starts.end(), nParaStart);
    // The + 1 takes in a line that starts exactly at the old end, such as that of an empty
    // paragraph.
    const auto itEnd = std::lower_bound(itFirst, m_starts.end(), nOldParaEnd + 1);
    const size_t nFirst = static_cast<size_t>(itFirst - m_starts.begin());
    const size_t nOldCount = static_cast<size_t>(itEnd - itFirst);
    const int yTop = nFirst < m_lines.size() ? m_ys[nFirst] : m_nContentHeight;

    std::vector<Line> fresh;
    int y = yTop;
    for (int nPara = nFirstPara; nPara <= nLastPara; ++nPara) {
        LayoutParagraph(model, nPara, y, hdc, fresh);
        y = fresh.back().y + fresh.back().cy;
    }
    // The top comes from m_ys because the line's own y may be out of date; its height never is.
    const int yOldEnd = nOldCount > 0 ? m_ys[nFirst + nOldCount - 1] + m_lines[nFirst + nOldCount - 1].cy
                                      : yTop;
    const int nHeightShift = y - yOldEnd;

    // The band: the new lines that hold the edit or differ from the old line
    // in their place; everything below too when the lines moved.
    int yBandTop = -1;
    int yBandBottom = -1;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const Line& line = fresh[i];
        // Both comparisons include equality, so a pure deletion, where nStart equals nNewEnd,
        // still marks the line it happened in.
        const bool bHoldsEdit = line.nStart <= nNewEnd && line.nStart + line.nLength >= nStart;
        // Lines starting before the end of the edit are compared unshifted. This must run before
        // the arrays below are overwritten, as Fresh reads the old starts and tops from them.
        const bool bSame = i < nOldCount
            && SameLayout(line, Fresh(nFirst + i), line.nStart >= nNewEnd ? nShift : 0);
        if (bHoldsEdit || !bSame) {
            if (yBandTop < 0)
                yBandTop = line.y;
            yBandBottom = line.y + line.cy;
        }
    }

    const size_t nFreshCount = fresh.size();
    // Recomputes the iterator at each use, since erase and insert invalidate earlier ones.
    const auto at = [nFirst](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(nFirst); };
    if (fresh.size() == nOldCount) {
        // The usual keystroke: as many lines as before, the rest stays put.
        for (size_t i = 0; i < fresh.size(); ++i) {
            // The starts and tops must change together with the lines, or Fresh would move the new
            // lines back to the old places.
            m_starts[nFirst + i] = fresh[i].nStart;
            m_ys[nFirst + i] = fresh[i].y;
        }
        std::move(fresh.begin(), fresh.end(), at(m_lines));
    } else {
        const auto nOld = static_cast<std::ptrdiff_t>(nOldCount);
        m_lines.erase(at(m_lines), at(m_lines) + nOld);
        m_starts.erase(at(m_starts), at(m_starts) + nOld);
        m_ys.erase(at(m_ys), at(m_ys) + nOld);
        std::vector<int> starts;
        std::vector<int> ys;
        // The three vectors get the same erase and insert at the same index, which keeps them
        // parallel.
        for (const Line& line : fresh) {
            starts.push_back(line.nStart);
            ys.push_back(line.y);
        }
        m_starts.insert(at(m_starts), starts.begin(), starts.end());
        m_ys.insert(at(m_ys), ys.begin(), ys.end());
        m_lines.insert(at(m_lines), std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
    }
    // The lines below move by their starts and tops only: each line catches
    // up when it is read (Fresh).
    for (size_t i = nFirst + nFreshCount; i < m_starts.size(); ++i) {
        m_starts[i] += nShift;
        m_ys[i] += nHeightShift;
    }
    m_nContentHeight += nHeightShift;

    const int yOrigin = m_rc.top - m_nScrollY;
    // Content from the old bottom of the replaced lines downward moved by nHeightShift pixels,
    // negative when it moved up.
    m_nMovedFrom = yOrigin + yOldEnd;
    m_nMovedBy = nHeightShift;
    // No line differs, so the empty rectangle asks for no repaint.
    if (yBandTop < 0)
        return {};
    return {m_rc.left, yOrigin + yBandTop, m_rc.right, yOrigin + yBandBottom};
}

// Describes the last Relayout; LayoutAll called on its own leaves it unchanged.
int CRichEditLayout::MovedFrom() const
{
    return m_nMovedFrom;
}

int CRichEditLayout::MovedBy() const
{
    return m_nMovedBy;
}

int CRichEditLayout::LineCount() const
{
    return static_cast<int>(m_lines.size());
}

// The reference points into the layout and is good only until the next LayoutAll or Relayout.
const Line& CRichEditLayout::LineAt(int nLine) const
{
    if (nLine < 0 || nLine >= LineCount())
        return s_emptyLine;
    return Fresh(static_cast<size_t>(nLine));
}

int CRichEditLayout::LineFromChar(int nPos) const
{
    if (m_lines.empty())
        return 0;
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), nPos);
    return std::max(0, static_cast<int>(it - m_starts.begin()) - 1);
}

int CRichEditLayout::ContentHeight() const
{
    return m_nContentHeight;
}

int CRichEditLayout::FormatWidth() const
{
    return static_cast<int>(m_rc.right - m_rc.left);
}

// The left edge of the character and the top of its line, in client coordinates. An index past the
// line's edges is clamped to the last one.
POINT CRichEditLayout::PosFromChar(int nPos) const
{
    const POINT origin{m_rc.left, m_rc.top - m_nScrollY};
    if (m_lines.empty())
        return origin;
    const Line& line = Fresh(static_cast<size_t>(LineFromChar(nPos)));
    const int nIndex = std::clamp(nPos - line.nStart, 0, static_cast<int>(line.xs.size()) - 1);
    return {origin.x + line.xs[static_cast<size_t>(nIndex)], origin.y + line.y};
}

// The reverse of PosFromChar. A point above the content takes the first line and one below it the
// last, so a drag outside still gives a position.
int CRichEditLayout::CharFromPoint(POINT pt) const
{
    if (m_lines.empty())
        return 0;
    const int y = pt.y - (m_rc.top - m_nScrollY);
    const auto it = std::upper_bound(m_ys.begin(), m_ys.end(), y);
    const Line& line = Fresh(it == m_ys.begin() ? 0 : static_cast<size_t>(it - m_ys.begin()) - 1);
    const int x = pt.x - m_rc.left;
    // Not after a line's break or wrapping space.
    const int nMax = line.nLength - (line.bTrailer ? 1 : 0);
    for (int i = 0; i < nMax; ++i) {
        // The nearer edge wins: for a character from 10 to 20, x = 14 gives the position before it
        // and x = 15 the one after.
        const int xMid = (line.xs[static_cast<size_t>(i)] + line.xs[static_cast<size_t>(i) + 1]) / 2;
        if (x < xMid)
            return line.nStart + i;
    }
    return line.nStart + nMax;
}

// xGoal counts from the rectangle's left edge. The point is built with the same scroll offset that
// CharFromPoint takes off again, so this also works for lines out of view. On the first line the
// position stays.
int CRichEditLayout::LineUp(int nPos, int xGoal) const
{
    const int nLine = LineFromChar(nPos);
    if (nLine <= 0)
        return nPos;
    const Line& line = Fresh(static_cast<size_t>(nLine) - 1);
    return CharFromPoint({m_rc.left + xGoal, m_rc.top - m_nScrollY + line.y});
}

int CRichEditLayout::LineDown(int nPos, int xGoal) const
{
    const int nLine = LineFromChar(nPos);
    // Also covers an empty layout, where the line is 0 and the count 0, before Fresh is reached.
    if (nLine + 1 >= LineCount())
        return nPos;
    const Line& line = Fresh(static_cast<size_t>(nLine) + 1);
    return CharFromPoint({m_rc.left + xGoal, m_rc.top - m_nScrollY + line.y});
}

int CRichEditLayout::LineHome(int nPos) const
{
    if (m_lines.empty())
        return 0;
    // m_starts is always current, so the line need not go through Fresh.
    return m_starts[static_cast<size_t>(LineFromChar(nPos))];
}

int CRichEditLayout::LineEnd(int nPos) const
{
    if (m_lines.empty())
        return 0;
    // Before the break or the wrapping space.
    const Line& line = Fresh(static_cast<size_t>(LineFromChar(nPos)));
    // A wrapped line starting at 5 with 5 characters, the last a space, ends at 9: position 10
    // would show at the start of the next line.
    return line.nStart + line.nLength - (line.bTrailer ? 1 : 0);
}

int CRichEditLayout::ScrollY() const
{
    return m_nScrollY;
}

// Only the lower bound is kept here; y is not compared with the content height. The lines stay as
// they are, since the offset enters only in the conversions to and from client coordinates.
void CRichEditLayout::SetScrollY(int y)
{
    m_nScrollY = std::max(0, y);
}

}  // namespace platform::richedit
