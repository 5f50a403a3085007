// CVelmoraDoc: the native file's content (header, pages, view and print
// settings, switches, drawing settings) and the class library's form of it.
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"

int CVelmoraDoc::SerializeContent(CArchiveEx&)
{
    m_LoadError = loadDamaged;
    return 0;
}

void CVelmoraDoc::Serialize(CArchive&)
{
}
