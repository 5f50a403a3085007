// The formula function table: the 72 functions a formula may call, with
// their argument counts, name keys, the hidden operands the compiler puts
// after a call (S the shape, C the cell being compiled) and the extra
// references it collects for them. A row's index is what function nodes
// store; the handlers live with the formula engine.
#pragma once

#include "platform/base/WinTypes.h"

// Function indexes (table rows).
enum FormulaFunctionId : int {
    FUNC_ABS = 0,
    FUNC_ACOS = 1,
    FUNC_AND = 2,
    FUNC_ANG360 = 3,
    FUNC_ASIN = 4,
    FUNC_ATAN = 5,
    FUNC_ATAN2 = 6,
    FUNC_IF = 7,
    FUNC_NOT = 8,
    FUNC_OR = 9,
    FUNC_COS = 10,
    FUNC_COSH = 11,
    FUNC_DEG = 12,
    FUNC_LN = 13,
    FUNC_LG10 = 14,
    FUNC_MAX = 15,
    FUNC_MIN = 16,
    FUNC_PI = 17,
    FUNC_POW = 18,
    FUNC_RAD = 19,
    FUNC_RAND = 20,
    FUNC_SIGN = 21,
    FUNC_SIN = 22,
    FUNC_SINH = 23,
    FUNC_SQRT = 24,
    FUNC_TAN = 25,
    FUNC_TANH = 26,
    FUNC_WORLDX = 27,
    FUNC_WORLDY = 28,
    FUNC_LOCALX = 29,
    FUNC_LOCALY = 30,
    FUNC_HIP = 31,
    FUNC_FABS = 32,
    FUNC_ELLIPSE_ASPECT = 33,
    FUNC_ELLIPSE_ANGLE = 34,
    FUNC_TEXTWIDTH = 35,
    FUNC_TEXTHEIGHT = 36,
    FUNC_SETF = 37,
    FUNC_CENTERX = 38,
    FUNC_CENTERY = 39,
    FUNC_MOD = 40,
    FUNC_FLOOR = 41,
    FUNC_EVALTEXT = 42,
    FUNC_VALTOTEXT = 43,
    FUNC_VALTOTEXTMES = 44,
    FUNC_TIME = 45,
    FUNC_DATE = 46,
    FUNC_TEXTLEFT = 47,
    FUNC_TEXTRIGHT = 48,
    FUNC_TEXTLENGTH = 49,
    FUNC_XOR = 50,
    FUNC_GRAVITY = 51,
    FUNC_AUTORNAME = 52,
    FUNC_COMPANYNAME = 53,
    FUNC_TITLE = 54,
    FUNC_FILENAME = 55,
    FUNC_PAGENAME = 56,
    FUNC_CIRCLE_CENTERX = 57,
    FUNC_CIRCLE_CENTERY = 58,
    FUNC_HYP = 59,
    FUNC_PAGENUMBER = 60,
    FUNC_PAGESCOUNT = 61,
    FUNC_FULLFILENAME = 62,
    FUNC_SCALE = 63,
    FUNC_CIRCLES3RD_X = 64,
    FUNC_CIRCLES3RD_Y = 65,
    FUNC_PAGEWIDTH = 66,
    FUNC_PAGEHEIGHT = 67,
    FUNC_MEASURE = 68,
    FUNC_CUT = 69,
    FUNC_ROUND = 70,
    FUNC_AUTHORNAME = 71,
};
constexpr int kFunctionCount = 72;

// The cells a function's result depends on beyond its arguments; the
// compiler collects them as references of the compiled cell.
enum FunctionExtraRefs : int {
    FX_NONE = 0,
    FX_TRANSFORM_CHAIN = 1,  // placement cells of S and its non-root ancestors
    FX_SIZE = 2,             // Width and Height of S
    FX_TEXT_WIDTH = 3,       // S's text format cells (HAlign of paragraph runs), scale
    FX_TEXT_HEIGHT = 4,      // S's text format cells (spacing of paragraph runs), scale
    FX_CENTER_X = 5,         // a connector's first-section X cells, else Width
    FX_CENTER_Y = 6,         // a connector's first-section Y cells, else Height
    FX_SCALE = 7,            // the drawing's scale cell
};

struct FormulaFunctionRow {
    LPCSTR pszName;    // lower case, without the leading '_'
    int nArgs;         // the exact number of arguments
    int32_t nKey;      // ComputeNameKey of the name
    LPCSTR pszHidden;  // hidden operands in order: 'S' shape, 'C' cell
    int nExtraRefs;    // FunctionExtraRefs
};

// Row access; an index out of range trips VERIFY and gives row 0.
const FormulaFunctionRow& GetFunctionRow(int nFunction);

// The compiler's lookup of a written name (lower case, nLength characters,
// not terminated): from the last row to the first, the first row whose key
// equals the key of the written name and whose name begins with it; -1 when
// none. The keys keep apart the three pairs that share one (max/mod,
// not/cut, acos/date) only together with the names.
int FindFunction(const char* pszName, int nLength);
