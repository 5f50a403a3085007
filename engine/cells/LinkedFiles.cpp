// Opening linked documents and files that may have moved (see LinkedFiles.h).
// Unlike the shell's plain "open", a file relocated by name needs the user's
// consent first, and the platform's opener asks before anything that would
// run as a program: a document cannot start programs behind the user's back.
#include "engine/cells/LinkedFiles.h"

#include <sys/stat.h>

#include "engine/cells/FileSearch.h"
#include "engine/cells/PathUtil.h"
#include "engine/cells/ShellServices.h"
#include "platform/os/Address.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "resources/EngineIds.h"

namespace {

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat infoA;
    struct stat infoB;
    return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev
        && infoA.st_ino == infoB.st_ino;
}

// Asks whether to go on; the prompt names the file.
bool UserConfirms(UINT promptId, const CString& path)
{
    CString prompt;
    prompt.Format(promptId, static_cast<LPCTSTR>(path));
    if (prompt.IsEmpty())
        prompt = path;
    return AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

int OpenLinkedDocument(const CString& baseFolder, const CString& storedPath, const CString& target)
{
    CString path;
    if (FileExistsInFolder(GetFileName(storedPath), GetFolderPart(storedPath)))
        path = storedPath;
    else
        path = LocateMovedFile(baseFolder, storedPath);
    if (path.IsEmpty())
        return 0;
    CAppDocumentOpener* app = GetAppDocumentOpener();
    if (!app)
        return 0;
    const CString onDisk = ResolveStoredPath(path);
    return app->OpenFileByType(onDisk.IsEmpty() ? path : onDisk, target, 1) ? 1 : 0;
}

int ShellOpenLinkedFile(const CString& baseFolder, const CString& storedAddress, const CString& parameters)
{
    // A "file:" URL names its path; it is looked for and checked as a path.
    CString storedPath = storedAddress;
    if (platform::UrlScheme(storedAddress) == "file" && !platform::FileUrlToPath(storedAddress, storedPath))
        return SE_ERR_FNF;
    const CString located = LocateMovedFile(baseFolder, storedPath);
    std::string fsLocated;
    if (located.IsEmpty() || !FindStoredPathOnDisk(located, fsLocated))
        return SE_ERR_FNF;
    const CString path = ResolveStoredPath(located);

    std::string fsStored;
    const bool relocated = !FindStoredPathOnDisk(storedPath, fsStored) || !SameEntry(fsStored, fsLocated);
    // One question: the opener's warning before a program covers a
    // relocated program too. Declining is told apart from a refusal of the
    // system.
    if (relocated && !platform::IsProgramFile(fsLocated) && !UserConfirms(IDS_CONFIRM_OPEN_RELOCATED, path))
        return platform::kOpenDeclined;
    return platform::OpenWithDesktop(path, parameters);
}
