// New documents, the assistants and the command line's file.
#include "app/VelmoraApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/FileMessages.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"

namespace {

constexpr int kLowResourcesPercent = 10;

bool IsAbsolute(const CString& strPath)
{
    return !strPath.IsEmpty() && (strPath[0] == '/' || strPath[0] == '\\');
}

// Whether the file is a regular file this process can read.
bool CanReadFile(const CString& strPath)
{
    const std::string fsPath = platform::PathToFileSystem(strPath);
    if (fsPath.empty())
        return false;
    struct stat info;
    if (::stat(fsPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The extension of the file name (after its last '.', with the dot),
// upper-cased; empty when the name has none.
CString NameExtension(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    const CString strName = strPath.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind('.');
    CString strExt = nDot >= 0 ? strName.Mid(nDot) : CString();
    strExt.MakeUpper();
    return strExt;
}

}  // namespace

BOOL CVelmoraApp::CheckFreeResources()
{
    for (int nKind = 0; nKind < 3; ++nKind) {
        if (GetFreeResourcesPercent(nKind) < kLowResourcesPercent) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            return TRUE;
        }
    }
    return FALSE;
}

int CVelmoraApp::GetFreeResourcesPercent(int /*nKind*/)
{
    // Unlike Windows 9x, Linux has no fixed system, GDI or user heaps that
    // run out: the figure is unknown, and 99 lets every command go on.
    return 99;
}

CVelmoraDoc* CVelmoraApp::NewDocument()
{
    const CAppOptions& options = GetAppOptions();
    if (options.m_bStartUsingTemplate != 1)
        return dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(nullptr));

    // A relative template name is found in the templates folder (joined:
    // the current folder never changes).
    const auto templatePath = [&options] {
        const CString& strFile = options.m_strTemplateFile;
        return IsAbsolute(strFile) ? strFile : appfiles::JoinPath(options.m_strPathTemplate, strFile);
    };
    const auto fromTemplate = [this](const CString& strPath) {
        const int bWasOpening = m_bOpeningTemplate;
        m_bOpeningTemplate = 1;
        CVelmoraDoc* pDoc = NewDocumentFromTemplate(strPath);
        m_bOpeningTemplate = bWasOpening == 1 ? 0 : bWasOpening;
        return pDoc;
    };
    CString strPath = templatePath();
    if (!options.m_strTemplateFile.IsEmpty() && CanReadFile(strPath))
        return fromTemplate(platform::AbsolutePath(strPath));

    const CString strText = appfiles::LoadText(IDS_CANNOT_OPEN_FILE) + " " + options.m_strTemplateFile + ".\n"
        + appfiles::LoadText(IDS_SET_TEMPLATE_PATH);
    ::MessageBox(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, strText,
                 appfiles::LoadText(IDS_OPEN_TEMPLATE), MB_OK | MB_ICONWARNING);
    DoPreferences(0);
    strPath = templatePath();
    if (!options.m_strTemplateFile.IsEmpty() && CanReadFile(strPath))
        return fromTemplate(platform::AbsolutePath(strPath));
    return dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(nullptr));
}

void CVelmoraApp::OnBrainstorming()
{
    m_bBrainstormOnNew = 1;
    OnFileNew();
    m_bBrainstormOnNew = 0;
}

void CVelmoraApp::OnAssistant()
{
    m_bAssistantOnNew = 1;
    OnFileNew();
    m_bAssistantOnNew = 0;
}

void CVelmoraApp::OnSolutionAssistant()
{
    // The mind-map tools make the new document, run the wizard and build the
    // map (or close the document when the wizard is not finished).
    GetAppHooks().solutionAssistant();
}

