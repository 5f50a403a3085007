// CDrawingClipRecord: reading the program's private clipboard record.
#include "document/DrawingClipRecord.h"

#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"

CDrawingClipRecord::CDrawingClipRecord() = default;
CDrawingClipRecord::~CDrawingClipRecord() = default;

BOOL CDrawingClipRecord::Read(COleDataObject* pData, CLIPFORMAT cf, BOOL bWithPosition)
{
    (void)pData;
    (void)cf;
    (void)bWithPosition;
    return FALSE;
}

BOOL CDrawingClipRecord::Read(const BYTE* pBytes, size_t nLength, BOOL bWithPosition)
{
    (void)pBytes;
    (void)nLength;
    (void)bWithPosition;
    return FALSE;
}
