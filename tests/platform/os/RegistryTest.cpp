// The registry store: HKEY_CURRENT_USER in one file below $XDG_CONFIG_HOME.
// Values of each type written and read back through a fresh read of the file,
// size queries and small buffers, enumeration, deletion with sub-keys, names
// that differ only in case, the other roots, and a damaged file: defaults, one
// message naming it, the file put aside before a new one is written.
#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/os/RegistryStore.h"
#include "platform/user/MessageBox.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppKey = "Software\\Velmora\\Kestrav";

// The bytes of a literal, NULs inside it included, without the one the
// compiler adds.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_oldConfig = old != nullptr ? old : "";
        m_folder = testenv::MakeTempDir("registry");
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        platform::ResetRegistryForTests();
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_driver.AnswerEveryMessageBox({});
        platform::ResetRegistryForTests();
        setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    }

    std::string StoreFile() const { return m_folder + "/kestrav/registry"; }
    // Forgets what was read, as the next start of the program does.
    static void Restart() { platform::ResetRegistryForTests(); }

    static HKEY Create(HKEY hParent, const char* pszPath, DWORD* pDisposition = nullptr)
    {
        HKEY hKey = nullptr;
        EXPECT_EQ(RegCreateKeyEx(hParent, pszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 nullptr, &hKey, pDisposition),
                  ERROR_SUCCESS);
        return hKey;
    }
    static LONG Open(HKEY hParent, const char* pszPath, HKEY& hKey)
    {
        return RegOpenKeyEx(hParent, pszPath, 0, KEY_READ, &hKey);
    }
    static void SetString(HKEY hKey, const char* pszName, const std::string& text)
    {
        ASSERT_EQ(RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }
    // The value's type and bytes; the type is REG_NONE and the bytes empty
    // when it cannot be read.
    static std::pair<DWORD, std::string> Query(HKEY hKey, const char* pszName)
    {
        DWORD dwType = REG_NONE;
        DWORD cb = 0;
        if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS)
            return {REG_NONE, std::string()};
        std::string data(cb, '\0');
        if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(data.data()), &cb)
            != ERROR_SUCCESS)
            return {REG_NONE, std::string()};
        data.resize(cb);
        return {dwType, data};
    }
    static std::vector<std::string> KeyNames(HKEY hKey)
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD cch = sizeof(name);
            const LONG nResult = RegEnumKeyEx(hKey, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
            if (nResult != ERROR_SUCCESS) {
                EXPECT_EQ(nResult, ERROR_NO_MORE_ITEMS);
                break;
            }
            EXPECT_EQ(cch, std::strlen(name));
            names.emplace_back(name);
        }
        return names;
    }

    platform::CTestDriver m_driver;
    std::string m_folder;
    std::string m_oldConfig;
    std::vector<std::string> m_boxes;
};

}  // namespace

