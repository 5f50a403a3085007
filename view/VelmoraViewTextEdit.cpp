// CVelmoraView: starting and ending an in-place edit of a shape's text.
#include "view/VelmoraView.h"

#include "engine/render/ViewContext.h"
#include "view/MapViewServices.h"

BOOL CVelmoraView::BeginTextEdit(CPaint* pObject, const CHARRANGE*, BOOL)
{
    // FIXME(in-place edit): the text loaded with its formats, placed over
    // its text block and the range selected.
    if (m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr || m_pTextEditShape != nullptr)
        return FALSE;
    if (pObject == nullptr) {
        int nFirst = -1;
        if (CountSelectedNonGuides(&nFirst) == 0 || nFirst < 0)
            return FALSE;
        pObject = m_selection[static_cast<size_t>(nFirst)]->m_pSubShape;
    }
    if (pObject == nullptr)
        return FALSE;
    m_pTextEditShape = pObject;
    m_pTextEdit->ShowWindow(SW_SHOW);
    m_pTextEdit->SetFocus();
    SetActiveTextEditor(m_pTextEdit.get());
    return TRUE;
}

BOOL CVelmoraView::EndTextEdit(BOOL)
{
    if (m_pTextEditShape == nullptr)
        return FALSE;
    // FIXME(in-place edit): a pending step written back, the zoom restored.
    m_pTextEditShape = nullptr;
    if (m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr) {
        m_pTextEdit->ShowWindow(SW_HIDE);
        if (GetActiveTextEditor() == m_pTextEdit.get())
            SetActiveTextEditor(nullptr);
    }
    m_pContext->SetInteractionMode(0);
    return TRUE;
}
