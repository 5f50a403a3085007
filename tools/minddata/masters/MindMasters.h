// The masters of the built-in libraries, drawn with the shapes' own API, and
// the libraries made of them. The mind_data tool writes them beside the
// program; tests write them (or shortened forms) into their own folders.
#pragma once

#include <memory>
#include <string>

class CLibrary;
class CPaint;

namespace minddata {

// The assistants' one-dimensional masters, after the sixteen role masters.
inline constexpr const char* kAssistantNames[] = {"Situational Analysis", "GOAL", "Barriers", "Solutions"};

// The default text (master name) of symbol index n, 0 to 45.
const char* SymbolName(int nIndex);

// A branch master of the role (2 to 17): a group with two controls (the
// parent's end, the free end) and, as the mind-map tools read them, the
// symbol group as member 0 with the filled line holding the text as member
// 1; for roles 12 to 17 the line, the filled topic box holding the text,
// the symbol group as member 2 and an empty line marking the child point.
// The last member's end is where a child attaches. Role 4 is "TextBox", a
// plain path shape with text and no role (no map object).
std::unique_ptr<CPaint> NewBranchMaster(int nRole);
// An assistant's section: a one-dimensional box with text and two controls.
std::unique_ptr<CPaint> NewAssistantMaster(const char* pszName);
// Symbol index n of Codes.tvl: role code SymbolCodes[n] + 50, named.
std::unique_ptr<CPaint> NewSymbolMaster(int nIndex);
std::unique_ptr<CPaint> NewSpecialSymbol();
std::unique_ptr<CPaint> NewCentralTheme();

// The libraries' contents. nSymbols symbols in Codes.tvl (the first ones of
// SymbolCodes; beyond 46 the last is repeated).
void FillBranchesLibrary(CLibrary& library);
void FillCodesLibrary(CLibrary& library, int nSymbols = 46);
void FillSpecialLibrary(CLibrary& library);
void FillThemeLibrary(CLibrary& library);

// Writes the library with the file format's writer; false when the file
// could not be written.
bool WriteLibraryFile(CLibrary& library, const std::string& strPath);
// Writes Branches.tvl, Codes.tvl, Special.tvl and 0.tvl into strFolder.
bool WriteMindData(const std::string& strFolder, int nSymbols = 46);

}  // namespace minddata
