// Where the build puts the program's MindData folder, for the desktop tests
// that run the dialogs which read it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace apptest {

// The build's MindData folder (beside the program, in app/); empty when the
// test program's own path cannot be read.
inline std::string MindDataFolder()
{
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? (std::filesystem::path(exe).parent_path().parent_path() / "app" / "MindData").string()
                 : std::string();
}

}  // namespace apptest
