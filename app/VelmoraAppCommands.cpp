// The application's window, web, help, preferences and About commands
// (the printer is VelmoraAppPrint.cpp's).
#include "app/VelmoraApp.h"

#include <sys/stat.h>

#include <array>
#include <memory>
#include <new>

#include "app/AboutDlg.h"
#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/FileMessages.h"
#include "app/MainFrame.h"
#include "app/WebLink.h"
#include "dialogs/DefaultBrowsePage.h"
#include "dialogs/DefaultSheet.h"
#include "dialogs/FilePage.h"
#include "dialogs/FontCombo.h"
#include "dialogs/MeasurePage.h"
#include "dialogs/MiscellaneousPage.h"
#include "dialogs/PageSizeChoice.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Measure.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/os/Opener.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"

namespace {

// Tells whether the path names a regular file. stat follows symbolic links, so a link to a file
// passes, while a folder or a dangling link does not. An empty path, or one whose conversion for
// the file system comes out empty, gives false.
bool IsExistingFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    const std::string fsPath = platform::PathToFileSystem(strPath);
    struct stat info;
    return !fsPath.empty() && ::stat(fsPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A file path as a file URL (UTF-8, percent-escaped), for a browser program
// that takes an address with an anchor.
CString FileUrl(const CString& strPath)
{
    static const char kHex[] = "0123456789ABCDEF";
    CString strUrl = "file://";
    // The loop runs over UTF-8 bytes, not characters, so a character of several bytes becomes
    // several escapes. The bytes must be unsigned: a negative char would give a wrong index into
    // kHex.
    for (const unsigned char c : platform::AnsiToUtf8(strPath.view())) {
        // The slash stays plain so that the folders remain separate parts of the URL. A '#' in a
        // file name is escaped, which keeps it distinct from the anchor that ShowHelpTopic appends
        // afterwards.
        const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (bPlain) {
            strUrl += static_cast<char>(c);
        } else {
            strUrl += '%';
            // High half first, then low: a space is 0x20, giving kHex[2] and kHex[0], so "%20".
            strUrl += kHex[c >> 4];
            strUrl += kHex[c & 15];
        }
    }
    return strUrl;
}

// Page-size tables of the preferences, page units.
constexpr std::array<SIZE, 4> kStandardSizes = {{{2159, 2794}, {2159, 3302}, {2159, 3556}, {2794, 4318}}};
// Width comes before height. A row's position in either table is the stored m_nCasePageSize, so
// reordering or inserting rows changes what saved settings mean.
constexpr std::array<SIZE, 6> kMetricSizes = {
    {{1480, 2100}, {2100, 2970}, {2970, 4200}, {4200, 5940}, {5940, 8410}, {8410, 11890}}};

// The settings' page-size kind (0 custom, 1 standard, 2 metric) and the
// page's choice.
int KindToChoice(int nKind)
{
    // Values other than 1 and 2 count as custom, so an odd stored kind leads to the typed sizes
    // being kept. ChoiceToKind falls back the same way.
    return nKind == 1 ? CPageSizeChoice::kStandard
        : nKind == 2  ? CPageSizeChoice::kMetric
                      : CPageSizeChoice::kCustom;
}
int ChoiceToKind(int nChoice)
{
    return nChoice == CPageSizeChoice::kStandard ? 1 : nChoice == CPageSizeChoice::kMetric ? 2 : 0;
}

}  // namespace

void CVelmoraApp::RefreshFontCombo()
{
    CFontCombo* pCombo = GetFontNameCombo();
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    CDC dc;
    if (!CreatePrinterDC(dc))
        return;  // the list stays as it was
    // The printer's fonts are enumerated first. The documents then merge theirs into that list, so
    // both sources end up in one combo.
    pCombo->EnumFontFamiliesExA(dc, 1);
    for (CVelmoraDoc* pDoc : m_openDocuments)
        pDoc->MergeFontCombo(pCombo);
}

void CVelmoraApp::OnNextWindow()
{
    // With a single child frame, the next frame would be the active one itself.
    if (m_childFrames.size() < 2)
        return;
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (pFrame == nullptr)
        return;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    for (size_t i = 0; i < m_childFrames.size(); ++i) {
        if (m_childFrames[i] != pActive)
            continue;
        // Next means next in creation order, and the remainder wraps the last frame to the first:
        // of three frames, index 2 gives (2 + 1) % 3 = 0. If the active frame is not in the list,
        // the loop ends and nothing is activated.
        CChildFrame* pNext = m_childFrames[(i + 1) % m_childFrames.size()];
        pFrame->MDIActivate(pNext);
        return;
    }
}

void CVelmoraApp::OnCloseWindow()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (pFrame == nullptr)
        return;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    // With no child frame active, GetActiveFrame returns the main frame itself. Without this test
    // the command would then close the whole program instead of one window.
    if (pActive == nullptr || pActive->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        return;
    // WM_CLOSE, rather than destroying the frame directly, lets the frame's own close handling
    // run, which may refuse to close.
    pActive->SendMessage(WM_CLOSE);
}

void CVelmoraApp::OpenWebPage(UINT nAddressID)
{
    if (!EnsureBrowserConfigured())
        return;
    // Results above 32 mean success, as with ShellExecute. Anything else goes to the failure
    // message, and the preferences then open on the browser page; the address is not tried again
    // afterwards.
    const int nResult = LaunchBrowser(appfiles::LoadText(nAddressID));
    if (nResult > 32)
        return;
    ReportBrowserFailure(m_pMainWnd, nResult);
    DoPreferences(2);
}

void CVelmoraApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

// Copies the options into the sheet's pages, runs it, and on OK copies them back, saves and
// redraws. The pages work on copies, so Cancel needs no undo.
void CVelmoraApp::DoPreferences(int nStartPage)
{
    const CString strCaption = appfiles::LoadText(IDS_PREFERENCES_CAPTION);
    std::unique_ptr<CDefaultSheet> pSheet(
        new (std::nothrow) CDefaultSheet(strCaption, m_pMainWnd, static_cast<UINT>(nStartPage)));
    // Covers both a failed allocation and a sheet that reports itself unusable. It must stay ahead
    // of the page pointers, which are used below without a test of their own.
    if (pSheet == nullptr || pSheet->IsNoValid()) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return;
    }
    // The values are read back only after the sheet ends with OK, so an Apply button would have
    // nothing to act on. The flag has to be set before DoModal.
    pSheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;

