// The settings: defaults and folders from an empty profile, values read and
// written back, values out of range, doubles in any language, and a
// settings file that is not one.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/VelmoraApp.h"
#include "platform/user/Keyboard.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/TestEnv.h"

namespace apptest {
namespace {

// New maps are blank here: no template lies beside the test's program.
class VelmoraAppSettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Stored before any Start, because the profile is read while the application starts.
        SetSetting("StartUsingTemplate", "0");
    }
};

TEST_F(VelmoraAppSettingsTest, AProfileWithoutFoldersGivesTheFoldersBesideTheProgram)
{
    ASSERT_TRUE(Start());
    const CAppOptions& options = GetAppOptions();
    EXPECT_EQ(std::string(options.m_strPathDraw), m_documentsFolder);
    // Some folders are held twice, in the options record and in the application's own members, and
    // a start must fill both alike.
    EXPECT_EQ(std::string(App().m_strDrawingFolder), m_documentsFolder);
    EXPECT_EQ(std::string(options.m_strPathLibrary), m_programFolder + "/Libraries");
    EXPECT_EQ(std::string(App().m_strLibraryFolder), m_programFolder + "/Libraries");
    EXPECT_EQ(std::string(options.m_strPathHelp), m_programFolder + "/Help");
    EXPECT_EQ(std::string(options.m_strPathTemplate), m_programFolder + "/Libraries");
    EXPECT_EQ(std::string(App().m_strTemplateFolder), m_programFolder + "/Libraries");
    // The file name is built on the template folder, which itself defaults to the library folder.
    EXPECT_EQ(std::string(options.m_strTemplateFile), m_programFolder + "/Libraries/Blank Drawing.tvt");
    EXPECT_EQ(std::string(App().m_strCentralThemesFolder), m_programFolder + "/Central Themes");
    EXPECT_EQ(std::string(App().m_strImagesFolder), m_programFolder);
    // An empty browser is the desktop's.
    EXPECT_TRUE(options.m_strPathBrowser.IsEmpty());
    // The default nickname is the login name that the user database holds for the real user id, so
    // the expected value does not depend on environment variables.
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(std::string(options.m_strNickName), pw->pw_name);
    EXPECT_EQ(options.m_nMeasureIndex, 7);
    EXPECT_EQ(options.m_bViewStatusBar, 0);
    EXPECT_FALSE(options.m_strInetSearcher.IsEmpty());
}

TEST_F(VelmoraAppSettingsTest, WithoutADocumentsFolderDocumentsGoHome)
{
    std::filesystem::remove(m_dir + "/config/user-dirs.dirs");
    // This overload of remove deletes a folder only when it is empty and throws otherwise, so
    // nothing may be put into the documents folder before this step. With the folder and the file
    // that can name it both gone, the home folder is what remains.
    std::filesystem::remove(m_documentsFolder);
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::string(GetAppOptions().m_strPathDraw), m_homeFolder);
}

TEST_F(VelmoraAppSettingsTest, ProfileValuesReplaceTheDefaults)
{
    SetSetting("PathDraw", m_dir + "/maps");
    SetSetting("PathLibrary", m_dir + "/libs");
    SetSetting("PathTemplate", m_dir + "/templates");
    SetSetting("PathCentralThemes", m_dir + "/themes");
    SetSetting("ImagesPath", m_dir + "/images");
    SetSetting("PathBrowser", "/usr/bin/firefox");
    SetSetting("NickName", "Ola");
    // The defaults are 7 for this key and 0 for ViewStatusBar, so the 3 and 1 checked below can
    // only have come from the profile.
    SetSetting("MeasureIndex", "3");
    SetSetting("PageSizeX", "2159.000000");
    SetSetting("ShowStartDlg", "0");
    SetSetting("ViewSymbolsBar", "0");
    SetSetting("ViewStatusBar", "1");
    ASSERT_TRUE(Start());
    const CAppOptions& options = GetAppOptions();
    EXPECT_EQ(std::string(App().m_strDrawingFolder), m_dir + "/maps");
    EXPECT_EQ(std::string(App().m_strLibraryFolder), m_dir + "/libs");
    // The template file follows the template folder when it is not named.
    EXPECT_EQ(std::string(options.m_strTemplateFile), m_dir + "/templates/Blank Drawing.tvt");
    EXPECT_EQ(std::string(App().m_strCentralThemesFolder), m_dir + "/themes");
    EXPECT_EQ(std::string(App().m_strImagesFolder), m_dir + "/images");
    EXPECT_EQ(std::string(options.m_strPathBrowser), "/usr/bin/firefox");
    EXPECT_EQ(std::string(options.m_strNickName), "Ola");
    EXPECT_EQ(options.m_nMeasureIndex, 3);
    EXPECT_DOUBLE_EQ(options.m_dPageSizeX, 2159.0);
    EXPECT_EQ(options.m_bShowStartDlg, 0);
    EXPECT_EQ(options.m_bViewSymbolsBar, 0);
    EXPECT_EQ(options.m_bViewStatusBar, 1);
}

