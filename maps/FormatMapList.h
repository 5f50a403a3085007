// CFormatMapList: the process-wide list of named format maps (the themes),
// read from and written to the settings store, and g_FormatMaps, the one
// list, which exists before the settings are loaded.
#pragma once

#include <memory>
#include <vector>

#include "document/FormatMap.h"
#include "platform/base/String.h"

class CFormatMapList {
public:
    CFormatMapList();
    virtual ~CFormatMapList();

    int GetCount() const;
    CString GetName(int nIndex) const;
    CFormatMap* GetAt(int nIndex) const;
    // The first map of that name (case-sensitive), or null; its index or -1.
    CFormatMap* Find(const CString& strName) const;
    int IndexOf(const CString& strName) const;
    // A copy of map: appended, or replacing the first of its name in place.
    void Add(const CFormatMap& map, BOOL bAppend);
    void RemoveAt(int nIndex);
    void RemoveAll();

    CFormatMap* GetCurrent() const;
    void SetCurrent(int nIndex);
    int GetCurrentIndex() const;
    // The next theme becomes current (wrapping); answers the count.
    int Next();

    // The themes in the settings store, each a copy of one working map (a
    // value a theme lacks, or holds out of its range, keeps what the theme
    // before gave); the seven built-in themes when the store has none.
    void LoadFromRegistry();
    // Replaces the stored themes by the list's; a theme whose name cannot be
    // one key (empty, holding a backslash, over 255 characters) is not stored.
    void SaveToRegistry() const;

private:
    std::vector<std::unique_ptr<CFormatMap>> m_Maps;
    int m_nCurrent = 0;
};

extern CFormatMapList g_FormatMaps;

// What the program's settings loader and writer do with a theme list: the
// stored themes, a "Default" added when none has that name, nothing
// current; and the themes written back.
void LoadThemeSettings(CFormatMapList& list);
void SaveThemeSettings(const CFormatMapList& list);
