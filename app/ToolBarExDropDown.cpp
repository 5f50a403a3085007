// CToolBarEx's drop-down buttons (alternative commands with their images)
// and popup buttons (the owner frame opens a popup and releases the button
// when it ends).
#include "app/ToolBarEx.h"

void CToolBarEx::AddDropDown(int nIndex, UINT nIDBitmap, int cxImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    if (button.nDropDown & TBEX_DROPDOWN)
        return;
    button.nDropDown |= TBEX_DROPDOWN;
    m_dropDowns.Add(nIndex, nIDBitmap, cxImage);
    // The button grew by its arrow part: everything right of it moves.
    Invalidate();
}

int CToolBarEx::SetDropDownCommands(int nIndex, const UINT* pIDs, int nCount)
{
    return m_dropDowns.SetCommands(nIndex, pIDs, nCount);
}

void CToolBarEx::ApplyAlternative(ToolBarDropDown& record, int nAlternative)
{
    if (record.nIndex < 0 || record.nIndex >= GetCount() || nAlternative < 0
        || static_cast<size_t>(nAlternative) >= record.commands.size())
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(record.nIndex)];
    button.nID = record.commands[static_cast<size_t>(nAlternative)];
    CToolBarDropDowns::CopyImage(record, nAlternative, m_hImageList, button.iImageOrWidth);
    InvalidateButton(record.nIndex);
}

BOOL CToolBarEx::SelectDropDownCommand(UINT nID)
{
    ToolBarDropDown* pRecord = nullptr;
    int nAlternative = -1;
    if (!m_dropDowns.FindCommand(nID, &pRecord, &nAlternative))
        return FALSE;
    ApplyAlternative(*pRecord, nAlternative);
    return TRUE;
}

void CToolBarEx::SetDropDownButtonCommand(UINT nID, int nIndex, int nAlternative)
{
    if (m_bDropDownOpen || m_nPressed >= 0 || nIndex < 0 || nIndex >= GetCount())
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    if (button.nID == nID)
        return;
    ToolBarDropDown* pRecord = m_dropDowns.Find(nIndex);
    if (pRecord == nullptr)
        return;
    button.nID = nID;
    CToolBarDropDowns::CopyImage(*pRecord, nAlternative, m_hImageList, button.iImageOrWidth);
    InvalidateButton(nIndex);
}

void CToolBarEx::SetPopupButton(UINT nID)
{
    const int nIndex = CommandToIndex(nID);
    if (nIndex < 0)
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    if (button.nDropDown & TBEX_POPUP)
        return;
    button.nDropDown |= TBEX_POPUP;
    InvalidateButton(nIndex);
}

void CToolBarEx::ReleasePopupButton()
{
    if (!m_bPopupOpen || m_nPressed < 0 || m_nPressed >= GetCount())
        return;
    if (GetCapture() == this)
        ::ReleaseCapture();
    const int nIndex = m_nPressed;
    UpdateButton(nIndex);
    SetButtonStyle(nIndex, GetButtonStyle(nIndex) & ~(TBEX_PRESSED | TBEX_HOT));
    if (m_nHot == nIndex)
        m_nHot = -1;
    m_bPopupOpen = FALSE;
    // The press is over: the button's release, if it is still to come,
    // must not ask for the popup again.
    m_nPressed = -1;
    UpdateButton(nIndex);
    UpdateWindow();
}