TEST_F(VelmoraAppSettingsTest, MissingAndOutOfRangeValuesKeepTheirDefaults)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // MeasureIndex is tried on both sides of its range, with -1 and 99. The doubles fail in
    // different ways: abc is no number, -2970 is a negative size, nan is not finite, and 1e400
    // lies beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"MeasureIndex", "-1"},   {"PageOrientation", "7"},
        {"ValueOrFormula", "2"},  {"PageSizeIndex", "0"},
        {"PageSizeX", "abc"},     {"PageSizeY", "-2970"},
        {"SnapSensitive", "nan"}, {"DistanceBetweenBranches", "1e400"},
        {"ShowStartDlg", "5"},    {"ViewSymbolsBar", "-3"},
        {"MeasureIndex", "99"},
    };
    // A freshly constructed record supplies the expected values, so a changed default needs no
    // edit here.
    const CAppOptions defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Drops the previous case's key, so that one bad value at a time is tested. The two
        // settings every case needs go with the file and are written again.
        std::filesystem::remove(ProfilePath());
        SetSetting("ShowStartDlg", "0");
        SetSetting("StartUsingTemplate", "0");
        // Written last, so that in the ShowStartDlg case the 5 replaces the 0 stored just above.
        SetSetting(c.key, c.value);
        // The start dialog's setting out of range is on: it shows, and is
        // cancelled.
        if (std::string(c.key) == "ShowStartDlg")
            m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND) { m_driver.PressKey(VK_ESCAPE); });
        ASSERT_TRUE(Start());
        const CAppOptions& options = GetAppOptions();
        EXPECT_EQ(options.m_nMeasureIndex, defaults.m_nMeasureIndex);
        EXPECT_EQ(options.m_nPageOrientation, defaults.m_nPageOrientation);
        EXPECT_EQ(options.m_nValueOrFormula, defaults.m_nValueOrFormula);
        EXPECT_EQ(options.m_nPageSizeIndex, defaults.m_nPageSizeIndex);
        EXPECT_DOUBLE_EQ(options.m_dPageSizeX, defaults.m_dPageSizeX);
        EXPECT_DOUBLE_EQ(options.m_dPageSizeY, defaults.m_dPageSizeY);
        EXPECT_DOUBLE_EQ(options.m_dSnapSensitive, defaults.m_dSnapSensitive);
        EXPECT_DOUBLE_EQ(options.m_dDistanceBetweenBranches, defaults.m_dDistanceBetweenBranches);
        EXPECT_EQ(options.m_bViewSymbolsBar, defaults.m_bViewSymbolsBar);
        // Only the bad value falls back to its default. In the other cases the stored 0 is valid
        // and must survive beside the rejected key; for ShowStartDlg=5 the default 1 applies.
        EXPECT_EQ(options.m_bShowStartDlg, std::string(c.key) == "ShowStartDlg" ? 1 : 0);
        // Ends this run so that the next case's Start reads its own profile.
        Stop();
    }
}

TEST_F(VelmoraAppSettingsTest, DoublesAreWrittenWithSixDecimalsInAnyLanguage)
{
    ASSERT_TRUE(Start());
    GetAppOptions().m_dSnapSensitive = 12.345678;
    GetAppOptions().m_dPageSizeX = 2159.5;
    {
        // Under a decimal comma, locale-bound formatting would write 12,345678, and locale-bound
        // parsing of 12.345678 would stop at the point and give 12. Saving and loading both happen
        // inside this block to cover both directions.
        CNumericLocale comma(kCommaLocale);
        ASSERT_TRUE(comma.ok());
        App().SaveSettings();
        EXPECT_EQ(Setting("SnapSensitive"), "12.345678");
        EXPECT_EQ(Setting("PageSizeX"), "2159.500000");
        // Wipes the values in memory, so that the checks after the block see what LoadSettings
        // read.
        GetAppOptions() = CAppOptions();
        App().LoadSettings();
    }
    EXPECT_DOUBLE_EQ(GetAppOptions().m_dSnapSensitive, 12.345678);
    EXPECT_DOUBLE_EQ(GetAppOptions().m_dPageSizeX, 2159.5);
}

