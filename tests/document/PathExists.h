// Whether a path names anything on disk, for the tests of the document's
// file commands; a dangling symbolic link counts, since it is a file left.
#pragma once

#include <sys/stat.h>

#include <string>

namespace doctest {

inline bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace doctest