    CAppOptions& options = GetAppOptions();
    CFilePage& files = *pSheet->m_pFilePage;
    files.m_strDocumentsPath = options.m_strPathDraw;
    files.m_strLibrariesPath = options.m_strPathLibrary;
    files.m_strHelpPath = options.m_strPathHelp;
    files.m_strTemplatesPath = options.m_strPathTemplate;

    CDefaultBrowsePage& browse = *pSheet->m_pBrowsePage;
    browse.m_strBrowser = options.m_strPathBrowser;
    browse.m_strSearcher = options.m_strInetSearcher;

    // The lengths are shown in the unit in force when the sheet opens. On OK they are parsed in
    // the unit then chosen, so the page's texts must already be in that unit.
    const int nDecimalUnit = ToDecimalUnit(options.m_nMeasureIndex);
    CMeasurePage& measure = *pSheet->m_pMeasurePage;
    FormatMeasure(measure.m_strPageWidth, options.m_dPageSizeX, nDecimalUnit, TRUE);
    FormatMeasure(measure.m_strPageHeight, options.m_dPageSizeY, nDecimalUnit, TRUE);
    measure.m_nUnits = options.m_nMeasureIndex;
    measure.m_nPageSizeKind = KindToChoice(options.m_nPageSizeIndex);
    measure.m_nPageSizeIndex = options.m_nCasePageSize;
    measure.m_strSnap.Format("%d", static_cast<int>(options.m_dSnapSensitive));
    measure.m_bShowStartDlg = options.m_bShowStartDlg;
    measure.m_bStartWithTemplate = options.m_bStartUsingTemplate;
    measure.m_strTemplateFile = options.m_strTemplateFile;
    measure.m_strTemplateFolder = options.m_strPathTemplate;

    CMiscellaneousPage& misc = *pSheet->m_pMiscPage;
    misc.m_bSymbolToolTips = options.m_bViewSymbolsToolTips;
    FormatMeasure(misc.m_strBranchDistance, options.m_dDistanceBetweenBranches, nDecimalUnit, TRUE);
    misc.m_bNoteToolTips = options.m_bViewTextNotesToolTips;
    misc.m_strNickName = options.m_strNickName;

    if (pSheet->DoModal() != IDOK)
        return;  // nothing changes

