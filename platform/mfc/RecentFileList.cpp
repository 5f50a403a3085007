// CRecentFileList: adding, removing, reading and writing the recent-file
// list, and the names its menu entries show.
#include "platform/mfc/RecentFileList.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/Verify.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"

namespace {

// A program path made absolute with '/' separators and without ".", ".." or
// empty parts; relative names are taken from the current folder.
CString AbsolutePath(LPCTSTR lpszPathName)
{
    // Works on the text alone: no part has to exist and links are not followed. "docs\..\a.txt" in
    // folder "/home/u" becomes "/home/u/docs/../a.txt" and then "/home/u/a.txt".
    std::string path(lpszPathName);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || path[0] != '/') {
        char buffer[4096];
        CString strCwd;
        // The empty string tells Add that no absolute name could be made, and Add then leaves the
        // list as it was.
        if (::getcwd(buffer, sizeof buffer) == nullptr || !platform::PathFromFileSystem(buffer, strCwd))
            return CString();
        path = std::string(static_cast<LPCTSTR>(strCwd)) + "/" + path;
    }
    std::vector<std::string> parts;
    // Starts at 1 to step over the leading '/', which the path has by now in either case.
    for (size_t start = 1; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // A ".." with no folder left to drop is ignored, so "/../a" gives "/a" and the result
        // never climbs above the root.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return CString(result.empty() ? "/" : result.c_str());
}

bool SameFile(const CString& a, const CString& b)
{
    // Equal names match without touching the disk, so an entry whose file is gone can still be
    // found by its name.
    if (a == b)
        return true;
    struct stat stA {};
    struct stat stB {};
    // Device and inode together identify a file, so two names that reach it through a link count
    // as one. If either name cannot be looked up, the two are taken as different.
    return ::stat(platform::PathToFileSystem(a).c_str(), &stA) == 0
        && ::stat(platform::PathToFileSystem(b).c_str(), &stB) == 0 && stA.st_dev == stB.st_dev
        && stA.st_ino == stB.st_ino;
}

}  // namespace

// m_nSize is declared before m_arrNames and so is initialised first; the vector takes the clamped
// size. An nSize of 0 gives one slot, 20 gives sixteen.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart)
    , m_strSectionName(lpszSection)
    , m_strEntryFormat(lpszEntryFormat)
    , m_nMaxDisplayLength(nMaxDispLen)
    , m_nSize(nSize < 1        ? 1
                  : nSize > 16 ? 16
                               : nSize)
    , m_arrNames(static_cast<size_t>(m_nSize))
{
    VERIFY(nSize >= 1 && nSize <= 16);
}

CString& CRecentFileList::operator[](int nIndex)
{
    VERIFY(nIndex >= 0 && nIndex < m_nSize);
    // An index outside the list goes to the nearest slot: with four slots, -1 reads slot 0 and 9
    // reads slot 3. The reference is to the slot itself, so a caller that writes through it must
    // keep the empty slots at the end.
    return m_arrNames[static_cast<size_t>(nIndex < 0 ? 0 : nIndex >= m_nSize ? m_nSize - 1 : nIndex)];
}