// Each type comes back byte for byte after the program starts again: strings
// with the characters the file must escape, an empty and a default value,
// DWORDs at their limits, binary data with every byte value.
TEST_F(Registry, ValuesSurviveARestart)
{
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    const DWORD dwMax = 0xFFFFFFFFu;
    const DWORD dwSmall = 30;
    struct Row {
        const char* name;
        DWORD type;
        std::string data;
    };
    const Row rows[] = {
        {"plain", REG_SZ, Bytes("Idea\0")},
        {"escaped", REG_SZ, Bytes("a \"quoted\" back\\slash ]%[\n\t\xE9\0")},
        {"", REG_SZ, Bytes("the default\0")},
        {"empty", REG_SZ, std::string()},
        {"max", REG_DWORD, std::string(reinterpret_cast<const char*>(&dwMax), 4)},
        {"small", REG_DWORD, std::string(reinterpret_cast<const char*>(&dwSmall), 4)},
        {"bytes", REG_BINARY, allBytes},
        {"no bytes", REG_BINARY, std::string()},
        {"other type", 7, Bytes("x\0\0")},
        {"name \"with\" \\ = and \xE9", REG_SZ, Bytes("v\0")},
    };
    HKEY hKey = Create(HKEY_CURRENT_USER, kAppKey);
    ASSERT_NE(hKey, nullptr);
    for (const Row& row : rows)
        ASSERT_EQ(RegSetValueEx(hKey, row.name, 0, row.type, reinterpret_cast<const BYTE*>(row.data.data()),
                                static_cast<DWORD>(row.data.size())),
                  ERROR_SUCCESS)
            << row.name;
    ASSERT_EQ(RegCloseKey(hKey), ERROR_SUCCESS);
    ASSERT_TRUE(fs::exists(StoreFile()));

    Restart();
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hKey), ERROR_SUCCESS);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [dwType, data] = Query(hKey, row.name);
        EXPECT_EQ(dwType, row.type);
        EXPECT_EQ(data, row.data);
    }
    // Values enumerate in the order they were set.
    for (DWORD i = 0; i < std::size(rows); ++i) {
        char name[64];
        DWORD cch = sizeof(name);
        DWORD dwType = 0;
        ASSERT_EQ(RegEnumValue(hKey, i, name, &cch, nullptr, &dwType, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_STREQ(name, rows[i].name);
        EXPECT_EQ(dwType, rows[i].type);
    }
    char name[8];
    DWORD cch = sizeof(name);
    EXPECT_EQ(RegEnumValue(hKey, std::size(rows), name, &cch, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(hKey);
    EXPECT_TRUE(m_boxes.empty());
}

// Nothing is written until a key that changed something closes; a change
// through HKEY_CURRENT_USER itself is written at once; a key only opened and
// closed writes nothing.
TEST_F(Registry, WrittenWhenAChangedKeyCloses)
{
    HKEY hKey = Create(HKEY_CURRENT_USER, kAppKey);
    SetString(hKey, "A", "1");
    EXPECT_FALSE(fs::exists(StoreFile()));
    RegCloseKey(hKey);
    ASSERT_TRUE(fs::exists(StoreFile()));
    EXPECT_NE(testenv::ReadFile(StoreFile()).find("\"A\"=sz:\"1\\x00\""), std::string::npos);

    fs::remove(StoreFile());
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_FALSE(fs::exists(StoreFile()));

    SetString(HKEY_CURRENT_USER, "Top", "x");
    EXPECT_TRUE(fs::exists(StoreFile()));
    EXPECT_EQ((fs::status(m_folder + "/kestrav").permissions() & fs::perms::all), fs::perms::owner_all);
}

// A size query answers the size; a buffer one byte short answers
// ERROR_MORE_DATA with the size needed and its type, and leaves the buffer.
// Enumeration says the same of short name and data buffers.
TEST_F(Registry, SmallBuffersAnswerMoreData)
{
    HKEY hKey = Create(HKEY_CURRENT_USER, kAppKey);
    SetString(hKey, "Name", "Hello");
    DWORD dwType = REG_NONE;
    DWORD cb = 0;
    ASSERT_EQ(RegQueryValueEx(hKey, "Name", nullptr, &dwType, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 6u);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_SZ));

    char buffer[8] = "-------";
    cb = 5;
    dwType = REG_NONE;
    EXPECT_EQ(RegQueryValueEx(hKey, "Name", nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &cb),
              ERROR_MORE_DATA);
    EXPECT_EQ(cb, 6u);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(buffer, "-------");
    cb = 6;
    ASSERT_EQ(RegQueryValueEx(hKey, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &cb),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "Hello");
    // A buffer without its size is refused.
    EXPECT_EQ(RegQueryValueEx(hKey, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(hKey, "Missing", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);

    char name[4];
    DWORD cch = sizeof(name);  // "Name" needs 5 with its NUL
    EXPECT_EQ(RegEnumValue(hKey, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    char longName[8];
    cch = sizeof(longName);
    cb = 2;
    EXPECT_EQ(RegEnumValue(hKey, 0, longName, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &cb),
              ERROR_MORE_DATA);
    EXPECT_EQ(cb, 6u);

    HKEY hSub = Create(hKey, "Themes");
    RegCloseKey(hSub);
    cch = 6;  // "Themes" needs 7
    EXPECT_EQ(RegEnumKeyEx(hKey, 0, longName, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    cch = 7;
    EXPECT_EQ(RegEnumKeyEx(hKey, 0, longName, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(cch, 6u);
    RegCloseKey(hKey);
}

// Keys made through a path in one call, enumerated by name; names that differ
// only in case are two keys and two values, and both survive a restart.
TEST_F(Registry, NamesCompareExactly)
{
    DWORD dwDisposition = 0;
    HKEY hKey = Create(HKEY_CURRENT_USER, "Software\\Velmora\\Kestrav\\Themes", &dwDisposition);
    EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    for (const char* pszName : {"Ocean", "ocean", "OCEAN", "Forest"}) {
        HKEY hTheme = Create(hKey, pszName);
        SetString(hTheme, "Name", pszName);
        RegCloseKey(hTheme);
    }
    SetString(hKey, "Last", "Ocean");
    SetString(hKey, "last", "ocean");
    RegCloseKey(hKey);
    hKey = Create(HKEY_CURRENT_USER, "Software\\Velmora\\Kestrav\\Themes", &dwDisposition);
    EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(hKey);

    Restart();
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Velmora\\Kestrav\\Themes", hKey), ERROR_SUCCESS);
    EXPECT_EQ(KeyNames(hKey), (std::vector<std::string>{"Forest", "OCEAN", "Ocean", "ocean"}));
    EXPECT_EQ(Query(hKey, "Last").second, Bytes("Ocean\0"));
    EXPECT_EQ(Query(hKey, "last").second, Bytes("ocean\0"));
    EXPECT_EQ(Query(hKey, "LAST").first, static_cast<DWORD>(REG_NONE));
    HKEY hTheme = nullptr;
    ASSERT_EQ(Open(hKey, "ocean", hTheme), ERROR_SUCCESS);
    EXPECT_EQ(Query(hTheme, "Name").second, Bytes("ocean\0"));
    RegCloseKey(hTheme);
    EXPECT_EQ(Open(hKey, "oCEAN", hTheme), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(hTheme, nullptr);
    RegCloseKey(hKey);
}

// Deleting a key takes its sub-keys and values with it, for good; a handle
// still open on one of them answers that the key is gone.
TEST_F(Registry, DeleteTakesSubKeys)
{
    HKEY hApp = Create(HKEY_CURRENT_USER, kAppKey);
    HKEY hDeep = Create(hApp, "Themes\\Ocean\\Colors");
    SetString(hDeep, "Fill", "blue");
    HKEY hKept = Create(hApp, "Kept");
    RegCloseKey(hKept);
    RegCloseKey(hApp);

    ASSERT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hApp), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(hApp, "Themes"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(hApp, "Themes"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(hApp, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(hDeep, "Fill", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(hDeep), ERROR_SUCCESS);
    RegCloseKey(hApp);

    Restart();
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hApp), ERROR_SUCCESS);
    EXPECT_EQ(KeyNames(hApp), std::vector<std::string>{"Kept"});
    HKEY hGone = nullptr;
    EXPECT_EQ(Open(hApp, "Themes\\Ocean", hGone), ERROR_FILE_NOT_FOUND);
    RegCloseKey(hApp);
}

// The other roots hold nothing and take nothing; handles that were never
// given, or are closed, are refused; malformed paths are not keys.
TEST_F(Registry, OtherRootsAndBadHandles)
{
    for (HKEY hRoot : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
        HKEY hKey = reinterpret_cast<HKEY>(1);
        EXPECT_EQ(Open(hRoot, "Software", hKey), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(hKey, nullptr);
        EXPECT_EQ(RegCreateKeyEx(hRoot, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegSetValueEx(hRoot, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegQueryValueEx(hRoot, "x", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegDeleteKey(hRoot, "Software"), ERROR_FILE_NOT_FOUND);
    }
    HKEY hKey = Create(HKEY_CURRENT_USER, kAppKey);
    RegCloseKey(hKey);
    EXPECT_EQ(RegCloseKey(hKey), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(hKey, "x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    HKEY hBad = nullptr;
    for (const char* pszPath : {"\\Software", "Software\\\\Velmora", "Software\\"})
        EXPECT_EQ(Open(HKEY_CURRENT_USER, pszPath, hBad), ERROR_FILE_NOT_FOUND) << pszPath;
    const std::string longName(256, 'k');
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, longName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &hBad, nullptr),
              ERROR_INVALID_PARAMETER);
    const DWORD dw = 1;
    EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 2),
              ERROR_INVALID_PARAMETER);
}

// A file that is not a store: the store starts empty (every caller takes its
// defaults), one message names the file and where it went, the file is put
// aside as it was, and the next write makes a new store beside it.
TEST_F(Registry, DamagedStoreIsPutAside)
{
    struct Row {
        const char* id;
        std::string text;
    };
    const Row rows[] = {
        {"value before a key", "\"A\"=sz:\"x\"\n"}, {"unclosed key", "[Software\n"},
        {"unknown type", "[S]\n\"A\"=float:1.0\n"}, {"short dword", "[S]\n\"A\"=dword:1\n"},
        {"bad escape", "[S]\n\"A\"=sz:\"\\q\"\n"},  {"odd hex", "[S]\n\"A\"=hex:0,11\n"},
        {"empty key name", "[S\\\\T]\n"},           {"binary junk", Bytes("\0\x01\x02[")},
        {"cut in a string", "[S]\n\"A\"=sz:\"abc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        fs::remove_all(m_folder + "/kestrav");
        fs::create_directories(m_folder + "/kestrav");
        testenv::WriteFile(StoreFile(), row.text);
        Restart();
        m_boxes.clear();

        HKEY hKey = nullptr;
        EXPECT_EQ(Open(HKEY_CURRENT_USER, "S", hKey), ERROR_FILE_NOT_FOUND);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find(StoreFile()), std::string::npos) << m_boxes[0];
        EXPECT_NE(m_boxes[0].find(StoreFile() + ".damaged"), std::string::npos) << m_boxes[0];
        EXPECT_FALSE(fs::exists(StoreFile()));
        EXPECT_EQ(testenv::ReadFile(StoreFile() + ".damaged"), row.text);

        hKey = Create(HKEY_CURRENT_USER, "S");
        SetString(hKey, "A", "new");
        RegCloseKey(hKey);
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(testenv::ReadFile(StoreFile() + ".damaged"), row.text);
        Restart();
        ASSERT_EQ(Open(HKEY_CURRENT_USER, "S", hKey), ERROR_SUCCESS);
        EXPECT_EQ(Query(hKey, "A").second, Bytes("new\0"));
        RegCloseKey(hKey);
        EXPECT_EQ(m_boxes.size(), 1u);
    }
}

// A second damaged file does not replace the first one kept aside.
TEST_F(Registry, SecondDamagedStoreGetsItsOwnName)
{
    fs::create_directories(m_folder + "/kestrav");
    testenv::WriteFile(StoreFile() + ".damaged", "first");
    testenv::WriteFile(StoreFile(), "second");
    HKEY hKey = nullptr;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, "S", hKey), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(testenv::ReadFile(StoreFile() + ".damaged"), "first");
    EXPECT_EQ(testenv::ReadFile(StoreFile() + ".damaged-2"), "second");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find(".damaged-2"), std::string::npos);
}

// The text a store writes reads back to the same text; comments, blank lines
// and hand-written forms (upper-case digits, repeated key lines) are read.
TEST_F(Registry, StoreTextReadsBack)
{
    platform::CRegistryStore store;
    ASSERT_TRUE(store.LoadText("; a comment\n\n[A%5Db]\n\"X\"=dword:0000001E\n[A%5Db]\n\"Y\"=hex:FF,00\n"
                               "[A%5Db\\C]\n\"\"=hex(7):61,00,00\n"));
    const std::string text = store.Text();
    EXPECT_EQ(text, "[]\n[A%5db]\n\"X\"=dword:0000001e\n\"Y\"=hex:ff,00\n[A%5db\\C]\n\"\"=hex(7):61,00,00\n");
    platform::CRegistryStore again;
    ASSERT_TRUE(again.LoadText(text));
    EXPECT_EQ(again.Text(), text);
}

// Another configuration folder is another store: what is pending goes to the
// old file, the new one is read, and coming back reads the first again.
TEST_F(Registry, AnotherConfigurationFolderIsAnotherStore)
{
    HKEY hKey = Create(HKEY_CURRENT_USER, kAppKey);
    SetString(hKey, "Where", "first");
    RegCloseKey(hKey);
    // A change not yet written: its key stays open.
    HKEY hPending = Create(HKEY_CURRENT_USER, "Pending");
    SetString(hPending, "Value", "x");

    const std::string second = testenv::MakeTempDir("registry-second");
    setenv("XDG_CONFIG_HOME", second.c_str(), 1);
    EXPECT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hKey), ERROR_FILE_NOT_FOUND);
    hKey = Create(HKEY_CURRENT_USER, kAppKey);
    SetString(hKey, "Where", "second");
    RegCloseKey(hKey);
    EXPECT_TRUE(fs::exists(second + "/kestrav/registry"));

    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kAppKey, hKey), ERROR_SUCCESS);
    EXPECT_EQ(Query(hKey, "Where").second, Bytes("first\0"));
    RegCloseKey(hKey);
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "Pending", hKey), ERROR_SUCCESS);
    EXPECT_EQ(Query(hKey, "Value").second, Bytes("x\0"));
    RegCloseKey(hKey);
    // The keys of the other store are closed with it.
    EXPECT_EQ(RegCloseKey(hPending), ERROR_INVALID_HANDLE);
}