TEST_F(VelmoraAppSettingsTest, SaveWritesTheRecordAndReadsItBack)
{
    int nSaved = 0;
    int nLoaded = 0;
    // Set before Start because the load hook runs during it; the counter must stand at 1 right
    // afterwards.
    GetAppHooks().saveMindMapSettings = [&] { ++nSaved; };
    GetAppHooks().loadMindMapSettings = [&] { ++nLoaded; };
    ASSERT_TRUE(Start());
    EXPECT_EQ(nLoaded, 1);
    CAppOptions& options = GetAppOptions();
    options.m_nMeasureIndex = 8;
    options.m_nPageOrientation = 1;
    options.m_strNickName = "Kai";
    options.m_dDistanceBetweenBranches = 40.25;
    options.m_bViewStatusBar = 1;
    options.m_bRollTextToolBar = 1;
    App().SaveSettings();
    EXPECT_EQ(nSaved, 1);
    EXPECT_EQ(Setting("MeasureIndex"), "8");
    EXPECT_EQ(Setting("NickName"), "Kai");
    EXPECT_EQ(Setting("DistanceBetweenBranches"), "40.250000");
    // Read but never written.
    EXPECT_EQ(Setting("PathCentralThemes"), "");
    EXPECT_EQ(Setting("ImagesPath"), "");
    Stop();

    // The record outlives the application object. Without this reset the values set above would
    // still be in it, and the second start would pass without reading the file.
    GetAppOptions() = CAppOptions();
    ASSERT_TRUE(Start());
    EXPECT_EQ(GetAppOptions().m_nMeasureIndex, 8);
    EXPECT_EQ(GetAppOptions().m_nPageOrientation, 1);
    EXPECT_EQ(std::string(GetAppOptions().m_strNickName), "Kai");
    EXPECT_DOUBLE_EQ(GetAppOptions().m_dDistanceBetweenBranches, 40.25);
    EXPECT_EQ(GetAppOptions().m_bViewStatusBar, 1);
    EXPECT_EQ(GetAppOptions().m_bRollTextToolBar, 1);
}

TEST_F(VelmoraAppSettingsTest, AFileThatIsNoSettingsIsPutAsideWithOneMessage)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Both files begin with a valid MeasureIndex=3, so a partial read would show. The first has 32
    // bytes of settings plus 1048576 of filler. The second needs its explicit length, since a
    // plain C string would end at the NUL: 17 and 15 bytes for the two lines, then 5 more starting
    // with the NUL make 37.
    const Case cases[] = {
        {"too large", "[Default values]\nMeasureIndex=3\n" + std::string(1 << 20, 'x')},
        {"NUL bytes", std::string("[Default values]\nMeasureIndex=3\n\0\x01\x02garbage", 37)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy kept by the previous case, so that the one checked below was made in
        // this pass.
        std::filesystem::remove(ProfilePath() + ".unreadable");
        testenv::WriteFile(ProfilePath(), c.bytes);
        int nBoxes = 0;
        std::string text;
        m_driver.AnswerEveryMessageBox([&](const CString& strText, const CString&, UINT) {
            ++nBoxes;
            text = strText;
            return IDOK;
        });
        // The start dialog's setting went with the file: it shows, and is
        // cancelled.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND) { m_driver.PressKey(VK_ESCAPE); });
        ASSERT_TRUE(Start());
        // Takes the handler away before nBoxes and text, which it captures by reference, go out of
        // scope.
        m_driver.AnswerEveryMessageBox({});
        EXPECT_EQ(nBoxes, 1);
        EXPECT_NE(text.find(ProfilePath()), std::string::npos) << text;
        EXPECT_NE(text.find(ProfilePath() + ".unreadable"), std::string::npos) << text;
        // The default 7 rather than the file's 3 shows that nothing was taken from the rejected
        // file.
        EXPECT_EQ(GetAppOptions().m_nMeasureIndex, 7);
        // The file is moved, not copied, and the start itself writes no new one.
        EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
        // A new file is written beside the kept one.
        App().SaveSettings();
        EXPECT_EQ(Setting("MeasureIndex"), "7");
        // Saving must leave the kept copy as it was, byte for byte, so the user's data can still
        // be recovered.
        EXPECT_EQ(testenv::ReadFile(ProfilePath() + ".unreadable"), c.bytes);
        Stop();
        // Gives the next case a record with defaults, since Stop is not relied on to reset it.
        GetAppOptions() = CAppOptions();
    }
}

}  // namespace
}  // namespace apptest
