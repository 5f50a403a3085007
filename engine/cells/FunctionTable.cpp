// The rows of the formula function table and its lookup.
#include "engine/cells/FunctionTable.h"

#include <cstring>

#include "engine/cells/NameTables.h"
#include "platform/base/Verify.h"

namespace {

// Holds the constant table of callable functions and the two ways into it: FindFunction turns a
// written name into a row index, and GetFunctionRow turns an index back into its row. Nothing here
// changes at run time. Row order must match FormulaFunctionId, because handlers are installed
// under those ids; a row inserted in the middle would shift every later index.
const FormulaFunctionRow kFunctions[kFunctionCount] = {
    {"abs", 1, 307, "", FX_NONE},
    {"acos", 1, 553, "", FX_NONE},
    {"and", 2, 316, "", FX_NONE},
    {"ang360", 1, 2408, "", FX_NONE},
    {"asin", 1, 632, "", FX_NONE},
    {"atan", 1, 628, "", FX_NONE},
    {"atan2", 2, 1242, "", FX_NONE},
    {"if", 3, 180, "", FX_NONE},
    {"not", 1, 274, "", FX_NONE},
    {"or", 2, 172, "", FX_NONE},
    {"cos", 1, 289, "", FX_NONE},
    {"cosh", 1, 554, "", FX_NONE},
    {"deg", 1, 317, "", FX_NONE},
    {"ln", 1, 182, "", FX_NONE},
    {"lg10", 1, 686, "", FX_NONE},
    {"max", 2, 270, "", FX_NONE},
    {"min", 2, 264, "", FX_NONE},
    {"pi", 0, 137, "", FX_NONE},
    {"pow", 2, 361, "", FX_NONE},
    {"rad", 1, 366, "", FX_NONE},
    {"rand", 0, 684, "", FX_NONE},
    {"sign", 1, 668, "", FX_NONE},
    {"sin", 1, 368, "", FX_NONE},
    {"sinh", 1, 648, "", FX_NONE},
    {"sqrt", 1, 716, "", FX_NONE},
    {"tan", 1, 380, "", FX_NONE},
    {"tanh", 1, 656, "", FX_NONE},
    {"worldx", 2, 2688, "S", FX_TRANSFORM_CHAIN},
    {"worldy", 2, 2689, "S", FX_TRANSFORM_CHAIN},
    {"localx", 2, 2380, "S", FX_TRANSFORM_CHAIN},
    {"localy", 2, 2381, "S", FX_TRANSFORM_CHAIN},
    {"hip", 2, 258, "", FX_NONE},
    {"fabs", 1, 515, "", FX_NONE},
    {"ellipse_aspect", 4, 531446, "SC", FX_SIZE},
    {"ellipse_angle", 4, 265569, "SC", FX_SIZE},
    {"textwidth", 1, 21288, "S", FX_TEXT_WIDTH},
    {"textheight", 2, 42272, "S", FX_TEXT_HEIGHT},
    {"setf", 2, 642, "CS", FX_NONE},
    {"centerx", 0, 4136, "S", FX_CENTER_X},
    {"centery", 0, 4137, "S", FX_CENTER_Y},
    {"mod", 2, 270, "", FX_NONE},
    {"floor", 1, 1040, "", FX_NONE},
    {"evaltext", 1, 10064, "", FX_NONE},
    {"valtotext", 1, 22336, "", FX_NONE},
    {"valtotextmes", 1, 178957, "", FX_NONE},
    {"time", 0, 699, "", FX_NONE},
    {"date", 0, 553, "", FX_NONE},
    {"textleft", 2, 10572, "", FX_NONE},
    {"textright", 2, 21328, "", FX_NONE},
    {"textlength", 1, 42428, "", FX_NONE},
    {"xor", 2, 332, "", FX_NONE},
    {"gravity", 3, 4885, "", FX_NONE},
    {"autorname", 0, 19979, "S", FX_NONE},
    {"companyname", 0, 71515, "S", FX_NONE},
    {"title", 0, 1381, "S", FX_NONE},
    {"filename", 0, 8411, "S", FX_NONE},
    {"pagename", 0, 10427, "S", FX_NONE},
    {"circle_centerx", 6, 552616, "", FX_NONE},
    {"circle_centery", 6, 552617, "", FX_NONE},
    {"hyp", 2, 290, "", FX_NONE},
    {"pagenumber", 0, 41736, "S", FX_NONE},
    {"pagescount", 0, 41364, "S", FX_NONE},
    {"fullfilename", 0, 159963, "S", FX_NONE},
    {"scale", 0, 1297, "S", FX_SCALE},
    {"circles3rd_x", 5, 138198, "", FX_NONE},
    {"circles3rd_y", 5, 138199, "", FX_NONE},
    {"pagewidth", 0, 20680, "S", FX_SCALE},
    {"pageheight", 0, 41696, "S", FX_SCALE},
    {"measure", 0, 4925, "S", FX_NONE},
    {"cut", 2, 274, "", FX_NONE},
    {"round", 2, 1332, "", FX_NONE},
    {"authorname", 0, 40843, "S", FX_NONE},
};

}  // namespace

const FormulaFunctionRow& GetFunctionRow(int nFunction)
{
    VERIFY(nFunction >= 0 && nFunction < kFunctionCount);
    // The range is tested again so that an index such as -1 or 72 never reads outside the array.
    // The caller gets the "abs" row then, indistinguishable from a valid index 0.
    return (nFunction >= 0 && nFunction < kFunctionCount) ? kFunctions[nFunction] : kFunctions[0];
}

int FindFunction(const char* pszName, int nLength)
{
    // With length 0 strncmp would match every row, and a negative length would become a huge
    // size_t.
    if (nLength <= 0)
        return -1;
    const int32_t nKey = ComputeNameKey(pszName, nLength);
    // Going downwards, key 270 meets "mod" (row 40) first; for a written "max" the name test
    // rejects it and the scan goes on to row 15.
    for (int i = kFunctionCount - 1; i >= 0; --i) {
        const FormulaFunctionRow& row = kFunctions[i];
        // The bound is needed because pszName is not terminated. It also lets a mere beginning
        // pass, as "text" does against "textleft", so the key has to tell those apart.
        if (row.nKey == nKey && std::strncmp(row.pszName, pszName, static_cast<size_t>(nLength)) == 0)
            return i;
    }
    // Test for -1 before calling GetFunctionRow, which would answer it with row 0.
    return -1;
}
