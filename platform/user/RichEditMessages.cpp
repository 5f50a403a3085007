// The rich-edit control's messages of text, selection, undo, formats and
// geometry. Every change goes through ApplyChange.
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

void CRichEditControl::OnCreate(const CREATESTRUCT* /*cs*/)
{
}

LRESULT CRichEditControl::OnSetText(LPCSTR /*lpszText*/)
{
    return FALSE;
}

LRESULT CRichEditControl::OnGetText(WPARAM /*nMax*/, LPSTR /*lpszBuffer*/) const
{
    return 0;
}

LRESULT CRichEditControl::OnGetTextLength() const
{
    return 0;
}

void CRichEditControl::OnReplaceSel(bool /*bCanUndo*/, LPCSTR /*lpszText*/)
{
}

void CRichEditControl::OnReplaceSelWide(bool /*bCanUndo*/, LPCWSTR /*lpszText*/)
{
}

void CRichEditControl::OnExGetSel(CHARRANGE* /*pcr*/) const
{
}

LRESULT CRichEditControl::OnExSetSel(const CHARRANGE* /*pcr*/)
{
    return 0;
}

LRESULT CRichEditControl::OnSelectionType() const
{
    return SEL_EMPTY;
}

void CRichEditControl::OnHideSelection(bool /*bHide*/)
{
}

LRESULT CRichEditControl::OnGetSelText(LPSTR /*lpszBuffer*/) const
{
    return 0;
}

void CRichEditControl::OnExLimitText(LPARAM /*nLimit*/)
{
}

LRESULT CRichEditControl::OnUndo()
{
    return FALSE;
}

void CRichEditControl::OnEmptyUndoBuffer()
{
}

LRESULT CRichEditControl::OnGetCharFormat(WPARAM /*nWhich*/, CHARFORMAT* /*pcf*/) const
{
    return 0;
}

LRESULT CRichEditControl::OnSetCharFormat(WPARAM /*nWhich*/, const CHARFORMAT* /*pcf*/)
{
    return FALSE;
}

LRESULT CRichEditControl::OnGetParaFormat(PARAFORMAT* /*ppf*/) const
{
    return 0;
}

LRESULT CRichEditControl::OnSetParaFormat(const PARAFORMAT* /*ppf*/)
{
    return FALSE;
}

void CRichEditControl::OnGetRect(RECT* /*prc*/) const
{
}

void CRichEditControl::OnSetRect(const RECT* /*prc*/)
{
}

LRESULT CRichEditControl::OnSetBkgndColor(bool /*bSystem*/, COLORREF /*cr*/)
{
    return 0;
}

LRESULT CRichEditControl::OnPosFromChar(POINTL* /*ppt*/, LPARAM /*nPos*/) const
{
    return 0;
}

LRESULT CRichEditControl::OnExLineFromChar(LPARAM /*nPos*/) const
{
    return 0;
}

void CRichEditControl::OnSetFont(HFONT /*hFont*/, bool /*bRedraw*/)
{
}

void CRichEditControl::OnSize()
{
}

}  // namespace platform::richedit
