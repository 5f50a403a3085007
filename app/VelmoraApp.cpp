// The application object: its message map, start-up, exit and the bar accessors.
#include "app/VelmoraApp.h"

#include "app/FtpCommands.h"
#include "document/FtpLocation.h"
#include "platform/mfc/DocCommands.h"
#include "platform/os/SingleInstance.h"
#include "platform/user/ControlCodes.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"

IMPLEMENT_DYNAMIC(CVelmoraApp, CWinApp)

BEGIN_MESSAGE_MAP(CVelmoraApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_BROWSE_TEMPLATES, OnBrowseTemplates)
ON_COMMAND(ID_FILE_IMPORT_GRAPHIC, OnImportGraphic)
ON_COMMAND(ID_FILE_IMPORT_OUTLINE, OnImportOutline)
ON_COMMAND(ID_FILE_IMPORT_XML, OnImportXml)
ON_COMMAND(ID_FILE_SAVE_WORKSPACE, OnSaveWorkspace)
ON_COMMAND(ID_FILE_OPEN_FROM_FTP, OnOpenFromFtp)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdateFilePrintSetup)
ON_COMMAND(ID_WINDOW_NEXT, OnNextWindow)
ON_COMMAND(ID_WINDOW_CLOSE_ACTIVE, OnCloseWindow)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_TOOLS_PREFERENCES, OnPreferences)
ON_COMMAND(ID_TOOLS_QUICK_SYMBOLS, OnQuickSymbols)
ON_COMMAND(ID_EDIT_FIND_REPLACE, OnFindReplace)
ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
ON_COMMAND(ID_HELP_WHATS_NEW, OnWhatsNew)
ON_COMMAND(ID_HELP_CONTEXT_TOPIC, OnContextHelp)
ON_COMMAND(ID_HELP_WEB_SITE, OnWebSite)
ON_COMMAND(ID_HELP_SUPPORT, OnSupport)
ON_COMMAND(ID_HELP_UPDATE, OnCheckUpdate)
ON_UPDATE_COMMAND_UI(ID_HELP_UPDATE, OnUpdateCheckUpdate)
ON_COMMAND(ID_TOOLS_BRAINSTORMING, OnBrainstorming)
ON_COMMAND(ID_TOOLS_ASSISTANT, OnAssistant)
ON_COMMAND(ID_TOOLS_SOLUTION_ASSISTANT, OnSolutionAssistant)
END_MESSAGE_MAP()

CVelmoraApp::CVelmoraApp() = default;

CVelmoraApp::~CVelmoraApp() = default;

BOOL CVelmoraApp::InitInstance()
{
    return FALSE;
}

int CVelmoraApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

BOOL CVelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CVelmoraApp::SaveAllAndCloseFirst()
{
    return FALSE;
}

void CVelmoraApp::RemoveChildFrame(CFrameWnd* /*pFrame*/)
{
}

void CVelmoraApp::AddChildFrame(CChildFrame* /*pFrame*/)
{
}

CMainStatusBar* CVelmoraApp::GetStatusBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetMainToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetDrawingToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetAdditionalToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetZoomToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetLineFillToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetTextToolBar() const
{
    return nullptr;
}

CToolBarEasy* CVelmoraApp::GetOrbitaToolBar() const
{
    return nullptr;
}

CControlBar* CVelmoraApp::GetLibraryBar() const
{
    return nullptr;
}

CComboEx* CVelmoraApp::GetFontSizeCombo() const
{
    return nullptr;
}

CVelmoraApp* GetVelmoraApp()
{
    return nullptr;
}
