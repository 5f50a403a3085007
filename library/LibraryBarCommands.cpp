// The library bar's libraries: opening (a file already open is selected, as
// for documents by file identity), the open dialog, closing one or all, the
// two views, the commands the main frame forwards with their update rules,
// and the bar the main frame makes with the hooks that reach it.
#include <sys/stat.h>

#include <memory>

#include "app/AppHooks.h"
#include "app/OpenFileDialog.h"
#include "engine/cells/PathUtil.h"
#include "library/Library.h"
#include "library/LibraryBar.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "resources/KestravIds.h"

namespace {

// Keeps the set of open libraries and turns menu commands, hook calls and dialog results into
// changes to it. A change to the set follows one pattern: alter m_libraries, put the library and
// item indices right, call Layout, then show or hide the bar where needed. Callers outside reach
// the bar through the hooks, which look up this pointer on each call. CreateLibraryBar sets it and
// the bar's destructor clears it, so null means there is no bar.
CLibraryBar* s_pTheBar = nullptr;

// Whether two paths name the same file: the same device and inode when both
// exist, else the same text.
bool IsSameFile(const CString& strFirst, const CString& strSecond)
{
    struct stat first = {};
    struct stat second = {};
    // Comparing identity rather than text lets two spellings of a path, or a link and its target,
    // count as one library.
    if (::stat(platform::PathToFileSystem(strFirst).c_str(), &first) == 0
        && ::stat(platform::PathToFileSystem(strSecond).c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return strFirst == strSecond;
}

}  // namespace

void CLibraryBar::ShowBar(BOOL bShow, BOOL bDelay)
{
    // Libraries can be opened and closed before the bar has a window; there is then nothing to
    // show.
    if (m_hWnd == nullptr)
        return;
    // With a dock site the frame shows the bar, so that it can lay out its other panes too.
    // Without one bDelay has no effect.
    if (CFrameWnd* pFrame = m_pDockSite)
        pFrame->ShowControlBar(this, bShow, bDelay);
    else
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CLibraryBar::OpenLibrary(const CString& strPath)
{
    for (int i = 0; i < GetLibraryCount(); ++i) {
        if (IsSameFile(GetLibraryPath(i), strPath)) {
            // Reopening the library already selected keeps its selected item; moving to another
            // clears it, since an item index means something only within its own library.
            if (i != m_nSelectedLibrary) {
                m_nSelectedLibrary = i;
                m_nSelectedItem = -1;
                Layout();
            }
            ShowBar(TRUE, FALSE);
            return TRUE;
        }
    }
    try {
        // The library joins the list only after Load succeeds, so a failed load or an exception
        // leaves the list and the selection as they were.
        auto pLibrary = std::make_unique<CLibrary>();
        if (!pLibrary->Load(strPath))
            return FALSE;
        m_libraries.push_back(std::move(pLibrary));
    } catch (CException&) {
        return FALSE;
    } catch (std::bad_alloc&) {
        return FALSE;
    }
    // The new library is last: with two open before, it gets index 2.
    m_nSelectedLibrary = GetLibraryCount() - 1;
    m_nSelectedItem = -1;
    Layout();
    ShowBar(TRUE, TRUE);
    s_strLastFolder = GetFolderPart(strPath);
    return TRUE;
}

void CLibraryBar::OnOpenLibrary()
{
    CString strFilter;
    strFilter.LoadString(IDS_LIBRARY_FILTER);
    strFilter += "|*.tvl|";
    COpenFileDialog dlg(TRUE, ".tvl", "*.tvl", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        strFilter, AfxGetMainWnd());
    // The dialog starts in the last library's folder; the process's folder
    // is never changed.
    const CString strStart = s_strLastFolder;
    dlg.m_ofn.lpstrInitialDir = strStart;
    if (dlg.DoModal() != IDOK) {
        // A cancelled dialog still passes on the folder it ended in, so the next one starts there.
        if (!dlg.m_strFolder.IsEmpty())
            s_strLastFolder = dlg.m_strFolder;
        return;
    }
    CString strLast;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) {
        strLast = dlg.GetNextPathName(pos);
        // The result is ignored so that one file that fails to load doesn't stop the rest of a
        // multiple selection.
        OpenLibrary(strLast);
    }
    // OpenLibrary leaves the folder alone for a file that is already open or fails to load, so it
    // is set here from the last path chosen.
    if (!strLast.IsEmpty())
        s_strLastFolder = GetFolderPart(strLast);
}

void CLibraryBar::CloseSelectedLibrary()
{
    CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    // The erase below uses m_nSelectedLibrary as an offset and relies on this test, because the
    // index can be -1 after OnCloseAllLibraries.
    if (pLibrary == nullptr || !pLibrary->CanClose())
        return;
    m_libraries.erase(m_libraries.begin() + m_nSelectedLibrary);
    m_nSelectedLibrary = 0;
    m_nSelectedItem = -1;
    Layout();
    if (m_libraries.empty())
        ShowBar(FALSE, FALSE);
}

void CLibraryBar::OnCloseAllLibraries()
{
    CWaitCursor wait;
    bool bClosed = false;
    // Runs backwards so that an erase shifts only entries already visited. With three libraries
    // where number 1 refuses, 2 goes, 1 stays and 0 goes; the one left becomes index 0 and is
    // selected.
    for (int i = GetLibraryCount() - 1; i >= 0; --i) {
        if (m_libraries[static_cast<size_t>(i)]->CanClose()) {
            m_libraries.erase(m_libraries.begin() + i);
            bClosed = true;
        }
    }
    // When every library refuses, the selected item survives.
    if (!bClosed)
        return;
    m_nSelectedItem = -1;
    if (!m_libraries.empty()) {
        m_nSelectedLibrary = 0;
        Layout();
    } else {
        m_nSelectedLibrary = -1;
        Layout();
        ShowBar(FALSE, FALSE);
    }
}

// Asks all libraries before closing the first, unlike OnCloseAllLibraries, which closes those it
// can. It also leaves the bar's visibility alone.
BOOL CLibraryBar::CloseAllLibraries()
{
    for (const auto& pLibrary : m_libraries) {
        if (!pLibrary->CanClose())
            return FALSE;
    }
    m_libraries.clear();
    m_nSelectedItem = -1;
    Layout();
    return TRUE;
}

void CLibraryBar::ViewAsIcons()
{
    m_nView = CLibrary::kIconView;
    Layout();
    // The two views have different cell sizes, and the bar's size snaps to whole cells, so the
    // frame must lay out again.
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
}

void CLibraryBar::ViewAsText()
{
    if (m_nView == CLibrary::kTextView)
        return;
    m_nView = CLibrary::kTextView;
    Layout();
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
}

void CLibraryBar::CopyItem()
{
    SendToMain(ID_COPY_LIBRARY_ITEM);
}

// TRUE means the id was recognised, not that anything changed: a cancelled open dialog also gives
// TRUE.
BOOL CLibraryBar::OnLibraryCommand(UINT nID)
{
    switch (nID) {
    case ID_LIBRARY_OPEN:
        OnOpenLibrary();
        return TRUE;
    case ID_LIBRARY_CLOSE:
        CloseSelectedLibrary();
        return TRUE;
    case ID_LIBRARY_CLOSE_ALL:
        OnCloseAllLibraries();
        return TRUE;
    case ID_LIBRARY_SHOW_ICONS:
        ViewAsIcons();
        return TRUE;
    case ID_LIBRARY_SHOW_TEXT:
        ViewAsText();
        return TRUE;
    case ID_LIBRARY_COPY_ITEM:
        CopyItem();
        return TRUE;
    default:
        return FALSE;
    }
}

// Also sets the state of ID_LIBRARY_OPEN_DIALOG and ID_GET_OBJECT_FROM_LIBRARY, which
// OnLibraryCommand does not carry out.
BOOL CLibraryBar::OnUpdateLibraryCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case ID_LIBRARY_OPEN:
    case ID_LIBRARY_OPEN_DIALOG:
        pCmdUI->Enable(TRUE);
        return TRUE;
    case ID_LIBRARY_CLOSE:
    case ID_LIBRARY_CLOSE_ALL:
        pCmdUI->Enable(HasSelection(FALSE));
        return TRUE;
    case ID_LIBRARY_SHOW_ICONS:
        pCmdUI->Enable(HasSelection(FALSE));
        pCmdUI->SetCheck(m_nView == CLibrary::kIconView);
        return TRUE;
    case ID_LIBRARY_SHOW_TEXT:
        pCmdUI->Enable(HasSelection(FALSE));
        pCmdUI->SetCheck(m_nView == CLibrary::kTextView);
        return TRUE;
    case ID_LIBRARY_COPY_ITEM:
    case ID_GET_OBJECT_FROM_LIBRARY:
        pCmdUI->Enable(HasSelection(TRUE));
        return TRUE;
    default:
        return FALSE;
    }
}

