// The built-in library slots, their loading and lookups.
#include "maps/BuiltInLibraries.h"

#include <array>
#include <memory>
#include <new>

#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MasterLibrary.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"

namespace {

// Keeps one owning slot for each built-in library and serves lookups from them. The enum values
// index both the file names and the slots, so the two arrays must keep the same order. A load
// empties the slots, then fills them in that order and stops at the first failure: libraries read
// before it stay, later slots remain null. The getters hand out plain pointers that the slots
// still own, so a reload or delete ends their validity.
enum Slot { kBranches, kCodes, kSpecial, kSlotCount };

constexpr std::array<const char*, kSlotCount> kFileNames = {"Branches.tvl", "Codes.tvl", "Special.tvl"};

// A function-local static is built on the first call, so the slots are ready whichever function
// asks first.
std::array<std::unique_ptr<CMasterLibrary>, kSlotCount>& Slots()
{
    static std::array<std::unique_ptr<CMasterLibrary>, kSlotCount> slots;
    return slots;
}

void ReportFailure(const CString& strPrefix, const char* pszFile)
{
    AfxMessageBox(strPrefix + pszFile, MB_OK | MB_ICONWARNING);
}

// Loads one slot; FALSE after the message.
BOOL LoadSlot(int nSlot, const CString& strFolder, const CString& strPrefix)
{
    const CString strPath = strFolder + "/" + kFileNames[static_cast<size_t>(nSlot)];
    {
        // The file is opened first for its own report: the class library's
        // box naming the file and the cause.
        CFile probe;
        // The probe lives only in this block, so it is gone before ReadMasterLibrary opens the
        // same path.
        CFileException error;
        if (!probe.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
            error.ReportError();
            return FALSE;
        }
    }
    bool bDamaged = false;
    std::unique_ptr<CMasterLibrary> pLibrary;
    try {
        CWaitCursor wait;
        pLibrary = ReadMasterLibrary(strPath, &bDamaged);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (pLibrary == nullptr) {
        // Read but not readable: the prefix and the name. Gone between the
        // probe and the read: the same, as nothing better can be said.
        ReportFailure(strPrefix, kFileNames[static_cast<size_t>(nSlot)]);
        return FALSE;
    }
    // The slot takes ownership before the item count is checked, so after a FALSE result a getter
    // can still answer a library with no items.
    Slots()[static_cast<size_t>(nSlot)] = std::move(pLibrary);
    if (Slots()[static_cast<size_t>(nSlot)]->GetItemCount() == 0) {
        // The empty library stays in its slot until exit.
        ReportFailure(strPrefix, kFileNames[static_cast<size_t>(nSlot)]);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL LoadBuiltInLibraries(const CString& strFolder)
{
    return LoadBuiltInLibrariesFrom(strFolder + "/MindData");
}

BOOL LoadBuiltInLibrariesFrom(const CString& strMindDataFolder)
{
    // Emptying first means a failed load never leaves libraries of the previous set behind.
    DeleteBuiltInLibraries();
    CString strPrefix;
    strPrefix.LoadString(IDS_CANT_LOAD_LIBRARY);
    strPrefix += " ";
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        if (!LoadSlot(nSlot, strMindDataFolder, strPrefix))
            return FALSE;
    }
    return TRUE;
}

void DeleteBuiltInLibraries()
{
    for (auto& pLibrary : Slots())
        pLibrary.reset();
}

CMasterLibrary* GetBranchesLibrary()
{
    return Slots()[kBranches].get();
}

CMasterLibrary* GetCodesLibrary()
{
    return Slots()[kCodes].get();
}

CMasterLibrary* GetSpecialLibrary()
{
    return Slots()[kSpecial].get();
}

// Walks the items in order, so among duplicate names the lowest index wins.
CPaint* FindBranchMaster(const CString& strName)
{
    CMasterLibrary* pLibrary = GetBranchesLibrary();
    if (pLibrary == nullptr)
        return nullptr;
    for (int i = 0; i < pLibrary->GetItemCount(); ++i) {
        if (pLibrary->GetItemName(i) == strName)
            return pLibrary->GetItemShape(i);
    }
    return nullptr;
}

CFontTable* GetBranchesFontTable()
{
    CMasterLibrary* pLibrary = GetBranchesLibrary();
    return pLibrary != nullptr ? &pLibrary->GetFontTable() : nullptr;
}

// The special symbol comes from its own library as item 0; while that library is not loaded, its
// code goes through the symbols library like the others. There the index must lie inside the item
// range: with 10 items, 0 to 9 answer a shape, while -1 and 10 give null.
CPaint* GetSymbolMaster(int nCode)
{
    if (nCode == ROLE_SPECIAL_SYMBOL && GetSpecialLibrary() != nullptr)
        return GetSpecialLibrary()->GetItemShape(0);
    const int nIndex = SymbolCodeToIndex(nCode);
    CMasterLibrary* pCodes = GetCodesLibrary();
    if (pCodes == nullptr || nIndex < 0 || nIndex >= pCodes->GetItemCount())
        return nullptr;
    return pCodes->GetItemShape(nIndex);
}

int GetSymbolCount()
{
    return GetCodesLibrary() != nullptr ? GetCodesLibrary()->GetItemCount() : 0;
}
