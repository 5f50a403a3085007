// The kind and state bits of a cell. A cell's kind byte says what it holds
// (a formula, a relative value or a plain value) and carries the marks that
// the shape classes and the dependency registry set; its state byte says
// whether the value is current, locked and valid. Defined here once.
#pragma once

#include "platform/base/WinTypes.h"

// Kind byte.
constexpr BYTE CELL_KIND_FORMULA = 0x01;        // the text is compiled and evaluated
constexpr BYTE CELL_KIND_RELATIVE = 0x02;       // reference cell times a factor, no text
constexpr BYTE CELL_KIND_VALUE = 0x04;          // plain value, nothing evaluated
constexpr BYTE CELL_KIND_GENERATED = 0x08;      // glue and parent-relative formulas of the shapes
constexpr BYTE CELL_KIND_REGISTERED = 0x10;     // the dependency registry holds an entry for it
constexpr BYTE CELL_KIND_MANAGED = 0x20;        // formula managed by the shape classes
constexpr BYTE CELL_KIND_NO_DEPENDENCY = 0x40;  // compiling registers none of its references
constexpr BYTE CELL_KIND_ROW_PARAMETER = 0x80;  // a geometry row's generated parameter formula

// The bits that SetKind keeps when it sets a new kind, and the bits that
// GetKindBits and undo snapshots report.
constexpr BYTE CELL_KIND_KEPT_MARKS = CELL_KIND_REGISTERED | CELL_KIND_MANAGED | CELL_KIND_NO_DEPENDENCY;
constexpr BYTE CELL_KIND_BITS_MASK = 0x8F;

// State byte.
constexpr BYTE CELL_STATE_UP_TO_DATE = 0x01;  // evaluated since the last change
constexpr BYTE CELL_STATE_LOCKED = 0x02;      // the formula began with '=': value setters refuse
constexpr BYTE CELL_STATE_VALID = 0x04;       // the last evaluation succeeded

// A new cell: a plain value, up to date and valid.
constexpr BYTE CELL_KIND_NEW = CELL_KIND_VALUE;
constexpr BYTE CELL_STATE_NEW = CELL_STATE_UP_TO_DATE | CELL_STATE_VALID;
