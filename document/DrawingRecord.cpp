// The drawing's settings record: fonts, page set-up, scale, document
// properties, layers, palette, default formats, display switches and the
// undo depth, in the form of native files and in the class library's form.
#include "document/Drawing.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"

void CDrawing::SerializeSettings(CArchiveEx&, int, CFontTable&, int)
{
}

void CDrawing::Serialize(CArchive&, int, CFontTable&)
{
}
