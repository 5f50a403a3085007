// The formula name tables and their keys. The keys are stored with the rows
// (as files and other tables of the system carry them) and checked against
// ComputeNameKey by the tests.
#include "engine/cells/NameTables.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/base/Verify.h"

namespace {

// A row's position is its CellNameId, since FindCellName returns the index itself, so a new row
// goes at the end together with its enum value and the count. A row whose stored key differs from
// ComputeNameKey of its name can never be found.
const NameTableRow kCellNames[kCellNameCount] = {
    {"height", 2336},
    {"width", 1320},
    {"beginx", 2088},
    {"beginy", 2089},
    {"endx", 544},
    {"endy", 545},
    {"angle", 1089},
    {"locpinx", 4688},
    {"locpiny", 4689},
    {"originx", 4392},
    {"originy", 4393},
    {"textwidth", 21288},
    {"textheight", 42272},
    {"thetext", 5344},
    {"flipx", 1084},
    {"flipy", 1085},
    {"textoriginx", 84264},
    {"textoriginy", 84265},
    {"true", 743},
    {"false", 1115},
    {"fillforegnd", 65868},
    {"textangle", 21057},
    {"textpinx", 10624},
    {"textpiny", 10625},
    {"verticalalign", 336180},
    {"topmargin", 22144},
    {"bottommargin", 136640},
    {"leftmargin", 39424},
    {"rightmargin", 89344},
    {"textbkgnd", 21084},
    {"showtext", 11168},
    {"scale", 1297},
};

const NameTableRow kSectionNames[kSectionNameCount] = {
    {"geometry", 9109}, {"variables", 21289}, {"controls", 8775}, {"item", 575},
    {"connect", 4502},  {"char", 520},        {"para", 641},      {"actions", 4411},
};

// The two spellings of the behaviour cells are separate rows with separate results: "xbehavior"
// gives 11 and "xbehaviour" 26, so code that switches on RowCellId has to handle both.
const NameTableRow kRowCellNames[kRowCellNameCount] = {
    {"x", 120},
    {"y", 121},
    {"a", 97},
    {"b", 98},
    {"c", 99},
    {"d", 100},
    {"id", 182},
    {"visible", 5613},
    {"filled", 2094},
    {"xdyn", 716},
    {"ydyn", 708},
    {"xbehavior", 23016},
    {"ybehavior", 22760},
    {"font", 548},
    {"size", 685},
    {"color", 1108},
    {"style", 1481},
    {"firstind", 8844},
    {"leftind", 4988},
    {"rightind", 11164},
    {"halign", 2420},
    {"action", 2212},
    {"menu", 597},
    {"prompt", 2936},
    {"checked", 4490},
    {"disabled", 8766},
    {"xbehaviour", 45996},
    {"ybehaviour", 45484},
};

const NameTableRow kNavigation[3] = {{"parent", 2748}, {"child", 1128}, {"objid", 1278}};

// The key only filters, because different names can share one: "hf" gives 182 just as "id" does.
// The length test comes before memcmp because pszName is not terminated, and it keeps the
// comparison inside the row's own string.
bool RowMatches(const NameTableRow& row, int32_t nKey, const char* pszName, int nLength)
{
    return row.nKey == nKey && std::strlen(row.pszName) == static_cast<size_t>(nLength)
        && std::memcmp(row.pszName, pszName, static_cast<size_t>(nLength)) == 0;
}

int FindForward(const NameTableRow* pRows, int nRows, const char* pszName, int nLength)
{
    if (nLength <= 0)
        return -1;
    const int32_t nKey = ComputeNameKey(pszName, nLength);
    for (int i = 0; i < nRows; ++i)
        if (RowMatches(pRows[i], nKey, pszName, nLength))
            return i;
    return -1;
}

const NameTableRow& RowAt(const NameTableRow* pRows, int nRows, int nRow)
{
    VERIFY(nRow >= 0 && nRow < nRows);
    // The range is tested again here so that the function still has a valid row to refer to if
    // execution continues after VERIFY.
    return (nRow >= 0 && nRow < nRows) ? pRows[nRow] : pRows[0];
}

}  // namespace

int32_t ComputeNameKey(const char* pszName, int nLength)
{
    uint32_t nKey = 0;
    for (int i = 0; i < nLength; ++i) {
        // The character as a signed byte, whatever the platform's char is.
        const int32_t nChar = static_cast<int8_t>(static_cast<uint8_t>(pszName[i]));
        // The shift is done unsigned, so bits pushed out at the top of a long name are simply
        // dropped. For "id": 105 doubled is 210, and 210 XOR 100 is 182. A byte above 127 is
        // sign-extended and flips all the upper bits: 0xE9 alone gives -23, which ends as key 23.
        nKey = (nKey << 1) ^ static_cast<uint32_t>(nChar);
    }
    int32_t nSigned = static_cast<int32_t>(nKey);
    // The most negative key has no positive counterpart; it stays as it is
    // (two's complement negation would give it back anyway).
    if (nSigned < 0 && nSigned != INT32_MIN)
        nSigned = -nSigned;
    return nSigned;
}

