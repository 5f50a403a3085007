// The names of geometry sections, rows and row cells in the XML exchange
// format, kept in one table beside the rows: the section element, the row
// element of each row kind, and the cells each kind writes.
#pragma once

// Section elements and attributes.
inline constexpr const char* kGeometriesElement = "Geometries";
inline constexpr const char* kGeomElement = "Geom";
inline constexpr const char* kRowIndexAttribute = "IX";  // 1-based index of a section or row
inline constexpr const char* kVisibleElement = "Visible";
inline constexpr const char* kFilledElement = "Filled";

// The element name of a row kind: 0 "Start", 1 "LineTo", 2 "ArcTo",
// 3 "EllipseTo", 4 "SplineKnot", 5 "SplineStart"; the table also names 6
// "SplineKnot", a kind no row carries. Null outside 0..6.
const char* GetRowElementName(int nKind);

// How many cells (from GetCell 0 on) the exchange format writes for a row
// kind: 2 for Start and LineTo, 4 for ArcTo, SplineStart and kind 6, 6 for
// EllipseTo and SplineKnot (kind 4, both handles); 0 for any other kind.
int GetRowElementCellCount(int nKind);

// "X", "Y", "A", "B", "C", "D" for cell index 0..5; null otherwise.
const char* GetRowCellName(int nCell);
