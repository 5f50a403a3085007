// The application's printer metrics, window, web, help, preferences and About commands.
#include "app/VelmoraApp.h"

void CVelmoraApp::UpdatePrinterMetrics(BOOL /*bReset*/)
{
}

void CVelmoraApp::SetPrinterOrientationAndScale(short /*nOrientation*/, short /*nScale*/)
{
}

void CVelmoraApp::OnFilePrintSetup()
{
}

void CVelmoraApp::RefreshFontCombo()
{
}

void CVelmoraApp::OnNextWindow()
{
}

void CVelmoraApp::OnCloseWindow()
{
}

void CVelmoraApp::OpenWebPage(UINT /*nAddressID*/)
{
}

void CVelmoraApp::OnAppAbout()
{
}

void CVelmoraApp::DoPreferences(int /*nStartPage*/)
{
}

void CVelmoraApp::OnPreferences()
{
}

void CVelmoraApp::OnQuickSymbols()
{
}

void CVelmoraApp::OnFindReplace()
{
}

void CVelmoraApp::ShowHelpTopic(LPCTSTR /*pszTopic*/)
{
}

BOOL CVelmoraApp::EnsureBrowserConfigured()
{
    return FALSE;
}

void CVelmoraApp::OnHelpContents()
{
}

void CVelmoraApp::OnWhatsNew()
{
}

void CVelmoraApp::OnContextHelp()
{
}

void CVelmoraApp::OnWebSite()
{
}

void CVelmoraApp::OnSupport()
{
}

void CVelmoraApp::OnCheckUpdate()
{
}

void CVelmoraApp::OnUpdateCheckUpdate(CCmdUI* /*pCmdUI*/)
{
}
