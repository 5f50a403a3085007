// Files made for the tests of file lookup and linked files: one byte of
// content, the folders above created as needed, and the mode the test asks
// for.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TestEnv.h"

inline void Touch(const std::string& path, mode_t mode = 0644)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testenv::WriteFile(path, "x");
    ::chmod(path.c_str(), mode);
}