    // The folders: a text that differs in any way (letter case too) is a
    // change.
    const auto applyFolder = [](CString& strSetting, CString& strMember, const CString& strPage) {
        // The setting and its member change together, and only when the text differs.
        if (strPage != strSetting) {
            strSetting = strPage;
            strMember = strPage;
        }
    };
    applyFolder(options.m_strPathDraw, m_strDrawingFolder, files.m_strDocumentsPath);
    applyFolder(options.m_strPathLibrary, m_strLibraryFolder, files.m_strLibrariesPath);
    applyFolder(options.m_strPathHelp, m_strHelpFolder, files.m_strHelpPath);
    applyFolder(options.m_strPathTemplate, m_strTemplateFolder, files.m_strTemplatesPath);

    options.m_strPathBrowser = browse.m_strBrowser;
    options.m_strInetSearcher = browse.m_strSearcher;

    options.m_nCasePageSize = measure.m_nPageSizeIndex;
    options.m_nPageSizeIndex = ChoiceToKind(measure.m_nPageSizeKind);
    options.m_nMeasureIndex = measure.m_nUnits;
    const int nNewDecimalUnit = ToDecimalUnit(options.m_nMeasureIndex);
    options.m_dPageSizeX = ParseMeasure(measure.m_strPageWidth, nNewDecimalUnit);
    options.m_dPageSizeY = ParseMeasure(measure.m_strPageHeight, nNewDecimalUnit);
    // The snap is edited as a whole number, and a text that does not begin with a number reads as
    // 0.
    options.m_dSnapSensitive = atoi(measure.m_strSnap);
    // A negative index turns into a huge size_t and fails the bounds checks below, so the sizes
    // parsed from the page stand.
    const auto nCase = static_cast<size_t>(options.m_nCasePageSize);
    // A table size replaces the parsed one: kind 2 with index 1 gives 2100 by 2970, whatever the
    // width and height texts say. Kind 0 keeps the typed sizes.
    if (options.m_nPageSizeIndex == 1 && nCase < kStandardSizes.size()) {
        options.m_dPageSizeX = kStandardSizes[nCase].cx;
        options.m_dPageSizeY = kStandardSizes[nCase].cy;
    } else if (options.m_nPageSizeIndex == 2 && nCase < kMetricSizes.size()) {
        options.m_dPageSizeX = kMetricSizes[nCase].cx;
        options.m_dPageSizeY = kMetricSizes[nCase].cy;
    }
    options.m_bShowStartDlg = measure.m_bShowStartDlg;
    options.m_bStartUsingTemplate = measure.m_bStartWithTemplate;
    options.m_strTemplateFile = measure.m_strTemplateFile;
    options.m_bViewSymbolsToolTips = static_cast<BYTE>(misc.m_bSymbolToolTips);
    // A negative result leaves the earlier distance in place; zero is accepted.
    const double dDistance = ParseMeasure(misc.m_strBranchDistance, nNewDecimalUnit);
    if (dDistance >= 0)
        options.m_dDistanceBetweenBranches = dDistance;
    options.m_bViewTextNotesToolTips = static_cast<BYTE>(misc.m_bNoteToolTips);
    options.m_strNickName = misc.m_strNickName;

    // Saving comes after the last option is set, so the profile gets the complete new state.
    SaveSettings();
    // Unlike applyFolder, this runs even when the text did not change, so a member that had come
    // to differ from its setting is brought back to it.
    m_strDrawingFolder = options.m_strPathDraw;
    m_strLibraryFolder = options.m_strPathLibrary;
    m_strTemplateFolder = options.m_strPathTemplate;
    // Help is the help folder's pages: no help file path to set here.

    if (CControlBar* pLibraryBar = GetLibraryBar();
        pLibraryBar != nullptr && pLibraryBar->GetSafeHwnd() != nullptr)
        pLibraryBar->EnableDocking(options.m_bDockLibraryBar ? CBRS_ALIGN_ANY : 0);
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pMainWnd->Invalidate(TRUE);
    // The units, sizes and distances may all have changed, so the views of every open document are
    // refreshed without checking which setting did.
    for (CVelmoraDoc* pDoc : m_openDocuments)
        pDoc->RefreshAllViews();
}

void CVelmoraApp::OnPreferences()
{
    DoPreferences(0);
}

void CVelmoraApp::OnQuickSymbols()
{
    GetAppHooks().quickSymbols(m_pMainWnd);
}

void CVelmoraApp::OnFindReplace()
{
    // Stays null when the main window is no frame or its active frame is not a child frame. The
    // hook is called all the same and has to cope with null.
    CView* pView = nullptr;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
        if (auto* pChild = dynamic_cast<CChildFrame*>(pFrame->GetActiveFrame()))
            pView = pChild->GetActiveView();
    }
    GetAppHooks().findReplace(pView, m_pFindReplaceDlg);
    // Cleared once the hook returns, so that the member does not go on pointing to a dialog that
    // has ended.
    m_pFindReplaceDlg = nullptr;
}

