// The roles the application plays for the lower layers.
#include "app/AppHooks.h"
#include "app/AppLinkServices.h"
#include "app/AppOptions.h"
#include "app/DragTimerProcs.h"
#include "app/FtpCommands.h"
#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "app/ProgressDlg.h"
#include "app/ToolBarEasy.h"
#include "app/VelmoraApp.h"
#include "document/FtpLocation.h"
#include "document/MapViewBase.h"
#include "document/SaveAsHooks.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "maps/MapHelp.h"
#include "maps/MapViewRole.h"
#include "maps/OutlineExport.h"
#include "resources/KestravIds.h"

// Hands out raw pointers to this object and closures that capture it, so UninstallRoles must run
// before the application goes away.
void CVelmoraApp::InstallRoles()
{
    SetAppServices(this);
    SetFindReplaceQuery(this);
    SetAppDocumentOpener(this);
    SetMapViewServices(this);
    SetMapLinkServices(&GetAppLinkServices());
    // Every view's context places branches by the settings.
    CViewContext::SetDefaultMapSettings(this);
    // A repeated call keeps the existing command object. UninstallRoles leaves it in place.
    if (m_pFtpCommands == nullptr)
        m_pFtpCommands = std::make_unique<CFtpCommands>(*this);

    // The formats of Save As that the application writes.
    CSaveAsHooks& saveAs = GetSaveAsHooks();
    // The document is ignored, since a workspace is saved by its path alone.
    saveAs.workspace = [this](CVelmoraDoc&, const CString& strPath) { return SaveWorkspace(strPath); };
    // Save As chose the name already: the template is written under it.
    saveAs.templateFile = [this](CVelmoraDoc& doc, const CString& strPath) {
        return WriteTemplate(doc, strPath);
    };
    // The path comes by non-const reference, so that SaveAsTemplate can hand a name back, whereas
    // templateFile above only reads it.
    saveAs.saveAsTemplate = [this](CVelmoraDoc& doc, CString& strPath) {
        return SaveAsTemplate(doc, strPath);
    };
    // Pictures, EPS and web pages: Export to picture under the chosen name,
    // which reports its own failures.
    saveAs.picture = [](CVelmoraDoc& doc, const CString& strPath) {
        doc.ExportPicture(strPath);
        return TRUE;
    };
    // Outlines: the writer of the format Save As chose, with the run's
    // options; the document opens the written file.
    auto outline = [](BYTE nFormat) {
        // The format is captured by value, because the closure is called long after the outer
        // lambda's parameter is gone. One body thus serves the text, RTF and HTML hooks, and the
        // outline options are read at each export, not when the hook is made.
        return [nFormat](CMapViewBase* pView, const CString& strPath) -> BOOL {
            auto* pRole = dynamic_cast<CMapViewRole*>(pView);
            // A view that does not play the map role has no outline to write, and a null view ends
            // here too.
            if (pRole == nullptr)
                return FALSE;
            return ExportOutline(*pRole, strPath, nFormat, GetOutlineOptions(), AfxGetMainWnd());
        };
    };
    // Points at the field inside the application's own options, not at a copy, so the run's
    // options and the record are one object.
    SetOutlineOptionsStore(&GetAppOptions().m_outlineOptions);
    saveAs.outlineText = outline(kOutlineText);
    saveAs.outlineRtf = outline(kOutlineRtf);
    saveAs.outlineHtml = outline(kOutlineHtml);
    // The mind-map dialogs' help pages by name.
    SetMapHelpHandler([this](const CString& strTopic) { ShowHelpTopic(strTopic); });
    // Raised last; it tells UninstallRoles that there is something to take back.
    m_bRolesInstalled = TRUE;
}

void CVelmoraApp::UninstallRoles()
{
    // Makes a second call, or one without InstallRoles before it, do nothing.
    if (!m_bRolesInstalled)
        return;
    m_bRolesInstalled = FALSE;
    // Only what is still ours: a later application may have taken a role.
    if (GetAppServices() == this)
        SetAppServices(nullptr);
    if (GetFindReplaceQuery() == this)
        SetFindReplaceQuery(nullptr);
    if (GetAppDocumentOpener() == this)
        SetAppDocumentOpener(nullptr);
    if (GetMapViewServices() == this)
        SetMapViewServices(nullptr);
    // Compared with the link services object and not with this, since that is what InstallRoles
    // registered.
    if (GetMapLinkServices() == &GetAppLinkServices())
        SetMapLinkServices(nullptr);
    if (CViewContext::GetDefaultMapSettings() == this)
        CViewContext::SetDefaultMapSettings(nullptr);
    // The first three hooks captured this, so they must be emptied before the application is
    // destroyed, or a later Save As would call into a dead object.
    CSaveAsHooks& saveAs = GetSaveAsHooks();
    saveAs.workspace = nullptr;
    saveAs.templateFile = nullptr;
    saveAs.saveAsTemplate = nullptr;
    saveAs.picture = nullptr;
    saveAs.outlineText = nullptr;
    saveAs.outlineRtf = nullptr;
    saveAs.outlineHtml = nullptr;
    SetOutlineOptionsStore(nullptr);
    // The help handler captured this as well.
    SetMapHelpHandler(nullptr);
}

