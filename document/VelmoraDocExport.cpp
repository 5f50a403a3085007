// CVelmoraDoc: Export to picture, which dispatches on the type to the
// writers, and the XML export.
#include "document/VelmoraDoc.h"

void CVelmoraDoc::OnExportPicture()
{
    ExportPicture(nullptr);
}

void CVelmoraDoc::OnExportPictureFilter8()
{
    OnExportPicture();
}

void CVelmoraDoc::ExportPicture(LPCTSTR pszName)
{
    (void)pszName;
}

void CVelmoraDoc::OnExportXML()
{
    ExportXML(nullptr);
}

void CVelmoraDoc::ExportXML(LPCTSTR pszName)
{
    (void)pszName;
}
