// The geometry of an edit control's text without a window: the advance of
// each byte in the control's font with tab stops (CEditMeasure), and the
// lines of a text, hard ones at CR LF and words wrapped at a width.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace platform {

// Advances are whole pixels and add up (the text functions place each glyph
// at the sum of the advances before it), so a table of 256 answers every
// width. A tab advances to the next multiple of the tab width counted from
// the start of its line.
class CEditMeasure {
public:
    std::array<int, 256> m_advance{};
    int m_nTabWidth = 8;
    char m_chPassword = 0;  // non-zero: every byte shows as this one

    int Advance(char ch) const;
    // The x of position nPos on the line starting at nLineStart, from the
    // line's left end.
    int XOf(std::string_view text, int nLineStart, int nPos) const;
    // The position in [nLineStart, nLineEnd] whose x is nearest to nX.
    int PosFromX(std::string_view text, int nLineStart, int nLineEnd, int nX) const;
};

struct EditLine {
    int nStart = 0;  // first byte
    int nEnd = 0;    // past the last byte shown (before its CR LF)
    int nNext = 0;   // where the next line starts
};

// The lines of text: a line ends at each CR LF and, with bWrap, after the
// last space that fits in nWidth pixels (inside a word when no space does;
// spaces at the end of a line hang past the width). Never empty.
std::vector<EditLine> BreakLines(std::string_view text, const CEditMeasure& measure, bool bWrap, int nWidth);

// The line holding position nPos: the last one starting at or before it.
int LineOfPos(const std::vector<EditLine>& lines, int nPos);

}  // namespace platform