// --- The main frame's bar ----------------------------------------------------------

CLibraryBar* GetTheLibraryBar()
{
    return s_pTheBar;
}

namespace {

// The bar's window is destroyed with the frame; then it leaves the hooks.
class CFrameLibraryBar : public CLibraryBar {
public:
    ~CFrameLibraryBar() override
    {
        // A bar that is not the current one, such as one whose Create failed, must not clear
        // another bar's pointer.
        if (s_pTheBar == this)
            s_pTheBar = nullptr;
    }
};

}  // namespace

CControlBar* CreateLibraryBar(CFrameWnd& frame)
{
    auto pBar = std::make_unique<CFrameLibraryBar>();
    CString strTitle;
    strTitle.LoadString(IDS_LIBRARIES_TITLE);
    if (!pBar->Create(strTitle, &frame, IDC_LIBRARY_BAR,
                      WS_CHILD | CBRS_LEFT | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY))
        return nullptr;
    // Set only once the window exists: from here the bar deletes itself with its window, so
    // release gives up ownership. Before this, a failed Create leaves the unique_ptr to delete it.
    pBar->m_bAutoDelete = TRUE;
    s_pTheBar = pBar.get();
    SetLibraryBarSelection(pBar.get());
    SetLibraryItemSource(pBar.get());
    return pBar.release();
}

