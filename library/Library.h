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
class CDC;
class CFontTable;
class CGroup;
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

    // The name a library has until one is read or given.
    static constexpr const char* kDefaultName = "Unnamed";
    // The path of a library that was never loaded or saved.
    static constexpr const char* kNoPath = "none.clf";

    CLibrary();
    ~CLibrary() override;
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    // Back to the state after construction, items kept: not modified, a new
    // root group, the two small symbols, no descriptions, path kNoPath,
    // saved in place.
    void Init();

    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& strPath) { m_strPathName = strPath; }
    void SetPath(const CString& strPath) { m_strPathName = strPath; }

    // --- The file (LibraryFile.cpp) ----------------------------------------
    // Reads the library at strPath (which becomes its path); an empty file is
    // an empty library. A file that cannot be opened or read is reported
    // ("Can't load library" and the path) and gives FALSE; a read that fails
    // leaves the library as it was.
    BOOL Load(const CString& strPath);
    // Writes the library to strPath through a save that replaces the file
    // only when all of it is written: on any failure the old file stays, the
    // failure is reported ("Can't save library" and the path) and FALSE
    // comes back. Surplus icons are dropped first, so one icon per item goes.
    BOOL Save(const CString& strPath);
    // Saves in place, or (not saved in place) asks for a file first; FALSE
    // when cancelled or not saved.
    BOOL SaveAs();
    // TRUE when not modified or saved; asks the user first.
    BOOL SaveModified();
    // Closing never asks: nothing of the library is edited in the bar.
    BOOL CanClose() const { return TRUE; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }
    BOOL IsSavedInPlace() const { return m_bSavedInPlace; }
    void SetSavedInPlace(BOOL bSavedInPlace) { m_bSavedInPlace = bSavedInPlace; }
    // The message (a string id), a newline and the path, in a warning box.
    // Virtual so that a library read with no one to answer a box (a fuzz
    // target) can take its reports itself.
    virtual void ReportError(UINT nStringID) const;

    // --- Editing (LibraryEdit.cpp) -----------------------------------------
    // Adds a master (taken over, prepared as a master) with its icon (taken
    // over; null: the default icon) at nIndex, or at the end for -1 or an
    // index past the end. The item takes the master's name and text note.
    CLibraryItem* AddItem(std::unique_ptr<CPaint> pMaster, int nIndex, std::unique_ptr<CBitmap> pIcon);
    // Places an item at nIndex (-1 or past the end: appends); modified.
    CLibraryItem* InsertItemRecord(std::unique_ptr<CLibraryItem> pItem, int nIndex);
    // Deletes item n and its icon; 0 (nothing changed) outside the list.
    BOOL RemoveItem(int nIndex);
    // Icon n becomes the bitmap (unmasked); 0 outside the list.
    BOOL ReplaceIcon(int nIndex, CBitmap& bitmap);
    // Exchange two items (their icons stay), or two icons; 0 outside the list.
    BOOL SwapItems(int nFirst, int nSecond);
    BOOL SwapIcons(int nFirst, int nSecond);
    // Item n's master becomes the shape (prepared as a master); 0 and the
    // shape deleted outside the list.
    BOOL ReplaceMaster(std::unique_ptr<CPaint> pShape, int nIndex);
    // Brings the fonts pFonts gives the shape's ids into this library's
    // table and renumbers the shape's text runs where an id changed. FALSE
    // without a shape or a table.
    BOOL ImportFonts(CPaint* pShape, const CFontTable* pFonts);
    // The master of the first item of exactly that name, or null.
    CPaint* FindMasterByName(const CString& strName) const;
    // A new icon of item n (the caller destroys it), null outside the list.
    HICON GetItemIcon(int n);

    // --- Drawing for the library bar (LibraryDraw.cpp) -----------------------
    enum { kIconView = 0, kTextView = 1 };
    // The list background behind icons and names.
    static constexpr COLORREF kBackground = RGB(64, 128, 128);
    void DrawItem(CDC* pDC, int n, int left, int top, int right, int bottom, BOOL bSelected, int nView);
    void DrawHeader(CDC* pDC, int left, int top, int right, int bottom, BOOL bSelected);
    // The header symbol (0) and the item symbol (1), small-icon size.
    CImageList& GetSmallIcons() { return m_SmallIcons; }
    CString GetName() const override { return m_strName; }

    int GetItemCount() const override { return static_cast<int>(m_Items.size()); }
    // Item n, or null outside the list.
    CLibraryItem* GetItem(int n) const;
    // The master of item n (owned by the library), or null.
    CPaint* GetItemShape(int n) const override;
    // Item n's name and text, empty outside the list.
    CString GetItemName(int n) const override;
    CString GetItemText(int n) const override;
    // Appends an item (its icon is the caller's to add); the library owns
    // it from now on.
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
    // One icon per item: surplus icons dropped, missing ones the default.
    void FitIconsToItems();
    // The default item icon: bitmap 211, or a blank one.
    static void LoadDefaultIcon(CBitmap& icon);

    CString m_strPathName;
    std::vector<std::unique_ptr<CLibraryItem>> m_Items;
    CImageList m_ImageList;
    CImageList m_SmallIcons;
    std::unique_ptr<CFontTable> m_pFontTable;
    std::unique_ptr<CGroup> m_pRoot;
    BOOL m_bModified = FALSE;
    BOOL m_bSavedInPlace = TRUE;
};
