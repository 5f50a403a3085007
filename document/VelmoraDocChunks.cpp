// CVelmoraDoc: the tagged chunks after the content: hyperlink descriptions,
// the mind-map settings, and chunks of other tags kept as they were read.
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"

void CVelmoraDoc::SerializeChunks(CArchiveEx&)
{
}

void CVelmoraDoc::SerializeHyperlinks(CArchiveEx&, CGroup*)
{
}
