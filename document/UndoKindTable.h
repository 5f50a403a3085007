// The table of undo kinds: one entry for every kind number from
// UNDO_KIND_FIRST to UNDO_KIND_LAST (engine/render/UndoKinds.h) saying which
// family performs it, how a record of it is applied and inverted, and how it
// names its transaction in the Edit menu. Each family's entries stand beside
// their steps in UndoKinds<Family>.cpp; the undo engine and the history's
// naming look kinds up here.
#pragma once

#include <memory>
#include <span>

class CUndoApplyStep;
class CUndoInverseStep;
class CUndoRecord;

// Which family of steps performs a kind.
enum class UndoFamily {
    None,       // reserved number: applying answers 0, no inverse, no name
    Structure,  // groups, objects, order, layers, pages, markers, roles
    Geometry,   // moves, frames, rows, ends, glue, connectors
    Property,   // row lists, locks, switches, formats, cells, controls, names
    Text,       // text formats, runs, text and the in-place editor
};

// How a kind's record competes for the name of its transaction while the
// history walks the records newest first (CUndoHistory::GetActionNameID).
enum class UndoNameRule {
    None,       // the kind leaves the walk unchanged
    Set,        // sets priority and name unconditionally
    IfBelow2,   // only while the priority is below 2
    IfAtMost2,  // only while it is at most 2
    IfAtMost3,  // only while it is at most 3
    Ends,       // names the transaction at once
};

struct CUndoName {
    int nUndoID = 0;  // the name while the transaction holds the records
    int nRedoID = 0;  // the name once an Undo left their inverses
    UndoNameRule rule = UndoNameRule::None;
    int nPriority = 0;
};

// A name the same on both sides; a pair of names that swap on the Redo side.
constexpr CUndoName Named(int nID, UndoNameRule rule, int nPriority)
{
    return CUndoName{nID, nID, rule, nPriority};
}
constexpr CUndoName Paired(int nUndoID, int nRedoID, UndoNameRule rule, int nPriority)
{
    return CUndoName{nUndoID, nRedoID, rule, nPriority};
}
constexpr CUndoName kUnnamed{};

// Applies the record: 1 on success, 0 when its payload is missing or the
// object's operation failed.
using UndoApplyFn = int (*)(CUndoApplyStep& step);
// A new record that undoes the record, read from the present state; null
// when there is nothing to undo it with.
using UndoInverseFn = std::unique_ptr<CUndoRecord> (*)(const CUndoInverseStep& step);

struct CUndoKindEntry {
    int nKind = 0;
    UndoFamily family = UndoFamily::None;
    UndoApplyFn pApply = nullptr;      // null: applying answers 0
    UndoInverseFn pInverse = nullptr;  // null: the kind has no inverse
    CUndoName name;
};

// Whether a line, fill or shadow format kind (69 to 80) accepts the value;
// false for any other kind. ApplyUndoRecord refuses what it does not
// accept, and the format commands keep such a value out of the drawing's
// defaults too.
bool IsFormatValueAccepted(int nKind, int nValue);
// The entry of the kind; null for a number outside the table.
const CUndoKindEntry* FindUndoKind(int nKind);
// The family of the kind; None for a number outside the table.
UndoFamily FamilyOfKind(int nKind);
// Whether the family's steps act on the record's object only: a record of
// such a kind without an object changes nothing and has no inverse.
constexpr bool FamilyNeedsObject(UndoFamily family)
{
    return family == UndoFamily::Geometry || family == UndoFamily::Property || family == UndoFamily::Text;
}

// The parts of the table, one per family (UndoKinds<Family>.cpp), and the
// reserved numbers; FindUndoKind answers from them all.
std::span<const CUndoKindEntry> StructureUndoKinds();
std::span<const CUndoKindEntry> GeometryUndoKinds();
std::span<const CUndoKindEntry> PropertyUndoKinds();
std::span<const CUndoKindEntry> TextUndoKinds();
std::span<const CUndoKindEntry> ReservedUndoKinds();
