// The folders of an application started inside a test, fuzz target or
// benchmark process as the program starts: a program folder with the
// mind-map libraries the build drew, and a home, configuration, data,
// runtime and state folder of its own, so nothing of the user's reaches it.
// The profile asks for no start dialog and plain new maps.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/ProfileFile.h"

namespace testenv {

// The mind-map libraries the build drew, which the application's start
// loads: the first "app/MindData" above the running program; empty when
// there is none.
inline std::filesystem::path BuildMindData()
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path dir = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "app" / "MindData"))
            return dir / "app" / "MindData";
    }
    return {};
}

// Makes the folders under dir and points the process's XDG folders and
// HOME at them; the program folder to give the application.
inline std::string MakeAppFolders(const std::string& dir)
{
    namespace fs = std::filesystem;
    const std::string program = dir + "/program";
    for (const char* folder : {"Libraries", "Help", "MindData", "Central Themes"})
        fs::create_directories(program + "/" + folder);
    for (const char* folder : {"home/Documents", "config/kestrav", "data", "run", "state"})
        fs::create_directories(dir + "/" + folder);
    ::chmod((dir + "/run").c_str(), 0700);
    std::ofstream(dir + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    ::setenv("HOME", (dir + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    CProfileFile profile;
    profile.Set("Default values", "ShowStartDlg", "0");
    profile.Set("Default values", "StartUsingTemplate", "0");
    profile.Save((dir + "/config/kestrav/kestrav.ini").c_str());
    const fs::path mindData = BuildMindData();
    std::error_code error;
    for (const char* file : {"Branches.tvl", "Codes.tvl", "Special.tvl", "0.tvl"}) {
        if (!mindData.empty())
            fs::copy_file(mindData / file, program + "/MindData/" + file, error);
    }
    return program;
}

}  // namespace testenv
