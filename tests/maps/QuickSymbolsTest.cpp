// The quick-symbol texts and their registry form: defaults from the symbol
// masters, round trips through the settings writer and reader, and what
// the reader takes from values it did not write (other types ignored,
// names that are no number read as 0, names and texts longer than its
// buffers skipped).
#include "maps/QuickSymbols.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "maps/BuiltInLibraries.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Registry.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

constexpr const char* kKey = "Software\\Dunmoor\\Orbita\\QuickSymbols";

struct Value {
    DWORD nType;
    std::string data;
    bool operator==(const Value&) const = default;
};

// The values under the key by name; false when there is no key.
bool ReadKey(std::map<std::string, Value>& values)
{
    values.clear();
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    for (DWORD i = 0;; ++i) {
        char szName[1024] = {};
        BYTE data[4096] = {};
        DWORD nName = sizeof szName;
        DWORD nData = sizeof data;
        DWORD nType = 0;
        if (RegEnumValue(hKey, i, szName, &nName, nullptr, &nType, data, &nData) != ERROR_SUCCESS)
            break;
        values[szName] = {nType, std::string(reinterpret_cast<const char*>(data), nData)};
    }
    RegCloseKey(hKey);
    return true;
}

void WriteValue(HKEY hKey, const std::string& name, DWORD nType, const std::string& data)
{
    ASSERT_EQ(RegSetValueEx(hKey, name.c_str(), 0, nType, reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size())),
              ERROR_SUCCESS)
        << name;
}

class QuickSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store lives below the test's own configuration folder when
        // it is first reached.
        const std::string strDir = testenv::MakeTempDir("quicksymbols");
        ::setenv("XDG_CONFIG_HOME", strDir.c_str(), 1);
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strDir));
        ASSERT_TRUE(LoadBuiltInLibraries(strDir.c_str()));
        ResetAllQuickSymbolNames();
        RegDeleteKey(HKEY_CURRENT_USER, kKey);
        // The store lies in the test's own folder: it always takes keys.
        ASSERT_TRUE(StoreWritable());
    }
    // Whether the registry store takes keys.
    static bool StoreWritable()
    {
        HKEY hKey = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &hKey, nullptr)
            != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        RegDeleteKey(HKEY_CURRENT_USER, kKey);
        return true;
    }
    void TearDown() override
    {
        RegDeleteKey(HKEY_CURRENT_USER, kKey);
        ResetAllQuickSymbolNames();
        DeleteBuiltInLibraries();
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
};

TEST_F(QuickSymbols, WithoutAKeyEveryTextIsTheMasterName)
{
    LoadQuickSymbols();
    for (int i = 0; i < 46; ++i) {
        EXPECT_EQ(GetQuickSymbolName(i), minddata::SymbolName(i)) << i;
        EXPECT_EQ(GetDefaultQuickSymbolName(i), minddata::SymbolName(i)) << i;
    }
    // Outside the library: no text.
    EXPECT_EQ(GetQuickSymbolName(46), "");
    EXPECT_EQ(GetQuickSymbolName(-1), "");
}

TEST_F(QuickSymbols, SetResetAndDefaults)
{
    SetQuickSymbolName(3, "Careful");
    SetQuickSymbolName(3, "Very careful");
    SetQuickSymbolName(10, "");
    EXPECT_EQ(GetQuickSymbolName(3), "Very careful");
    EXPECT_EQ(GetDefaultQuickSymbolName(3), minddata::SymbolName(3));
    // An empty text is a text of its own.
    EXPECT_EQ(GetQuickSymbolName(10), "");
    ResetQuickSymbolName(3);
    ResetQuickSymbolName(4);
    EXPECT_EQ(GetQuickSymbolName(3), minddata::SymbolName(3));
    ResetAllQuickSymbolNames();
    EXPECT_EQ(GetQuickSymbolName(10), minddata::SymbolName(10));
}

TEST_F(QuickSymbols, SavedTextsReadBack)
{
    SetQuickSymbolName(3, "Call \"Ann\" & Bob");
    std::map<std::string, Value> values;
    SaveQuickSymbols();
    ASSERT_TRUE(ReadKey(values));
    const std::map<std::string, Value> expected = {{"3", {REG_SZ, std::string("Call \"Ann\" & Bob") + '\0'}}};
    EXPECT_EQ(values, expected);

    ResetAllQuickSymbolNames();
    LoadQuickSymbols();
    EXPECT_EQ(GetQuickSymbolName(3), "Call \"Ann\" & Bob");

    // Restoring every default and saving leaves the key, empty.
    ResetAllQuickSymbolNames();
    SaveQuickSymbols();
    ASSERT_TRUE(ReadKey(values));
    EXPECT_TRUE(values.empty());

    // Several texts come back in index order; values of earlier runs go.
    SetQuickSymbolName(45, "Nine");
    SetQuickSymbolName(0, "Smiling");
    SaveQuickSymbols();
    ResetQuickSymbolName(45);
    SaveQuickSymbols();
    ASSERT_TRUE(ReadKey(values));
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(values.count("0"), 1u);
}

TEST_F(QuickSymbols, ReaderTakesWhatFitsAsText)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const std::string str255(255, 'x');
    const std::string str256(256, 'y');
    WriteValue(hKey, "5", REG_SZ, std::string("Five") + '\0');
    WriteValue(hKey, "7", REG_DWORD, std::string("\x07\0\0\0", 4));
    WriteValue(hKey, "8", REG_BINARY, "binary");
    WriteValue(hKey, "letters", REG_SZ, std::string("Letters") + '\0');
    WriteValue(hKey, "9", REG_SZ, "No zero");
    WriteValue(hKey, "11", REG_SZ, str255 + '\0');
    WriteValue(hKey, "12", REG_SZ, str256 + '\0');
    WriteValue(hKey, "13" + std::string(29, ' '), REG_SZ, std::string("31 long") + '\0');
    WriteValue(hKey, "14" + std::string(30, ' '), REG_SZ, std::string("32 long") + '\0');
    RegCloseKey(hKey);

    // A text already in the map stays unless a value replaces it.
    SetQuickSymbolName(7, "Mine");
    SetQuickSymbolName(5, "Replaced");
    LoadQuickSymbols();
    EXPECT_EQ(GetQuickSymbolName(5), "Five");
    EXPECT_EQ(GetQuickSymbolName(7), "Mine");
    EXPECT_EQ(GetQuickSymbolName(8), minddata::SymbolName(8));
    EXPECT_EQ(GetQuickSymbolName(0), "Letters");
    EXPECT_EQ(GetQuickSymbolName(9), "No zero");
    EXPECT_EQ(GetQuickSymbolName(11), str255.c_str());
    EXPECT_EQ(GetQuickSymbolName(12), minddata::SymbolName(12));
    // A name of 31 characters fits its buffer and reads as its number.
    EXPECT_EQ(GetQuickSymbolName(13), "31 long");
    EXPECT_EQ(GetQuickSymbolName(14), minddata::SymbolName(14));
}

}  // namespace
