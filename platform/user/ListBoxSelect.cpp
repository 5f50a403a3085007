// The list box's selection and caret: one selected item in a plain list, a
// state per item in a multiple-selection one, each change drawn at once
// (ODA_SELECT, ODA_FOCUS) as the standard control draws it.
#include "platform/user/ControlMessages.h"
#include "platform/user/ListBoxInternal.h"

namespace platform::listbox {

bool IsSelected(const ListBox& lb, int nIndex)
{
    if (!IsValidIndex(lb, nIndex))
        return false;
    if (IsMultiple(lb))
        return lb.items[static_cast<size_t>(nIndex)].bSelected;
    return nIndex == lb.nSel;
}

std::vector<bool> Selection(const ListBox& lb)
{
    std::vector<bool> selection(lb.items.size(), false);
    for (int i = 0; i < Count(lb); ++i)
        selection[static_cast<size_t>(i)] = IsSelected(lb, i);
    return selection;
}

void SetSingleSelection(ListBox& lb, int nIndex)
{
    if (nIndex == lb.nSel)
        return;
    const int nOld = lb.nSel;
    lb.nSel = nIndex;
    if (IsValidIndex(lb, nOld))
        DrawItemNow(lb, nOld, ODA_SELECT);
    if (IsValidIndex(lb, nIndex))
        DrawItemNow(lb, nIndex, ODA_SELECT);
}

void SetItemSelected(ListBox& lb, int nIndex, bool bSelected)
{
    Item& item = lb.items[static_cast<size_t>(nIndex)];
    if (item.bSelected == bSelected)
        return;
    item.bSelected = bSelected;
    DrawItemNow(lb, nIndex, ODA_SELECT);
}

void ApplySelection(ListBox& lb, const std::vector<bool>& selection)
{
    for (int i = 0; i < Count(lb) && static_cast<size_t>(i) < selection.size(); ++i)
        SetItemSelected(lb, i, selection[static_cast<size_t>(i)]);
}

void SetCaret(ListBox& lb, int nIndex, bool bScroll)
{
    if (!IsValidIndex(lb, nIndex))
        return;
    const int nOld = lb.nCaret;
    if (bScroll)
        MakeVisible(lb, nIndex);
    if (nOld == nIndex)
        return;
    lb.nCaret = nIndex;
    if (lb.bFocus && IsValidIndex(lb, nOld))
        DrawItemNow(lb, nOld, ODA_FOCUS);
    if (lb.bFocus)
        DrawItemNow(lb, nIndex, ODA_FOCUS);
}

}  // namespace platform::listbox