int CVelmoraApp::GetMeasureIndex() const
{
    return GetAppOptions().m_nMeasureIndex;
}

BOOL CVelmoraApp::GetPrinterMetrics(CPrinterMetrics& metrics) const
{
    // Set by UpdatePrinterMetrics once it has opened a printer. On FALSE the caller's record is
    // left untouched, so its contents must not be used.
    if (!m_bHavePrinterMetrics)
        return FALSE;
    // Lengths are handed over in the units ToPageUnits yields, tenths of a millimetre: a left
    // margin of 42 is 4.2 mm.
    metrics.dLeft = m_rcPrinterMargins.left;
    metrics.dTop = m_rcPrinterMargins.top;
    metrics.dRight = m_rcPrinterMargins.right;
    metrics.dBottom = m_rcPrinterMargins.bottom;
    metrics.cxPrintable = m_szPrintable.cx;
    metrics.cyPrintable = m_szPrintable.cy;
    metrics.cxPaper = m_szPaper.cx;
    metrics.cyPaper = m_szPaper.cy;
    metrics.dLargestMargin = m_nMaxMargin;
    metrics.nOrientation = m_nPrintOrientation;
    metrics.nScale = m_nPrintScale;
    return TRUE;
}

BOOL CVelmoraApp::IsLoadingDocument() const
{
    return m_bLoadingDocument;
}

CFontCombo* CVelmoraApp::GetFontNameCombo() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetFontNameCombo() : nullptr;
}

BOOL CVelmoraApp::GetPrintOutsidePage() const
{
    return GetAppOptions().m_bPrintOption != 0;
}

// Returns a shown dialog that the caller owns and gives back through DestroyProgress, or null when
// the window could not be created.
CProgressSink* CVelmoraApp::CreateProgress(CWnd* pParent)
{
    // Held by the smart pointer until the window exists, so a failed Create deletes the object on
    // the way out.
    auto pDialog = std::make_unique<CProgressDlg>(pParent);
    if (!pDialog->Create(IDD_PROGRESS, pParent))
        return nullptr;
    pDialog->ShowWindow(SW_SHOW);
    // Paints the dialog now, without waiting for the message loop, which a long job may not reach
    // for some time.
    pDialog->UpdateWindow();
    return pDialog.release();
}