// The hooks can be installed before the bar is made, since each finds it when called and has an
// answer for when there is none.
void InstallLibraryBarHooks(CAppHooks& hooks)
{
    hooks.createLibraryBar = CreateLibraryBar;
    hooks.openLibrary = [](const CString& strPath) -> BOOL {
        CLibraryBar* pBar = GetTheLibraryBar();
        return pBar != nullptr && pBar->OpenLibrary(strPath);
    };
    hooks.libraryBarPaths = [] {
        CLibraryBar* pBar = GetTheLibraryBar();
        return pBar != nullptr ? pBar->GetLibraryPaths() : std::vector<CString>();
    };
    hooks.libraryCommand = [](UINT nID) -> BOOL {
        CLibraryBar* pBar = GetTheLibraryBar();
        return pBar != nullptr && pBar->OnLibraryCommand(nID);
    };
    hooks.updateLibraryCommand = [](CCmdUI* pCmdUI) -> BOOL {
        CLibraryBar* pBar = GetTheLibraryBar();
        return pBar != nullptr && pBar->OnUpdateLibraryCommand(pCmdUI);
    };
    hooks.closeAllLibraries = []() -> BOOL {
        CLibraryBar* pBar = GetTheLibraryBar();
        // With no bar nothing can refuse, so the answer is TRUE, where the other BOOL hooks give
        // FALSE.
        return pBar == nullptr || pBar->CloseAllLibraries();
    };
    hooks.libraryBarWheel = [](CPoint ptScreen, short zDelta) -> BOOL {
        CLibraryBar* pBar = GetTheLibraryBar();
        // The wheel counts as handled only when the pointer is over the bar and the list could
        // scroll.
        return pBar != nullptr && pBar->ContainsScreenPoint(ptScreen.x, ptScreen.y)
            && pBar->ScrollByWheel(zDelta);
    };
}

namespace {

// The comma expression registers the installer during static initialization; the value true only
// gives the constant something to hold.
const bool s_bInstaller = (AddAppHooksInstaller(InstallLibraryBarHooks), true);

}  // namespace
