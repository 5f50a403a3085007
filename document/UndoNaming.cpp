// How a transaction is named in the Edit menu: each kind's action name on the
// Undo and the Redo side and the rule by which it competes with the other
// records of the transaction; the walk over a transaction and the menu texts.
#include "document/UndoHistory.h"

#include "resources/DocumentIds.h"

namespace {

enum class NameRule {
    None,       // the kind leaves the walk unchanged
    Set,        // sets priority and name unconditionally
    IfBelow2,   // only while the priority is below 2
    IfAtMost2,  // only while it is at most 2
    IfAtMost3,  // only while it is at most 3
    Ends,       // names the transaction at once
};

struct NameRow {
    int nUndoID = 0;
    int nRedoID = 0;
    NameRule rule = NameRule::None;
    int nPriority = 0;
};

NameRow Row(int nUndoID, int nRedoID, NameRule rule, int nPriority)
{
    return NameRow{nUndoID, nRedoID, rule, nPriority};
}
NameRow Same(int nID, NameRule rule, int nPriority)
{
    return NameRow{nID, nID, rule, nPriority};
}

NameRow LookUp(int nKind)
{
    using R = NameRule;
    if ((nKind >= UNDO_KIND_VERTEX_INSERTED && nKind <= UNDO_KIND_SECTION_ADDED)
        || nKind == UNDO_KIND_HANDLES)
        return Same(IDS_ACTION_EDIT_FIGURES, R::Set, 2);
    if ((nKind >= UNDO_KIND_LOCK_BEGIN && nKind <= UNDO_KIND_LOCK_VERTEX) || nKind == UNDO_KIND_LOCK_CALC_WH)
        return Same(IDS_ACTION_PROTECTION, R::Set, 2);
    if ((nKind >= UNDO_KIND_SHOW_ALIGN_BOX && nKind <= UNDO_KIND_2D) || nKind == UNDO_KIND_NON_PRINTING)
        return Same(IDS_ACTION_BEHAVIOUR, R::Set, 2);
    if (nKind >= UNDO_KIND_LINE_WEIGHT && nKind <= UNDO_KIND_LINE_END_SIZE)
        return Same(IDS_ACTION_LINE_PROPERTIES, R::Set, 2);
    if (nKind >= UNDO_KIND_PARA_HALIGN && nKind <= UNDO_KIND_BLOCK_BACKGROUND)
        return Same(IDS_ACTION_TEXT_PROPERTIES, R::IfBelow2, 1);
    if (nKind >= UNDO_KIND_CONTROL_X_BEHAVIOUR && nKind <= UNDO_KIND_CONTROL_COMMENT)
        return Same(IDS_ACTION_SET_FORMULA, R::IfBelow2, 1);
    switch (nKind) {
    case UNDO_KIND_REGROUP:
        return Row(IDS_ACTION_UNGROUP, IDS_ACTION_GROUP, R::Set, 2);
    case UNDO_KIND_UNGROUP:
        return Row(IDS_ACTION_GROUP, IDS_ACTION_UNGROUP, R::Set, 2);
    case UNDO_KIND_PAGE_ADDED:
        return Row(IDS_ACTION_ADD_PAGE, IDS_ACTION_DELETE_PAGE, R::Set, 2);
    case UNDO_KIND_PAGE_DELETED:
        return Row(IDS_ACTION_DELETE_PAGE, IDS_ACTION_ADD_PAGE, R::Set, 2);
    case UNDO_KIND_ROTATE:
        return Same(IDS_ACTION_ROTATE_OBJECT, R::Set, 2);
    case UNDO_KIND_ROTATE_TEXT:
    case UNDO_KIND_TEXT_FRAME:
    case UNDO_KIND_MOVE_TEXT:
        return Same(IDS_ACTION_MODIFY_TEXT_BLOCK, R::Set, 2);
    case UNDO_KIND_FRAME:
        return Same(IDS_ACTION_SIZE_OBJECT, R::Set, 2);
    case UNDO_KIND_END_POINT:
        return Same(IDS_ACTION_SIZE_OBJECT, R::IfBelow2, 1);
    case UNDO_KIND_CONNECTION_MOVED:
        return Same(IDS_ACTION_MODIFY_CONNECT, R::IfBelow2, 1);
    case UNDO_KIND_CONNECTION_REMOVED:
    case UNDO_KIND_CONNECTION_ADDED:
        return Same(IDS_ACTION_ADD_CONNECT, R::IfBelow2, 1);
    case UNDO_KIND_CONTROL_REMOVED:
        return Row(IDS_ACTION_REMOVE_CONTROL, IDS_ACTION_ADD_CONTROL, R::IfBelow2, 1);
    case UNDO_KIND_CONTROL_ADDED:
        return Row(IDS_ACTION_ADD_CONTROL, IDS_ACTION_REMOVE_CONTROL, R::IfBelow2, 1);
    case UNDO_KIND_VARIABLE_REMOVED:
        return Row(IDS_ACTION_REMOVE_VARIABLE, IDS_ACTION_ADD_VARIABLE, R::IfBelow2, 1);
    case UNDO_KIND_VARIABLE_ADDED:
        return Row(IDS_ACTION_ADD_VARIABLE, IDS_ACTION_REMOVE_VARIABLE, R::IfBelow2, 1);
    case UNDO_KIND_ACTION_REMOVED:
        return Row(IDS_ACTION_REMOVE_ACTION, IDS_ACTION_ADD_ACTION, R::IfBelow2, 1);
    case UNDO_KIND_ACTION_ADDED:
        return Row(IDS_ACTION_ADD_ACTION, IDS_ACTION_REMOVE_ACTION, R::IfBelow2, 1);
    case UNDO_KIND_ACTION_RUN:
        return Same(IDS_ACTION_ACTION, R::Set, 2);
    case UNDO_KIND_PIN:
        return Same(IDS_ACTION_SET_PIN, R::Set, 2);
    case UNDO_KIND_FLIP_X:
        return Same(IDS_ACTION_FLIP_HORIZONTAL, R::Set, 2);
    case UNDO_KIND_FLIP_Y:
        return Same(IDS_ACTION_FLIP_VERTICAL, R::Set, 2);
    case UNDO_KIND_MOVE:
        return Same(IDS_ACTION_MOVE_OBJECT, R::Set, 2);
    case UNDO_KIND_OBJECT_DELETED:
    case UNDO_KIND_OBJECTS_DELETED:
        return Row(IDS_ACTION_DELETE_OBJECT, IDS_ACTION_ADD_OBJECT, R::IfBelow2, 2);
    case UNDO_KIND_OBJECT_ADDED:
    case UNDO_KIND_OBJECTS_ADDED:
        return Row(IDS_ACTION_ADD_OBJECT, IDS_ACTION_DELETE_OBJECT, R::IfBelow2, 2);
    case UNDO_KIND_DBL_CLICK:
        return Same(IDS_ACTION_DOUBLE_CLICK, R::Set, 1);
    case UNDO_KIND_LINE_PATTERN:
        return Same(IDS_ACTION_LINE_STYLE, R::IfBelow2, 1);
    case UNDO_KIND_SHADOW_PATTERN:
    case UNDO_KIND_FILL_PATTERN:
        return Same(IDS_ACTION_FILL_STYLE, R::IfBelow2, 1);
    case UNDO_KIND_SHADOW_COLOR:
    case UNDO_KIND_SHADOW_PAT_COLOR:
    case UNDO_KIND_FILL_PAT_COLOR:
    case UNDO_KIND_FILL_COLOR:
        return Same(IDS_ACTION_FILL_PROPERTIES, R::Set, 2);
    case UNDO_KIND_CHAR_FORMAT:
    case UNDO_KIND_EDITOR_UNDO_MARK:
    case UNDO_KIND_EDITOR_REDO_MARK:
        return Same(IDS_ACTION_TEXT_PROPERTIES, R::IfBelow2, 1);
    case UNDO_KIND_TEXT:
        return Same(IDS_ACTION_SET_TEXT, R::Set, 3);
    case UNDO_KIND_CELL:
        return Same(IDS_ACTION_SET_FORMULA, R::IfBelow2, 1);
    case UNDO_KIND_CONTROL_MOVED:
        return Same(IDS_ACTION_MODIFY_CONTROL, R::IfAtMost2, 2);
    case UNDO_KIND_LAYER:
        return Same(IDS_ACTION_SET_LAYER, R::Set, 2);
    case UNDO_KIND_HYPERLINK_REMOVED:
        return Same(IDS_ACTION_REMOVE_HYPERLINK, R::Set, 2);
    case UNDO_KIND_HYPERLINK_EDITED:
        return Same(IDS_ACTION_EDIT_HYPERLINK, R::Set, 2);
    case UNDO_KIND_REVERSE_ENDS:
        return Same(IDS_ACTION_REVERSE_ENDS, R::Set, 2);
    case UNDO_KIND_MARKER_124:
        return Same(IDS_ACTION_MARKER_124, R::Set, 3);
    case UNDO_KIND_INFO_TEXTS:
        return Same(IDS_ACTION_EDIT_INFORMATION, R::Set, 1);
    case UNDO_KIND_MARKER_126:
        return Same(IDS_ACTION_MARKER_126, R::Set, 3);
    case UNDO_KIND_MARKER_127:
        return Same(IDS_ACTION_MARKER_127, R::Set, 3);
    case UNDO_KIND_MARKER_128:
        return Same(IDS_ACTION_MARKER_128, R::Set, 3);
    case UNDO_KIND_NAME:
        return Same(0, R::Ends, 0);  // the record's own string id
    case UNDO_KIND_CURRENT_PAGE:
        return Same(IDS_ACTION_ARRANGE_MAP, R::Ends, 0);
    case UNDO_KIND_FORMAT_MAP:
        return Same(IDS_ACTION_FORMAT_MAP, R::Ends, 0);
    case UNDO_KIND_OWNER_DETACHED:
        return Row(IDS_ACTION_DETACH_FROM_BRANCH, IDS_ACTION_ATTACH_TO_BRANCH, R::IfAtMost3, 3);
    case UNDO_KIND_OWNER_ATTACHED:
        return Row(IDS_ACTION_ATTACH_TO_BRANCH, IDS_ACTION_DETACH_FROM_BRANCH, R::IfAtMost3, 3);
    case UNDO_KIND_ROLE:
        return Same(IDS_ACTION_CENTRAL_THEME, R::IfBelow2, 2);
    default:
        return NameRow{};
    }
}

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
        const NameRow row = LookUp(pRecord->GetKind());
        const int nID = bUndoSide ? row.nUndoID : row.nRedoID;
        bool bTakes = false;
        switch (row.rule) {
        case NameRule::None:
            break;
        case NameRule::Set:
            bTakes = true;
            break;
        case NameRule::IfBelow2:
            bTakes = nPriority < 2;
            break;
        case NameRule::IfAtMost2:
            bTakes = nPriority <= 2;
            break;
        case NameRule::IfAtMost3:
            bTakes = nPriority <= 3;
            break;
        case NameRule::Ends:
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
