// The Edit menu's names of transactions: the walk over a transaction's
// records newest first with priorities, the names of paired kinds on the
// Redo side, and the menu texts with their prefixes and shortcuts.
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "resources/DocumentIds.h"

namespace {

// A transaction made of (kind, value) pairs in the order they were
// recorded: the last one is the newest.
struct Recorded {
    // Only the kind and, for a few kinds, the value matter to a name: the records built from these
    // pairs have a null object, so the walk has no shape to look at.
    int nKind;
    // For UNDO_KIND_NAME this is itself the string id to show, such as IDS_ACTION_DETACH_BRANCH in
    // the table below; many other rows pass just 0.
    int nValue;
};

// Commits the records as one transaction, which becomes the newest in the history. What
// CommitTransaction returns is dropped here; WalkOverTheRecords builds its transactions by hand
// because it checks that result.
void CommitRecords(CUndoHistory& history, std::initializer_list<Recorded> records)
{
    history.BeginTransaction();
    for (const Recorded& r : records)
        history.AddRecord(std::make_unique<CUndoRecord>(r.nKind, nullptr, r.nValue));
    history.CommitTransaction();
}

TEST(UndoNaming, WalkOverTheRecords)
{
    struct Case {
        const char* id;
        std::vector<Recorded> records;  // oldest first
        // The two ids differ only in rows whose kind has an opposite, such as a deletion, which
        // reads as Delete Object for Undo and Add Object for Redo.
        int nUndoID;
        int nRedoID;
    };
    // Read each row from its last pair to its first. In older-set-overrides-newer the walk meets
    // the rotation, then the layer, and the older layer gives the name. In
    // priority-1-fills-in-only it meets the flip first, and the older cell record does not replace
    // it, though alone it would give Set Formula. A text or arrange-style record stops the walk,
    // so an older name record is not reached. Weight and pattern together give Line Properties in
    // either order, while the pattern alone gives Line Style.
    const Case cases[] = {
        {"line-weight-and-pattern",
         {{UNDO_KIND_LINE_WEIGHT, 1}, {UNDO_KIND_LINE_PATTERN, 2}},
         IDS_ACTION_LINE_PROPERTIES,
         IDS_ACTION_LINE_PROPERTIES},
        {"pattern-then-weight",
         {{UNDO_KIND_LINE_PATTERN, 2}, {UNDO_KIND_LINE_WEIGHT, 1}},
         IDS_ACTION_LINE_PROPERTIES,
         IDS_ACTION_LINE_PROPERTIES},
        {"pattern-only", {{UNDO_KIND_LINE_PATTERN, 2}}, IDS_ACTION_LINE_STYLE, IDS_ACTION_LINE_STYLE},
        {"nothing-named",
         {{UNDO_KIND_INERT_4, 0}, {UNDO_KIND_GLUE_TYPE, 0}},
         IDS_ACTION_MOVE_OBJECT,
         IDS_ACTION_MOVE_OBJECT},
        {"name-record-wins",
         {{UNDO_KIND_NAME, IDS_ACTION_DETACH_BRANCH}, {UNDO_KIND_LINE_WEIGHT, 3}},
         IDS_ACTION_DETACH_BRANCH,
         IDS_ACTION_DETACH_BRANCH},
        {"set-text-ends-before-the-name",
         {{UNDO_KIND_NAME, IDS_ACTION_ADD_BRANCH}, {UNDO_KIND_TEXT, 0}},
         IDS_ACTION_SET_TEXT,
         IDS_ACTION_SET_TEXT},
        {"arrange-style-ends-before-the-name",
         {{UNDO_KIND_NAME, IDS_ACTION_ADD_BRANCH}, {UNDO_KIND_ARRANGE_STYLE, 0}},
         IDS_ACTION_ARRANGE_MAP,
         IDS_ACTION_ARRANGE_MAP},
        {"older-set-overrides-newer",
         {{UNDO_KIND_LAYER, 1}, {UNDO_KIND_ROTATE, 0}},
         IDS_ACTION_SET_LAYER,
         IDS_ACTION_SET_LAYER},
        {"priority-1-fills-in-only",
         {{UNDO_KIND_CELL, 0}, {UNDO_KIND_FLIP_X, 0}},
         IDS_ACTION_FLIP_HORIZONTAL,
         IDS_ACTION_FLIP_HORIZONTAL},
        {"priority-1-alone", {{UNDO_KIND_CELL, 0}}, IDS_ACTION_SET_FORMULA, IDS_ACTION_SET_FORMULA},
        {"delete-pairs-swap",
         {{UNDO_KIND_OBJECT_DELETED, 0}},
         IDS_ACTION_DELETE_OBJECT,
         IDS_ACTION_ADD_OBJECT},
        {"group-pairs-swap", {{UNDO_KIND_UNGROUP, 0}}, IDS_ACTION_GROUP, IDS_ACTION_UNGROUP},
        {"control-removed-empty-name",
         {{UNDO_KIND_CONTROL_REMOVED, 0}},
         IDS_ACTION_REMOVE_CONTROL,
         IDS_ACTION_ADD_CONTROL},
        {"attach-ends-after-itself",
         {{UNDO_KIND_ROTATE, 0}, {UNDO_KIND_OWNER_ATTACHED, 0}},
         IDS_ACTION_ATTACH_TO_BRANCH,
         IDS_ACTION_DETACH_FROM_BRANCH},
        {"modify-control-at-2",
         {{UNDO_KIND_CONTROL_MOVED, 0}, {UNDO_KIND_MOVE, 0}},
         IDS_ACTION_MODIFY_CONTROL,
         IDS_ACTION_MODIFY_CONTROL},
        {"central-theme-below-2",
         {{UNDO_KIND_ROLE, 1}, {UNDO_KIND_DBL_CLICK, 0}},
         IDS_ACTION_CENTRAL_THEME,
         IDS_ACTION_CENTRAL_THEME},
        {"central-theme-after-set-2",
         {{UNDO_KIND_ROLE, 1}, {UNDO_KIND_MOVE, 0}},
         IDS_ACTION_MOVE_OBJECT,
         IDS_ACTION_MOVE_OBJECT},
        {"format-map", {{UNDO_KIND_FORMAT_MAP, 0}}, IDS_ACTION_FORMAT_MAP, IDS_ACTION_FORMAT_MAP},
    };
    // Each row gets a history of its own, so index 0 is that row's transaction.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CUndoHistory history;
        history.BeginTransaction();
        for (const Recorded& r : c.records)
            history.AddRecord(std::make_unique<CUndoRecord>(r.nKind, nullptr, r.nValue));
        // The name checks need a committed transaction at index 0. A failed ASSERT leaves the
        // whole test, so the rows after it do not run.
        ASSERT_EQ(history.CommitTransaction(), 1);
        // Both sides are asked of the same transaction without stepping the history: TRUE asks for
        // its name on the Undo side, FALSE for the one on the Redo side.
        EXPECT_EQ(history.GetActionNameID(0, TRUE), c.nUndoID);
        EXPECT_EQ(history.GetActionNameID(0, FALSE), c.nRedoID);
    }
}

