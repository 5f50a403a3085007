// New documents, the assistants and the command line's file.
#include "app/VelmoraApp.h"

BOOL CVelmoraApp::CheckFreeResources()
{
    return FALSE;
}

int CVelmoraApp::GetFreeResourcesPercent(int /*nKind*/)
{
    return 99;
}

CVelmoraDoc* CVelmoraApp::NewDocument()
{
    return nullptr;
}

void CVelmoraApp::OnBrainstorming()
{
}

void CVelmoraApp::OnAssistant()
{
}

void CVelmoraApp::OnSolutionAssistant()
{
}

BOOL CVelmoraApp::OpenFromCommandLine(LPCTSTR /*pszPath*/)
{
    return TRUE;
}

void CVelmoraApp::ToggleOverwrite()
{
}
