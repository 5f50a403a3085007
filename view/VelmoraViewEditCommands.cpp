// Select All, Delete, Backspace, Ctrl+Delete and Ctrl+Backspace: while a
// text is edited in place they act on the editor's text, otherwise on the
// page's objects. Object forms wait for a mouse gesture under way, which
// holds the objects inside its own transaction.
#include "view/VelmoraView.h"

#include <algorithm>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/CmdUI.h"
#include "view/MapViewServices.h"

void CVelmoraView::DrawSelectionNow(BOOL bCopyChanged)
{
    if (GetSafeHwnd() == nullptr || !m_pContext)
        return;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    OnPrepareDC(pDC);
    m_pContext->SetDC(pDC);
    // The marks are drawn wherever they lie in the window; the area the
    // selection changed stays for the repaint that follows.
    const CDRect rcChanged = m_pContext->GetInvalidRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    DrawSelection(m_pContext->GetDevice(), bCopyChanged);
    m_pContext->SetInvalidRect(rcChanged);
    m_pContext->SetDC(nullptr);
    ReleaseDC(pDC);
}

void CVelmoraView::SelectAllObjects()
{
    if (IsEditingText()) {
        if (m_pTextEdit != nullptr)
            m_pTextEdit->SetSel(0, m_pTextEdit->GetTextLength());
        return;
    }
    if (m_pPageGroup == nullptr || !m_pContext)
        return;
    CPaint* pFirst = nullptr;
    if (!m_selection.empty()) {
        InvalidateView();
        pFirst = m_selection.front()->m_pShape;
    }
    DeselectAll(-1);
    // The first selected object stays the primary selection.
    if (pFirst != nullptr)
        SelectShape(pFirst);
    for (int i = 0; i < m_pPageGroup->GetMemberCount(); ++i)
        SelectShape(m_pPageGroup->GetMember(i));
    DrawSelectionNow(FALSE);
    InvalidateChanged();
}

void CVelmoraView::OnEditSelectAll()
{
    if (!IsEditingText() && IsGestureRunning())
        return;
    SelectAllObjects();
}

void CVelmoraView::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    if (IsEditingText()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(m_pPageGroup != nullptr && m_pPageGroup->GetMemberCount() > 0 && !IsGestureRunning());
}

void CVelmoraView::DeleteCharacter(int nDirection)
{
    if (!IsEditingText() || m_pTextEdit == nullptr)
        return;
    long nStart = 0;
    long nEnd = 0;
    m_pTextEdit->GetSel(nStart, nEnd);
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
    if (nStart == nEnd) {
        if (nDirection < 0) {
            if (nStart <= 0)
                return;
            --nStart;
        } else {
            if (nEnd >= m_pTextEdit->GetTextLength())
                return;
            ++nEnd;
        }
        m_pTextEdit->SetSel(nStart, nEnd);
    }
    m_pTextEdit->Clear();
}

void CVelmoraView::DeleteInView(int nDirection)
{
    if (IsEditingText()) {
        DeleteCharacter(nDirection);
        return;
    }
    if (IsGestureRunning())
        return;
    if (DeleteSelection(TRUE, FALSE) != 0)
        InvalidateChanged();
}

void CVelmoraView::OnEditDelete()
{
    DeleteInView(1);
}

void CVelmoraView::OnEditBackspace()
{
    DeleteInView(-1);
}

void CVelmoraView::OnUpdateEditDelete(CCmdUI* pCmdUI)
{
    if (IsEditingText()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(!m_selection.empty() && !IsGestureRunning());
}

void CVelmoraView::OnEditCtrlDelete()
{
    // Only the edited text: the objects go with Delete alone.
    DeleteCharacter(1);
}

void CVelmoraView::OnEditCtrlBackspace()
{
    DeleteCharacter(-1);
}
