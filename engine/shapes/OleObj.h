// COleObj (type 6): an object of another program embedded in a map. The
// object lives in an item that the document keeps (CEmbeddedItem); the shape
// places it on the page by translation only (it never turns or mirrors),
// draws its picture with a shadow and an outline, sizes itself from the
// object's extent and keeps the item's position rectangle in step with its
// frame. While the document changes storage the shape detaches its item into
// a memory block and attaches a new one from it again.
#pragma once

#include <memory>
#include <vector>

#include "engine/shapes/Paint.h"
#include "platform/base/GlobalMemory.h"

class CDC;
class CEmbeddedItem;
class CEmbeddedItemHost;
class CDocument;
class CMemFile;

class COleObj : public CPaint {
public:
    // No item, no saved record; the double-click activates the object.
    COleObj();
    // A new object showing the item (the caller's document keeps it), to be
    // added to pParent at the page point: locked against turning and
    // mirroring (LockRotate, LockFlipX, LockFlipY), its frame sized from
    // the item (ResetTransformFormulas), its handles and bounds laid out,
    // idle. The caller adds it to the parent.
    COleObj(CPaint* pParent, CDPoint position, CEmbeddedItem* pItem);
    // Frees a saved record still held; the item is left to its host.
    ~COleObj() override;

    // The item (the host's; not owned), null when none.
    CEmbeddedItem* GetClientItem() const { return m_pClientItem; }
    // Attaches an item (the commands and readers that make one).
    void SetClientItem(CEmbeddedItem* pItem) { m_pClientItem = pItem; }
    // The item's data while it is detached (SaveObjectData), else null; the
    // shape owns the block.
    HGLOBAL GetSavedRecord() const { return m_hSavedRecord; }

    // Drawing (OleObjDraw.cpp). Only for an idle shape that the base's
    // visibility test lets through: the shadow (where both the shadow and
    // the fill pattern are set), the item's picture in the frame's device
    // rectangle, which becomes the item's position rectangle, and the frame
    // in the line format. A shape without an item (its data could not be
    // read), or whose item fails to draw, draws a placeholder in place of
    // the picture, then the frame. DrawContent draws the shadow and the
    // outline only.
    int Draw() override;
    int DrawContent() override;

    // The records (OleObjRecord.cpp). SerializeCells, the class library's
    // record: its base record, then the item's data (WriteData); reading
    // makes the item through the host, the document attached to the
    // archive (CEmbeddedItemHost::CreateItemFromData), whose failures reach
    // the caller. Serialize, the engine's record: the base record, then int
    // size and size bytes holding the class library's record, written and
    // read through an archive over memory with the outer archive's
    // document. There an item that cannot be read back (no host, a host
    // that keeps no items, damaged data) leaves the shape without an item:
    // it keeps the stored bytes, writes them again unchanged in place of
    // the item's data, and the host is told once (NoteUnreadableItem); the
    // rest of the file reads on. A shape with neither an item nor kept
    // bytes stores no item data, and reads back without an item.
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;
    // The bytes kept from an item that could not be read (empty when none),
    // and whether they are the whole class library's record (its base
    // record could not be read either) rather than the item's data alone.
    const std::vector<BYTE>& GetUnreadableData() const { return m_UnreadableData; }
    bool IsUnreadableRecord() const { return m_bUnreadableRecord; }
    // The class library's record on its own (the exchange file carries it
    // so), read as Serialize reads its block: false when the item or the
    // whole record could not be read, whose bytes are then kept.
    bool ReadRecord(std::vector<BYTE> record, int nVersion, CDocument* pDocument);
    int GetType() const override;
    void InitDefaults() override;

    // Placement by translation only: turning does nothing, the shape stays
    // two-dimensional, and the mapping ignores Angle and the flips.
    int RotateInSelection(const CDPoint&, double, const std::vector<CPaint*>&) override { return 0; }
    void RotateAbout(double, const CDPoint&) override {}
    int Set2D(int) override { return 0; }
    // (PinX, PinY) + p + the local-pin offset, then through outer.
    void LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const override;
    // The exact inverse of LocalToParent, also under a turned or mirrored
    // outer transform. (The base's bounds, the frame's corners through these
    // mappings and the shadow offset, serve as they are.)
    void ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const override;

    // Sizing from the item (OleObjSize.cpp). ResetTransformFormulas: the
    // frame takes the item's extent (its iconic picture's in the icon
    // aspect; a side of 0 counts as 0.1 mm) at the drawing scale, the local
    // pin its middle. UpdateObjectView: a changed extent (the server's
    // notice) resizes the frame where Width and Height are free (no formula
    // of the user, not locked), each change recorded (kind 106) in the open
    // transaction or, when none is open, in an undo step of the host's own.
    // Both leave a shape without an item alone.
    void ResetTransformFormulas() override;
    void UpdateObjectView() override;

