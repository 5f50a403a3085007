// CVectorPictureMF (type 7): a vector picture held as one enhanced metafile,
// played into the shape's box. Windows metafiles (with or without the
// placeable header) are converted when they are loaded; the placeable header
// is kept byte for byte. The shape is never turned or mirrored: rotation and
// flips are locked from the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/shapes/BoxPicture.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiMetafile.h"

class CArchive;
class CFile;

class CVectorPictureMF : public CBoxPicture {
public:
    // The bytes of the placeable header that a Windows metafile file may
    // open with: key, handle, bounding box, units per inch, reserved,
    // checksum.
    static constexpr size_t kPlaceableHeaderSize = 22;
    static constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;

    // An empty picture, its header copy zero, rotation and flips locked.
    CVectorPictureMF();
    // Releases the metafile: the shape owns it.
    ~CVectorPictureMF() override;

    // Drawing (VectorPictureMFDraw.cpp). The metafile played into the
    // device rectangle of the box, which is always normalised; neither a
    // shadow nor a border. While a metafile is recorded outside export mode
    // the picture goes in as a Windows metafile at the rectangle's corner (at
    // its own size), elsewhere it is stretched over the rectangle. 0 while
    // the shape is dragged or not to be drawn now; 1 otherwise, even with no
    // metafile.
    int Draw() override;

    // The records, the same on both archives (VectorPictureMFRecord.cpp):
    // the base record, the 22 header bytes and 2 zero bytes, int n, then n
    // bytes of the metafile's bits (0 without a metafile). A count that is
    // negative or beyond the bytes left, or bits that make no metafile, fail
    // the read (CArchiveException) with the old metafile kept; bits for
    // which no buffer can be allocated are skipped and leave no metafile.
    // Bits that cannot be fetched while writing fail the write
    // (CMemoryException) rather than drop the picture.
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;
    // ReleaseMetafile, then the base Clear.
    void Clear() override;
    int GetType() const override;
    // The double-click action 1.
    void InitDefaults() override;
    // ComputeBounds, HitTest and HitHandle are the picture base's.
    // A copy made by CopyFrom; null (nothing leaked) when anything fails.
    std::unique_ptr<CPaint> Clone() const override;
    // The base state, then a copy in memory of other's metafile (none when
    // other has none), then the header bytes: the two shapes never share a
    // handle.
    using CPaint::CopyFrom;
    void CopyFrom(const CVectorPictureMF& other);

    // Picture intake (VectorPictureMFLoad.cpp), for a shape that holds no
    // picture yet; the callers place it first. Every loader sizes the box
    // and puts the local pin at its centre by formula; a metafile replaced
    // is released.
    // The pin at (x, y).
    void PlaceAt(double x, double y);
    // Reads a Windows metafile file through LoadWindowsMetaFile. A file the
    // class library cannot open or read is reported with its file error box
    // and gives FALSE, the shape as it was.
    BOOL LoadFromFile(LPCTSTR path);
    // Reads a Windows metafile from the file's start, with or without the
    // placeable header. FALSE at once, nothing changed, for a short file, a
    // header type other than 1 or 2, or a size field below the 9-word header
    // or beyond the rest of the file (refused before anything is
    // allocated). Otherwise the bytes read are converted and the box sized:
    // from the placeable box at its units per inch, not times the drawing
    // scale; without the placeable header, or with 0 units per inch, from
    // the converted picture's frame at the screen's resolution, again not
    // times the scale. TRUE when a metafile was made; bytes that do not
    // convert leave the shape sized, empty and FALSE. File errors of the
    // class library reach the caller.
    BOOL LoadWindowsMetaFile(CFile& file);
    // Loads an enhanced metafile file and takes a copy of it in memory; the
    // header copy becomes zero and the box is sized from the metafile's
    // frame times the drawing scale. Throws int 0 when the file holds no
    // enhanced metafile or the copy fails: the shape stays as it was.
    BOOL LoadEnhMetaFile(LPCTSTR path);
    // Owns the handle (pasted and dropped pictures, the exchange reader) and
    // sizes the box as LoadEnhMetaFile does; the header copy stays. TRUE
    // when the handle is not null.
    BOOL SetEnhMetaFile(HENHMETAFILE hMetafile);
    // Owns the handle in place of the one held; the box stays as it is
    // (the exchange reader, whose file gives the size).
    void ReplaceMetafile(HENHMETAFILE hMetafile);
    // The 22 bytes of the placeable header the picture was loaded with; all
    // zero when it had none.
    BYTE* GetPlaceableHeader() { return m_PlaceableHeader; }
    const BYTE* GetPlaceableHeader() const { return m_PlaceableHeader; }

    HENHMETAFILE GetMetafile() const { return m_Metafile; }
    // Deletes the metafile.
    void ReleaseMetafile();

private:
    // The recording step of Draw: the metafile converted to a Windows
    // metafile and played at the rectangle's corner. 0 when there is no
    // memory for the bits; 1 otherwise, even when nothing converts.
    int PlayAsWindowsMetafile(HDC hdc, const RECT& rect) const;
    // The metafile taken in place of the one held (which is deleted unless
    // it is the same).
    void TakeMetafile(HENHMETAFILE hMetafile);
    // The box from the held metafile's frame (0.01 mm) times dScale; an
    // empty frame or no metafile gives the minimum.
    void SizeToFrame(double dScale);

    HENHMETAFILE m_Metafile = nullptr;                  // owned; null when empty
    BYTE m_PlaceableHeader[kPlaceableHeaderSize] = {};  // kept as read, checksum included
};
