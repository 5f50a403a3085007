// Metafiles: recording drawing calls into enhanced metafiles (EMF), the EMF
// object and its bytes, playing an EMF into any DC, and Windows metafiles
// (WMF) converted to and from EMF. The byte layouts are the documented EMF
// and WMF record formats, little-endian.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

KESTRAV_DECLARE_HANDLE(HMETAFILE);

#define OBJ_METADC 4
#define OBJ_METAFILE 9
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

#define ENHMETA_SIGNATURE 0x464D4520u  // " EMF"

// The header record of an EMF, as it stands at the start of the bytes; the
// last five fields exist only when nSize (less the description) allows.
struct ENHMETAHEADER {
    DWORD iType;  // 1
    DWORD nSize;
    RECT rclBounds;  // device units, inclusive; (0, 0, -1, -1) when nothing was drawn
    RECT rclFrame;   // 0.01 mm, inclusive
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;  // UTF-16 units, NULs included
    DWORD offDescription;
    DWORD nPalEntries;
    SIZE szlDevice;       // the reference device in pixels
    SIZE szlMillimeters;  // and in millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZE szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);

// The header of a WMF: 9 words.
struct METAHEADER {
    WORD mtType;        // 1 in memory, 2 on disk
    WORD mtHeaderSize;  // 9 (words)
    WORD mtVersion;
    DWORD mtSize;  // the whole metafile in words
    WORD mtNoObjects;
    DWORD mtMaxRecord;  // the largest record in words
    WORD mtNoParameters;
};

// Recording. hdcRef is the reference device (the screen when null); file is
// a program path, or null for a metafile in memory (a file is replaced
// atomically when the recording closes). frame is in 0.01 mm, or null for the
// drawn bounds. description may hold a NUL between the application's and the
// picture's names and ends at the second NUL (or at its end): nothing is read
// past it. Drawing and state calls on the DC write their records; a call that
// has no record fails on a recording DC.
HDC CreateEnhMetaFile(HDC hdcRef, LPCTSTR file, const RECT* frame, LPCTSTR description);
// The description counted explicitly, for descriptions with an inner NUL.
HDC CreateEnhMetaFileCounted(HDC hdcRef, LPCTSTR file, const RECT* frame, const char* description,
                             size_t descriptionLength);
HENHMETAFILE CloseEnhMetaFile(HDC hdc);  // the DC is gone afterwards

// The EMF object. Bytes are accepted only with a valid header and records
// chaining to an EOF record inside them.
BOOL DeleteEnhMetaFile(HENHMETAFILE hemf);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hemf, LPCTSTR file);  // null file: in memory
HENHMETAFILE GetEnhMetaFile(LPCTSTR file);                      // files above 256 MiB are refused
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
UINT GetEnhMetaFileBits(HENHMETAFILE hemf, UINT size, LPBYTE data);  // null data: the size
UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT size, ENHMETAHEADER* header);
// The description as 8-bit text in the process's code page, NULs included;
// null text: the count of characters.
UINT GetEnhMetaFileDescription(HENHMETAFILE hemf, UINT count, LPTSTR text);

// One record as EnumEnhMetaFile hands it over: the record's bytes in place,
// little-endian, nSize bytes from iType on.
struct ENHMETARECORD {
    DWORD iType;
    DWORD nSize;
    DWORD dParm[1];
};
// The metafile's object table as the callback sees it: nHandles entries.
struct HANDLETABLE {
    HGDIOBJ objectHandle[1];
};
using ENHMFENUMPROC = int (*)(HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record, int nHandles,
                              LPARAM data);

// Hands the EMF's records in order, the header first and EOF last, to proc
// with data. Only records that pass the checks every reader of the metafile
// relies on reach it (the type's fixed size, counts and offsets inside the
// record, the DIBs, regions and style entries it carries, face names ended
// within 32 units, object indexes inside the header's table); one that fails
// is skipped, as PlayEnhMetaFile skips it. FALSE when proc stopped the walk
// by answering 0, or when a record was skipped.
// Unlike Windows, nothing is played: hdc and rect are not used and the
// table's entries stay null (there is no PlayEnhMetaFileRecord).
BOOL EnumEnhMetaFile(HDC hdc, HENHMETAFILE hemf, ENHMFENUMPROC proc, LPVOID data, const RECT* rect);

// Plays the EMF into rc (logical units of hdc): its frame, at the reference
// device's resolution, is stretched onto the rectangle. The DC's state is as
// before afterwards. FALSE when a record was damaged (it was skipped and the
// rest played).
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* rc);

// Windows metafiles.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
UINT GetMetaFileBitsEx(HMETAFILE hmf, UINT size, LPVOID data);
BOOL DeleteMetaFile(HMETAFILE hmf);
// Plays the WMF's records into hdc, starting from the DC's own mapping; the
// DC's state is as before afterwards.
BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf);
// A WMF's bytes as an EMF. hdcRef and pict are not used: the reference is the
// screen, the frame the WMF's window (else its drawn bounds). Only the bytes
// given are read; a header announcing more is refused.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC hdcRef, const void* pict);
// The EMF as WMF bytes in reference-device pixels for an MM_ANISOTROPIC
// target (the only mode taken): window origin and extent come first, with no
// mapping mode record. Null data: the size.
UINT GetWinMetaFileBits(HENHMETAFILE hemf, UINT size, LPBYTE data, int mapMode, HDC hdcRef);
