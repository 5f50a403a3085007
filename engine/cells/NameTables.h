// The name tables of formulas: the key every table is searched by, the
// cell-name table (width, originx, thetext...), the section and row-cell
// tables of dotted references (Geometry1.X2, Char2.Size) and the three
// navigation words (parent, child, objid).
#pragma once

#include "platform/base/WinTypes.h"

// The key of a name: start with 0; for each character, shift left by one
// bit as a signed 32-bit value and XOR the character taken as a signed 8-bit
// value; a negative result is negated. Every table row stores the key of
// its (lower-case) name.
int32_t ComputeNameKey(const char* pszName, int nLength);

// What a cell name reaches.
enum CellNameId : int {
    CN_HEIGHT = 0,
    CN_WIDTH = 1,
    CN_BEGINX = 2,
    CN_BEGINY = 3,
    CN_ENDX = 4,
    CN_ENDY = 5,
    CN_ANGLE = 6,
    CN_LOCPINX = 7,
    CN_LOCPINY = 8,
    CN_ORIGINX = 9,
    CN_ORIGINY = 10,
    CN_TEXTWIDTH = 11,
    CN_TEXTHEIGHT = 12,
    CN_THETEXT = 13,
    CN_FLIPX = 14,
    CN_FLIPY = 15,
    CN_TEXTORIGINX = 16,
    CN_TEXTORIGINY = 17,
    CN_TRUE = 18,
    CN_FALSE = 19,
    CN_FILLFOREGND = 20,
    CN_TEXTANGLE = 21,
    CN_TEXTPINX = 22,
    CN_TEXTPINY = 23,
    CN_VERTICALALIGN = 24,
    CN_TOPMARGIN = 25,
    CN_BOTTOMMARGIN = 26,
    CN_LEFTMARGIN = 27,
    CN_RIGHTMARGIN = 28,
    CN_TEXTBKGND = 29,
    CN_SHOWTEXT = 30,
    CN_SCALE = 31,
};
constexpr int kCellNameCount = 32;

// Sections of dotted references, in table order.
enum SectionNameId : int {
    SN_GEOMETRY = 0,
    SN_VARIABLES = 1,
    SN_CONTROLS = 2,
    SN_ITEM = 3,
    SN_CONNECT = 4,
    SN_CHAR = 5,
    SN_PARA = 6,
    SN_ACTIONS = 7,
};
constexpr int kSectionNameCount = 8;

// Row cells of dotted references; the index is the row-cell index.
enum RowCellId : int {
    RC_X = 0,
    RC_Y = 1,
    RC_A = 2,
    RC_B = 3,
    RC_C = 4,
    RC_D = 5,
    RC_ID = 6,
    RC_VISIBLE = 7,
    RC_FILLED = 8,
    RC_XDYN = 9,
    RC_YDYN = 10,
    RC_XBEHAVIOR = 11,
    RC_YBEHAVIOR = 12,
    RC_FONT = 13,
    RC_SIZE = 14,
    RC_COLOR = 15,
    RC_STYLE = 16,
    RC_FIRSTIND = 17,
    RC_LEFTIND = 18,
    RC_RIGHTIND = 19,
    RC_HALIGN = 20,
    RC_ACTION = 21,
    RC_MENU = 22,
    RC_PROMPT = 23,
    RC_CHECKED = 24,
    RC_DISABLED = 25,
    RC_XBEHAVIOUR = 26,
    RC_YBEHAVIOUR = 27,
};
constexpr int kRowCellNameCount = 28;

enum NavigationId : int { NAV_PARENT = 0, NAV_CHILD = 1, NAV_OBJID = 2 };

struct NameTableRow {
    LPCSTR pszName;
    int32_t nKey;
};

// Table rows by index (an index out of range trips VERIFY and gives row 0).
const NameTableRow& GetCellNameRow(int nRow);
const NameTableRow& GetSectionNameRow(int nRow);
const NameTableRow& GetRowCellNameRow(int nRow);
const NameTableRow& GetNavigationRow(int nRow);

// Lookups of a lower-case name of nLength characters (not terminated): the
// row, or -1. The cell-name table is searched from its last row, the others
// from their first; a row matches when key and name are equal.
int FindCellName(const char* pszName, int nLength);
int FindSectionName(const char* pszName, int nLength);
int FindRowCellName(const char* pszName, int nLength);
int FindNavigation(const char* pszName, int nLength);

// Splits "geometry12" into the name (everything before the first digit 1
// to 9; a '0' belongs to the name) and the decimal number after it (0 when
// there is none; saturating). False when anything follows the number.
bool SplitNameNumber(const char* p, int nLength, int& nNameLength, int& nNumber);

// The left part of a dotted reference, read from its normalised text: a step
// to another owner ("parent", "child<n>", "objid<n>") or a section with its
// number ("geometry2", "char", "connections"). Reading it reaches no owner.
struct CDottedLeft {
    enum Kind { kFail, kParent, kChild, kObjID, kSection };
    Kind kind = kFail;
    int nSection = -1;  // kSection: the SectionNameId
    int nNumber = 0;    // the child's or object's number, or the section's (0: none)
};
// pLeft holds the nLength characters before the dot; cRightFirst is the
// first character after it ('\0' when none): "objid<n>." followed by a digit
// 1 to 9 is no step.
CDottedLeft ParseDottedLeft(const char* pLeft, int nLength, char cRightFirst);

// The right part of a section reference ("x2", "size"): the row cell
// (RowCellId) and its number (0 when none); false when it names no row cell.
bool ParseSectionCellName(const char* pRight, int nLength, int& nCell, int& nRow);