// The answer for a bad index is 0, which is no string id in these tests. In an empty history index
// 0 is already past the end, and -1 lies below the range.
TEST(UndoNaming, IndexOutsideTheHistoryHasNoName)
{
    CUndoHistory history;
    EXPECT_EQ(history.GetActionNameID(0, TRUE), 0);
    EXPECT_EQ(history.GetActionNameID(-1, TRUE), 0);
}

TEST(UndoNaming, MenuTexts)
{
    CUndoHistory history;
    CString strUndo;
    CString strRedo;
    history.GetUndoText(strUndo);
    history.GetRedoText(strRedo);
    // With nothing to step to, the whole text is replaced: no ampersand and no tab with a
    // shortcut.
    EXPECT_EQ(strUndo, "Can't Undo");
    EXPECT_EQ(strRedo, "Can't Redo");

    // The order of the two commits matters: the deletion comes second, so Undo names it first and
    // the line change only after one step back.
    CommitRecords(history, {{UNDO_KIND_LINE_WEIGHT, 1}, {UNDO_KIND_LINE_PATTERN, 1}});
    CommitRecords(history, {{UNDO_KIND_OBJECT_DELETED, 0}});
    history.GetUndoText(strUndo);
    history.GetRedoText(strRedo);
    EXPECT_EQ(strUndo, "&Undo Delete Object\tCtrl+Z");
    EXPECT_EQ(strRedo, "Can't Redo");

    // After an Undo the transaction holds the inverses: Redo names it from
    // the other side of the pair.
    history.StepBack();
    // One step moves only the deletion to the Redo side, and the line transaction is now the next
    // to undo.
    history.GetUndoText(strUndo);
    history.GetRedoText(strRedo);
    EXPECT_EQ(strUndo, "&Undo Line Properties\tCtrl+Z");
    EXPECT_EQ(strRedo, "&Redo Add Object\tCtrl+Y");

    // A kind whose name is empty leaves the prefix next to the shortcut.
    CommitRecords(history, {{UNDO_KIND_REVERSE_ENDS, 0}});
    history.GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo \tCtrl+Z");

    // Both texts must fall back, as clearing removes the transactions on the Undo side and on the
    // Redo side alike.
    history.RemoveAll();
    history.GetUndoText(strUndo);
    history.GetRedoText(strRedo);
    EXPECT_EQ(strUndo, "Can't Undo");
    EXPECT_EQ(strRedo, "Can't Redo");
}

// The texts are compared letter by letter, so the space at the end of "Remove HyperLink " and the
// capital L are part of what is expected.
TEST(UndoNaming, EveryNamedActionHasItsText)
{
    const struct {
        int nID;
        const char* pszText;
    } cases[] = {
        {IDS_ACTION_DETACH_BRANCH, "Detach Branch"},
        {IDS_ACTION_REMOVE_HYPERLINK, "Remove HyperLink "},
        {IDS_ACTION_ATTACH_TO_BRANCH, "Attach Object To Branch"},
        {IDS_ACTION_EDIT_FIGURES, "Edit Figure(s)"},
        {IDS_ACTION_CENTRAL_THEME, "Turn Into Central Theme"},
        {IDS_ACTION_REPOSITION_TEXT, "Reposition Text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        CString strText;
        ASSERT_TRUE(strText.LoadString(static_cast<UINT>(c.nID)));
        EXPECT_EQ(strText, c.pszText);
    }
    CString strEmpty;
    // LoadString answers FALSE for this id, which agrees with the menu text above that has nothing
    // between its prefix and the tab.
    EXPECT_FALSE(strEmpty.LoadString(IDS_ACTION_REVERSE_ENDS)) << "an action left without a name";
}

}  // namespace
