// CEditMeasure and the breaking of an edit control's text into lines.
#include "platform/user/EditLayout.h"

#include <algorithm>

namespace platform {

// The cast keeps bytes from 0x80 up at indexes 128 to 255; a plain char can be negative there and
// would index before the table.
int CEditMeasure::Advance(char ch) const
{
    return m_advance[static_cast<unsigned char>(m_chPassword != 0 ? m_chPassword : ch)];
}

// Adds up advances from the line's start, because a tab's width depends on the x it begins at.
// With stops every 64 pixels, a tab at x 70 ends at 128, and one exactly at 64 also ends at 128.
int CEditMeasure::XOf(std::string_view text, int nLineStart, int nPos) const
{
    int x = 0;
    const int nTab = std::max(m_nTabWidth, 1);
    for (int i = nLineStart; i < nPos && i < static_cast<int>(text.size()); ++i) {
        if (text[i] == '\t' && m_chPassword == 0)
            x = (x / nTab + 1) * nTab;
        else
            x += Advance(text[i]);
    }
    return x;
}

int CEditMeasure::PosFromX(std::string_view text, int nLineStart, int nLineEnd, int nX) const
{
    int x = 0;
    const int nTab = std::max(m_nTabWidth, 1);
    for (int i = nLineStart; i < nLineEnd; ++i) {
        const int xNext = (text[i] == '\t' && m_chPassword == 0) ? (x / nTab + 1) * nTab
                                                                 : x + Advance(text[i]);
        // The midpoint of the character decides: for one spanning x 10 to 20 the limit is 15, so
        // 14 gives the position before it and 15 the one after.
        if (nX < (x + xNext + 1) / 2)
            return i;
        x = xNext;
    }
    return nLineEnd;
}

std::vector<EditLine> BreakLines(std::string_view text, const CEditMeasure& measure, bool bWrap, int nWidth)
{
    std::vector<EditLine> lines;
    const int nLength = static_cast<int>(text.size());
    const int nTab = std::max(measure.m_nTabWidth, 1);
    int nStart = 0;
    while (true) {
        int x = 0;
        int nBreak = -1;  // just after the last space on the line
        int i = nStart;
        bool bHard = false;
        for (; i < nLength; ++i) {
            if (text[i] == '\r' && i + 1 < nLength && text[i + 1] == '\n') {
                bHard = true;
                break;
            }
            if (text[i] == ' ') {
                x += measure.Advance(' ');
                nBreak = i + 1;
                continue;  // spaces hang past the width
            }
            const int xNext = text[i] == '\t' ? (x / nTab + 1) * nTab : x + measure.Advance(text[i]);
            // The test i > nStart puts at least one character on each line, so the loop advances
            // even when nWidth is zero or narrower than a glyph.
            if (bWrap && xNext > nWidth && i > nStart) {
                // Going back to the last space moves the word begun after it to the next line,
                // where it is measured again from x 0.
                if (nBreak > nStart)
                    i = nBreak;
                break;
            }
            x = xNext;
        }
        if (bHard) {
            lines.push_back({nStart, i, i + 2});
            nStart = i + 2;
        } else if (i >= nLength) {
            // Text that is empty or ends in CR LF gets a final empty line here, which gives the
            // caret a line to stand on.
            lines.push_back({nStart, nLength, nLength});
            return lines;
        } else {
            lines.push_back({nStart, i, i});
            nStart = i;
        }
    }
}

int LineOfPos(const std::vector<EditLine>& lines, int nPos)
{
    // Needs lines in ascending nStart order. A position shared by two wrapped lines belongs to the
    // later one; CaretLine makes the exception for the caret.
    auto it = std::upper_bound(lines.begin(), lines.end(), nPos,
                               [](int n, const EditLine& line) { return n < line.nStart; });
    return it == lines.begin() ? 0 : static_cast<int>(it - lines.begin()) - 1;
}

}  // namespace platform
