// The download folder: the desktop's XDG_DOWNLOAD_DIR setting read as
// xdg-user-dir reads it ("$HOME/...", absolute paths, escapes, the last
// setting winning), and home when the setting is missing, odd or names no
// folder.
#include "platform/os/DownloadFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestEnv.h"

namespace {

// Points HOME and XDG_CONFIG_HOME at fresh temporary folders for each test and restores the old
// values afterwards. The tests write user-dirs.dirs into the configuration folder and then ask the
// platform functions for a folder. They change the file and the environment between calls within
// one process, so the functions have to read both again at each call.
class DownloadFolder : public testing::Test {
protected:
    void SetUp() override
    {
        m_strOldHome = std::getenv("HOME");
        m_strOldConfig = std::getenv("XDG_CONFIG_HOME");
        m_home = testenv::MakeTempDir("download-home");
        m_config = testenv::MakeTempDir("download-config");
        // The folders must really exist, because a setting that names a missing one counts as no
        // setting and gives home.
        std::filesystem::create_directories(m_home + "/Downloads");
        std::filesystem::create_directories(m_home + "/My Files");
        std::filesystem::create_directories(m_config + "/elsewhere");
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    void TearDown() override
    {
        // Setting the values again also repairs a test that has removed the variables.
        setenv("HOME", m_strOldHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_strOldConfig.c_str(), 1);
    }

    std::string m_strOldHome, m_strOldConfig, m_home, m_config;
};

TEST_F(DownloadFolder, TheDesktopSettingElseHome)
{
    struct Case {
        const char* id;
        std::string file;      // user-dirs.dirs; "-" for none
        std::string expected;  // below home unless absolute
    };
    // Lies outside home, so a result that was wrongly put below home cannot match it.
    const std::string elsewhere = m_config + "/elsewhere";
    // An empty expected value means home itself, which is also the answer for each setting that
    // cannot be used.
    const Case cases[] = {
        {"no file", "-", ""},
        {"below home", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n",
         "/Downloads"},
        {"absolute", "# written by the desktop\nXDG_DOWNLOAD_DIR=\"" + elsewhere + "\"\n", elsewhere},
        {"escaped blank, CR LF", "XDG_DOWNLOAD_DIR=\"$HOME/My\\ Files\"\r\n", "/My Files"},
        {"the last one wins",
         "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DOWNLOAD_DIR=\"" + elsewhere + "\"\n", elsewhere},
        {"home itself", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", ""},
        {"a missing folder", "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n", ""},
        {"not quoted", "XDG_DOWNLOAD_DIR=$HOME/Downloads\n", ""},
        {"relative", "XDG_DOWNLOAD_DIR=\"Downloads\"\n", ""},
        {"$HOMELY is not $HOME", "XDG_DOWNLOAD_DIR=\"$HOMELY/Downloads\"\n", ""},
        {"another setting only", "XDG_MUSIC_DIR=\"$HOME/Downloads\"\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The file of the row before must go, or a row with "-" would still find it. Removing a
        // file that is not there is no error.
        std::filesystem::remove(m_config + "/user-dirs.dirs");
        if (c.file != "-")
            testenv::WriteFile(m_config + "/user-dirs.dirs", c.file);
        // A leading slash does not tell the two kinds apart, as "/Downloads" has one too. Only a
        // path that starts with the configuration folder is taken whole. "/Downloads" is put
        // behind home, and an empty value gives home alone.
        const std::string expected = !c.expected.empty() && c.expected[0] == '/'
                && c.expected.rfind(m_config, 0) == 0
            ? c.expected
            : m_home + c.expected;
        std::string got = static_cast<LPCTSTR>(platform::GetDownloadFolder());
        // Home may come back with or without a closing slash, as in the row "$HOME/". The size
        // check keeps a lone "/" from becoming empty.
        while (got.size() > 1 && got.back() == '/')
            got.pop_back();
        EXPECT_EQ(got, expected);
    }
}

TEST_F(DownloadFolder, EachFolderReadsItsOwnSetting)
{
    std::filesystem::create_directories(m_home + "/Documents");
    testenv::WriteFile(m_config + "/user-dirs.dirs",
                       "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    EXPECT_EQ(std::string(platform::GetDocumentsFolder()), m_home + "/Documents");
    EXPECT_EQ(std::string(platform::GetDownloadFolder()), m_home + "/Downloads");
    // A key that merely starts like another is not that key.
    testenv::WriteFile(m_config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIRS=\"$HOME/Documents\"\n");
    // The file now holds only the longer key, so the documents folder falls back to home although
    // the folder it names exists.
    EXPECT_EQ(std::string(platform::GetDocumentsFolder()), m_home);
}

TEST_F(DownloadFolder, WithoutXdgConfigHomeTheFileIsReadFromHome)
{
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(m_home + "/.config");
    // The configuration folder of the fixture holds no file in this test, so the setting can only
    // come from .config below home.
    testenv::WriteFile(m_home + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    EXPECT_EQ(std::string(platform::GetDownloadFolder()), m_home + "/Downloads");
    unsetenv("HOME");
    // Neither variable is set now, and the answer is an empty path, not a folder found by some
    // other means.
    EXPECT_EQ(std::string(platform::GetDownloadFolder()), "") << "no home, no folder";
}

}  // namespace
