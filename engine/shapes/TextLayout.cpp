// The text layout: building the items of a text in its runs' fonts,
// breaking lines to the box width, and aligning the lines for the extent.
#include "engine/shapes/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "platform/base/NumberText.h"

namespace {

// Pixels per page unit (0.1 mm) of a device: its pixels per millimetre
// rounded to a whole number, over 10 (96 dpi: 0.4).
double PixelsPerUnit(int nDpi)
{
    const double dPerUnit = std::floor(nDpi / 25.4 + 0.5) / 10.0;
    // A resolution of 12 dpi or less rounds to 0 pixels per millimetre. The fallback keeps the
    // result above 0, because the constructor divides by it.
    return dPerUnit > 0.0 ? dPerUnit : 0.1;
}

// Tab stops lie at every multiple of 12.7 mm on paper.
constexpr double kTabStop = 127.0;
// A point is 254 / 72 page units.
constexpr double kUnitsPerPoint = 254.0 / 72.0;

bool IsLineStart(const CLayoutItem& item)
{
    return (item.nFlags & (LAYOUT_SOFT_BREAK | LAYOUT_PARAGRAPH)) != 0;
}

// A length that can be laid out: not finite counts as 0.
double Finite(double dValue)
{
    return std::isfinite(dValue) ? dValue : 0.0;
}

}  // namespace

// The resolution is read from the source once, here. At 96 dpi and scale 1 a pixel is 1 / 0.4 =
// 2.5 page units, at scale 2 it is 5. Block and source are held by reference and must outlive the
// layout.
CTextLayout::CTextLayout(CTextBlock& block, CTextMetricsSource& source, double dScale)
    : m_Block(block)
    , m_Source(source)
    , m_dScale(dScale)
    , m_dUnitsPerPixelX(dScale / PixelsPerUnit(source.GetDpiX()))
    , m_dUnitsPerPixelY(dScale / PixelsPerUnit(source.GetDpiY()))
{
}

// The font is made at its paper size; the drawing scale comes in only through the units per pixel.
// A run index the block has no run for gets a cleared font of 10 points.
void CTextLayout::SelectRunFont(int nRun)
{
    if (nRun == m_nSelectedRun)
        return;
    m_nSelectedRun = nRun;
    const CCharacterRun* pRun = m_Block.GetCharacterRun(nRun);
    LOGFONT font;
    CTextBlock::ClearLogFont(font);
    if (pRun != nullptr)
        m_Block.MakeLogFont(font, *pRun);
    const double dPixels =
        PixelsPerUnit(m_Source.GetDpiY()) * (pRun != nullptr ? pRun->Size.GetValue() : 10) * kUnitsPerPoint;
    int nHeight = -platform::DoubleToInt(dPixels + 0.5);
    // Height 0 would let GDI choose a default size, and a positive one would mean the cell height
    // instead of the em height, so a tiny or zero size ends at -1.
    if (nHeight >= 0)
        nHeight = -1;
    font.lfHeight = nHeight;
    m_Source.SelectFont(font);
    TEXTMETRIC metrics;
    m_Source.GetMetrics(metrics);
    // Kept with the selection, because PieceWidth subtracts it from each extent measured in this
    // font.
    m_nOverhang = metrics.tmOverhang;
}

int CTextLayout::FitCount(LPCTSTR pszText, int nCount, int nMaxExtent)
{
    // A word far longer than a line is split line after line: asking about
    // all of its rest each time would make the layout quadratic. Ask about
    // a prefix, doubled until it holds more than fits.
    int nAsked = std::min(nCount, 64);
    for (;;) {
        const int nFit = m_Source.GetFitCount(pszText, nAsked, nMaxExtent);
        if (nFit < nAsked || nAsked == nCount)
            return nFit;
        // Comparing with half of nCount keeps the doubling from overflowing or passing the end.
        // For 1000 characters that all fit, the requests are 64, 128, 256, 512 and 1000.
        nAsked = nAsked > nCount / 2 ? nCount : nAsked * 2;
    }
}

double CTextLayout::CharWidth(const CString& strText, int nIndex, int nRun)
{
    if (nIndex < 0 || nIndex >= strText.GetLength())
        return 0.0;
    SelectRunFont(nRun);
    return PieceWidth(static_cast<LPCTSTR>(strText) + nIndex, 1);
}

