// The shell command, the desktop registration and the commands of later starts.
#include "app/VelmoraApp.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/os/SingleInstance.h"

BOOL CVelmoraApp::ProcessShellCommand(CCommandLineInfo& /*rCmdInfo*/)
{
    return TRUE;
}

void CVelmoraApp::RegisterShellTypes()
{
}

void CVelmoraApp::UnregisterShellTypes()
{
}

BOOL CVelmoraApp::OnInstanceCommand(const platform::InstanceCommand& /*command*/)
{
    return FALSE;
}

BOOL CVelmoraApp::OnDDECommand(LPTSTR /*lpszCommand*/)
{
    return FALSE;
}
