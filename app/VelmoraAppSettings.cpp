// The settings: the profile section "Default values" and the folders.
#include "app/AppOptions.h"
#include "app/VelmoraApp.h"

void CVelmoraApp::LoadSettings()
{
}

void CVelmoraApp::SaveSettings()
{
}
