// CLibrary: a shape library, the named set of master shapes that the library
// bar offers and the mind-map tools copy from. It holds the library's name
// and four descriptions, its items in order, the 29 × 29 icons of the items
// (black is their transparent colour) and the font table that the masters'
// text runs name their fonts from. Its file record, on both archives, is in
// LibraryRecord.cpp.
#pragma once

#include <memory>
#include <vector>

#include "library/LibraryItem.h"
#include "maps/MasterLibrary.h"
#include "platform/base/String.h"
#include "platform/mfc/ImageList.h"

class CArchive;
class CArchiveEx;
class CBitmap;
class CFontTable;
class CPaint;

class CLibrary : public CMasterLibrary {
public:
    // The icons' width and height, pixels.
    static constexpr int kIconSize = 29;
    static constexpr int kDescriptionCount = 4;
    // The format version the program writes.
    static constexpr int kFileVersion = 37;
    // More items than this make a file damaged: no library comes near it,
    // and it bounds what a patched count can ask for.
    static constexpr int kMaxItems = 100000;

    CLibrary();
    ~CLibrary() override;
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& strPath) { m_strPathName = strPath; }
    CString GetName() const override { return m_strName; }

    int GetItemCount() const override { return static_cast<int>(m_Items.size()); }
    // Item n, or null outside the list.
    CLibraryItem* GetItem(int n) const;
    // The master of item n (owned by the library), or null.
    CPaint* GetItemShape(int n) const override;
    // Item n's name and text, empty outside the list.
    CString GetItemName(int n) const override;
    CString GetItemText(int n) const override;
    // Appends an item; the library owns it from now on.
    CLibraryItem* AddItem(std::unique_ptr<CLibraryItem> pItem);
    // Deletes every item with its master and every icon.
    void RemoveAllItems();

    CFontTable& GetFontTable() override { return *m_pFontTable; }
    const CFontTable& GetFontTable() const { return *m_pFontTable; }
    // The items' icons, one per item in item order; made on first use.
    CImageList* GetImageList() override;

    // Adds to the map the fonts that the masters' text runs use, with the
    // faces this library's font table gives their ids (the default face for
    // an id it lacks).
    void CollectFonts(CFontTable& map) const;

    // The library record on the engine's stream (a .tvl file). Storing writes
    // the present version; loading takes the version the file gives. Reading
    // throws the archive's exceptions on data it cannot take: the end of the
    // data, a count beyond what the file can hold (badIndex), a master type
    // it does not know (badClass), an icon strip that is no safe picture
    // (badSchema). A read that fails leaves the library as it was; one that
    // succeeds appends the items and icons and replaces the font table.
    void Serialize(CArchiveEx& ar);
    // The same record on the class library's archive: no negative count, no
    // icon strip, the font map always.
    void SerializeNative(CArchive& ar);
    // Storing at an older version's layout (the masters too), for files as
    // older versions wrote them; loading as above, whatever nVersion says.
    void SerializeAtVersion(CArchiveEx& ar, int nVersion);
    void SerializeNativeAtVersion(CArchive& ar, int nVersion);

    CString m_strName;
    // The four description strings, stored in this order.
    CString m_strDescriptions[kDescriptionCount];

private:
    void Store(CArchiveEx& ar, int nVersion);
    void Load(CArchiveEx& ar);
    void StoreNative(CArchive& ar, int nVersion);
    void LoadNative(CArchive& ar);
    // What a read gathers before it changes the library.
    struct LoadedItems;
    void Commit(LoadedItems& loaded);

    // The icon strip: all icons side by side, drawn from the icon list, and
    // the strip of a file added to it.
    void WriteIconStrip(CArchiveEx& ar);
    void AddIconStrip(CBitmap& strip);

    CString m_strPathName;
    std::vector<std::unique_ptr<CLibraryItem>> m_Items;
    CImageList m_ImageList;
    std::unique_ptr<CFontTable> m_pFontTable;
};