BOOL CVelmoraApp::OpenFromCommandLine(LPCTSTR pszPath)
{
    if (m_pDocTemplate == nullptr)
        return TRUE;
    if (pszPath == nullptr) {
        // FIXME: a new document that cannot be made leaves the main frame
        // empty; the template has said why.
        m_pDocTemplate->OpenDocumentFile(nullptr);
        return TRUE;
    }
    // Names on the command line are relative to the folder the program
    // started in.
    const CString strPath = IsAbsolute(pszPath) ? CString(pszPath)
                                                : appfiles::JoinPath(m_strStartFolder, pszPath);
    if (!CanReadFile(strPath)) {
        appfiles::ReportCannotOpen(pszPath, IDS_OPEN);
        return TRUE;
    }

    const CString strExt = NameExtension(strPath);
    if (strExt == ".TVL") {
        if (GetAppHooks().openLibrary(strPath)) {
            if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
                pFrame != nullptr && GetLibraryBar() != nullptr)
                pFrame->ShowControlBar(GetLibraryBar(), TRUE, FALSE);
        }
        return TRUE;
    }
    if (strExt == ".TVW") {
        OpenWorkspace(strPath);
        return TRUE;
    }
    if (strExt == ".TVT") {
        const int bWasOpening = m_bOpeningTemplate;
        m_bOpeningTemplate = 1;
        NewDocumentFromTemplate(strPath);
        m_bOpeningTemplate = bWasOpening == 1 ? 0 : bWasOpening;
        return TRUE;
    }
    if (strExt == ".TVX") {
        // The desktop starts the program with exchange files too: they are
        // imported as File/Open imports them.
        OpenFileByType(static_cast<LPCTSTR>(strPath), nullptr, TRUE);
        return TRUE;
    }
    if (!strExt.IsEmpty() && strExt != ".TVD" && strExt != ".VLR") {
        ::MessageBox(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                     appfiles::LoadText(IDS_NOT_A_TAVOLEN_FILE), appfiles::LoadText(IDS_OPEN),
                     MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }

    // A document: the same file already open is shown, or reopened when the
    // user gives up its changes.
    for (CVelmoraDoc* pOpen : m_openDocuments) {
        if (!platform::IsSameFile(pOpen->GetPathName(), strPath))
            continue;
        if (pOpen->IsModified()
            && AfxMessageBox(appfiles::LoadText(IDS_REOPEN_LOSES_CHANGES), MB_OKCANCEL | MB_ICONQUESTION)
                == IDOK) {
            pOpen->SetModifiedFlag(FALSE);
            std::vector<HWND> frames;
            POSITION pos = pOpen->GetFirstViewPosition();
            while (pos != nullptr) {
                if (CView* pView = pOpen->GetNextView(pos);
                    pView != nullptr && pView->GetParentFrame() != nullptr)
                    frames.push_back(pView->GetParentFrame()->GetSafeHwnd());
            }
            // The document goes with its last frame.
            for (HWND hFrame : frames) {
                if (::IsWindow(hFrame))
                    ::SendMessage(hFrame, WM_CLOSE, 0, 0);
            }
            break;
        }
        if (!m_bRestoringWorkspace) {
            POSITION pos = pOpen->GetFirstViewPosition();
            CView* pView = pos != nullptr ? pOpen->GetNextView(pos) : nullptr;
            if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr) {
                if (auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) {
                    pMain->MDIActivate(pFrame);
                    pMain->MDIMaximize(pFrame);
                } else {
                    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
                }
            }
        }
        return TRUE;
    }

    CVelmoraDoc* pFirst = m_openDocuments.empty() ? nullptr : m_openDocuments.front();
    CDocument* pDoc = m_pDocTemplate->OpenDocumentFile(strPath);
    if (pDoc == nullptr)
        appfiles::ReportCannotOpen(pszPath, IDS_OPEN);
    // The untouched start-up document gives way to the file.
    if (pDoc != nullptr && m_bReplaceUntouched && pFirst != nullptr && pFirst != pDoc
        && !m_openDocuments.empty() && m_openDocuments.front() == pFirst)
        pFirst->OnCloseDocument();
    return TRUE;
}

void CVelmoraApp::ToggleOverwrite()
{
    m_bFrameFlag = m_bFrameFlag ? 0 : 1;
}
