// The stored forms of the font map and of one face, on the engine's stream
// and on the class library's archive.
#include "engine/cells/ArchiveEx.h"
#include "engine/render/FontTable.h"
#include "platform/base/Archive.h"

void CFontFace::Serialize(CArchiveEx&)
{
}

void CFontFace::SerializeNative(CArchive&)
{
}

void CFontTable::Serialize(CArchiveEx&)
{
}

void CFontTable::SerializeNative(CArchive&)
{
}
