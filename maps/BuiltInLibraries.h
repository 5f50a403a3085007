// The three built-in libraries (branches, symbols, special symbol), loaded
// once at program start from the MindData folder beside the program.
#pragma once

#include "platform/base/String.h"

class CFontTable;
class CMasterLibrary;
class CPaint;

// Loads Branches.tvl, Codes.tvl and Special.tvl from strFolder + "/MindData/"
// (strFolder: the program's folder); FALSE after a message when one cannot
// be read or has no items. Libraries loaded before are deleted first.
BOOL LoadBuiltInLibraries(const CString& strFolder);
// The same from the MindData folder itself.
BOOL LoadBuiltInLibrariesFrom(const CString& strMindDataFolder);
// Deletes the loaded libraries and empties the slots.
void DeleteBuiltInLibraries();

CMasterLibrary* GetBranchesLibrary();
CMasterLibrary* GetCodesLibrary();
CMasterLibrary* GetSpecialLibrary();

// The master of the first branches item named exactly strName, or null.
CPaint* FindBranchMaster(const CString& strName);
// The branches library's font table, or null when it is not loaded.
CFontTable* GetBranchesFontTable();
// The master of a symbol by its role code (22: the special symbol), or null.
CPaint* GetSymbolMaster(int nCode);
// The symbols library's item count (0 when not loaded).
int GetSymbolCount();
