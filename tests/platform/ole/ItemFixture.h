// Helpers of the item tests: a document that keeps items (with or without a
// root storage), and data sources offering each kind of data an item is
// made from: embedded objects, file lists, metafiles and DIBs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleItemDocument.h"
#include "platform/ole/Storage.h"
#include "tests/platform/ole/DataBlocks.h"

namespace itemtest {

class TestItemDocument : public COleItemDocument {
public:
    // With bStorage the document keeps a compound file in memory.
    explicit TestItemDocument(bool bStorage);
    ~TestItemDocument();
    TestItemDocument(const TestItemDocument&) = delete;
    TestItemDocument& operator=(const TestItemDocument&) = delete;

    void AddItem(COleClientItem* pItem) override { items.push_back(pItem); }
    void RemoveItem(COleClientItem* pItem) override;
    IStorage* GetRootStorage() override { return m_pRoot; }
    DWORD GetNewItemNumber() override { return ++m_dwLastNumber; }

    // The names of the root storage's elements, storages with a trailing '/'.
    std::vector<std::string> Elements() const;

    std::vector<COleClientItem*> items;

private:
    IStorage* m_pRoot = nullptr;  // counted
    DWORD m_dwLastNumber = 0;
};

CLIPFORMAT EmbedSource();
CLIPFORMAT ObjectDescriptor();

using oletest::Block;
using oletest::BytesOf;

// A 32-bit little-endian field.
std::string U32(uint32_t value);

// A CF_HDROP block naming files, 8-bit or UTF-16.
std::string DropFiles(const std::vector<std::string>& names, bool bWide);
// An OBJECTDESCRIPTOR with a type name (none when empty) and extent.
std::string Descriptor(const std::string& strTypeName, int cx, int cy);

// A picture 4000 x 2000 HIMETRIC filled with red.
HENHMETAFILE RedPicture();
// The same as a CF_METAFILEPICT block (MM_ANISOTROPIC, 4000 x 2000).
HGLOBAL RedMetaFilePict();
// A packed 24-bit DIB of 8 x 4 red pixels.
std::string RedDib();

// A new data source (one reference) offering a format, cached.
COleDataSource* SourceWith(CLIPFORMAT cf, HGLOBAL hGlobal);
// Caches a picture in a data source, which then owns it.
void CacheEnhMetaFile(COleDataSource* pSource, HENHMETAFILE hemf);
// Makes the item from a new data source in which fill caches the data.
void CreateFromSource(COleClientItem& item, const std::function<void(COleDataSource*)>& fill);

}  // namespace itemtest
