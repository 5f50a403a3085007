// Export to Outline (see OutlineCommand.h).
#include "maps/OutlineCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "maps/OutlineExport.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/FileDialog.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

CString LoadOr(UINT nID, const char* pszFallback)
{
    // LoadString fails when the module lacks the string, and the built-in English text then takes
    // its place.
    CString s;
    if (!s.LoadString(nID))
        s = pszFallback;
    return s;
}

bool IsReadOnlyFile(const CString& strPath)
{
    struct stat st {};
    const std::string fsPath = platform::PathToFileSystem(strPath);
    // True only for an existing regular file with no write bit for anyone: mode 0444 counts, 0644
    // does not. A path that does not exist yet is not read-only, so a new name passes.
    return ::stat(fsPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Puts the current folder back when the command ends, however it ends.
class CCurrentFolderKeeper {
public:
    CCurrentFolderKeeper()
    {
        // With a null buffer getcwd allocates the result itself, hence the free below. On failure
        // m_folder stays empty and the destructor changes nothing.
        char* p = ::getcwd(nullptr, 0);
        if (p != nullptr) {
            m_folder = p;
            std::free(p);
        }
    }
    ~CCurrentFolderKeeper()
    {
        if (!m_folder.empty() && ::chdir(m_folder.c_str()) != 0) {
            // The folder went away meanwhile: nothing to go back to.
        }
    }
    // A copy would change the folder back a second time, at the end of its own life.
    CCurrentFolderKeeper(const CCurrentFolderKeeper&) = delete;
    CCurrentFolderKeeper& operator=(const CCurrentFolderKeeper&) = delete;

private:
    std::string m_folder;
};

}  // namespace

void RunExportOutlineCommand(CMapViewRole& view, COutlineOptions& options, const CString& strDocPath,
                             CWnd* pParent)
{
    if (!HasTopLevelCentralTheme(view)) {
        AfxMessageBox(IDS_OUTLINE_NO_CENTRAL_THEME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString strName = strDocPath;
    const int slash = strName.ReverseFind('/');
    const int dot = strName.ReverseFind('.');
    // A dot counts only after the last slash: "/a/plan.x" becomes "/a/plan", while "/a.b/plan"
    // stays whole.
    if (dot > slash)
        strName = strName.Left(dot);
    const CString strFilter = LoadOr(IDS_FILTER_OUTLINE_TXT, "Text Outlines (*.txt)") + "|*.txt|"
        + LoadOr(IDS_OUTLINE_FILTER_HTML, "HTML Outlines (*.html)") + "|*.html|"
        + LoadOr(IDS_OUTLINE_FILTER_RTF, "RTF Outlines (*.rtf)") + "|*.rtf||";
    static const char* const kExtensions[] = {"txt", "html", "rtf"};
    // An unknown stored format falls back to text, which also keeps nLast inside kExtensions.
    const BYTE nLast = options.m_nLastFormat <= kOutlineRtf ? options.m_nLastFormat : BYTE{kOutlineText};
    const CCurrentFolderKeeper folder;
    CString strPath;
    for (;;) {
        CFileDialog dlg(FALSE, kExtensions[nLast], strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                        pParent);
        // The dialog counts filters from 1, the formats from 0. The filter's three parts and
        // kExtensions must therefore keep the same order.
        dlg.m_ofn.nFilterIndex = nLast + 1u;
        if (dlg.DoModal() != IDOK)
            return;
        strPath = dlg.GetPathName();
        if (!IsReadOnlyFile(strPath))
            break;
        const CString strText = LoadOr(IDS_THE_FILE, "The File") + " " + strPath + " "
            + LoadOr(IDS_IS_READ_ONLY, "is read only.");
        MessageBox(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, strText,
                   LoadOr(IDS_OUTLINE_WRITE_TABLE, "Write Table"), MB_OK | MB_ICONEXCLAMATION);
        // The refused path is proposed in the next round. The loop ends with a writable choice or
        // with a cancel.
        strName = strPath;
    }
    // The path's extension decides the format, not the filter picked in the dialog.
    if (ExportOutline(view, strPath, OutlineFormatOfPath(strPath), options, pParent)
        && IsOutlineOpenedAfterExport(strPath))
        platform::OpenWithDesktop(strPath, CString());
}
