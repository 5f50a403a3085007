// CWinApp's profile: the INI file named after the program in the user's
// configuration folder, read afresh at every call (another instance may have
// written it) and replaced whole at every write.
#include "platform/mfc/WinApp.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"
#include "platform/os/ProfileFile.h"
#include "platform/os/XdgFolder.h"

namespace {

// The configuration folder as a program path; empty when none can be named.
CString ConfigFolder()
{
    const std::string folder = platform::XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    if (folder.empty())
        return CString();
    CString strFolder;
    // The folder is joined as UTF-8 first and converted as a whole, so one character that the
    // conversion refuses leaves the caller with an empty path, not a damaged one.
    if (!platform::PathFromFileSystem(folder + "/kestrav", strFolder))
        return CString();
    return strFolder;
}

// A program string as the file's UTF-8 (every byte converts).
std::string ToFile(LPCTSTR psz)
{
    return platform::AnsiToUtf8(psz != nullptr ? psz : "");
}

}  // namespace

CString CWinApp::GetProfilePath()
{
    // An absolute name returns before the folder lookup, so it works even when no configuration
    // folder can be named.
    if (m_pszProfileName != nullptr && m_pszProfileName[0] == '/')
        return CString(m_pszProfileName);
    const CString strFolder = ConfigFolder();
    if (strFolder.IsEmpty())
        return CString();
    if (m_pszProfileName != nullptr && m_pszProfileName[0] != '\0')
        return strFolder + "/" + m_pszProfileName;
    // While m_pszExeName is null the default name serves for this call only; nothing is stored
    // here. An exe name of "viewer" gives "viewer.ini" in the folder.
    return strFolder + "/" + (m_pszExeName != nullptr ? CString(m_pszExeName) : DefaultExeName()) + ".ini";
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    // Every early return below gives this copy, so a null lpszDefault comes back as an empty
    // string.
    const CString strDefault(lpszDefault != nullptr ? lpszDefault : "");
    const CString strPath = GetProfilePath();
    if (strPath.IsEmpty() || lpszSection == nullptr || lpszEntry == nullptr)
        return strDefault;
    CProfileFile profile;
    std::string value;
    if (profile.Load(strPath) != CProfileFile::LoadResult::Loaded
        || !profile.Find(ToFile(lpszSection), ToFile(lpszEntry), value))
        return strDefault;
    std::string text;
    if (!platform::Utf8ToAnsi(value, text))
        return strDefault;
    return CString(text.c_str());
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    const CString strPath = GetProfilePath();
    if (strPath.IsEmpty() || lpszSection == nullptr || lpszEntry == nullptr)
        return static_cast<UINT>(nDefault);
    CProfileFile profile;
    std::string value;
    if (profile.Load(strPath) != CProfileFile::LoadResult::Loaded
        || !profile.Find(ToFile(lpszSection), ToFile(lpszEntry), value))
        return static_cast<UINT>(nDefault);
    // An entry that exists but has no leading number gives 0, not nDefault. A stored "-1" comes
    // back as 4294967295, which a cast to int turns into -1 again.
    return static_cast<UINT>(platform::StrToLong(value.c_str()));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    const CString strPath = GetProfilePath();
    if (strPath.IsEmpty() || lpszSection == nullptr)
        return FALSE;
    CProfileFile profile;
    // Save replaces the whole file, so a write goes on only from a full load or from no file at
    // all. Going on after any other result would lose the entries that could not be read.
    const CProfileFile::LoadResult result = profile.Load(strPath);
    if (result != CProfileFile::LoadResult::Loaded && result != CProfileFile::LoadResult::Missing)
        return FALSE;
    // Removing from a file that does not exist changes nothing.
    if (result == CProfileFile::LoadResult::Missing && (lpszEntry == nullptr || lpszValue == nullptr))
        return TRUE;
    // The entry is tested before the value: a null lpszEntry removes the whole section even when
    // lpszValue holds text.
    if (lpszEntry == nullptr)
        profile.RemoveSection(ToFile(lpszSection));
    else if (lpszValue == nullptr)
        profile.RemoveKey(ToFile(lpszSection), ToFile(lpszEntry));
    else if (!profile.Set(ToFile(lpszSection), ToFile(lpszEntry), ToFile(lpszValue)))
        return FALSE;
    // The file is saved after a removal too, whether or not the section or key was there.
    return profile.Save(strPath);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CString strValue;
    strValue.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, strValue);
}
