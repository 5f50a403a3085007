// The application tests' fixture: the real application object on the
// headless host, started as the program starts (InitApplication and
// InitInstance with a command line) and ended as it ends. Each test has its
// own folders: a program folder with the data folders beside it (Libraries,
// Help, MindData, Central Themes), a home with a documents folder, and the
// desktop's configuration, data and runtime folders, so that the profile,
// the desktop registration and the single-instance socket are the test's.
// The start dialog is off unless a test turns it on before Start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/VelmoraApp.h"
#include "platform/host/TestDriver.h"

class CMainFrame;

namespace apptest {

class AppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An entry of the profile section "Default values", written before
    // Start (or between a Stop and the next Start).
    void SetSetting(const char* key, const std::string& value);
    // The profile's value of a key of "Default values" ("" when none).
    std::string Setting(const char* key);
    // The profile file's path.
    std::string ProfilePath() const;

    // Makes the application object (when none lives) and runs its start
    // with these command-line arguments (argv[1] on); InitInstance's answer.
    // The loop is run until idle afterwards.
    BOOL Start(const std::vector<std::string>& arguments = {});
    // Ends the application as the program does when its loop ends: closes
    // what is open without asking, destroys the main window, runs
    // ExitInstance (its answer), deletes the object and takes the loop's
    // quit request, so that a next Start runs as a fresh one.
    int Stop();
    // A new map from the blank template opens the Branch Wizard: the next
    // one that opens is closed as a user who wants the map only closes it.
    void CloseBranchWizardWhenItOpens();

    CVelmoraApp& App() { return *m_pApp; }
    // What is queued, through the program's loop step (the windows'
    // pre-translation first, as keys in an editor meet it), then the
    // driver's run until idle.
    void RunProgramLoop();
    CMainFrame* MainFrame() const;
    // A click in the middle of a window (a button, a list), then the loop
    // run until idle.
    void Click(HWND hItem);
    // The text typed into a field given the focus, then the loop run until
    // idle.
    void Type(HWND hEdit, const char* text);
    // Format > Format Map sent to the view, the theme chosen in the dialog's
    // list and OK; whileOpen runs while the dialog is up. Fails the test when
    // the list does not offer the theme.
    void FormatMapWithTheme(HWND hView, const std::string& strTheme,
                            const std::function<void()>& whileOpen = {});

    // A file in the test's folder, with these bytes; its path.
    std::string WriteFile(const std::string& relative, const std::string& bytes);

    platform::CTestDriver m_driver;
    CVelmoraApp* m_pApp = nullptr;
    std::string m_dir;              // the test's folder
    std::string m_programFolder;    // where the program file would be
    std::string m_documentsFolder;  // the user's documents folder
    std::string m_homeFolder;
    // The program's desktop entry and types are written into the fresh data
    // folder before the start, as a user who ran the program before has
    // them: the start then finds nothing to change and runs none of the
    // desktop's database tools (a dozen processes each time otherwise).
    // Tests of that registration clear this in their constructor.
    bool m_bRegisteredOnDesktop = true;

private:
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
    std::vector<std::string> m_unsetEnv;
    void SetEnv(const char* name, const std::string& value);
};

}  // namespace apptest
