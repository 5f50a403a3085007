// Tests of the name key and the name and function tables: every stored key
// is the key of its name, the documented keys, the signed-byte rule, and
// the lookups that keep apart rows sharing a key.
#include "engine/cells/NameTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/cells/FunctionTable.h"

namespace {

// The key function takes an explicit length, so this helper measures the string up to its
// terminator. An empty string gives length 0, for which the table below expects key 0.
int32_t Key(const char* psz)
{
    return ComputeNameKey(psz, static_cast<int>(std::strlen(psz)));
}

TEST(NameKeyTest, KnownKeys)
{
    // Each step doubles the key and XORs in the next character. For "max" that is 109, then 218 ^
    // 97 = 187, then 374 ^ 120 = 270; "mod" goes 109, 181, 270 and ends on the same key. The pairs
    // not/cut and acos/date collide too, so an equal key narrows a search but cannot decide it.
    const struct {
        const char* name;
        int32_t key;
    } cases[] = {
        {"width", 1320},
        {"textbkgnd", 21084},
        {"max", 270},
        {"mod", 270},
        {"not", 274},
        {"cut", 274},
        {"acos", 553},
        {"date", 553},
        {"", 0},
        {"a", 97},
        {"bottommargin", 136640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Key(c.name), c.key);
    }
}

// Characters above 127 count as negative bytes, whatever char is here.
TEST(NameKeyTest, HighCharactersAreSignedBytes)
{
    // 0xE9 read as a signed byte is -23. The cast is needed because 233 does not fit a signed
    // char, and braces reject a narrowing constant.
    const char one[] = {static_cast<char>(0xE9), 0};
    EXPECT_EQ(Key(one), 23);  // -23 negated
    const char two[] = {'a', static_cast<char>(0xE9), 0};
    // (97 << 1) ^ -23 = -213, negated.
    EXPECT_EQ(Key(two), 213);
    // Long names shift bits out at the top instead of overflowing.
    EXPECT_GE(Key("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"), 0);
}

TEST(NameTablesTest, StoredKeysMatchTheirNames)
{
    // Looking up a row's own name must give back its index. That breaks if two rows carry the same
    // name, or if the search accepts the first row with an equal key.
    for (int i = 0; i < kCellNameCount; ++i) {
        SCOPED_TRACE(GetCellNameRow(i).pszName);
        EXPECT_EQ(GetCellNameRow(i).nKey, Key(GetCellNameRow(i).pszName));
        EXPECT_EQ(
            FindCellName(GetCellNameRow(i).pszName, static_cast<int>(std::strlen(GetCellNameRow(i).pszName))),
            i);
    }
    for (int i = 0; i < kSectionNameCount; ++i) {
        SCOPED_TRACE(GetSectionNameRow(i).pszName);
        EXPECT_EQ(GetSectionNameRow(i).nKey, Key(GetSectionNameRow(i).pszName));
    }
    for (int i = 0; i < kRowCellNameCount; ++i) {
        SCOPED_TRACE(GetRowCellNameRow(i).pszName);
        EXPECT_EQ(GetRowCellNameRow(i).nKey, Key(GetRowCellNameRow(i).pszName));
        EXPECT_EQ(FindRowCellName(GetRowCellNameRow(i).pszName,
                                  static_cast<int>(std::strlen(GetRowCellNameRow(i).pszName))),
                  i);
    }
    // The bound is a literal, so a navigation row added to the table is covered here only once
    // this number is raised.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetNavigationRow(i).nKey, Key(GetNavigationRow(i).pszName));
}

TEST(NameTablesTest, LookupsNeedTheWholeName)
{
    EXPECT_EQ(FindCellName("width", 5), CN_WIDTH);
    EXPECT_EQ(FindCellName("widthx", 6), -1);
    EXPECT_EQ(FindCellName("widthx", 5), CN_WIDTH);  // the length counts, not the terminator
    // Formulas reach the pin cells as OriginX and OriginY, so the pin's own name must not be
    // found.
    EXPECT_EQ(FindCellName("pinx", 4), -1);
    EXPECT_EQ(FindCellName("Width", 5), -1);  // names are lower case by then
    EXPECT_EQ(FindSectionName("geometry", 8), SN_GEOMETRY);
    EXPECT_EQ(FindRowCellName("x0", 2), -1);
    EXPECT_EQ(FindNavigation("objid", 5), NAV_OBJID);
}

TEST(FunctionTableTest, RowsKeysAndLookups)
{
    // insert().second turns false on a repeated name, which catches duplicates that the key
    // comparison would let pass.
    std::set<std::string> names;
    for (int i = 0; i < kFunctionCount; ++i) {
        const FormulaFunctionRow& row = GetFunctionRow(i);
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(row.nKey, Key(row.pszName));
        EXPECT_TRUE(names.insert(row.pszName).second);
        EXPECT_EQ(FindFunction(row.pszName, static_cast<int>(std::strlen(row.pszName))), i);
        // Each letter stands for one hidden operand, S for a shape and C for a cell. Their order
        // is the order in which the compiler appends them, so "CS" and "SC" are not
        // interchangeable.
        for (const char* p = row.pszHidden; *p != '\0'; ++p)
            EXPECT_TRUE(*p == 'S' || *p == 'C');
    }
    EXPECT_EQ(GetFunctionRow(FUNC_ABS).nArgs, 1);
    EXPECT_EQ(GetFunctionRow(FUNC_CIRCLE_CENTERX).nArgs, 6);
    EXPECT_STREQ(GetFunctionRow(FUNC_SETF).pszHidden, "CS");
    EXPECT_STREQ(GetFunctionRow(FUNC_ELLIPSE_ANGLE).pszHidden, "SC");
    EXPECT_STREQ(GetFunctionRow(FUNC_AUTHORNAME).pszHidden, "S");
    EXPECT_STREQ(GetFunctionRow(FUNC_HYP).pszHidden, "");
    EXPECT_EQ(GetFunctionRow(FUNC_WORLDX).nExtraRefs, FX_TRANSFORM_CHAIN);
    EXPECT_EQ(GetFunctionRow(FUNC_PAGEWIDTH).nExtraRefs, FX_SCALE);
    EXPECT_EQ(GetFunctionRow(FUNC_PAGENAME).nExtraRefs, FX_NONE);

    EXPECT_EQ(FindFunction("mod", 3), FUNC_MOD);
    EXPECT_EQ(FindFunction("max", 3), FUNC_MAX);
    EXPECT_EQ(FindFunction("cut", 3), FUNC_CUT);
    EXPECT_EQ(FindFunction("not", 3), FUNC_NOT);
    EXPECT_EQ(FindFunction("date", 4), FUNC_DATE);
    EXPECT_EQ(FindFunction("acos", 4), FUNC_ACOS);
    // A prefix of "abs" must not match, and the empty name must find no row although its key, 0,
    // is well defined.
    EXPECT_EQ(FindFunction("ab", 2), -1);
    EXPECT_EQ(FindFunction("", 0), -1);
}

}  // namespace