// Measures in whatever font was selected last, so callers select the run's font first. The extent
// holds the overhang once per call, and taking it off lets the widths of neighbouring pieces add
// up. nCount must be at least 1: an empty text would come out as minus the overhang.
double CTextLayout::PieceWidth(LPCTSTR pszText, int nCount)
{
    const SIZE size = m_Source.GetExtent(pszText, nCount);
    return (size.cx - m_nOverhang) * m_dUnitsPerPixelX;
}

// The first-line indent adds to the left indent and may be negative: with left 50 and first -20 a
// paragraph's first line starts at 30, its other lines at 50.
double CTextLayout::LineIndent(int nParagraph, bool bParagraphStart) const
{
    const CParagraphRun* pRun = m_Block.GetParagraphRun(nParagraph);
    if (pRun == nullptr)
        return 0.0;
    const double dIndent = pRun->LeftInd.GetValue() + (bParagraphStart ? pRun->FirstInd.GetValue() : 0.0);
    return m_dScale * dIndent;
}

double CTextLayout::RightIndent(int nParagraph) const
{
    const CParagraphRun* pRun = m_Block.GetParagraphRun(nParagraph);
    return pRun != nullptr ? m_dScale * pRun->RightInd.GetValue() : 0.0;
}

// The three steps depend on their order: BuildItems measures the items, Wrap moves them into a new
// list with the soft breaks and records the lines, and Align stores each line's x in its line
// start item, which needs the final line widths.
void CTextLayout::Compute(const CString& strText, double dWidth, bool bAlign)
{
    // A box of no width (or none that can be measured) still shows its
    // text: one character a line, and no NaN reaches a position.
    if (!(dWidth > 0.0) || !std::isfinite(dWidth))
        dWidth = 0.0;
    // The source may have been given another font since the last layout, and the block's formats
    // may have changed, so the remembered run must not suppress the first selection.
    m_nSelectedRun = -1;
    BuildItems(strText);
    Wrap(strText, dWidth, bAlign);
    Align(dWidth, bAlign);
}

// Cuts the text into items run by run, so that no piece spans two fonts. "ab cd-e" followed by a
// newline gives ab, space, cd, hyphen, e, newline, with nEnd 2, 3, 5, 6, 7, 8. An item stores only
// its end; its start is the end of the item before it.
void CTextLayout::BuildItems(const CString& strText)
{
    m_Items.clear();
    CLayoutItem first;
    first.nFlags = LAYOUT_PARAGRAPH;
    // This line start stands before the first character, so even an empty text has one line.
    m_Items.push_back(first);

    const int nLength = strText.GetLength();
    LPCTSTR pszText = strText;
    const int nRuns = m_Block.GetCharRunCount();
    const int nParaRuns = m_Block.GetParaRunCount();
    int nParagraph = 0;
    int nPos = 0;
    for (int nRun = 0; nRun < nRuns; ++nRun) {
        SelectRunFont(nRun);
        TEXTMETRIC metrics;
        m_Source.GetMetrics(metrics);
        // The height of a line comes from measuring a newline, so it is known without any visible
        // character.
        const SIZE newline = m_Source.GetExtent("\n", 1);
        const double dHeight = (newline.cy + metrics.tmExternalLeading) * m_dUnitsPerPixelY;
        const double dAscent = metrics.tmAscent * m_dUnitsPerPixelY;
        m_Items[0].dHeight = dHeight;
        m_Items[0].dAscent = dAscent;
        // An empty text stops after the first run, whose font has just given the line start its
        // height and ascent.
        if (nLength == 0)
            return;

        // The last run takes the rest of the text: a text measured in the
        // block's format may be longer than the block's own.
        const CCharacterRun* pRun = m_Block.GetCharacterRun(nRun);
        int nRunEnd = nRun == nRuns - 1 || pRun == nullptr ? nLength : std::min<int>(pRun->m_nEnd, nLength);
        // A run that ends before the current position counts as empty instead of moving the
        // position back.
        nRunEnd = std::max(nRunEnd, nPos);
        bool bFirstOfRun = true;
        auto add = [&](int32_t nFlags, int nEnd, double dItemWidth) {
            CLayoutItem item;
            item.nFlags = nFlags | (bFirstOfRun ? LAYOUT_RUN_START : 0);
            item.nEnd = nEnd;
            item.dWidth = dItemWidth;
            item.dHeight = dHeight;
            item.dAscent = dAscent;
            item.nRun = nRun;
            m_Items.push_back(item);
            bFirstOfRun = false;
        };
        int nPieceStart = nPos;
        // The loop runs one step past the last character, so that the piece still open at the end
        // of the run is added too.
        for (int i = nPos; i <= nRunEnd; ++i) {
            const bool bEnd = i == nRunEnd;
            const char c = bEnd ? '\0' : pszText[i];
            const bool bSpecial = !bEnd && (c == '\t' || c == '\n' || c == ' ' || c == '-');
            if (!bEnd && !bSpecial)
                continue;
            if (i > nPieceStart)
                add(LAYOUT_PIECE, i, PieceWidth(pszText + nPieceStart, i - nPieceStart));
            nPieceStart = i + 1;
            if (bEnd)
                break;
            if (c == ' ' && (m_Items.back().nFlags & LAYOUT_SPACE) != 0) {
                // A run of spaces is one item.
                m_Items.back().nEnd = i + 1;
                m_Items.back().dWidth += PieceWidth(pszText + i, 1);
            } else if (c == ' ') {
                add(LAYOUT_SPACE, i + 1, PieceWidth(pszText + i, 1));
            } else if (c == '-') {
                add(LAYOUT_PIECE | LAYOUT_HYPHEN, i + 1, PieceWidth(pszText + i, 1));
            } else if (c == '\t') {
                // Only a provisional width: Wrap replaces it once the tab's place on the line is
                // known.
                add(LAYOUT_TAB, i + 1, PieceWidth(pszText + i, 1));
            } else {
                // A newline that ends its paragraph run starts the next one.
                const CParagraphRun* pPara = m_Block.GetParagraphRun(nParagraph);
                int32_t nFlags = LAYOUT_NEWLINE | LAYOUT_SOFT_BREAK;
                // Any other newline keeps the paragraph, so the line after it gets no first-line
                // indent. Wrap counts paragraphs again from the LAYOUT_PARAGRAPH flag, so the two
                // counts must follow the same rule.
                if (pPara != nullptr && i + 1 == pPara->m_nEnd && nParagraph + 1 < nParaRuns) {
                    nFlags = LAYOUT_NEWLINE | LAYOUT_PARAGRAPH;
                    ++nParagraph;
                }
                add(nFlags, i + 1, 0.0);
            }
        }
        nPos = nRunEnd;
        if (nPos >= nLength)
            break;
    }
}

