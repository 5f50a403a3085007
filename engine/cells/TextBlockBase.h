// CTextBlockBase: a shape's text block as formulas reach it. The text block
// itself (CTextBlock, engine/shapes) derives from this base; the compiler
// resolves the text-block cell names ("TextWidth", "TheText", ...) and the
// "Char<n>." and "Para<n>." references through it.
#pragma once

#include "engine/cells/TypedCells.h"
#include "platform/base/String.h"

class CPaintBase;

// The cells of a character run that "char" references reach.
enum CharRunCell : int { CHAR_CELL_FONT = 0, CHAR_CELL_SIZE = 1, CHAR_CELL_COLOR = 2, CHAR_CELL_STYLE = 3 };
// The cells of a paragraph run that "para" references reach.
enum ParaRunCell : int {
    PARA_CELL_FIRSTIND = 0,
    PARA_CELL_LEFTIND = 1,
    PARA_CELL_RIGHTIND = 2,
    PARA_CELL_HALIGN = 3,
};

// --- Added for the formula compiler: further run cells that the text
// measuring functions depend on. GetCharRunCell and GetParaRunCell answer
// null for them until the text block's runs carry these cells. ---
// A character run's two further byte cells (after Font, Size, CharStyle,
// Color); the text measuring functions read the second.
constexpr int CHAR_CELL_EXTRA_BYTE1 = 4;
constexpr int CHAR_CELL_EXTRA_BYTE2 = 5;
// A paragraph run's spacing cells.
constexpr int PARA_CELL_SPACING_BEFORE = 4;
constexpr int PARA_CELL_SPACING_AFTER = 5;
constexpr int PARA_CELL_SPACING_BETWEEN = 6;
// --- end of the formula compiler's block ---

class CTextBlockBase {
public:
    virtual ~CTextBlockBase();

    // The shape that holds the block (null for a block without owner).
    virtual CPaintBase* GetOwnerShape() const = 0;

    // The text cell ("TheText").
    virtual CStringCell* GetTextCell() = 0;
    // The seven transform cells of the text box.
    virtual CDoubleCell* GetTextWidthCell() = 0;
    virtual CDoubleCell* GetTextHeightCell() = 0;
    virtual CDoubleCell* GetTextAngleCell() = 0;
    virtual CDoubleCell* GetTextOriginXCell() = 0;
    virtual CDoubleCell* GetTextOriginYCell() = 0;
    virtual CDoubleCell* GetTextPinXCell() = 0;
    virtual CDoubleCell* GetTextPinYCell() = 0;
    // The block format cells.
    virtual CByteCell* GetVerticalAlignCell() = 0;
    virtual CDoubleCell* GetTopMarginCell() = 0;
    virtual CDoubleCell* GetBottomMarginCell() = 0;
    virtual CDoubleCell* GetLeftMarginCell() = 0;
    virtual CDoubleCell* GetRightMarginCell() = 0;
    virtual CByteCell* GetTextBkgndCell() = 0;

    // Character and paragraph runs, indexed from 0 here (from 1 in
    // formulas). A run index outside the list or an unknown cell code gives
    // null.
    virtual int GetCharRunCount() const = 0;
    virtual CCell* GetCharRunCell(int nRun, int nWhich) = 0;
    virtual int GetParaRunCount() const = 0;
    virtual CCell* GetParaRunCell(int nRun, int nWhich) = 0;

    // --- Added for the text measuring functions "textwidth" and
    // "textheight" ---
    // The width of the text laid out in the block's character and paragraph
    // format at the layout width dWidth, plus the side margins times the
    // owner's drawing scale; with bAlign clear the lines are not broken and
    // the width is that of the longest line. The base measures nothing (0).
    virtual double MeasureTextWidth(const CString& strText, double dWidth, int bAlign);
    // The height of the text laid out (lines broken) at the width dWidth,
    // plus the top and bottom margins times the drawing scale. Base: 0.
    virtual double MeasureTextHeight(const CString& strText, double dWidth);
    // --- end of the text measuring block ---
};
