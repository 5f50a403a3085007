// What every test program shares: a fixed process state (code page 1252, the
// C locale, a reseeded rand) and a private temporary folder, so that no test
// depends on the user's home, language or earlier tests.
#pragma once

#include <string>

namespace testenv {

// A fresh empty folder below the test program's temporary root.
std::string MakeTempDir(const char* name);
// A file of the project's fixtures (tests/data).
std::string DataPath(const char* relative);
// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const std::string& bytes);
// Reads a whole file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Where two byte strings (files) first differ, for a failure message; ""
// when they are equal.
std::string FirstByteDifference(const std::string& a, const std::string& b);

}  // namespace testenv
