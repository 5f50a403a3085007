// CSearchDoc: one map of a find-and-replace search list: a document open in
// a window, or a file the search reads itself when the cycle reaches it and
// holds privately (no window, in no list of the application) until a match
// shows it. MakeFullPath: the absolute form of a path.
#pragma once

#include <sys/types.h>

#include "platform/base/String.h"

class CVelmoraDoc;

class CSearchDoc {
public:
    CSearchDoc() = default;
    CSearchDoc(const CSearchDoc&) = delete;
    CSearchDoc& operator=(const CSearchDoc&) = delete;
    // A document held privately dies with its record; a shown one belongs
    // to the application.
    ~CSearchDoc();

    // Lets a private document go (a map without a match, after its page);
    // the record keeps its path and reads the file again when needed.
    void ReleasePrivate();
    // The file's identity: device and inode when the file exists, else the
    // absolute path. Two records of one file have equal identities.
    bool IsSameFile(const CSearchDoc& other) const;
    bool IsSameFile(const CString& strPath) const;
    // Takes the identity of m_strPath from the file system.
    void TakeIdentity();

    CVelmoraDoc* m_pDoc = nullptr;  // owned while m_bShown is 0
    int m_bShown = 0;
    CString m_strPath;
    int m_bUseStartPage = 0;
    int m_nStartPage = -1;
    // The page name a link asked for, resolved when the file is read.
    CString m_strStartPageName;
    // The file's device and inode; m_bHasIdentity 0 when it has none.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    int m_bHasIdentity = 0;
};

// The absolute form of a path relative to the process's current directory,
// '.' and '..' parts resolved, with no length limit; an empty text when the
// path is empty or names nothing that exists.
CString MakeFullPath(const CString& strPath);
