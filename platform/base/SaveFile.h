// CSaveFile: the one way the program replaces a file on disk. New content is
// written to a temporary file in the target's folder and renamed over the
// target only when all of it is on the disk, so a reader (or the next start
// after a crash) sees the old file or the whole new one, never a mixture.
// It is a CFile, so a CArchive can store through it, and it hands C-stdio
// writers (libpng, libjpeg, the PostScript writer) a FILE* over the same file.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

#include "platform/base/File.h"

class CSaveFile : public CFile {
public:
    CSaveFile() = default;
    // A save that was neither committed nor aborted is aborted: the target
    // stays as it was.
    ~CSaveFile() override;

    // Starts replacing pszFileName (a program path). A target that is a
    // symbolic link stays a link: the file it leads to (through a chain of at
    // most 40 links, relative ones read from the link's folder) is replaced.
    // The new file gets the old file's permission bits (set-id bits are
    // dropped) and owner where the process may give them, or 0666 less the
    // process's umask for a new file. Refused, with the target untouched:
    // a folder or other non-regular target, an existing file the process may
    // not write (as saving over a read-only file fails on Windows), and a
    // folder that cannot take the temporary file. On failure returns FALSE
    // and, when pError is given, fills it with the cause, errno and the
    // target's program path.
    BOOL Open(LPCTSTR pszFileName, CFileException* pError = nullptr);
    // The CFile form, for code that opens files through the base class. The
    // flags must ask for writing; modeNoTruncate is refused (EINVAL), since a
    // save always writes the whole file. Creation and sharing flags change
    // nothing.
    BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // A write-only C stream over the temporary file, null while no save is
    // open. It belongs to the save: never fclose it. Write through the stream
    // or through CFile::Write, not both in one save (each keeps its own
    // position). A failed stream write sets the stream's error flag; Commit
    // reports it with the errno of the failure (ENOSPC, EFBIG, EIO...).
    FILE* GetStream() const { return m_pStream; }

    // Makes the new content the target: flushes the stream, syncs the data
    // to the disk, closes the file, renames it over the target and syncs the
    // folder. On failure (an earlier write error included) the temporary
    // file is removed, the target is as it was, and FALSE comes back with
    // pError filled. Either way the save is over afterwards.
    BOOL Commit(CFileException* pError = nullptr);
    // Commit with CFile::Close's contract: throws the CFileException.
    void Close() override;
    // Drops the new content; the target is as it was. Never throws.
    void Abort() override;

    // The file system name of the file that Commit replaces (links
    // resolved); empty while no save is open.
    const std::string& GetTargetName() const { return m_strTarget; }

private:
    // Removes whatever the save has made so far.
    void Discard();
    // Records a failure: the temporary file is removed and pError filled.
    BOOL Fail(int err, CFileException* pError);

    static ssize_t StreamWrite(void* cookie, const char* data, size_t size);
    static int StreamSeek(void* cookie, off64_t* offset, int whence);

    std::string m_strTarget;    // file system name, links resolved
    std::string m_strTemp;      // the temporary file; empty when none exists
    FILE* m_pStream = nullptr;  // owned; writes go to m_hFile
    int m_nStreamError = 0;     // errno of the first failed stream write
};