// Takes the items one at a time and collects the current word and the spaces before it apart from
// the line, until commit adds them. When an item does not fit, the line ends at the last break
// candidate; if it has none, the piece itself is split. Each break is put on the pending stack as
// a line start item, so wrapped lines and newlines are handled by the same branch.
void CTextLayout::Wrap(const CString& strText, double dWidth, bool bAlign)
{
    m_Lines.clear();
    // With the first line start alone there is nothing to break, but the result still holds one
    // line with the height of the font.
    if (m_Items.size() < 2) {
        Line line;
        line.dHeight = m_Items.empty() ? 0.0 : m_Items[0].dHeight;
        line.dAscent = m_Items.empty() ? 0.0 : m_Items[0].dAscent;
        line.bParagraphStart = true;
        m_Lines.push_back(line);
        return;
    }

    LPCTSTR pszText = strText;
    const int nParaRuns = m_Block.GetParaRunCount();
    const double dMargins =
        m_dScale * (m_Block.GetLeftMarginCell()->GetValue() + m_Block.GetRightMarginCell()->GetValue());

    // The items are moved from the built list to the laid-out one; a break
    // hands the items after it back to the pending stack (the next item on
    // top), so that no item is ever inserted in the middle of a list.
    std::vector<CLayoutItem> input = std::move(m_Items);
    m_Items.clear();
    m_Items.reserve(input.size() + input.size() / 8 + 4);
    std::vector<CLayoutItem> pending;
    size_t nNext = 0;
    auto hasNext = [&]() { return !pending.empty() || nNext < input.size(); };
    auto takeNext = [&]() {
        if (!pending.empty()) {
            CLayoutItem item = pending.back();
            pending.pop_back();
            return item;
        }
        return input[nNext++];
    };
    auto peekNext = [&]() -> const CLayoutItem* {
        if (!pending.empty())
            return &pending.back();
        return nNext < input.size() ? &input[nNext] : nullptr;
    };
    // The break copies height, ascent and run from a neighbouring item, and its nEnd is the
    // character where the new line begins.
    auto softBreak = [](const CLayoutItem& like, int32_t nEnd) {
        CLayoutItem item;
        item.nFlags = LAYOUT_SOFT_BREAK;
        item.nEnd = nEnd;
        item.dHeight = like.dHeight;
        item.dAscent = like.dAscent;
        item.nRun = like.nRun;
        return item;
    };

    Line line;
    bool bHaveLine = false;
    double dSpaces = 0.0, dSpacesHeight = 0.0, dSpacesAscent = 0.0;
    bool bSpaces = false;
    double dWord = 0.0, dWordHeight = 0.0, dWordAscent = 0.0;
    bool bWord = false;
    bool bLineEmpty = true;
    bool bFirstAfterStart = false;
    bool bAfterHyphen = false;
    long long nCandidate = -1;
    int nParagraph = 0;
    double dIndent = 0.0;
    double dAvailable = 0.0;
    double dTolerance = 0.0;

    // Spaces count only when a word follows them or when the line has nothing else. Spaces left at
    // the end of a line therefore add no width and do not shift centered or right-aligned text.
    auto commit = [&]() {
        if (bSpaces && (bWord || bLineEmpty)) {
            line.dWidth += dSpaces;
            line.dHeight = std::max(line.dHeight, dSpacesHeight);
            line.dAscent = std::max(line.dAscent, dSpacesAscent);
            bLineEmpty = false;
        }
        if (bWord) {
            line.dWidth += dWord;
            line.dHeight = std::max(line.dHeight, dWordHeight);
            line.dAscent = std::max(line.dAscent, dWordAscent);
            bLineEmpty = false;
        }
        dSpaces = dSpacesHeight = dSpacesAscent = 0.0;
        dWord = dWordHeight = dWordAscent = 0.0;
        bSpaces = bWord = false;
    };

    while (hasNext()) {
        CLayoutItem item = takeNext();
        const size_t i = m_Items.size();
        if (IsLineStart(item)) {
            if (bHaveLine) {
                commit();
                m_Lines.push_back(line);
            }
            // The text's first item also carries LAYOUT_PARAGRAPH but starts paragraph 0, so it
            // must not advance the count.
            if ((item.nFlags & LAYOUT_PARAGRAPH) != 0 && i > 0 && nParagraph + 1 < nParaRuns)
                ++nParagraph;
            const bool bParagraphStart = (item.nFlags & LAYOUT_PARAGRAPH) != 0;
            dIndent = LineIndent(nParagraph, bParagraphStart);
            dAvailable = dWidth - dMargins - dIndent - RightIndent(nParagraph);
            // A line may exceed its room by a thousandth, 1 unit in 1000, so that rounding in the
            // summed widths does not break a text that just fits.
            dTolerance = 0.001 * dAvailable;
            // A line holding nothing but a tab wider than the line counts
            // for no width.
            if (!m_Lines.empty()) {
                Line& previous = m_Lines.back();
                const size_t nFirst = previous.nStart + 1;
                if (nFirst + 1 == i && (m_Items[nFirst].nFlags & LAYOUT_TAB) != 0
                    && previous.dWidth == m_Items[nFirst].dWidth && previous.dWidth > dAvailable)
                    previous.dWidth = 0.0;
            }
            line = Line{};
            line.nStart = i;
            // These values last only if the line stays empty. The first item after the start
            // clears them, so that a large newline before small text does not make the line
            // taller.
            line.dHeight = item.dHeight;
            line.dAscent = item.dAscent;
            line.nParagraph = nParagraph;
            line.bParagraphStart = bParagraphStart;
            bHaveLine = true;
            bLineEmpty = true;
            bFirstAfterStart = true;
            bAfterHyphen = false;
            nCandidate = -1;
            m_Items.push_back(item);
            continue;
        }
        // A space or the item after a hyphen ends the word before it. Committing here keeps the
        // line's sums complete up to the break candidate, and the branch that goes back to it
        // relies on that.
        if ((item.nFlags & LAYOUT_SPACE) != 0 || bAfterHyphen)
            commit();
        bAfterHyphen = false;
        if (bFirstAfterStart) {
            line.dWidth = 0.0;
            line.dHeight = 0.0;
            line.dAscent = 0.0;
            bFirstAfterStart = false;
        }
        if ((item.nFlags & LAYOUT_SPACE) != 0) {
            // Spaces at the start of a line are no place to break, or a long word after them would
            // leave a line of spaces alone.
            if (!bLineEmpty)
                nCandidate = static_cast<long long>(i);
            dSpaces += item.dWidth;
            dSpacesHeight = std::max(dSpacesHeight, item.dHeight);
            dSpacesAscent = std::max(dSpacesAscent, item.dAscent);
            bSpaces = true;
            m_Items.push_back(item);
            continue;
        }

        const double x = line.dWidth + dSpaces + dWord;
        if ((item.nFlags & LAYOUT_TAB) != 0) {
            const double dStop = kTabStop * m_dScale;
            const double dAt = dIndent + x;
            // Stops are counted from the left margin, indent included. At scale 1 a tab at 100 is
            // 27 wide, and one exactly on the stop at 127 goes on to 254. A tab handed back to the
            // next line is computed again there.
            item.dWidth = dStop > 0.0 ? (std::floor(dAt / dStop) + 1.0) * dStop - dAt : 0.0;
        }
        // Without bAlign no line is broken here, so only newlines start new lines.
        if (bAlign && x + item.dWidth - dAvailable > dTolerance) {
            if (nCandidate >= 0) {
                // Back to the last break candidate: what followed it goes to
                // the next line.
                dSpaces = dSpacesHeight = dSpacesAscent = 0.0;
                dWord = dWordHeight = dWordAscent = 0.0;
                bSpaces = bWord = false;
                const size_t nAt = static_cast<size_t>(nCandidate);
                // The stack returns items in reverse, so the current item goes in first and the
                // break last. With start, a, space, b placed and c too wide, the next items taken
                // are the break, b and c. Only the uncommitted sums are dropped, since the line
                // already holds everything before the candidate.
                pending.push_back(item);
                while (m_Items.size() > nAt + 1) {
                    pending.push_back(m_Items.back());
                    m_Items.pop_back();
                }
                pending.push_back(softBreak(m_Items[nAt], m_Items[nAt].nEnd));
                nCandidate = -1;
                continue;
            }
            const int nStart = i > 0 ? m_Items[i - 1].nEnd : 0;
            if ((item.nFlags & LAYOUT_TAB) != 0) {
                // A tab that does not fit moves to the next line, but at the start of a line it
                // stays, or it would be moved on forever.
                if (x > 0.0) {
                    pending.push_back(item);
                    pending.push_back(softBreak(item, nStart));
                    continue;
                }
            } else {
                // Another run's font may have been selected last, at the latest by BuildItems.
                SelectRunFont(item.nRun);
                const int nCount = item.nEnd - nStart;
                const double dRoom = std::max(dAvailable - x, 0.0);
                int nFit = FitCount(pszText + nStart, nCount,
                                    platform::DoubleToInt(std::floor(dRoom / m_dUnitsPerPixelX)));
                // An empty line takes at least one character even without room, which is what
                // makes the loop end for a box of width 0.
                if (nFit <= 0 && x <= 0.0)
                    nFit = 1;
                if (nFit >= nCount) {
                    // The whole piece stays. A break after it is only
                    // wanted before more text: at the end of the text or
                    // of a line it would add an empty line.
                    const CLayoutItem* pNext = peekNext();
                    // pNext may point into the pending stack, so it must not be read after the
                    // push_back.
                    if (pNext != nullptr && !IsLineStart(*pNext) && (pNext->nFlags & LAYOUT_SPACE) == 0)
                        pending.push_back(softBreak(item, item.nEnd));
                } else if (nFit > 0) {
                    // With 4 of 10 characters fitting from position 20, fitted ends at 24, the
                    // break carries 24, and rest still ends at 30. The rest's width is found by
                    // subtraction, because measuring it again at each split would make a long word
                    // quadratic.
                    CLayoutItem fitted = item;
                    fitted.nEnd = nStart + nFit;
                    fitted.dWidth = PieceWidth(pszText + nStart, nFit);
                    fitted.nFlags &= ~LAYOUT_HYPHEN;
                    CLayoutItem rest = item;
                    rest.dWidth = std::max(item.dWidth - fitted.dWidth, 0.0);
                    rest.nFlags &= ~LAYOUT_RUN_START;
                    pending.push_back(rest);
                    pending.push_back(softBreak(fitted, fitted.nEnd));
                    item = fitted;
                } else {
                    // Nothing fits behind what the line already holds, so the whole piece moves
                    // on. On the new line x is 0, and at least one character is placed.
                    pending.push_back(item);
                    pending.push_back(softBreak(item, nStart));
                    continue;
                }
            }
        }
        m_Items.push_back(item);
        dWord += item.dWidth;
        dWordHeight = std::max(dWordHeight, item.dHeight);
        dWordAscent = std::max(dWordAscent, item.dAscent);
        bWord = true;
        if ((item.nFlags & LAYOUT_HYPHEN) != 0) {
            // The hyphen stays on the line it ends, and the break comes after it.
            nCandidate = static_cast<long long>(i);
            bAfterHyphen = true;
        }
    }
    // No line start follows the last line, so it is closed here.
    commit();
    m_Lines.push_back(line);
}

