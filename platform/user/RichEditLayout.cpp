// The rich-edit control's line breaking and position conversions.
#include "platform/user/RichEditLayout.h"

namespace platform::richedit {

namespace {

const Line s_emptyLine;

}  // namespace

void CRichEditLayout::SetRect(const RECT& rc)
{
    m_rc = rc;
}

const RECT& CRichEditLayout::Rect() const
{
    return m_rc;
}

void CRichEditLayout::LayoutAll(const CRichEditModel& /*model*/, HDC /*hdc*/)
{
}

RECT CRichEditLayout::Relayout(const CRichEditModel& /*model*/, const ChangedRange& /*change*/, HDC /*hdc*/)
{
    return {};
}

int CRichEditLayout::LineCount() const
{
    return 0;
}

const Line& CRichEditLayout::LineAt(int /*nLine*/) const
{
    return s_emptyLine;
}

int CRichEditLayout::LineFromChar(int /*nPos*/) const
{
    return 0;
}

int CRichEditLayout::ContentHeight() const
{
    return m_nContentHeight;
}

int CRichEditLayout::FormatWidth() const
{
    return 0;
}

POINT CRichEditLayout::PosFromChar(int /*nPos*/) const
{
    return {};
}

int CRichEditLayout::CharFromPoint(POINT /*pt*/) const
{
    return 0;
}

int CRichEditLayout::LineUp(int nPos, int /*xGoal*/) const
{
    return nPos;
}

int CRichEditLayout::LineDown(int nPos, int /*xGoal*/) const
{
    return nPos;
}

int CRichEditLayout::LineHome(int nPos) const
{
    return nPos;
}

int CRichEditLayout::LineEnd(int nPos) const
{
    return nPos;
}

int CRichEditLayout::ScrollY() const
{
    return m_nScrollY;
}

void CRichEditLayout::SetScrollY(int y)
{
    m_nScrollY = y;
}

}  // namespace platform::richedit