void CVelmoraApp::ShowHelpTopic(LPCTSTR pszTopic)
{
    // The topic names a page of the help folder ("::/HelpHtml/Branch.html"
    // with an optional "#anchor"); without one, or with a page the folder
    // lacks, the index opens.
    CString strTopic = pszTopic != nullptr ? pszTopic : "";
    CString strAnchor;
    if (const int nHash = strTopic.Find('#'); nHash >= 0) {
        // The anchor keeps its '#', ready to be appended. It is cut off before the search for the
        // last slash, so a slash inside it cannot be taken for a folder separator.
        strAnchor = strTopic.Mid(nHash);
        strTopic = strTopic.Left(nHash);
    }
    // Only the part after the last separator counts: "::/HelpHtml/Branch.html" has it at 11, so
    // the page is "Branch.html". With no separator the result is -1, and Mid(0) takes the whole
    // text.
    const int nSlash = std::max(strTopic.ReverseFind('/'), strTopic.ReverseFind('\\'));
    const CString strPage = strTopic.Mid(nSlash + 1);
    CString strPath = strPage.IsEmpty() ? CString() : appfiles::JoinPath(m_strHelpFolder, strPage);
    if (strPath.IsEmpty() || !IsExistingFile(strPath)) {
        strPath = appfiles::JoinPath(m_strHelpFolder, "index.html");
        // The anchor belonged to the page that was not found and would mean nothing in the index.
        strAnchor.Empty();
    }
    // Failures are not reported.
    const CString& strBrowser = GetAppOptions().m_strPathBrowser;
    // The desktop route takes a plain path, so the anchor is dropped and the page opens at its
    // top. A configured browser gets a URL, with the anchor added after escaping so that its '#'
    // still separates.
    if (strBrowser.IsEmpty())
        platform::OpenWithDesktop(strPath, "");
    else
        platform::LaunchProgram(strBrowser, FileUrl(strPath) + strAnchor);
}

BOOL CVelmoraApp::EnsureBrowserConfigured()
{
    // An empty setting means the desktop's browser.
    const auto configured = [] {
        // The setting is read afresh at each call, because the preferences may change it between
        // the two checks.
        const CString& strBrowser = GetAppOptions().m_strPathBrowser;
        return strBrowser.IsEmpty() || IsExistingFile(strBrowser);
    };
    if (configured())
        return TRUE;
    ::MessageBox(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                 appfiles::LoadText(IDS_CHOOSE_BROWSER), appfiles::LoadText(IDS_BROWSER_SETUP),
                 MB_OK | MB_ICONERROR);
    DoPreferences(2);
    // Leaving the preferences with Cancel, or with another path that is no file, still gives
    // FALSE, and OpenWebPage then stops.
    return configured() ? TRUE : FALSE;
}

void CVelmoraApp::OnHelpContents()
{
    ShowHelpTopic("");
}

void CVelmoraApp::OnWhatsNew()
{
    ShowHelpTopic(appfiles::LoadText(IDS_WHATS_NEW_TOPIC));
}

void CVelmoraApp::OnContextHelp()
{
    if (m_pMainWnd == nullptr || m_pMainWnd->GetSafeHwnd() == nullptr)
        return;
    HELPINFO info;  // its size is this platform's record's
    info.dwContextId = 34746;
    // The record lives on the stack, so the message must be sent and not posted: the pointer is
    // valid only until this method returns.
    m_pMainWnd->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void CVelmoraApp::OnWebSite()
{
    OpenWebPage(IDS_WEB_PRODUCT_SITE);
}

void CVelmoraApp::OnSupport()
{
    OpenWebPage(IDS_WEB_SUPPORT);
}

void CVelmoraApp::OnCheckUpdate()
{
    OpenWebPage(IDS_WEB_UPDATE);
}

// m_pMenu is null when the update is for something other than a menu, such as a toolbar button,
// and nothing happens then. The item is removed by its command id, so its position in the menu
// does not matter.
void CVelmoraApp::OnUpdateCheckUpdate(CCmdUI* pCmdUI)
{
    // The item never shows: it is taken out of whatever menu holds it each
    // time that menu is prepared.
    if (pCmdUI->m_pMenu != nullptr)
        pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nID, MF_BYCOMMAND);
}