// The cast finds the dialog behind the sink, so that the delete runs on the type CreateProgress
// made. A null pointer or a sink of another type casts to null, and nothing is deleted.
void CVelmoraApp::DestroyProgress(CProgressSink* pProgress)
{
    // The dialog's destructor takes its window down.
    delete dynamic_cast<CProgressDlg*>(pProgress);
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(const CString& strPath, int n1, int /*n2*/)
{
    // The document's second flag has no meaning for the dispatcher.
    return OpenFileByType(static_cast<LPCTSTR>(strPath), nullptr, n1);
}

void CVelmoraApp::SetCreationHint(UINT nFlags, const RECT& rcNormal)
{
    // Only recorded here; no window is moved or shown by this call.
    m_nRestoreFlags = nFlags;
    m_rcRestore = rcNormal;
}

void CVelmoraApp::AddRestoredFrame(CFrameWnd* pFrame, int nOrder)
{
    // Entries stay in the order of the calls, each with its nOrder. Nothing is sorted or checked
    // for duplicates at this point.
    m_frameStacking.emplace_back(pFrame, nOrder);
}

CAppFileState* CVelmoraApp::GetFileState()
{
    return &m_fileState;
}

// The record returned is a set of pointers into the application's options. What an export changes
// through them is changed in the settings themselves, with no copying back.
CExportOptions CVelmoraApp::GetExportOptions()
{
    CAppOptions& options = GetAppOptions();
    CExportOptions exportOptions;
    exportOptions.imageExport = &options.m_imageExport;
    exportOptions.htmlExport = &options.m_htmlExport;
    exportOptions.exportShared = &options.m_nExportShared;
    exportOptions.pictureFilterIndex = &options.m_nPictureFilterIndex;
    exportOptions.epsExport = &options.m_epsExport;
    return exportOptions;
}

CSortOptions* CVelmoraApp::GetSortOptions()
{
    // The live record, so a sort dialog's changes reach the settings directly.
    return &GetAppOptions().m_sortOptions;
}

void CVelmoraApp::ShowArrangeButton(int nIndex, UINT nCommand, int nImage)
{
    // The bar takes the command before the index, the reverse of this method's own order. Without
    // a bar the call has no effect.
    if (CToolBarEasy* pBar = GetOrbitaToolBar())
        pBar->SetDropDownButtonCommand(nCommand, nIndex, nImage);
}

BOOL CVelmoraApp::GetFrameFlag() const
{
    return m_bFrameFlag;
}

CWnd* CVelmoraApp::GetFindReplaceDialog() const
{
    return m_pFindReplaceDlg;
}

// An empty target is passed on as null, meaning no page was named, and the document pointer is
// reduced to whether there is one. The casts pick the overload that takes plain strings.
BOOL CVelmoraApp::OpenFileByType(const CString& path, const CString& target, int flag)
{
    // A hyperlink's target page, when it names one.
    return OpenFileByType(static_cast<LPCTSTR>(path),
                          target.IsEmpty() ? nullptr : static_cast<LPCTSTR>(target), flag)
        != nullptr;
}

CWnd* CVelmoraApp::GetMainWindow()
{
    return m_pMainWnd;
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(LPCTSTR pszPath)
{
    return OpenFileByType(pszPath, nullptr, TRUE);
}

void CVelmoraApp::InsertPictureFile(CVelmoraDoc& /*doc*/, LPCTSTR pszPath, int nKind)
{
    // The picture opener makes the document it goes into.
    GetAppHooks().openPicture(pszPath, nKind);
}

void CVelmoraApp::ImportOutlineFile(LPCTSTR pszPath)
{
    GetAppHooks().openOutline(pszPath);
}

// Gives out the owning pointer itself, so a caller can move the location out or put another in,
// which frees the one held before.
std::unique_ptr<CFtpLocation>& CVelmoraApp::FtpOrigin()
{
    return m_pFtpOrigin;
}

void CVelmoraApp::OnOpenFromFtp()
{
    if (m_pFtpCommands != nullptr)
        m_pFtpCommands->OnOpenFromFtp();
}

LRESULT CVelmoraApp::OnFtpDialogRequest(WPARAM wParam, LPARAM lParam)
{
    // Before InstallRoles has made the commands, the message is dropped. The answer is 0 either
    // way, so the sender cannot tell the two apart.
    if (m_pFtpCommands != nullptr)
        m_pFtpCommands->OnFtpDialogRequest(wParam, lParam);
    return 0;
}

LRESULT CVelmoraApp::OnFtpFileReceived(WPARAM wParam, LPARAM lParam)
{
    if (m_pFtpCommands != nullptr)
        m_pFtpCommands->OnFtpFileReceived(wParam, lParam);
    return 0;
}

CComboEx* CVelmoraApp::GetZoomCombo()
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetZoomCombo() : nullptr;
}

CWnd* CVelmoraApp::GetActiveTextEditor()
{
    return m_pActiveTextEditor;
}

void CVelmoraApp::SetActiveTextEditor(CWnd* pEditor)
{
    // Only the pointer is kept; it has to be set to null or to another editor before the present
    // one is destroyed.
    m_pActiveTextEditor = pEditor;
}

BOOL CVelmoraApp::ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta)
{
    const CAppHooks& hooks = GetAppHooks();
    // The hook may be unset, so it is tested before the call, and the answer is then FALSE.
    return hooks.libraryBarWheel ? hooks.libraryBarWheel(ptScreen, zDelta) : FALSE;
}

CTextNoteLink* CVelmoraApp::GetTextNoteBar()
{
    // The bar a later part made is also the view's link to it.
    CMainFrame* pFrame = GetMainFrame();
    // Null when there is no frame, no bar, or a bar that is not a CTextNoteLink; callers must
    // allow for all three.
    return pFrame != nullptr ? dynamic_cast<CTextNoteLink*>(pFrame->GetTextNoteBar()) : nullptr;
}

CString CVelmoraApp::GetNickName()
{
    return GetAppOptions().m_strNickName;
}

void CVelmoraApp::SetMeasurementTexts(const CString& strSize, const CString& strMouse)
{
    // The bar object can exist without its window; the texts are then dropped and not kept for
    // later.
    if (CMainStatusBar* pBar = GetStatusBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SetIndicatorTexts(strSize, strMouse);
}

void CVelmoraApp::ShowDrawingToolCommand(UINT nID)
{
    CToolBarEasy* pBar = GetDrawingToolBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SelectDropDownCommand(nID);
}

BOOL CVelmoraApp::ShowsSymbolTips()
{
    // Turns any nonzero byte into exactly TRUE, so that a caller may compare the result.
    return GetAppOptions().m_bViewSymbolsToolTips != 0 ? TRUE : FALSE;
}

BOOL CVelmoraApp::ShowsNoteTips()
{
    return GetAppOptions().m_bViewTextNotesToolTips != 0 ? TRUE : FALSE;
}

BOOL CVelmoraApp::ZoomsSmallText() const
{
    return GetAppOptions().m_bZoomSmallText != 0 ? TRUE : FALSE;
}

int CVelmoraApp::GetMinTextSize() const
{
    return GetAppOptions().m_nMinTextSize;
}

double CVelmoraApp::GetDistanceBetweenBranches() const
{
    return GetAppOptions().m_dDistanceBetweenBranches;
}

LPTIMECALLBACK CVelmoraApp::GetDragScrollTimerProc()
{
    // Only the procedure's address is given out; starting and stopping the timer is up to the
    // caller.
    return DragScrollTimerProc;
}

LPTIMECALLBACK CVelmoraApp::GetDragHoverTimerProc()
{
    return DragHoverTimerProc;
}
