// The task map command: the filter dialog, the task list read through the
// calendar reader, and the map built on a new document.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "app/AppOptions.h"
#include "app/FileMessages.h"
#include "app/TaskListPath.h"
#include "app/VelmoraApp.h"
#include "dialogs/OutlookGenMapDlg.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/IcalTaskSource.h"
#include "maps/MasterLibrary.h"
#include "maps/TaskList.h"
#include "maps/TaskMap.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"
#include "view/VelmoraView.h"

namespace {

// Puts one string into the text of resource nID. The resource text may hold a single string
// conversion and no other, because Format is handed just this one argument.
CString FormatText(UINT nID, const CString& strValue)
{
    CString str;
    str.Format(appfiles::LoadText(nID), static_cast<LPCTSTR>(strValue));
    return str;
}

}  // namespace

// An empty option stands for the desktop's own list, so the desktop path is worked out afresh on
// each call. OnOutlookTaskMap keeps to this by storing an empty string when the dialog comes back
// with that path.
CString GetTaskListPath()
{
    const CString& strPicked = GetAppOptions().m_strTaskListFile;
    return strPicked.IsEmpty() ? CIcalTaskSource::DesktopTaskListPath() : strPicked;
}

// The tests run from cheap to specific: the path must convert to a non-empty one, exist, be a
// regular file (stat follows links) and be readable by this process. A folder or a broken link
// gives false. The answer holds for this moment; a later read can still fail and reports through
// its own result.
bool ProbeTaskListFile()
{
    const std::string fsPath = platform::PathToFileSystem(GetTaskListPath());
    struct stat info {};
    return !fsPath.empty() && ::stat(fsPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(fsPath.c_str(), R_OK) == 0;
}

void CVelmoraApp::OnUpdateOutlookTaskMap(CCmdUI* pCmdUI)
{
    // A user without a task list picks one with Browse.
    pCmdUI->Enable(TRUE);
}

// Works in stages that can each end the command: dialog, reading, masters, new document, build.
// Until NewDocument succeeds there is nothing to undo; after that, each failing exit has to close
// the document again.
void CVelmoraApp::OnOutlookTaskMap()
{
    COutlookGenMapDlg dlg(m_pMainWnd);
    dlg.m_strPriority0 = appfiles::LoadText(IDS_TASK_LOW);
    dlg.m_strPriority1 = appfiles::LoadText(IDS_TASK_NORMAL);
    dlg.m_strPriority2 = appfiles::LoadText(IDS_TASK_HIGH);
    dlg.m_strTaskFile = GetTaskListPath();
    if (dlg.DoModal() != IDOK)
        return;
    // The file chosen is remembered; the desktop's list needs no entry.
    CAppOptions& options = GetAppOptions();
    // Stored as soon as the dialog is confirmed, so the choice is kept even when reading the file
    // fails below.
    options.m_strTaskListFile =
        dlg.m_strTaskFile == CIcalTaskSource::DesktopTaskListPath() ? CString() : dlg.m_strTaskFile;

    CIcalTaskSource source(dlg.m_strTaskFile);
    COutlookTaskList tasks(source);
    const bool bCompleted = dlg.m_bCheck != 0;
    // One filter is applied per run: the date counts for the two date modes and the priority for
    // its own mode, while bCompleted goes to all four reads. An unknown mode leaves before
    // anything is read.
    switch (dlg.m_nMode) {
    case COutlookTaskList::modeAll:
        tasks.ReadAllTasks(bCompleted);
        break;
    case COutlookTaskList::modeStartingOn:
        tasks.ReadTasksStartingOn(dlg.m_Date, bCompleted);
        break;
    case COutlookTaskList::modeDueOn:
        tasks.ReadTasksDueOn(dlg.m_Date, bCompleted);
        break;
    case COutlookTaskList::modePriority:
        tasks.ReadTasksOfPriority(dlg.m_nPriority, bCompleted);
        break;
    default:
        return;
    }
    // Must be tested before the count: a failed read can also end with no tasks, and would then be
    // reported as an empty list.
    if (source.GetResult() != CIcalTaskSource::resultRead) {
        AfxMessageBox(source.GetErrorText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Two cases end with no tasks: the list holds no task at all, and the message names the file,
    // or it has tasks and the filter matched none.
    if (tasks.GetCount() == 0) {
        AfxMessageBox(tasks.m_bNoTaskItem != 0 ? FormatText(IDS_TASK_LIST_EMPTY, dlg.m_strTaskFile)
                                               : appfiles::LoadText(IDS_TASK_NONE_MATCHED),
                      MB_OK);
        return;
    }

    // The masters come first: without them nothing is made.
    const CString strTopical = m_strProgramFolder + "/MindData/0.tvl";
    // Keep pTopical alive until Build returns: the theme master is a plain pointer obtained from
    // it, and Build is also given its font table.
    const std::unique_ptr<CMasterLibrary> pTopical = ReadMasterLibrary(strTopical, nullptr);
    const CPaint* pThemeMaster =
        pTopical != nullptr && pTopical->GetItemCount() > 0 ? pTopical->GetItemShape(0) : nullptr;
    if (pThemeMaster == nullptr) {
        AfxMessageBox(appfiles::LoadText(IDS_CANT_LOAD_LIBRARY) + " " + strTopical,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The symbol master is optional. Without the special library Build gets null here, whereas a
    // missing theme or branch master ends the command.
    CMasterLibrary* pSpecial = GetSpecialLibrary();
    const CPaint* pSymbolMaster = pSpecial != nullptr ? pSpecial->GetItemShape(0) : nullptr;

    CVelmoraDoc* pDoc = NewDocument();
    if (pDoc == nullptr)
        return;
    auto* pView = dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView());
    if (pView == nullptr) {
        pDoc->OnCloseDocument();
        return;
    }
    // The topic role is an index into the table of master names. A role of -1, or one equal to the
    // table's size, gives the empty name instead of reading outside the table.
    const int nRole = pDoc->GetDrawing()->GetFormatMap().GetTopicRole();
    const char* pszBranch = nRole >= 0 && nRole < static_cast<int>(BranchMasterNames.size())
        ? BranchMasterNames[static_cast<size_t>(nRole)]
        : "";
    const CPaint* pBranchMaster = FindBranchMaster(pszBranch);
    if (pBranchMaster == nullptr) {
        CString strMessage;
        strMessage.Format(appfiles::LoadText(IDS_MISSING_MASTER), pszBranch, "Branches.tvl");
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        pDoc->OnCloseDocument();
        return;
    }

    CTaskMap map(*pView, pView->GetMapBranches(), pView->GetBranchSymbols());
    CPaint* pTheme = nullptr;
    // Build fails in two ways: a cancel arrives as an exception and closes the document without a
    // message, while a null theme is reported as lack of memory. Both throw the half-built map
    // away with its document.
    try {
        pTheme = map.Build(tasks, *pThemeMaster, &pTopical->GetFontTable(), *pBranchMaster, pSymbolMaster);
    } catch (CCancelException&) {
        pDoc->OnCloseDocument();
        return;
    }
    if (pTheme == nullptr) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        pDoc->OnCloseDocument();
        return;
    }
    pDoc->StartBranchWizard();
}