int CRecentFileList::GetCount() const
{
    int nCount = 0;
    // Stops at the first empty slot, which is the full count only because Add, Remove and ReadList
    // keep the held entries together at the front.
    while (nCount < m_nSize && !m_arrNames[static_cast<size_t>(nCount)].IsEmpty())
        ++nCount;
    return nCount;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || lpszPathName[0] == '\0')
        return;
    const CString strPath = AbsolutePath(lpszPathName);
    if (strPath.IsEmpty() || strPath.GetLength() > MAX_PATH)
        return;
    // The entry naming the same file (or the last one) makes room at the top.
    int nFrom = m_nSize - 1;
    // Finds the slot to give up: the first empty one, the one naming the same file, or else the
    // last. With A B C D held, adding C gives up slot 2 and leaves C A B D; adding E gives up slot
    // 3 and leaves E A B C.
    for (int i = 0; i < m_nSize; ++i) {
        const CString& strEntry = m_arrNames[static_cast<size_t>(i)];
        if (strEntry.IsEmpty() || SameFile(strEntry, strPath)) {
            nFrom = i;
            break;
        }
    }
    // Runs from the high slot down so that each name is copied before it is overwritten. Slots
    // after nFrom stay as they are.
    for (int i = nFrom; i > 0; --i)
        m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i - 1)];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Erasing shortens the vector, so an empty slot is added at the end to keep it at m_nSize, the
    // bound the other loops index by.
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::IsUsableEntry(const CString& strPathName)
{
    if (strPathName.IsEmpty() || strPathName.GetLength() > MAX_PATH || strPathName[0] != '/')
        return FALSE;
    struct stat st {};
    // A folder or device fails the S_ISREG test even though it exists.
    return ::stat(platform::PathToFileSystem(strPathName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    VERIFY(pApp != nullptr);
    // Cleared before the application is checked, so a failed read leaves an empty list and not the
    // old one.
    for (CString& strName : m_arrNames)
        strName.Empty();
    if (pApp == nullptr)
        return;
    // Entries that could not be opened again are left out: the others move
    // up, so the menu never shows a gap.
    size_t nHeld = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        CString strName = pApp->GetProfileString(m_strSectionName, strEntry);
        // nHeld never passes i, so the write stays inside the slots. If "File2" is unusable,
        // "File1" and "File3" land in slots 0 and 1; the profile keeps its old keys until
        // WriteList runs.
        if (IsUsableEntry(strName))
            m_arrNames[nHeld++] = strName;
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    VERIFY(pApp != nullptr);
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        const CString& strName = m_arrNames[static_cast<size_t>(i)];
        // A null value removes the key. Without this, a list that shrank from four entries to two
        // would get its old third and fourth back at the next ReadList.
        pApp->WriteProfileString(m_strSectionName, strEntry,
                                 strName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strName));
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[static_cast<size_t>(nIndex)];
    // The last '/' ends the folder part, so its position equals the folder's length. For
    // "/home/u/a.txt" it is 7, the length of "/home/u"; a file in a subfolder has its last '/'
    // further on and does not match.
    const int nSlash = strPath.ReverseFind('/');
    const CString strFile = strPath.Mid(nSlash + 1);
    // In the current folder: the name alone.
    if (lpszCurDir != nullptr && nCurDir > 0 && nSlash == nCurDir
        && strPath.Left(nCurDir) == CString(lpszCurDir).Left(nCurDir)) {
        strName = strFile;
        return TRUE;
    }
    if (strPath.GetLength() <= m_nMaxDisplayLength) {
        strName = strPath;
        return TRUE;
    }
    // Too long: the start of the folder, "...", and the name.
    const int nKeep = m_nMaxDisplayLength - strFile.GetLength() - 4;
    if (nKeep <= 0) {
        // Reached when the name leaves no room for any folder text: at a limit of 30, a name of 26
        // gives 30 - 26 - 4 = 0. With bAtLeastName the whole name is shown, even past the limit.
        strName = bAtLeastName ? strFile : strPath.Left(m_nMaxDisplayLength);
        return TRUE;
    }
    // The 4 taken off above is the length of ".../". At a limit of 30 and a name of 10, 16 bytes
    // of the folder are kept and the text comes to exactly 30.
    strName = strPath.Left(nKeep) + ".../" + strFile;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // Must come before the items are deleted below, as the text is lost with them. It is read only
    // while m_strOriginal is empty, so later updates do not take an entry's text for the
    // placeholder.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (GetCount() == 0) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr)
        return;
    // The items of the list's commands go; the entries take their place.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    // Files of the current folder show by name alone.
    CString strCurDir;
    char buffer[4096];
    // On failure strCurDir stays empty, and its length of 0 turns off the current-folder test in
    // GetDisplayName.
    if (::getcwd(buffer, sizeof buffer) != nullptr)
        platform::PathFromFileSystem(buffer, strCurDir);
    for (int i = 0; i < m_nSize; ++i) {
        CString strName;
        if (!GetDisplayName(strName, i, strCurDir, strCurDir.GetLength()))
            break;
        // A single '&' in menu text marks the next letter as the access key. The doubling is done
        // before the number is put in front, whose own '&' must stay single.
        strName.Replace("&", "&&");
        // &1 to &9, then 1&0, then plain numbers.
        const int nItem = static_cast<int>((static_cast<UINT>(i) + m_nStart) % 16) + 1;
        CString strItem;
        // Numbers follow the command offset and wrap after 16: with m_nStart 0, entry 9 shows as
        // "1&0" and entry 10 as "11".
        if (nItem > 10)
            strItem.Format("%d %s", nItem, static_cast<LPCTSTR>(strName));
        else if (nItem == 10)
            strItem.Format("1&0 %s", static_cast<LPCTSTR>(strName));
        else
            strItem.Format("&%d %s", nItem, static_cast<LPCTSTR>(strName));
        // Position and command id advance together. Three entries starting at position 5 with id
        // 100 take positions 5 to 7 and ids 100 to 102.
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // The update goes on after the last entry added, all of them enabled.
    --pCmdUI->m_nIndex;
    // The deletions and insertions changed the number of items, so the count held by the update is
    // taken again.
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
