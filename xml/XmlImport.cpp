// (stubs: the import; replaced as it is built)
#include "xml/XmlArch.h"
#include "xml/XmlImportBuilder.h"

void CXMLImportBuilder::ShowProgressLine(int /*nLine*/)
{
}

void CXMLImportBuilder::CreateNewDocument()
{
}

bool CXMLImportBuilder::CreateDocumentFromFile(const CString& /*strPath*/)
{
    return true;
}

bool CXMLArch::Import(CVelmoraApp* /*pApp*/, CString /*strPath*/)
{
    return false;
}
