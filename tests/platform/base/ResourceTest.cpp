// String resources through the resource chain: loading from the test
// program's compiled script, the search order of modules, conversion to the
// ANSI code page and the buffer contract of ::LoadString.
#include "platform/base/Resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/CodePage.h"
#include "tests/data/TestStringIds.h"

namespace {

// Each id goes through both CString::LoadString and AfxLoadString, so the two entry points must
// agree on the converted text.
TEST(Resource, LoadsStringsOfTheCompiledScript)
{
    struct Case {
        const char* id;
        UINT nID;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", IDS_TEST_PLAIN, "Plain text"},
        {"digits", IDS_TEST_DIGITS, "0123456789"},
        {"escapes-and-concatenation", IDS_TEST_ESCAPES, "tab\there\nquote\"s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString s;
        EXPECT_TRUE(s.LoadString(c.nID));
        EXPECT_EQ(s, c.expected);
        // Starting from "old" shows that a load replaces the previous content instead of appending
        // to it.
        CString viaAfx("old");
        EXPECT_TRUE(AfxLoadString(c.nID, viaAfx));
        EXPECT_EQ(viaAfx, c.expected);
    }
}

TEST(Resource, MissingAndEmptyStringsLoadNothing)
{
    // An id that no module has and an id whose text is empty behave alike here, so a caller can't
    // tell the two apart by the return value.
    for (UINT nID : {UINT(IDS_TEST_MISSING), UINT(IDS_TEST_EMPTY)}) {
        SCOPED_TRACE(nID);
        CString s("previous");
        EXPECT_FALSE(AfxLoadString(nID, s));
        EXPECT_TRUE(s.IsEmpty());
        // The buffer starts full of x characters, so the empty-string check below holds only if
        // LoadString writes a terminator even when it returns 0.
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(LoadString(nullptr, nID, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
    }
    EXPECT_EQ(platform::FindStringResource(IDS_TEST_MISSING), nullptr);
}

TEST(Resource, TextsConvertToTheAnsiCodePage)
{
    CString accented;
    ASSERT_TRUE(accented.LoadString(IDS_TEST_ACCENTED));
    EXPECT_EQ(accented, "Caf\xe9 cr\xe8me");  // code page 1252, as every test program runs

    // Conversion happens during the load, so both loads must run before the call with 0 below.
    // They use EXPECT, not ASSERT, because an early return would leave 1251 set for later tests in
    // this process.
    platform::SetProcessCodePage(1251);
    CString cyrillic;
    EXPECT_TRUE(cyrillic.LoadString(IDS_TEST_CYRILLIC));
    char buffer[16] = {};
    int n = LoadString(nullptr, IDS_TEST_CYRILLIC, buffer, sizeof buffer);
    platform::SetProcessCodePage(0);
    EXPECT_EQ(cyrillic, "\xcf\xf0\xe8\xe2\xe5\xf2");
    // Code page 1251 uses one byte per letter, so six letters count as 6, without the terminator.
    EXPECT_EQ(n, 6);
    EXPECT_STREQ(buffer, "\xcf\xf0\xe8\xe2\xe5\xf2");

    // The stored text stays UTF-8 whatever the code page.
    const platform::StringResource* raw = platform::FindStringResource(IDS_TEST_ACCENTED);
    ASSERT_NE(raw, nullptr);
    // Each accented letter takes two bytes here and one in the converted text, so raw->length is
    // 12 where the CString above holds 10.
    EXPECT_EQ(std::string(raw->text, raw->length), "Caf\xc3\xa9 cr\xc3\xa8me");
}

TEST(Resource, LoadStringTruncatesToTheBuffer)
{
    struct Case {
        const char* id;
        int bufferMax;
        int expectedCount;
        const char* expectedText;
    };
    // bufferMax includes the terminator: 5 leaves room for "0123" and a zero byte, and the ten
    // digits first fit whole at 11.
    const Case cases[] = {
        {"one-byte-holds-only-the-terminator", 1, 0, ""},
        {"short", 5, 4, "0123"},
        {"one-short", 10, 9, "012345678"},
        {"exact", 11, 10, "0123456789"},
        {"roomy", 64, 10, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Four extra '#' bytes follow the size passed to LoadString. With bufferMax 5 the vector
        // has 9 bytes, and buffer[5] must still be '#' afterwards.
        std::vector<char> buffer(static_cast<size_t>(c.bufferMax) + 4, '#');
        EXPECT_EQ(LoadString(nullptr, IDS_TEST_DIGITS, buffer.data(), c.bufferMax), c.expectedCount);
        EXPECT_STREQ(buffer.data(), c.expectedText);
        EXPECT_EQ(buffer[static_cast<size_t>(c.bufferMax)], '#') << "wrote past nBufferMax";
    }
    char untouched[4] = "abc";
    // With size 0 there is no room even for a terminator, so the buffer must stay as it was,
    // unlike the missing-string case, which writes one.
    EXPECT_EQ(LoadString(nullptr, IDS_TEST_DIGITS, untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(LoadString(nullptr, IDS_TEST_DIGITS, nullptr, 10), 0);
}

// Modules made in code stand in for the deliverables' modules, around the
// compiled test script (order 3).
const platform::StringResource kProgramStrings[] = {{IDS_TEST_SHARED, 12, "from program"}};
const platform::ResourceModule kProgramStringModule = {
    .name = "kestrav", .order = 0, .strings = kProgramStrings, .stringCount = 1};
// One id is also in the compiled script and the other is not, so this module shows both being
// passed over and supplying a text. The numbers 4 and 5 are text lengths without the terminator.
const platform::StringResource kLateStrings[] = {{IDS_TEST_PLAIN, 4, "late"}, {IDS_TEST_MISSING, 5, "found"}};
const platform::ResourceModule kLateStringModule = {
    .name = "late", .order = 4, .strings = kLateStrings, .stringCount = 2};

// The result of LoadString is dropped on purpose: a failed load leaves the string empty, which
// callers compare with "".
CString Load(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

TEST(Resource, LowerOrderModulesWin)
{
    EXPECT_EQ(Load(IDS_TEST_SHARED), "from the test script");
    {
        // The registrars undo their registration when the block ends, which the checks after it
        // rely on.
        platform::ResourceModuleRegistrar program(kProgramStringModule);
        platform::ResourceModuleRegistrar late(kLateStringModule);
        EXPECT_EQ(Load(IDS_TEST_SHARED), "from program");        // order 0 before the script's 3
        EXPECT_EQ(Load(IDS_TEST_PLAIN), "Plain text");           // the script's 3 before order 4
        EXPECT_EQ(Load(IDS_TEST_MISSING), "found");              // only the last module has it
        platform::RegisterResourceModule(kProgramStringModule);  // a second registration changes nothing
    }
    // Also covers the repeated registration: had it added a second entry, one could outlive the
    // registrar and "from program" would still be found.
    EXPECT_EQ(Load(IDS_TEST_SHARED), "from the test script");
    EXPECT_EQ(Load(IDS_TEST_MISSING), "");
}

TEST(Resource, EqualOrdersKeepRegistrationOrder)
{
    const platform::StringResource first[] = {{70001, 5, "first"}};
    const platform::StringResource second[] = {{70001, 6, "second"}};
    const platform::ResourceModule a = {.name = "a", .order = 1, .strings = first, .stringCount = 1};
    const platform::ResourceModule b = {.name = "b", .order = 1, .strings = second, .stringCount = 1};
    {
        platform::ResourceModuleRegistrar ra(a);
        platform::ResourceModuleRegistrar rb(b);
        EXPECT_EQ(Load(70001), "first");
    }
    {
        // Same modules, opposite registration: with equal orders the one registered first wins,
        // whatever its name or address.
        platform::ResourceModuleRegistrar rb(b);
        platform::ResourceModuleRegistrar ra(a);
        EXPECT_EQ(Load(70001), "second");
    }
    EXPECT_EQ(platform::FindStringResource(70001), nullptr);
}

// Binary search within a module against a linear scan of the same table.
TEST(Resource, LookupFindsExactlyTheIdsOfATable)
{
    std::vector<platform::StringResource> table;
    // Gives 200 ascending ids, 40000 to 40597, with two unused ids between neighbours. The table
    // must be complete before the module takes table.data(), since push_back can move the
    // elements.
    for (UINT id = 40000; id < 40600; id += 3)
        table.push_back({id, 1, "x"});
    const platform::ResourceModule module = {.name = "big",
                                             .order = 5,
                                             .strings = table.data(),
                                             .stringCount = table.size()};
    // Declared after the table and the module, so it is destroyed before the data it refers to,
    // even when an ASSERT returns early.
    platform::ResourceModuleRegistrar registrar(module);
    // Starts ten ids below the first entry and ends twelve above the last, so both ends and every
    // gap are probed.
    for (UINT id = 39990; id < 40610; ++id) {
        bool expected = false;
        for (const platform::StringResource& s : table)
            expected = expected || s.id == id;
        const platform::StringResource* found = platform::FindStringResource(id);
        ASSERT_EQ(found != nullptr, expected) << id;
        if (found != nullptr) {
            // A search that lands on a neighbouring entry would pass the null check, so the id
            // itself is compared too.
            EXPECT_EQ(found->id, id);
        }
    }
}

}  // namespace
