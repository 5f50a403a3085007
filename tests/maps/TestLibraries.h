// Writes small built-in libraries into a test's own folder (MindData/
// Branches.tvl, Codes.tvl, Special.tvl), whole or damaged, until the tests
// can copy the generated ones.
#pragma once

#include <string>

namespace test_libraries {

enum class Damage {
    None,
    Missing,
    Empty,
    Cut,
    NoItems,
};

// Writes the three files below strFolder + "/MindData"; nSymbols symbols in
// Codes.tvl. False when a file could not be written.
bool WriteBuiltInLibraries(const std::string& strFolder, int nSymbols = 46);
// Replaces one file (by name) with a damaged form.
bool DamageLibrary(const std::string& strFolder, const std::string& strFile, Damage damage);

}  // namespace test_libraries
