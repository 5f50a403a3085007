// CRecentFileList: the recent-file list of the File menu, newest first, kept
// in the profile as "File1", "File2"... of its section. Entries the program
// could not open again are left out when the list is read: names over
// MAX_PATH bytes, names the ANSI code page cannot hold, relative names and
// files that no longer exist.
#pragma once

#include <vector>

#include "platform/base/String.h"

class CCmdUI;

class CRecentFileList {
public:
    // nStart is the first entry's command offset (from ID_FILE_MRU_FILE1);
    // lpszEntryFormat names the profile key of entry n (1-based), e.g.
    // "File%d"; nSize is the most entries kept (1..16).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // Entry nIndex (0 = newest); empty past the last entry.
    CString& operator[](int nIndex);
    // The number of entries held.
    int GetCount() const;

    // Puts a file first: an entry naming the same file moves up, the oldest
    // falls off a full list. The name is made absolute; names the list
    // could not keep (empty, over MAX_PATH bytes) are ignored.
    virtual void Add(LPCTSTR lpszPathName);
    // Removes entry nIndex; the later ones move up.
    virtual void Remove(int nIndex);
    // Reads the list from the application's profile, skipping bad entries.
    virtual void ReadList();
    // Writes the list to the application's profile; keys past the last
    // entry are removed.
    virtual void WriteList();

    // The text the menu shows for an entry: the name alone when its folder
    // is lpszCurDir (nCurDir bytes long), else the full name cut to the
    // display length with "..." in the middle. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    // Whether a name could be kept and opened again: absolute, at most
    // MAX_PATH bytes, held by the ANSI code page (checked by the caller that
    // reads it from UTF-8) and naming an existing file.
    static BOOL IsUsableEntry(const CString& strPathName);

    // Puts the entries in the menu at the item being updated (the first
    // entry's command, m_nStart on): "&1 name", "&2 name"... with '&' of a
    // name doubled, in place of the items of the list's commands. An empty
    // list leaves one disabled item with the text the menu first had there.
    // A CCmdUI without a menu only has its enabled state set.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strOriginal;  // the placeholder item's text, kept for an empty list
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;

private:
    int m_nSize;
    std::vector<CString> m_arrNames;  // m_nSize slots; empty ones at the end
};
