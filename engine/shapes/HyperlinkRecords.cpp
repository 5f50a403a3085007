// Reading the hyperlink description records.
#include "engine/shapes/HyperlinkRecords.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"

int ReadHyperlinkRecords(CArchiveEx& ar, CPaint*)
{
    return ar.ReadInt();
}
