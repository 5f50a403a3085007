// The library bar's selected item as the map view places and copies it:
// the master shape, the font table of the library it belongs to and a
// record of its icon, name and description. The library bar lives above
// the view; it implements this and installs it, the tests play it. Until
// one is installed there is no selected item.
#pragma once

#include <memory>

class CFontTable;
class CIconRecord;
class CPaint;

class CLibraryItemSource {
public:
    virtual ~CLibraryItemSource() = default;
    // The master shape of the selected item of the selected library; null
    // when none is selected.
    virtual CPaint* GetSelectedItem() const = 0;
    // The selected library's font table (its font ids to faces); null
    // without a selected library.
    virtual CFontTable* GetSelectedLibraryFontTable() const = 0;
    // A new record of the selected item for the clipboard; null without a
    // selected item. Its icon is a new one, the record's owner destroys it.
    virtual std::unique_ptr<CIconRecord> MakeIconRecord() const = 0;
};

// Not owned: the source must outlive its installation (install null
// before destroying it).
void SetLibraryItemSource(CLibraryItemSource* pSource);
CLibraryItemSource* GetLibraryItemSource();