const NameTableRow& GetCellNameRow(int nRow)
{
    return RowAt(kCellNames, kCellNameCount, nRow);
}

const NameTableRow& GetSectionNameRow(int nRow)
{
    return RowAt(kSectionNames, kSectionNameCount, nRow);
}

const NameTableRow& GetRowCellNameRow(int nRow)
{
    return RowAt(kRowCellNames, kRowCellNameCount, nRow);
}

const NameTableRow& GetNavigationRow(int nRow)
{
    return RowAt(kNavigation, 3, nRow);
}

int FindCellName(const char* pszName, int nLength)
{
    if (nLength <= 0)
        return -1;
    const int32_t nKey = ComputeNameKey(pszName, nLength);
    // The names in this table are all different, so the backward search gives the same row as a
    // forward one; the direction would matter only for a duplicate, where the last row wins.
    for (int i = kCellNameCount - 1; i >= 0; --i)
        if (RowMatches(kCellNames[i], nKey, pszName, nLength))
            return i;
    return -1;
}

int FindSectionName(const char* pszName, int nLength)
{
    return FindForward(kSectionNames, kSectionNameCount, pszName, nLength);
}

int FindRowCellName(const char* pszName, int nLength)
{
    return FindForward(kRowCellNames, kRowCellNameCount, pszName, nLength);
}

int FindNavigation(const char* pszName, int nLength)
{
    return FindForward(kNavigation, 3, pszName, nLength);
}

bool SplitNameNumber(const char* p, int nLength, int& nNameLength, int& nNumber)
{
    int i = 0;
    // Only 1 to 9 end the name, while the loop below also takes 0 as a digit: "x10" splits into
    // "x" and 10, but "x02" into "x0" and 2.
    while (i < nLength && !(p[i] >= '1' && p[i] <= '9'))
        ++i;
    nNameLength = i;
    long long nValue = 0;
    while (i < nLength && p[i] >= '0' && p[i] <= '9') {
        nValue = nValue * 10 + (p[i] - '0');
        // Clamping after every digit keeps the next multiplication by ten well within long long,
        // however many digits follow.
        if (nValue > INT_MAX)
            nValue = INT_MAX;
        ++i;
    }
    nNumber = static_cast<int>(nValue);
    // Both outputs are already set when this is false: "x2y" leaves length 1 and number 2.
    return i == nLength;
}

CDottedLeft ParseDottedLeft(const char* pLeft, int nLength, char cRightFirst)
{
    CDottedLeft left;
    if (nLength == 6 && std::memcmp(pLeft, "parent", 6) == 0) {
        left.kind = CDottedLeft::kParent;
        return left;
    }
    int nNameLength = 0;
    int nNumber = 0;
    if (!SplitNameNumber(pLeft, nLength, nNameLength, nNumber))
        return left;
    // The number is stored before the kind is known, so it can be non-zero in a kFail result. A
    // bare "child" passes as kChild with number 0.
    left.nNumber = nNumber;
    const int nNavigation = FindNavigation(pLeft, nNameLength);
    if (nNavigation == NAV_CHILD) {
        left.kind = CDottedLeft::kChild;
        return left;
    }
    if (nNavigation == NAV_OBJID) {
        if (!(cRightFirst >= '1' && cRightFirst <= '9'))
            left.kind = CDottedLeft::kObjID;
        return left;
    }
    if (nNavigation == NAV_PARENT)
        return left;  // "parent" with a number
    // Text without a name, such as "12", has name length 0, finds no row and stays kFail.
    // "geometry2" becomes section 0 with number 2.
    const int nSection = FindSectionName(pLeft, nNameLength);
    if (nSection < 0)
        return left;
    left.kind = CDottedLeft::kSection;
    left.nSection = nSection;
    return left;
}

bool ParseSectionCellName(const char* pRight, int nLength, int& nCell, int& nRow)
{
    int nNameLength = 0;
    if (!SplitNameNumber(pRight, nLength, nNameLength, nRow))
        return false;
    // "x2" gives cell 0 and row 2, "size" cell 14 and row 0. On false the outputs are not to be
    // used: nCell is -1 for an unknown name but untouched when the split fails.
    nCell = FindRowCellName(pRight, nNameLength);
    return nCell >= 0;
}