// Needs the finished lines of Wrap. It sets each line's x, then finds the top of the whole text
// from the summed line heights.
void CTextLayout::Align(double dWidth, bool bAlign)
{
    double dTotal = 0.0;
    double dMinX = 0.0;
    double dMaxX = 0.0;
    bool bFirst = true;
    const double dLeftMargin = m_dScale * m_Block.GetLeftMarginCell()->GetValue();
    const double dMargins =
        m_dScale * (m_Block.GetLeftMarginCell()->GetValue() + m_Block.GetRightMarginCell()->GetValue());
    for (Line& line : m_Lines) {
        dTotal += line.dHeight;
        const double dIndent = LineIndent(line.nParagraph, line.bParagraphStart);
        double x = dLeftMargin + dIndent;
        const CParagraphRun* pRun = m_Block.GetParagraphRun(line.nParagraph);
        if (bAlign) {
            const double dAvailable =
                std::max(dWidth - dMargins, 0.0) - RightIndent(line.nParagraph) - dIndent;
            if (pRun != nullptr && pRun->IsCentered())
                x += std::max(0.0, dAvailable - line.dWidth) / 2.0;
            else if (pRun != nullptr && pRun->IsRightAligned())
                x += std::max(0.0, dAvailable - line.dWidth);
        } else if (pRun != nullptr) {
            line.dWidth +=
                m_dScale * (pRun->LeftInd.GetValue() + pRun->FirstInd.GetValue() + pRun->RightInd.GetValue());
        }
        // From here on the line start's dWidth is a position, which CLayoutWalk::StartLine reads
        // as x.
        if (line.nStart < m_Items.size())
            m_Items[line.nStart].dWidth = x;
        dMinX = bFirst ? x : std::min(dMinX, x);
        dMaxX = bFirst ? x + line.dWidth : std::max(dMaxX, x + line.dWidth);
        bFirst = false;
    }

    double dTop = m_dScale * m_Block.GetTopMarginCell()->GetValue();
    const int nVertical = m_Block.GetVerticalAlignCell()->GetValue();
    const double dBoxHeight = Finite(m_Block.GetTextHeightCell()->GetValue());
    // 1 centers the text between the margins, 2 puts it on the bottom margin. With a box height of
    // 200, a text 100 high, top margin 10 and bottom margin 20, the top lies at 45 or at 80. A
    // text taller than the room may start above the box.
    if (nVertical == 1)
        dTop =
            (m_dScale * (m_Block.GetTopMarginCell()->GetValue() - m_Block.GetBottomMarginCell()->GetValue())
             + dBoxHeight - dTotal)
            / 2.0;
    else if (nVertical == 2)
        dTop = dBoxHeight - dTotal - m_dScale * m_Block.GetBottomMarginCell()->GetValue();
    m_ExtentMin = CDPoint(dMinX, dTop);
    m_ExtentMax = CDPoint(dMaxX, dTop + dTotal);
}

// Must be called once for each line start, in order, because the line is found by counting calls.
// Two lines of height 50 and ascent 40 from top 0 get the baselines 40 and 90; the external
// leading is part of the descent.
void CLayoutWalk::StartLine(const CLayoutItem& item)
{
    x = item.dWidth;
    const double dAscent = m_nLine < m_Lines.size() ? m_Lines[m_nLine].dAscent : item.dAscent;
    const double dHeight = m_nLine < m_Lines.size() ? m_Lines[m_nLine].dHeight : item.dHeight;
    m_dBaseline += m_dDescent + dAscent;
    m_dDescent = dHeight - dAscent;
    ++m_nLine;
}
