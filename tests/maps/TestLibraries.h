// Writes the built-in libraries into a test's own folder (FOLDER/MindData/
// Branches.tvl, Codes.tvl, Special.tvl, 0.tvl) with the masters the program's
// files hold, whole, shortened or damaged.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CPaint;

namespace test_libraries {

enum class Damage {
    None,
    Missing,
    Empty,
    // The first half of the file only.
    Cut,
    // A whole library record without items.
    NoItems,
    // Every byte from a third of the file on turned over (xor 0xFF).
    Garbled,
};

// Writes the four files below strFolder + "/MindData" (made when missing);
// nSymbols symbols in Codes.tvl (beyond 46 the last one repeats). False when
// a file could not be written.
bool WriteBuiltInLibraries(const std::string& strFolder, int nSymbols = 46);
// Replaces one file (by name, "Codes.tvl") with a damaged form.
bool DamageLibrary(const std::string& strFolder, const std::string& strFile, Damage damage);
// Rewrites Branches.tvl with items named as given, in that order: a name of
// BranchMasterNames gets that role's master, any other an assistant's.
bool WriteBranches(const std::string& strFolder, const std::vector<std::string>& names);
// The solution map's masters, of fixed sizes, each with an empty text whose
// box follows the shape: "Barriers" a 400 x 200 box, "GOAL" a 300 x 120 box,
// "Solutions" a line from (0, 30) to (160, 30), 60 high, with controls
// (20, 30) and (80, -50). Null for another name.
std::unique_ptr<CPaint> NewSolutionMaster(const std::string& strName);
// Rewrites Branches.tvl with the solution masters named, in that order.
bool WriteSolutionMasters(const std::string& strFolder, const std::vector<std::string>& names);
// The path of a file of the folder's MindData.
std::string LibraryPath(const std::string& strFolder, const std::string& strFile);

}  // namespace test_libraries
