// DrawText: formatted text in a rectangle. Lines break at CR/LF and, with
// DT_WORDBREAK, between words; tabs expand to eight average character
// widths; '&' marks a mnemonic that is underlined unless DT_NOPREFIX; lines
// too long for DT_END_ELLIPSIS end in "...". DT_CALCRECT only measures.
#include "platform/gdi/FontInternal.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::gdi {

namespace {

// A line to draw: its text after prefix processing, and the index of the
// mnemonic character in it (-1 without one).
struct Line {
    std::string text;
    int nMnemonic = -1;
    int nWidth = 0;
};

class Layout {
public:
    Layout(FontInstance& font, UINT format, int extra)
        : m_font(font)
        , m_format(format)
        , m_nExtra(extra)
    {
        int tabChars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
        m_nTab = std::max(1, (tabChars ? tabChars : 8) * std::max<int>(font.m_tm.tmAveCharWidth, 1));
    }

    // Width of a piece of text, tabs expanded from the line's start.
    int Width(const std::string& s) const
    {
        int x = 0;
        for (char c : s) {
            if (c == '\t' && (m_format & DT_EXPANDTABS))
                x = (x / m_nTab + 1) * m_nTab;
            else
                x += m_font.Advance(BYTE(c)) + m_nExtra;
        }
        return x;
    }

    // Splits the text into lines (prefixes removed) that fit width.
    std::vector<Line> Lines(const char* text, size_t count, int width) const
    {
        std::vector<Line> out;
        std::vector<std::pair<std::string, int>> paragraphs;  // text, mnemonic
        std::string cur;
        int mnemonic = -1;
        bool single = (m_format & DT_SINGLELINE) != 0;
        for (size_t i = 0; i < count; ++i) {
            char c = text[i];
            if (!single && (c == '\r' || c == '\n')) {
                if (c == '\r' && i + 1 < count && text[i + 1] == '\n')
                    ++i;
                paragraphs.emplace_back(std::move(cur), mnemonic);
                cur.clear();
                mnemonic = -1;
                continue;
            }
            if (c == '&' && !(m_format & DT_NOPREFIX)) {
                if (i + 1 < count && text[i + 1] == '&') {
                    cur += '&';
                    ++i;
                } else if (i + 1 < count) {
                    mnemonic = int(cur.size());  // the next character
                }
                continue;  // a lone '&' at the end shows nothing
            }
            cur += c;
        }
        if (!cur.empty() || paragraphs.empty())
            paragraphs.emplace_back(std::move(cur), mnemonic);

        bool wrap = (m_format & DT_WORDBREAK) && !single;
        for (auto& para : paragraphs) {
            if (!wrap) {
                out.push_back(Line{std::move(para.first), para.second, 0});
                continue;
            }
            Wrap(para.first, para.second, width, out);
        }
        for (Line& line : out) {
            if ((m_format & DT_END_ELLIPSIS) && !(m_format & DT_CALCRECT))
                Ellipsis(line, width);
            line.nWidth = Width(line.text);
        }
        return out;
    }

private:
    // Greedy word wrapping: words (with the spaces before them) are added
    // while they fit; the spaces at a break vanish; a word wider than the
    // line stays whole on a line of its own.
    void Wrap(const std::string& s, int mnemonic, int width, std::vector<Line>& out) const
    {
        size_t lineStart = 0, pos = 0;
        size_t lastFit = std::string::npos;  // end of the text that fits so far
        bool emitted = false;
        while (true) {
            size_t wordStart = s.find_first_not_of(' ', pos);
            if (wordStart == std::string::npos)
                break;
            size_t wordEnd = s.find(' ', wordStart);
            if (wordEnd == std::string::npos)
                wordEnd = s.size();
            int w = Width(s.substr(lineStart, wordEnd - lineStart));
            if (w > width && lastFit != std::string::npos) {
                Emit(s, lineStart, lastFit, mnemonic, out);
                emitted = true;
                lineStart = pos = wordStart;
                lastFit = std::string::npos;
                continue;
            }
            lastFit = wordEnd;
            pos = wordEnd;
        }
        if (lastFit != std::string::npos)
            Emit(s, lineStart, lastFit, mnemonic, out);
        else if (!emitted)
            out.push_back(Line{});  // an empty paragraph is an empty line
    }

    static void Emit(const std::string& s, size_t begin, size_t end, int mnemonic, std::vector<Line>& out)
    {
        Line line;
        line.text = s.substr(begin, end - begin);
        if (mnemonic >= 0 && size_t(mnemonic) >= begin && size_t(mnemonic) < end)
            line.nMnemonic = int(size_t(mnemonic) - begin);
        out.push_back(std::move(line));
    }

    void Ellipsis(Line& line, int width) const
    {
        if (Width(line.text) <= width)
            return;
        static const std::string dots = "...";
        int dotsWidth = Width(dots);
        size_t n = line.text.size();
        while (n > 0 && Width(line.text.substr(0, n)) + dotsWidth > width)
            --n;
        line.text = line.text.substr(0, n) + dots;
        if (line.nMnemonic >= int(n))
            line.nMnemonic = -1;
    }

    FontInstance& m_font;
    UINT m_format;
    int m_nExtra;
    int m_nTab = 8;
};

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

int DrawText(HDC hdc, LPCTSTR text, int count, LPRECT rc, UINT format)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !rc || (!text && count != 0))
        return 0;
    FontInstance* font = SelectedFont(*dc);
    if (!font)
        return 0;
    size_t n = count < 0 ? std::strlen(text) : size_t(count);
    const TEXTMETRIC& tm = font->m_tm;
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    Layout layout(*font, format, dc->m_state.nCharExtra);
    int width = rc->right - rc->left;
    std::vector<Line> lines = layout.Lines(text ? text : "", n, width);
    int textHeight = lineHeight * int(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.nWidth);
        rc->right = rc->left + widest;
        rc->bottom = rc->top + textHeight;
        return textHeight;
    }

    int y = rc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rc->top + (rc->bottom - rc->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rc->bottom - lineHeight;
    }
    // DrawText places text itself: left and top, no current position.
    UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    bool clip = !(format & DT_NOCLIP);
    for (const Line& line : lines) {
        int x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (width - line.nWidth) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - line.nWidth;
        // Pieces between tabs go to their tab stops.
        size_t start = 0;
        int pieceX = 0;
        while (start <= line.text.size()) {
            size_t tab = (format & DT_EXPANDTABS) ? line.text.find('\t', start) : std::string::npos;
            size_t end = tab == std::string::npos ? line.text.size() : tab;
            std::string piece = line.text.substr(start, end - start);
            ExtTextOut(hdc, x + pieceX, y, clip ? ETO_CLIPPED : 0, clip ? rc : nullptr, piece.data(),
                       UINT(piece.size()), nullptr);
            if (tab == std::string::npos)
                break;
            pieceX = layout.Width(line.text.substr(0, tab + 1));
            start = tab + 1;
        }
        if (line.nMnemonic >= 0 && size_t(line.nMnemonic) < line.text.size()) {
            int ux = x + layout.Width(line.text.substr(0, size_t(line.nMnemonic)));
            int uw = font->Advance(BYTE(line.text[size_t(line.nMnemonic)]));
            int uy = y + tm.tmAscent + font->m_nUnderlinePos;
            RECT u{ux, uy, ux + uw, uy + font->m_nUnderlineSize};
            FillLogicalRect(*dc, u, dc->m_state.textColor, clip ? rc : nullptr);
        }
        y += lineHeight;
    }
    SetTextAlign(hdc, oldAlign);
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? y - rc->top : textHeight;
}
