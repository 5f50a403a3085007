// Copy and comparison of the text format records, and their mapping to and
// from the rich-edit control's codes.
#include "engine/shapes/TextRuns.h"

// Cell-by-cell copying and value comparison of the run and block records, plus stateless
// translation between their codes and rich-edit codes. Copying hands each cell over whole, whereas
// comparison reads only current values, so a cell driven by a formula equals a constant with the
// same result.
CCharacterRun::CCharacterRun()
{
    Size.SetValue(10);
}

void CCharacterRun::Copy(const CCharacterRun& other)
{
    m_nEnd = other.m_nEnd;
    Font.Copy(other.Font);
    Color.Copy(other.Color);
    CharStyle.Copy(other.CharStyle);
    CharAttr.Copy(other.CharAttr);
    Size.Copy(other.Size);
}

BOOL CCharacterRun::IsEqual(const CCharacterRun& other) const
{
    return (m_nEnd == other.m_nEnd && Font.GetValue() == other.Font.GetValue()
            && Size.GetValue() == other.Size.GetValue() && CharStyle.GetValue() == other.CharStyle.GetValue()
            && Color.GetValue() == other.Color.GetValue() && CharAttr.GetValue() == other.CharAttr.GetValue())
        ? TRUE
        : FALSE;
}

// Only the first matching group is answered, so a caller wanting several attributes must ask for
// each separately: 0xC0000000 returns the size and leaves 0x80000000, dropping the colour request.
// A returned 0 does not prove the mask was unknown, since 0 is also a possible attribute value.
int CCharacterRun::GetFormatValue(uint32_t& nMask) const
{
    constexpr uint32_t kEffects = CHAR_STYLE_BOLD | CHAR_STYLE_ITALIC | CHAR_STYLE_UNDERLINE
        | CHAR_STYLE_STRIKEOUT;
    // The whole style byte comes back, not just the requested bit: asking for 0x1 on bold italic
    // text yields 3 with the mask widened to 0xF.
    if (nMask & kEffects) {
        nMask = kEffects;
        return CharStyle.GetValue();
    }
    if (nMask & 0x1000000u) {
        nMask = 0x1000000u;
        return CharStyle.GetValue();
    }
    if (nMask & 0x80000000u) {
        nMask = 0x80000000u;
        return Size.GetValue();
    }
    if (nMask & 0x40000000u) {
        nMask = 0x40000000u;
        return Color.GetValue();
    }
    if (nMask & 0x28000000u) {
        nMask = 0x28000000u;
        return Font.GetValue();
    }
    return 0;
}

void CParagraphRun::Copy(const CParagraphRun& other)
{
    m_nEnd = other.m_nEnd;
    LeftInd.Copy(other.LeftInd);
    RightInd.Copy(other.RightInd);
    FirstInd.Copy(other.FirstInd);
    SpacingBefore.Copy(other.SpacingBefore);
    SpacingAfter.Copy(other.SpacingAfter);
    SpacingBetween.Copy(other.SpacingBetween);
    HAlign.Copy(other.HAlign);
}

BOOL CParagraphRun::IsEqual(const CParagraphRun& other) const
{
    return (m_nEnd == other.m_nEnd && LeftInd.GetValue() == other.LeftInd.GetValue()
            && RightInd.GetValue() == other.RightInd.GetValue()
            && FirstInd.GetValue() == other.FirstInd.GetValue()
            && SpacingBefore.GetValue() == other.SpacingBefore.GetValue()
            && SpacingAfter.GetValue() == other.SpacingAfter.GetValue()
            && SpacingBetween.GetValue() == other.SpacingBetween.GetValue()
            && HAlign.GetValue() == other.HAlign.GetValue())
        ? TRUE
        : FALSE;
}

void CTextBlockFormat::Copy(const CTextBlockFormat& other)
{
    VerticalAlign.Copy(other.VerticalAlign);
    TopMargin.Copy(other.TopMargin);
    BottomMargin.Copy(other.BottomMargin);
    LeftMargin.Copy(other.LeftMargin);
    RightMargin.Copy(other.RightMargin);
    TextBkgnd.Copy(other.TextBkgnd);
}

// With 100 free and a line of 60, centring gives 20 and right alignment 40.
double CParagraphRun::GetLineOffset(double dFree, double dLine) const
{
    double offset = 0;
    if (HAlign.GetValue() == 1)
        offset = (dFree - dLine) / 2;
    else if (HAlign.GetValue() == 2)
        offset = dFree - dLine;
    // A line wider than the free width would start left of it: 130 in 100 centres at -15, which
    // becomes 0, so the excess runs out on the right.
    return offset >= 0 ? offset : 0;
}

BYTE RichAlignToHAlign(int nRichAlign)
{
    switch (nRichAlign) {
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 0;
    }
}

int HAlignToRichAlign(int nHAlign)
{
    // Bits above the low byte are dropped before the choice, so 0x102 still counts as
    // right-aligned.
    switch (nHAlign & 0xFF) {
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 1;
    }
}

BYTE EffectsToCharStyle(uint32_t nEffects)
{
    // Both sides use the same bit positions, so masking is the whole conversion: 0x40000005
    // becomes 5, bold and underline.
    return static_cast<BYTE>(
        nEffects & (CHAR_STYLE_BOLD | CHAR_STYLE_ITALIC | CHAR_STYLE_UNDERLINE | CHAR_STYLE_STRIKEOUT));
}

BYTE CommonEffects(uint32_t nEffects1, uint32_t nEffects2)
{
    // Bold italic (3) with italic underline (6) leaves 2, italic alone.
    return static_cast<BYTE>(EffectsToCharStyle(nEffects1) & EffectsToCharStyle(nEffects2));
}
