// Helpers of the undo engine's cases (UndoApply*.cpp, UndoInverse.cpp):
// families of kinds, the accepted ranges of the value kinds, and the
// character-format masks of kind 81.
#pragma once

#include <cstdint>

// Which family of cases performs a kind.
enum class UndoFamily {
    None,       // no case: applying answers 0
    Structure,  // groups, objects, order, layers, pages, markers, roles
    Geometry,   // moves, frames, rows, ends, glue, connectors
    Property,   // row lists, locks, switches, formats, cells, controls, names
    Text,       // text formats, runs, text and the in-place editor
};
UndoFamily FamilyOfKind(int nKind);

// Whether the value is in the range a line, fill or shadow kind (69 to 80)
// accepts; other kinds accept any value.
bool IsValueInRange(int nKind, int nValue);

// Kind 81's attribute masks, tested in this order: the first that matches
// names the attribute of the run that an inverse reads and the mask it keeps.
enum class CharAttribute { Style, Size, Color, Font, None };
CharAttribute CharAttributeOfMask(uint32_t nMask, uint32_t& nNormalised);
