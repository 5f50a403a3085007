// The format records of a text block: a character run (font, size, style,
// colour), a paragraph run (indents, spacing, horizontal alignment) and the
// block format (vertical alignment, margins, background). Each run covers
// the characters from the previous run's end up to its own end. The drawing
// keeps one of each as the default format of new text.
#pragma once

#include <cstdint>

#include "engine/cells/TypedCells.h"

// Character style bits of CharStyle.
constexpr BYTE CHAR_STYLE_BOLD = 0x1;
constexpr BYTE CHAR_STYLE_ITALIC = 0x2;
constexpr BYTE CHAR_STYLE_UNDERLINE = 0x4;
constexpr BYTE CHAR_STYLE_STRIKEOUT = 0x8;

class CCharacterRun {
public:
    CCharacterRun();
    CCharacterRun(const CCharacterRun&) = delete;
    CCharacterRun& operator=(const CCharacterRun&) = delete;

    // Copies the end and the cells Font, Color, CharStyle, CharAttr and Size
    // (value or formula each); CharReserved is not copied.
    void Copy(const CCharacterRun& other);
    // Same end and same Font, Size, CharStyle, Color and CharAttr values.
    BOOL IsEqual(const CCharacterRun& other) const;
    // The value of the one attribute a rich-edit character-format mask asks
    // for, the mask reduced to that attribute (rows tried in this order): any
    // effect bit 0x1-0x8 gives CharStyle and the mask 0xF; 0x1000000
    // CharStyle; 0x80000000 Size; 0x40000000 Color; 0x20000000 or 0x08000000
    // Font and the mask 0x28000000. Another mask stays and answers 0.
    int GetFormatValue(uint32_t& nMask) const;
    // One style bit of CharStyle each: tested, and set or cleared through
    // the cell's setter (the other bits stay).
    BOOL IsBold() const { return HasStyle(CHAR_STYLE_BOLD); }
    BOOL IsItalic() const { return HasStyle(CHAR_STYLE_ITALIC); }
    BOOL IsUnderline() const { return HasStyle(CHAR_STYLE_UNDERLINE); }
    BOOL IsStrikeOut() const { return HasStyle(CHAR_STYLE_STRIKEOUT); }
    void SetBold(BOOL bOn) { SetStyle(CHAR_STYLE_BOLD, bOn); }
    void SetItalic(BOOL bOn) { SetStyle(CHAR_STYLE_ITALIC, bOn); }
    void SetUnderline(BOOL bOn) { SetStyle(CHAR_STYLE_UNDERLINE, bOn); }
    void SetStrikeOut(BOOL bOn) { SetStyle(CHAR_STYLE_STRIKEOUT, bOn); }

    int32_t m_nEnd = 0;      // one past the run's last character
    CIntCell Font;           // font index; -1 unset
    CIntCell Size;           // points, 10
    CByteCell CharStyle;     // CHAR_STYLE_* bits
    CByteCell Color;         // palette index
    CByteCell CharAttr;      // stored, copied and compared only
    CByteCell CharReserved;  // stored only

private:
    BOOL HasStyle(BYTE nBit) const { return (CharStyle.GetValue() & nBit) != 0 ? TRUE : FALSE; }
    void SetStyle(BYTE nBit, BOOL bOn)
    {
        const BYTE nStyle = CharStyle.GetValue();
        CharStyle.SetValue(static_cast<BYTE>(bOn ? nStyle | nBit : nStyle & ~nBit));
    }
};

class CParagraphRun {
public:
    CParagraphRun() = default;
    CParagraphRun(const CParagraphRun&) = delete;
    CParagraphRun& operator=(const CParagraphRun&) = delete;

    // Copies the end and all seven cells.
    void Copy(const CParagraphRun& other);
    // Same end, the five double cells exactly equal, same spacing and HAlign.
    BOOL IsEqual(const CParagraphRun& other) const;
    BOOL IsLeftAligned() const { return HAlign.GetValue() == 0 ? TRUE : FALSE; }
    BOOL IsCentered() const { return HAlign.GetValue() == 1 ? TRUE : FALSE; }
    BOOL IsRightAligned() const { return HAlign.GetValue() == 2 ? TRUE : FALSE; }
    // Where a line of width dLine starts in the free width dFree: half the
    // slack when centred, all of it when right-aligned, never below 0.
    double GetLineOffset(double dFree, double dLine) const;

    int32_t m_nEnd = 0;
    CDoubleCell LeftInd;  // page units
    CDoubleCell RightInd;
    CDoubleCell FirstInd;  // extra indent of a paragraph's first line
    CDoubleCell SpacingBefore;
    CDoubleCell SpacingAfter;
    CIntCell SpacingBetween;
    CByteCell HAlign;  // 0 left, 1 centred, 2 right
};

class CTextBlockFormat {
public:
    CTextBlockFormat() = default;
    CTextBlockFormat(const CTextBlockFormat&) = delete;
    CTextBlockFormat& operator=(const CTextBlockFormat&) = delete;

    // Copies the six cells (value or formula each).
    void Copy(const CTextBlockFormat& other);

    CByteCell VerticalAlign;  // 0 top, 1 middle, 2 bottom
    CDoubleCell TopMargin;    // page units, times the drawing scale in layout
    CDoubleCell BottomMargin;
    CDoubleCell LeftMargin;
    CDoubleCell RightMargin;
    CByteCell TextBkgnd;  // 0 none, n the palette colour n-1

    BOOL IsMiddleAligned() const { return VerticalAlign.GetValue() == 1 ? TRUE : FALSE; }
    BOOL IsBottomAligned() const { return VerticalAlign.GetValue() == 2 ? TRUE : FALSE; }
};

// The rich-edit paragraph alignment (1 left, 2 right, 3 centre) as HAlign (0
// left, 1 centre, 2 right), anything else left; and back, reading only the
// low byte, anything else left (1).
BYTE RichAlignToHAlign(int nRichAlign);
int HAlignToRichAlign(int nHAlign);
// The bold, italic, underline and strike-out bits of a rich-edit effect word
// as CharStyle bits; CommonEffects keeps those set in both words.
BYTE EffectsToCharStyle(uint32_t nEffects);
BYTE CommonEffects(uint32_t nEffects1, uint32_t nEffects2);
