// The theme list and its settings store: the list operations, the seven
// built-in themes when nothing is stored, round trips through the store
// (names differing in case, replacing by name, deleted themes gone), and what
// the reader makes of stored themes it did not write (values a theme lacks
// carried over from the one before, values out of range or of another type
// taken as absent, empty and long names).
#include "maps/FormatMapList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Registry.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr const char* kKey = "Software\\Dunmoor\\Tavolen\\Orbita\\FormatMap";

std::vector<std::string> Names(const CFormatMapList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list.GetName(i));
    return names;
}

CFormatMap Named(const char* pszName)
{
    CFormatMap map;
    map.SetName(pszName);
    return map;
}

class FormatMapList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store lives below the test's own configuration folder.
        const std::string strDir = testenv::MakeTempDir("formatmaps");
        ::setenv("XDG_CONFIG_HOME", strDir.c_str(), 1);
        RegDeleteKey(HKEY_CURRENT_USER, kKey);
    }
    void TearDown() override { RegDeleteKey(HKEY_CURRENT_USER, kKey); }

    // A theme's sub-key, made when missing; the caller closes it.
    static HKEY ThemeKey(const std::string& name)
    {
        HKEY hKey = nullptr;
        const std::string path = std::string(kKey) + "\\" + name;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        return hKey;
    }
    static void SetDword(HKEY hKey, const char* pszName, uint32_t nValue)
    {
        RegSetValueEx(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof(nValue));
    }
    static void SetRaw(HKEY hKey, const char* pszName, DWORD nType, const std::string& data)
    {
        RegSetValueEx(hKey, pszName, 0, nType, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
    }
    // The names of the stored themes, in the store's order.
    static std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return names;
        for (DWORD i = 0;; ++i) {
            char szName[512] = {};
            DWORD nName = sizeof szName;
            if (RegEnumKeyEx(hKey, i, szName, &nName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(szName);
        }
        RegCloseKey(hKey);
        return names;
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
    CFormatMapList m_List;
};

TEST_F(FormatMapList, ListOperations)
{
    m_List.Add(Named("Ocean"), FALSE);
    m_List.Add(Named("ocean"), FALSE);
    m_List.Add(Named("Forest"), FALSE);
    EXPECT_EQ(Names(m_List), (std::vector<std::string>{"Ocean", "ocean", "Forest"}));
    // Found case-sensitively.
    EXPECT_EQ(m_List.IndexOf("ocean"), 1);
    EXPECT_EQ(m_List.IndexOf("OCEAN"), -1);
    EXPECT_EQ(m_List.Find("OCEAN"), nullptr);

    // A name already there is replaced in place by a copy; the caller's map
    // stays its own.
    CFormatMap mine = Named("ocean");
    mine.topic_shape.Set(9);
    m_List.Add(mine, FALSE);
    ASSERT_EQ(m_List.GetCount(), 3);
    EXPECT_EQ(m_List.GetAt(1)->topic_shape.Get(), 9);
    EXPECT_NE(m_List.GetAt(1), &mine);
    EXPECT_TRUE(m_List.GetAt(1)->topic_shape.IsChanged());
    // Appended on request even so.
    m_List.Add(mine, TRUE);
    EXPECT_EQ(Names(m_List), (std::vector<std::string>{"Ocean", "ocean", "Forest", "ocean"}));

    m_List.RemoveAt(0);
    m_List.RemoveAt(7);
    EXPECT_EQ(Names(m_List), (std::vector<std::string>{"ocean", "Forest", "ocean"}));

    // Next wraps to the first.
    m_List.SetCurrent(1);
    EXPECT_EQ(m_List.Next(), 3);
    EXPECT_EQ(m_List.GetCurrentIndex(), 2);
    m_List.Next();
    EXPECT_EQ(m_List.GetCurrentIndex(), 0);
    EXPECT_EQ(m_List.GetCurrent(), m_List.GetAt(0));
    m_List.SetCurrent(-1);
    EXPECT_EQ(m_List.GetCurrent(), nullptr);

    m_List.RemoveAll();
    EXPECT_EQ(m_List.GetCount(), 0);
}

// Nothing stored: the seven built-in themes in order, no second "Default",
// nothing current.
TEST_F(FormatMapList, NoKeyGivesTheBuiltInThemes)
{
    LoadThemeSettings(m_List);
    EXPECT_EQ(
        Names(m_List),
        (std::vector<std::string>{"Default", "Straight", "Arrow", "Cloudy", "Rectangular", "Round", "Star"}));
    EXPECT_EQ(m_List.GetCurrentIndex(), -1);
    ASSERT_NE(m_List.Find("Star"), nullptr);
    EXPECT_EQ(m_List.Find("Star")->topic_shape.Get(), 10);
    EXPECT_EQ(m_List.Find("Arrow")->sub_shape.Get(), 3);
}

// What is saved reads back: every stored value, names differing only in
// case as two themes, and a theme deleted before saving is gone.
TEST_F(FormatMapList, RoundTrip)
{
    CFormatMap ocean = Named("Ocean");
    ocean.sub_line_color.Set(200);
    ocean.sub_line_width.Set(7);
    ocean.topic_fill_pattern.Set(51);
    ocean.topic_font_name.Set("Verdana");
    ocean.sub_font_name.Set("Times New Roman");
    ocean.topic_code_page.Set(238);
    ocean.topic_font_size.Set(1638);
    ocean.sub_alignment.Set(2);
    ocean.topic_text_transparent.Set(0);
    ocean.topic_shape.Set(12);
    // The spares are never stored.
    ocean.topic_spare1.Set(5);
    m_List.Add(ocean, FALSE);
    CFormatMap lower = Named("ocean");
    lower.topic_line_style.Set(16);
    m_List.Add(lower, FALSE);
    m_List.Add(Named("Doomed"), FALSE);
    m_List.SaveToRegistry();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Doomed", "Ocean", "ocean"}));

    m_List.RemoveAt(m_List.IndexOf("Doomed"));
    SaveThemeSettings(m_List);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ocean", "ocean"}));

    CFormatMapList loaded;
    LoadThemeSettings(loaded);
    // "Default" added after what was stored.
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Ocean", "ocean", "Default"}));
    const CFormatMap* pOcean = loaded.Find("Ocean");
    ASSERT_NE(pOcean, nullptr);
    CFormatMap expected(ocean);
    expected.topic_spare1.Set(0);
    EXPECT_TRUE(*pOcean == expected);
    EXPECT_EQ(pOcean->topic_spare1.Get(), 0);
    EXPECT_EQ(loaded.Find("ocean")->topic_line_style.Get(), 16);
    EXPECT_EQ(loaded.GetCurrentIndex(), -1);
}

// The sub-keys share one working map: a value a theme lacks keeps what the
// theme before it gave, and the copies carry its changed flags.
TEST_F(FormatMapList, AbsentValuesCarryOver)
{
    HKEY hFirst = ThemeKey("A first");
    SetDword(hFirst, "topic_shape", 4);
    SetDword(hFirst, "sub_line_color", 9);
    RegCloseKey(hFirst);
    HKEY hSecond = ThemeKey("B second");
    SetDword(hSecond, "sub_line_color", 3);
    RegCloseKey(hSecond);

    m_List.LoadFromRegistry();
    ASSERT_EQ(Names(m_List), (std::vector<std::string>{"A first", "B second"}));
    EXPECT_EQ(m_List.GetAt(0)->topic_shape.Get(), 4);
    EXPECT_EQ(m_List.GetAt(1)->topic_shape.Get(), 4);
    EXPECT_TRUE(m_List.GetAt(1)->topic_shape.IsChanged());
    EXPECT_EQ(m_List.GetAt(1)->sub_line_color.Get(), 3);
    // The first theme's absent values are the defaults.
    EXPECT_EQ(m_List.GetAt(0)->topic_font_size.Get(), 14);
    EXPECT_FALSE(m_List.GetAt(0)->topic_font_size.IsChanged());
}

// Values the reader did not write: out of range, of another type or size,
// font names empty, missing, of another type or too long for its buffer.
// Each one it refuses leaves the value the theme before gave (here the
// first theme's, all valid).
TEST_F(FormatMapList, StoredValuesOutOfRangeOrOfAnotherTypeCountAsAbsent)
{
    HKEY hBase = ThemeKey("A base");
    SetDword(hBase, "sub_line_color", 4);
    SetDword(hBase, "topic_fill_pattern", 38);
    SetDword(hBase, "topic_font_size", 20);
    SetDword(hBase, "topic_bold", 1);
    SetDword(hBase, "sub_alignment", 1);
    SetDword(hBase, "topic_line_style", 3);
    SetDword(hBase, "topic_text_back", 255);
    SetRaw(hBase, "topic_font_name", REG_SZ, std::string("Verdana\0", 8));
    SetRaw(hBase, "sub_font_name", REG_SZ, std::string("Georgia\0", 8));
    RegCloseKey(hBase);

    struct Case {
        const char* pszValue;
        DWORD nType;
        std::string data;
    };
    auto dword = [](uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
    const Case refused[] = {
        {"sub_line_color", REG_DWORD, dword(256)},
        {"topic_fill_pattern", REG_DWORD, dword(39)},
        {"topic_font_size", REG_DWORD, dword(0)},
        {"topic_bold", REG_DWORD, dword(2)},
        {"sub_alignment", REG_DWORD, dword(0xFFFFFFFF)},
        {"topic_line_style", REG_DWORD, dword(17)},
        {"topic_text_back", REG_SZ, std::string("7\0", 2)},
        {"topic_font_name", REG_DWORD, dword(1)},
        {"sub_font_name", REG_SZ, std::string(300, 'x') + '\0'},
    };
    HKEY hBad = ThemeKey("B bad");
    for (const Case& c : refused)
        SetRaw(hBad, c.pszValue, c.nType, c.data);
    RegCloseKey(hBad);

    // Accepted at the edges of their ranges, and an empty face name.
    HKEY hEdge = ThemeKey("C edge");
    SetDword(hEdge, "topic_fill_pattern", 53);
    SetDword(hEdge, "topic_font_size", 1638);
    SetDword(hEdge, "sub_line_color", 0);
    SetDword(hEdge, "topic_code_page", 0x1EE);
    SetRaw(hEdge, "sub_font_name", REG_SZ, std::string("\0", 1));
    // Stored without its terminating zero.
    SetRaw(hEdge, "topic_font_name", REG_SZ, "Tahoma");
    RegCloseKey(hEdge);

    m_List.LoadFromRegistry();
    ASSERT_EQ(Names(m_List), (std::vector<std::string>{"A base", "B bad", "C edge"}));
    const CFormatMap* pBase = m_List.GetAt(0);
    const CFormatMap* pBad = m_List.GetAt(1);
    EXPECT_TRUE(*pBad == *pBase);
    EXPECT_EQ(pBad->sub_line_color.Get(), 4);
    EXPECT_EQ(std::string(pBad->sub_font_name.Get()), "Georgia");
    EXPECT_EQ(std::string(pBad->topic_font_name.Get()), "Verdana");

    const CFormatMap* pEdge = m_List.GetAt(2);
    EXPECT_EQ(pEdge->topic_fill_pattern.Get(), 53);
    EXPECT_EQ(pEdge->topic_font_size.Get(), 1638);
    EXPECT_EQ(pEdge->sub_line_color.Get(), 0);
    // A code page takes the low byte.
    EXPECT_EQ(pEdge->topic_code_page.Get(), 0xEE);
    EXPECT_EQ(std::string(pEdge->sub_font_name.Get()), "");
    EXPECT_EQ(std::string(pEdge->topic_font_name.Get()), "Tahoma");
}

// Names: one of 255 characters is stored and read back; names that cannot
// be one key are not stored.
TEST_F(FormatMapList, ThemeNames)
{
    const std::string longest(255, 'n');
    for (const std::string& name : {longest, std::string(256, 'm'), std::string("Sea\\Sky"), std::string()})
        m_List.Add(Named(name.c_str()), TRUE);
    m_List.SaveToRegistry();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{longest}));
    CFormatMapList loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{longest}));
}

// A stored "Default" is not added twice; the key existing but empty gives
// no built-in theme but the "Default" the loader adds.
TEST_F(FormatMapList, DefaultAddedOnlyWhenMissing)
{
    RegCloseKey(ThemeKey("Default"));
    LoadThemeSettings(m_List);
    EXPECT_EQ(Names(m_List), (std::vector<std::string>{"Default"}));

    RegDeleteKey(HKEY_CURRENT_USER, kKey);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
    CFormatMapList empty;
    LoadThemeSettings(empty);
    EXPECT_EQ(Names(empty), (std::vector<std::string>{"Default"}));
    EXPECT_FALSE(empty.GetAt(0)->IsAnyChanged());
}

}  // namespace
