// The format map's values, copies, comparison and stored record.
#include "document/FormatMap.h"

#include "engine/cells/ArchiveEx.h"

CFormatMap::CFormatMap() = default;

void CFormatMap::Serialize(CArchiveEx&, int)
{
}

void CFormatMap::ClearChanged()
{
}
