// The open dispatcher and the file commands.
#include "app/VelmoraApp.h"

CDocument* CVelmoraApp::OpenDocumentFile(LPCTSTR /*lpszFileName*/)
{
    return nullptr;
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(LPCTSTR /*pszPath*/, LPCTSTR /*pszPage*/, BOOL /*bAskModified*/)
{
    return nullptr;
}

BOOL CVelmoraApp::IsNativeDocumentFile(LPCTSTR /*pszPath*/) const
{
    return FALSE;
}

void CVelmoraApp::OnFileNew()
{
}

void CVelmoraApp::OnFileOpen()
{
}

void CVelmoraApp::OnBrowseTemplates()
{
}

void CVelmoraApp::OnImportGraphic()
{
}

void CVelmoraApp::OnImportOutline()
{
}

void CVelmoraApp::OnImportXml()
{
}

void CVelmoraApp::OpenDroppedFiles(const std::vector<CString>& /*paths*/)
{
}