    // Detaching and re-attaching the item, and copying (OleObj.cpp), all
    // through the class library's record at the present file version.
    // SaveObjectData: the record goes into a movable global block, and only
    // then is the item deleted with its storage; a shape without an item
    // keeps the block it holds. LoadObjectData: a new item of the host is
    // read from the record in the block, which is freed only then; the
    // shape's own cells stay as they are (the record's page references are
    // page indexes, the shape's are page ids). Any failure keeps the block
    // and reaches the caller. A null host throws CNotSupportedException.
    void SaveObjectData(CEmbeddedItemHost* pHost) override;
    void LoadObjectData(CEmbeddedItemHost* pHost) override;
    // The shape itself when pKey is its item.
    CPaint* FindByObjectKey(const void* pKey) override;
    // Forgets the item (it is not deleted); nothing else.
    void Clear() override;
    // Locks of rotation are ignored: the object never turns.
    void SetLockRotate(BOOL bOn) override;
    // The verb of activating the object (OleObjLocks.cpp): the primary one,
    // or open with bOpen (Ctrl held), run by the item; its answer (above 32
    // when it ran). An object whose data could not be read says so and
    // answers 0.
    int RunVerb(bool bOpen);
    // A copy with the cells of CopyFrom and a new item of the host read
    // from this shape's class library's record (a shape without an item
    // passes on the bytes it kept); null without a view context, a drawing
    // or a host, and when anything fails.
    std::unique_ptr<CPaint> Clone() const override;

    // Hits and handles (OleObjHit.cpp). HitTest: with a marquee, the shape
    // when its frame meets it; otherwise, after the base's pre-test, when
    // the point lies strictly inside the frame or on one of its edges.
    // HitHandle: the first selection handle whose square of 5 local units
    // around it (whole units) holds the point, passing over those that a
    // width or height lock holds; the hit is of kind HANDLE_HIT_RESIZE.
    CPaint* HitTest(const CDPoint& point, int nKind) override;
    int HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                  int bRecordHot) override;
    // The base's end of a drag, then the item's position rectangle follows
    // the frame.
    int EndHandleDrag(int nArgument) override;
    // Handles laid out again first when they are due (kUpdHandles).
    int RecalcGlue() override;

    // The frame (0, 0)-(Width, Height) on the device of the shape's view
    // context, normalised: where drawing puts the item.
    RECT GetDeviceFrame() const;

private:
    // The item's extent for the sizing, 0.01 mm (0 where unknown).
    SIZE GetItemExtent() const;
    // The cell takes the value unless it holds a formula of the user or is
    // locked, recorded first; whether it changed.
    bool TakeExtentValue(CDoubleCell& cell, double dValue);
    // The grey box with a cross shown in place of a picture.
    static constexpr COLORREF kPlaceholderFill = RGB(0xE0, 0xE0, 0xE0);
    static constexpr COLORREF kPlaceholderLine = RGB(0x80, 0x80, 0x80);
    static void DrawPlaceholder(CDC* pDC, const RECT& frame);
    // The shadow and the outline passes of drawing.
    void DrawShadow(CDrawDevice& device);
    void DrawFrameOutline(CDrawDevice& device);
    // Draws the shadow, the content when asked, then the outline.
    int DrawPasses(bool bContent);
    // The class library's record with the host known, and its item part.
    int SerializeRecord(CArchive& ar, int nVersion, CEmbeddedItemHost* pHost);
    static CEmbeddedItem* ReadItem(CArchive& ar, CEmbeddedItemHost* pHost);
    // Reads the class library's record held in a block of the engine's
    // record, keeping what cannot be read.
    void ReadRecordBlock(std::vector<BYTE>& record, int nVersion, CDocument* pDocument);
    // The record into a memory file, and a new item of the host from such a
    // file (read from its present position, into a shape of its own).
    void WriteRecordData(CMemFile& file, CEmbeddedItemHost* pHost);
    static CEmbeddedItem* ReadRecordItem(CMemFile& file, CEmbeddedItemHost& host);

    CEmbeddedItem* m_pClientItem = nullptr;  // not owned: the host's
    HGLOBAL m_hSavedRecord = nullptr;        // owned
    std::vector<BYTE> m_UnreadableData;      // see GetUnreadableData
    bool m_bUnreadableRecord = false;
};

// The change notice of an item's server: the embedded-object shape that
// shows the item, found from a page's root group, takes over its new extent.
// Answers that shape, null when the page shows the item nowhere.
CPaint* NotifyItemChanged(CPaint* pRoot, const CEmbeddedItem* pItem);
