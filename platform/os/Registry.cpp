// The registry: HKEY_CURRENT_USER in one file of the user's configuration
// folder, read at the first call (again when $XDG_CONFIG_HOME names another
// folder) and written through CSaveFile when a key
// that changed something is closed. Handles hold their key, so a key deleted
// under an open handle answers ERROR_KEY_DELETED through it.
#include "platform/os/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/SaveFile.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/XdgFolder.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

using platform::CRegistryStore;
using KeyPtr = std::shared_ptr<CRegistryStore::Key>;

struct OpenKey {
    KeyPtr pKey;
    bool bChanged = false;  // written when closed
};

struct Registry {
    std::recursive_mutex mutex;
    bool bLoaded = false;
    bool bDirty = false;
    bool bWritable = true;  // false when the file could be neither read nor put aside
    std::string fsPath;     // the store's file; empty when none can be named
    CRegistryStore store;
    std::map<uintptr_t, OpenKey> handles;
    uintptr_t nNextHandle = 0x1000;
};

Registry& TheRegistry()
{
    static Registry* pRegistry = new Registry;  // outlives every static that closes keys
    return *pRegistry;
}

std::string StorePath()
{
    const std::string folder = platform::XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? std::string() : folder + "/kestrav/registry";
}

enum class ReadResult { Read, Missing, Unreadable, Damaged };

ReadResult ReadStoreFile(const std::string& fsPath, std::string& text)
{
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    ReadResult result = ReadResult::Read;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = ReadResult::Unreadable;
    } else {
        // Sized by the file, with a byte to spare to see it grow, and grown
        // while it does: the limit's worth of zeros is not made each read.
        const size_t nLimit = CRegistryStore::kMaxTextSize + 1;
        text.resize(std::min(static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1, nLimit));
        size_t nRead = 0;
        while (nRead < nLimit) {
            if (nRead == text.size())
                text.resize(std::min(text.size() * 2, nLimit));
            const ssize_t n = ::read(fd, text.data() + nRead, text.size() - nRead);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = ReadResult::Unreadable;
                break;
            }
            if (n == 0)
                break;
            nRead += static_cast<size_t>(n);
        }
        text.resize(nRead);
        if (result == ReadResult::Read && nRead > CRegistryStore::kMaxTextSize)
            result = ReadResult::Damaged;
    }
    ::close(fd);
    return result;
}

// A free name beside the file.
std::string AsideName(const std::string& fsPath)
{
    std::string aside = fsPath + ".damaged";
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0 && n < 1000; ++n)
        aside = fsPath + ".damaged-" + std::to_string(n);
    return aside;
}

CString ProgramPath(const std::string& fsPath)
{
    CString strPath;
    if (!platform::PathFromFileSystem(fsPath, strPath))
        strPath = CString(fsPath.c_str());
    return strPath;
}

// Reads the store once. A file that is not a store is put aside before
// anything is written in its place, and the user is told once; the store
// starts empty, so every caller falls back to its defaults.
void Save(Registry& reg);

// Drops the store and every open key.
void Forget(Registry& reg)
{
    reg.bLoaded = false;
    reg.bDirty = false;
    reg.bWritable = true;
    reg.fsPath.clear();
    reg.store.LoadText("");
    reg.handles.clear();
}

