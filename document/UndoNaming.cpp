// How a transaction is named in the Edit menu: the walk over its records, each
// competing for the name by the rule its kind's entry in the table of kinds
// gives (UndoKindTable.h), and the Undo and Redo menu texts.
#include "document/UndoHistory.h"

#include "document/UndoKindTable.h"
#include "resources/DocumentIds.h"

namespace {

CString LoadText(int nID)
{
    CString strText;
    // An id without text (an action the menu shows without a name) loads
    // as an empty string.
    if (nID <= 0 || !strText.LoadString(static_cast<UINT>(nID)))
        strText.Empty();
    return strText;
}

}  // namespace

int CUndoHistory::GetActionNameID(int n, BOOL bUndoSide) const
{
    const CUndoTransaction* pTransaction = GetAt(n);
    if (pTransaction == nullptr)
        return 0;
    int nPriority = -1;
    int nResult = 0;
    for (int i = 0; i < pTransaction->GetCount(); ++i) {
        const CUndoRecord* pRecord = pTransaction->GetAt(i);
        if (pRecord == nullptr)
            continue;
        const CUndoKindEntry* pEntry = FindUndoKind(pRecord->GetKind());
        const CUndoName row = pEntry != nullptr ? pEntry->name : kUnnamed;
        const int nID = bUndoSide ? row.nUndoID : row.nRedoID;
        bool bTakes = false;
        switch (row.rule) {
        case UndoNameRule::None:
            break;
        case UndoNameRule::Set:
            bTakes = true;
            break;
        case UndoNameRule::IfBelow2:
            bTakes = nPriority < 2;
            break;
        case UndoNameRule::IfAtMost2:
            bTakes = nPriority <= 2;
            break;
        case UndoNameRule::IfAtMost3:
            bTakes = nPriority <= 3;
            break;
        case UndoNameRule::Ends:
            return pRecord->GetKind() == UNDO_KIND_NAME ? pRecord->GetValue() : nID;
        }
        if (bTakes) {
            nPriority = row.nPriority;
            nResult = nID;
        }
        if (nPriority == 3)
            return nResult;
    }
    return nPriority == -1 ? IDS_ACTION_MOVE_OBJECT : nResult;
}

void CUndoHistory::GetUndoText(CString& strText) const
{
    if (m_nCurrent == -1) {
        strText = LoadText(IDS_CANT_UNDO);
        return;
    }
    strText =
        LoadText(IDS_UNDO_PREFIX) + LoadText(GetActionNameID(m_nCurrent, TRUE)) + LoadText(IDS_UNDO_SHORTCUT);
}

void CUndoHistory::GetRedoText(CString& strText) const
{
    if (m_nCurrent + 1 >= GetCount()) {
        strText = LoadText(IDS_CANT_REDO);
        return;
    }
    strText = LoadText(IDS_REDO_PREFIX) + LoadText(GetActionNameID(m_nCurrent + 1, FALSE))
        + LoadText(IDS_REDO_SHORTCUT);
}
