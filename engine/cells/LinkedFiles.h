// Opening the documents and files that hyperlinks name, after the stored path
// failed: the linked file is looked for again where it may have moved to.
#pragma once

#include "platform/base/String.h"

// Opens a linked document of the program: the stored path when its file
// exists there, else the path that LocateMovedFile finds from the base folder,
// through the application's open dispatcher with the target inside the
// document. 1 when a document was opened, else 0 (also when no application
// is installed).
int OpenLinkedDocument(const CString& baseFolder, const CString& storedPath, const CString& target);

// Opens a linked file of another program with the desktop's default
// application (platform::OpenWithDesktop) at the path LocateMovedFile finds;
// a stored "file:" URL is taken as the path it names. A file found
// elsewhere than stored, or one that is a program (platform::IsProgramFile),
// is opened only after the user agrees in one Yes/No message box. Returns
// the opener's code: above 32 on success, SE_ERR_FNF when nothing was found
// (or the URL is malformed), platform::kOpenDeclined when the user declined.
int ShellOpenLinkedFile(const CString& baseFolder, const CString& storedAddress, const CString& parameters);