void Load(Registry& reg)
{
    const std::string fsPath = StorePath();
    if (reg.bLoaded) {
        if (fsPath == reg.fsPath)
            return;
        // Another configuration folder (each test has its own): what is
        // pending goes to the old file, and the new one is read.
        Save(reg);
        Forget(reg);
    }
    reg.bLoaded = true;
    reg.fsPath = fsPath;
    if (reg.fsPath.empty())
        return;
    std::string text;
    ReadResult result = ReadStoreFile(reg.fsPath, text);
    if (result == ReadResult::Read && !reg.store.LoadText(text))
        result = ReadResult::Damaged;
    if (result == ReadResult::Read || result == ReadResult::Missing)
        return;
    std::string shown = reg.fsPath;
    if (result == ReadResult::Damaged) {
        const std::string aside = AsideName(reg.fsPath);
        if (std::rename(reg.fsPath.c_str(), aside.c_str()) == 0)
            shown = aside;
        else
            reg.bWritable = false;
    } else {
        reg.bWritable = false;
    }
    // The kept name first: a path may itself hold "%1".
    CString strMessage;
    strMessage.LoadString(IDS_REGISTRY_UNREADABLE);
    strMessage.Replace("%2", ProgramPath(shown));
    strMessage.Replace("%1", ProgramPath(reg.fsPath));
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

// Makes the folders above the file (owner-only).
// Writes the store when it changed; it stays changed (and is tried again at
// the next close) when the file cannot be written.
void Save(Registry& reg)
{
    if (!reg.bDirty || !reg.bWritable || reg.fsPath.empty() || platform::MakeParentFolders(reg.fsPath) != 0)
        return;
    const std::string text = "; Kestrav settings (HKEY_CURRENT_USER)\n" + reg.store.Text();
    CSaveFile file;
    if (!file.Open(ProgramPath(reg.fsPath)))
        return;
    if (std::fwrite(text.data(), 1, text.size(), file.GetStream()) != text.size()) {
        file.Abort();
        return;
    }
    if (file.Commit())
        reg.bDirty = false;
}

bool IsRoot(HKEY hKey)
{
    const auto n = reinterpret_cast<uintptr_t>(hKey);
    return n >= 0x80000000u && n <= 0x80000006u;
}

// The key of a handle: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for the roots this
// store does not hold, ERROR_INVALID_HANDLE, ERROR_KEY_DELETED.
LONG Resolve(Registry& reg, HKEY hKey, KeyPtr& pKey, OpenKey** ppOpen = nullptr)
{
    if (ppOpen != nullptr)
        *ppOpen = nullptr;
    if (hKey == HKEY_CURRENT_USER) {
        pKey = reg.store.RootPtr();
        return ERROR_SUCCESS;
    }
    if (IsRoot(hKey))
        return ERROR_FILE_NOT_FOUND;
    auto it = reg.handles.find(reinterpret_cast<uintptr_t>(hKey));
    if (it == reg.handles.end())
        return ERROR_INVALID_HANDLE;
    if (it->second.pKey->bDeleted)
        return ERROR_KEY_DELETED;
    pKey = it->second.pKey;
    if (ppOpen != nullptr)
        *ppOpen = &it->second;
    return ERROR_SUCCESS;
}

// A change through a handle is written when it closes; one through the root
// itself at once.
void Changed(Registry& reg, OpenKey* pOpen)
{
    reg.bDirty = true;
    if (pOpen != nullptr)
        pOpen->bChanged = true;
    else
        Save(reg);
}

HKEY NewHandle(Registry& reg, const KeyPtr& pKey, bool bChanged)
{
    const uintptr_t n = reg.nNextHandle++;
    reg.handles[n] = OpenKey{pKey, bChanged};
    return reinterpret_cast<HKEY>(n);
}

// Copies a name with its NUL into a buffer of *pcch characters; *pcch becomes
// the length without the NUL, or ERROR_MORE_DATA when it does not fit.
LONG CopyName(const std::string& name, LPTSTR pszName, LPDWORD pcch)
{
    if (pszName == nullptr || pcch == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *pcch)
        return ERROR_MORE_DATA;
    std::memcpy(pszName, name.data(), name.size());
    pszName[name.size()] = '\0';
    *pcch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Copies data as RegQueryValueEx does: the size alone without a buffer,
// ERROR_MORE_DATA with the size needed when it does not fit.
LONG CopyData(const CRegistryStore::Value& value, LPDWORD pType, LPBYTE pData, LPDWORD pcbData)
{
    if (pType != nullptr)
        *pType = value.nType;
    if (pData != nullptr && pcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (pcbData == nullptr)
        return ERROR_SUCCESS;
    const auto cbNeeded = static_cast<DWORD>(value.data.size());
    if (pData != nullptr && *pcbData < cbNeeded) {
        *pcbData = cbNeeded;
        return ERROR_MORE_DATA;
    }
    if (pData != nullptr && cbNeeded > 0)
        std::memcpy(pData, value.data.data(), cbNeeded);
    *pcbData = cbNeeded;
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    if (const LONG nResult = Resolve(reg, hKey, pKey); nResult != ERROR_SUCCESS)
        return nResult;
    std::vector<std::string> names;
    if (!CRegistryStore::SplitPath(lpSubKey != nullptr ? lpSubKey : "", names))
        return ERROR_FILE_NOT_FOUND;
    KeyPtr pFound = CRegistryStore::Find(pKey, names);
    if (pFound == nullptr)
        return ERROR_FILE_NOT_FOUND;
    *phkResult = NewHandle(reg, pFound, false);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY phkResult,
                    LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    if (const LONG nResult = Resolve(reg, hKey, pKey); nResult != ERROR_SUCCESS)
        return nResult;
    std::vector<std::string> names;
    if (!CRegistryStore::SplitPath(lpSubKey != nullptr ? lpSubKey : "", names))
        return ERROR_INVALID_PARAMETER;
    bool bCreated = false;
    KeyPtr pFound = CRegistryStore::Find(pKey, names, true, &bCreated);
    if (bCreated)
        reg.bDirty = true;
    *phkResult = NewHandle(reg, pFound, bCreated);
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = bCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    if (const LONG nResult = Resolve(reg, hKey, pKey); nResult != ERROR_SUCCESS)
        return nResult;
    const CRegistryStore::Value* pValue = pKey->FindValue(lpValueName != nullptr ? lpValueName : "");
    if (pValue == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*pValue, lpType, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    OpenKey* pOpen = nullptr;
    if (const LONG nResult = Resolve(reg, hKey, pKey, &pOpen); nResult != ERROR_SUCCESS)
        return nResult;
    const std::string_view name(lpValueName != nullptr ? lpValueName : "");
    if ((lpData == nullptr && cbData > 0) || cbData > CRegistryStore::kMaxValueSize
        || name.size() > CRegistryStore::kMaxValueName || (dwType == REG_DWORD && cbData != 4))
        return ERROR_INVALID_PARAMETER;
    pKey->SetValue(name, dwType, std::string_view(reinterpret_cast<const char*>(lpData), cbData));
    Changed(reg, pOpen);
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    if (const LONG nResult = Resolve(reg, hKey, pKey); nResult != ERROR_SUCCESS)
        return nResult;
    if (dwIndex >= pKey->values.size())
        return ERROR_NO_MORE_ITEMS;
    const CRegistryStore::Value& value = pKey->values[dwIndex];
    if (const LONG nResult = CopyName(value.name, lpValueName, lpcchValueName); nResult != ERROR_SUCCESS)
        return nResult;
    return CopyData(value, lpType, lpData, lpcbData);
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD, LPTSTR lpClass,
                  LPDWORD lpcchClass, void*)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    if (const LONG nResult = Resolve(reg, hKey, pKey); nResult != ERROR_SUCCESS)
        return nResult;
    if (dwIndex >= pKey->subKeys.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = pKey->subKeys.begin();
    std::advance(it, dwIndex);
    if (const LONG nResult = CopyName(it->first, lpName, lpcchName); nResult != ERROR_SUCCESS)
        return nResult;
    // Keys have no class here.
    if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Load(reg);
    KeyPtr pKey;
    OpenKey* pOpen = nullptr;
    if (const LONG nResult = Resolve(reg, hKey, pKey, &pOpen); nResult != ERROR_SUCCESS)
        return nResult;
    // The key itself is never deleted through an empty name.
    std::vector<std::string> names;
    if (lpSubKey == nullptr || lpSubKey[0] == '\0' || !CRegistryStore::SplitPath(lpSubKey, names))
        return ERROR_INVALID_PARAMETER;
    const std::string last = names.back();
    names.pop_back();
    KeyPtr pParent = CRegistryStore::Find(pKey, names);
    if (pParent == nullptr)
        return ERROR_FILE_NOT_FOUND;
    auto it = pParent->subKeys.find(last);
    if (it == pParent->subKeys.end())
        return ERROR_FILE_NOT_FOUND;
    CRegistryStore::MarkDeleted(*it->second);
    pParent->subKeys.erase(it);
    Changed(reg, pOpen);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    if (IsRoot(hKey))
        return ERROR_SUCCESS;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.handles.find(reinterpret_cast<uintptr_t>(hKey));
    if (it == reg.handles.end())
        return ERROR_INVALID_HANDLE;
    const bool bChanged = it->second.bChanged;
    reg.handles.erase(it);
    if (bChanged)
        Save(reg);
    return ERROR_SUCCESS;
}

namespace platform {

std::string GetRegistryStorePath()
{
    return StorePath();
}

void ResetRegistryForTests()
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    Forget(reg);
}

}  // namespace platform
