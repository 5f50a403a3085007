// What the general utilities ask of the application shell and the library
// bar, which live above this library: small interfaces that those subsystems
// implement and install. Until one is installed the utilities behave as with
// no application and no library bar (their results are 0).
#pragma once

#include "platform/base/String.h"

// The application's open dispatcher (CVelmoraApp::OpenFileByType): opens a
// file by its upper-cased extension (document, library, workspace, template,
// XML), then goes to the target inside the document. TRUE when a document
// was opened; on failure the application has shown its own message.
class CAppDocumentOpener {
public:
    virtual ~CAppDocumentOpener() = default;
    virtual BOOL OpenFileByType(const CString& path, const CString& target, int flag) = 0;
};

// The main frame's library bar (CLibraryBar) as far as the library queries
// need it: its selection and the master shape of the selected item.
class CLibraryBarSelection {
public:
    virtual ~CLibraryBarSelection() = default;
    // TRUE when the bar is visible, a library is selected and, with wantItem,
    // an item of it is selected.
    virtual BOOL HasSelection(BOOL wantItem) const = 0;
    // TRUE when an item index is selected.
    virtual BOOL HasSelectedItem() const = 0;
    // TRUE when the selected item has a master shape (GetSelectedItem is not
    // null); the two questions below are asked only then.
    virtual BOOL HasSelectedMaster() const = 0;
    // CPaint::Is2D of the selected master shape.
    virtual BOOL IsSelectedMaster2D() const = 0;
    // CPaint::GetLockAspect of the selected master shape.
    virtual BOOL GetSelectedMasterLockAspect() const = 0;
};

// Installs the application's implementations (not owned: they must outlive
// their installation; install null before destroying them). Null restores
// "no application" / "no library bar".
void SetAppDocumentOpener(CAppDocumentOpener* opener);
CAppDocumentOpener* GetAppDocumentOpener();
void SetLibraryBarSelection(CLibraryBarSelection* selection);
CLibraryBarSelection* GetLibraryBarSelection();
