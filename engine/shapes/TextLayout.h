// CTextLayout: a text laid out in a text block's format, as a flat list of
// layout items (pieces of text, spaces, tabs, hyphens, line starts, with
// soft line breaks where the text wraps), and the extent of the result. The
// text block measures text with it for the formula functions "textwidth"
// and "textheight", and its drawing and character hit test walk the same
// items. A layout costs time linear in the text's length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "platform/base/String.h"

class CTextBlock;
class CTextMetricsSource;

// Flags of a layout item.
constexpr int32_t LAYOUT_SOFT_BREAK = 0x1;  // line start made by wrapping
constexpr int32_t LAYOUT_PARAGRAPH = 0x2;   // the text's first item, or a newline ending a paragraph run
constexpr int32_t LAYOUT_RUN_START = 0x4;   // first item of a character run
constexpr int32_t LAYOUT_PIECE = 0x10;      // characters between special characters
constexpr int32_t LAYOUT_SPACE = 0x100;     // one or more spaces
constexpr int32_t LAYOUT_HYPHEN = 0x200;    // "-", always with LAYOUT_PIECE
constexpr int32_t LAYOUT_TAB = 0x400;
constexpr int32_t LAYOUT_NEWLINE = 0x800;  // with LAYOUT_SOFT_BREAK or LAYOUT_PARAGRAPH

// One item; lengths in page units.
struct CLayoutItem {
    int32_t nEnd = 0;      // one past the item's last character (a line start: where the line begins)
    double dWidth = 0.0;   // a line start after alignment: the line's x
    double dHeight = 0.0;  // line height of the item's font, external leading included
    double dAscent = 0.0;
    int32_t nFlags = 0;
    int nRun = 0;  // the character run the item belongs to
};

// One line of a layout: its line start item and its size, page units.
struct CLayoutLine {
    size_t nStart = 0;  // index of the line start item
    double dWidth = 0.0;
    double dHeight = 0.0;
    double dAscent = 0.0;
    int nParagraph = 0;
    bool bParagraphStart = false;
};

class CTextLayout {
public:
    // Lays text out in the block's runs and formats, measuring through the
    // source at drawing scale dScale (text, margins and indents keep their
    // paper size at any scale).
    CTextLayout(CTextBlock& block, CTextMetricsSource& source, double dScale);

    // Lays strText out at the box width dWidth. With bAlign lines are broken
    // to fit and aligned; without, each line keeps its natural width. A
    // width of 0 or less, or not finite, lays out as 0: every line then
    // keeps at least one character. Replaces the previous items and extent.
    void Compute(const CString& strText, double dWidth, bool bAlign);

    const std::vector<CLayoutItem>& GetItems() const { return m_Items; }
    const std::vector<CLayoutLine>& GetLines() const { return m_Lines; }
    // The width of the character at nIndex of the text last laid out,
    // measured in the run's font, page units.
    double CharWidth(const CString& strText, int nIndex, int nRun);
    // The corners of the laid-out text (the margins and indents included
    // in x, the top margin and vertical alignment in y).
    const CDPoint& GetExtentMin() const { return m_ExtentMin; }
    const CDPoint& GetExtentMax() const { return m_ExtentMax; }

private:
    using Line = CLayoutLine;

    void BuildItems(const CString& strText);
    void Wrap(const CString& strText, double dWidth, bool bAlign);
    void Align(double dWidth, bool bAlign);
    // Selects the character run's font into the source, unless it is the
    // one selected last.
    void SelectRunFont(int nRun);
    // How many of the nCount characters fit into nMaxExtent pixels, asking
    // the source about no more characters than can fit and some more.
    int FitCount(LPCTSTR pszText, int nCount, int nMaxExtent);
    double PieceWidth(LPCTSTR pszText, int nCount);
    // The paragraph run's indent of a line (first line of a paragraph or
    // not) and its right indent, page units.
    double LineIndent(int nParagraph, bool bParagraphStart) const;
    double RightIndent(int nParagraph) const;

    CTextBlock& m_Block;
    CTextMetricsSource& m_Source;
    double m_dScale = 1.0;
    // Page units per pixel along x and y: scale / (pixels per page unit).
    double m_dUnitsPerPixelX = 1.0;
    double m_dUnitsPerPixelY = 1.0;
    int m_nSelectedRun = -1;  // the run whose font the source holds
    int m_nOverhang = 0;      // of that font, pixels
    std::vector<CLayoutItem> m_Items;
    std::vector<Line> m_Lines;
    CDPoint m_ExtentMin;
    CDPoint m_ExtentMax;
};

// Where a walk over a layout's items stands, in box coordinates: the x of
// the next item and the baseline of the current line. The drawing and the
// export walk the items with it.
class CLayoutWalk {
public:
    // Before the first item: the baseline at the top of the laid-out text.
    CLayoutWalk(const CTextLayout& layout, double dTop)
        : m_Lines(layout.GetLines())
        , m_dBaseline(dTop)
    {
    }
    // Whether the item starts a line (the text's first item, a newline or a
    // wrap).
    static bool IsLineStart(const CLayoutItem& item)
    {
        return (item.nFlags & (LAYOUT_SOFT_BREAK | LAYOUT_PARAGRAPH)) != 0;
    }
    // A line start: x goes to the line's start, the baseline down by the
    // previous line's descent and this line's ascent.
    void StartLine(const CLayoutItem& item);
    double GetBaseline() const { return m_dBaseline; }

    double x = 0.0;

private:
    const std::vector<CLayoutLine>& m_Lines;
    size_t m_nLine = 0;
    double m_dBaseline = 0.0;
    double m_dDescent = 0.0;
};

class CDrawDevice;
class CGdiTextMetrics;

// A layout of a text block as its drawing and hit tests make it: at the
// owner's drawing scale, measured on the given device when it draws on a
// screen at the screen's resolution, else on the screen (or, in tests, on
// the installed metrics source).
class CBlockTextLayout {
public:
    CBlockTextLayout(CTextBlock& block, CDrawDevice* pDevice);
    ~CBlockTextLayout();
    CBlockTextLayout(const CBlockTextLayout&) = delete;
    CBlockTextLayout& operator=(const CBlockTextLayout&) = delete;

    CTextLayout& Get() { return *m_pLayout; }
    double GetScale() const { return m_dScale; }

private:
    double m_dScale = 1.0;
    std::unique_ptr<CGdiTextMetrics> m_pDeviceMetrics;
    std::unique_ptr<CTextLayout> m_pLayout;
};
