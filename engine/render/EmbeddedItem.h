// CEmbeddedItem: an object of another program embedded in a map, as the
// embedded-object shape reaches the document's container item: drawing,
// natural size, placement, deletion, its data and its verbs. CEmbeddedItemHost:
// the document as the keeper of those items, which makes a new one from
// stored data. Both are pure interfaces; the document (and tests) implement
// them.
#pragma once

#include <cstddef>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ole/ItemData.h"

class CArchive;
class CDC;

class CEmbeddedItem {
public:
    // The aspects an item draws in and measures: the object's own picture,
    // or its icon with a label.
    static constexpr int kAspectContent = 1;
    static constexpr int kAspectIcon = 4;
    // Verbs: the primary one (a double-click), and open (with Ctrl held).
    static constexpr int kVerbPrimary = 0;
    static constexpr int kVerbOpen = -2;

    // Draws the object into the DC within rect (device pixels) in the
    // aspect, or in its draw aspect for -1. Unlike Windows there is no
    // server to ask: the item draws its cached picture (or its icon and
    // label). FALSE when nothing could be drawn.
    virtual BOOL Draw(CDC* pDC, const RECT& rect, int nAspect = -1) = 0;
    // The object's natural size in the aspect, 0.01 mm; FALSE, with size
    // untouched, when it is not known.
    virtual BOOL GetExtent(SIZE& size, int nAspect) = 0;
    // The size of the iconic picture, 0.01 mm; FALSE when there is none.
    virtual BOOL GetIconicExtent(SIZE& size) = 0;
    // kAspectContent or kAspectIcon.
    virtual int GetDrawAspect() const = 0;
    // Where the object is shown in its view (device pixels, left <= right,
    // top <= bottom), which places it when it is activated.
    virtual RECT GetPositionRect() const = 0;
    virtual void SetPositionRect(const RECT& rect) = 0;
    // Deletes the object together with its storage. The host frees the item:
    // the caller drops its pointer.
    virtual void Delete() = 0;
    // Writes the object's data, which CEmbeddedItemHost::CreateItemFromData
    // reads back into an equal item.
    virtual void WriteData(CArchive& ar) = 0;
    // Carries out a verb. The primary and the open verb hand the object's
    // data to the desktop's default application (OpenItemData); the result
    // is the opener's (above 32 on success).
    virtual int DoVerb(int nVerb) = 0;

protected:
    // Items are destroyed by their host, never through this interface.
    ~CEmbeddedItem() = default;
};

class CEmbeddedItemHost {
public:
    // A new item, kept by the host, from data that an item wrote
    // (CEmbeddedItem::WriteData). Never null: data it cannot read throw
    // CArchiveException, a shortage CMemoryException, and a host that keeps
    // no items CNotSupportedException.
    virtual CEmbeddedItem* CreateItemFromData(CArchive& ar) = 0;
    // An undo step of its own around a change no command started (a server
    // reported a new size): Begin opens a transaction and answers TRUE, or
    // FALSE when the host records none; End commits what was recorded.
    virtual BOOL BeginItemUndoStep() = 0;
    virtual void EndItemUndoStep() = 0;
    // A stored object that could not be read back: the shape keeps its bytes
    // and writes them again unchanged; the host tells the user once.
    virtual void NoteUnreadableItem() {}

protected:
    ~CEmbeddedItemHost() = default;
};
