// Copy and comparison of the text format records.
#include "engine/shapes/TextRuns.h"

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
            && RightInd.GetValue() == other.RightInd.GetValue() && FirstInd.GetValue() == other.FirstInd.GetValue()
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
