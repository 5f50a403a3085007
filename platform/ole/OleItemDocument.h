// COleItemDocument: the document side of embedded items, as an item reaches
// it: the list that keeps the items, the numbers that name their
// sub-storages, and the compound file's root storage when the document is
// kept in one. Pure interface; the container document (and tests) implement it.
#pragma once

#include "platform/ole/Storage.h"

class COleClientItem;

class COleItemDocument {
public:
    // An item joins the list when it is made for the document and leaves it
    // when it is deleted or destroyed.
    virtual void AddItem(COleClientItem* pItem) = 0;
    virtual void RemoveItem(COleClientItem* pItem) = 0;
    // The root storage the items keep their data under (not counted), or
    // null when the document is not kept in a compound file: the items then
    // write their data into the document's archive.
    virtual IStorage* GetRootStorage() = 0;
    // A number no other item of the document uses, naming a new item's
    // sub-storage ("Embedding N").
    virtual DWORD GetNewItemNumber() = 0;

protected:
    ~COleItemDocument() = default;
};
