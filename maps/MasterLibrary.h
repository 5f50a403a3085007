// A shape library as the mind-map tools reach it: the built-in libraries
// they copy branches, central themes and symbols from. The library folder,
// above this one, implements it with its library object and installs the
// reader that makes one from a file.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/String.h"

class CFontTable;
class CImageList;
class CPaint;

class CMasterLibrary {
public:
    virtual ~CMasterLibrary() = default;

    // The library's own name (the lists show it); empty when it has none.
    virtual CString GetName() const { return CString(); }
    virtual int GetItemCount() const = 0;
    // The master of item n (the library's), or null outside the list.
    virtual CPaint* GetItemShape(int n) const = 0;
    virtual CString GetItemName(int n) const = 0;
    virtual CString GetItemText(int n) const = 0;
    // The items' 29 x 29 icons in item order (black is transparent).
    virtual CImageList* GetImageList() = 0;
    // The faces the masters' text runs name their fonts from.
    virtual CFontTable& GetFontTable() = 0;
};

// Reads the library file at strPath (a program path). Null when the file
// cannot be opened or read; then *pbDamaged says whether it was there but
// could not be read. Running out of memory throws std::bad_alloc.
using MasterLibraryReader =
    std::function<std::unique_ptr<CMasterLibrary>(const CString& strPath, bool* pbDamaged)>;

// The reader the library folder installs when it is loaded (tests install
// their own); none installed reads nothing.
void SetMasterLibraryReader(MasterLibraryReader reader);
std::unique_ptr<CMasterLibrary> ReadMasterLibrary(const CString& strPath, bool* pbDamaged);
