// Outline import into a map view: a text outline file read and checked, and
// one map's text built on the view's page as a generated map.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFontTable;
class CMapViewRole;
class CMasterLibrary;
class CPaint;
class CShapeTree;

// What the map is copied from: the central theme (with the fonts of its
// library when it came from one) and the main- and sub-branch masters.
struct COutlineMasters {
    const CPaint* pTheme = nullptr;
    const CFontTable* pThemeFonts = nullptr;  // null: the document's own theme
    const CPaint* pMain = nullptr;
    const CPaint* pSub = nullptr;
    const CFontTable* pBranchFonts = nullptr;
};

// The masters for the view's drawing: the first top-level central theme of
// the document's pages, else the first item of strMindDataFolder + "/0.tvl"
// (kept alive in library); the built-in branch masters of the format map's
// forms. FALSE when one is missing (nothing may be made).
BOOL FindOutlineMasters(CMapViewRole& view, const CString& strMindDataFolder, COutlineMasters& masters,
                        std::unique_ptr<CMasterLibrary>& library);

// One map's text (lines ending in CR) as a tree of shapes: a copy of the
// theme at the root (its pin at 0, 0), copies of the main- and sub-branch
// masters below, each holding its item's text, note and link. The shapes
// are the caller's; branches lists those below the root. On an exception
// nothing is left.
std::unique_ptr<CShapeTree> BuildOutlineTree(std::string_view text, const COutlineMasters& masters,
                                             std::vector<CPaint*>& branches);

// Builds one map's text (lines ending in CR) on the view's page: the page
// emptied, the theme, main branches and sub-branches generated and
// arranged. CCancelException from the generation passes on, the shapes not
// yet placed deleted.
void ImportOutlineText(CMapViewRole& view, std::string_view text, const COutlineMasters& masters);

// Reading an outline file: the bytes of at most 64 MiB, refused when it
// holds a NUL byte (not text).
enum class OutlineReadResult { kOk, kCannotOpen, kShortRead, kTooLarge, kNotText };
inline constexpr long long kMaxOutlineFileSize = 64LL * 1024 * 1024;
OutlineReadResult ReadOutlineFile(const CString& strPath, std::string& bytes);
