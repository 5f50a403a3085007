// The shape base's record on both archives: the transform cells, the lists,
// the formats, the double-click target, name, description, hyperlink and
// actions, and the end points of a one-dimensional shape.
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

void CPaint::Serialize(CArchiveEx&, int)
{
    throw CNotSupportedException();
}

int CPaint::SerializeCells(CArchive&, int)
{
    return 0;
}
