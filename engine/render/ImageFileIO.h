// File access of the image layer (private to engine/render): C streams
// opened from program paths, and the output file that replaces its target
// only when the whole picture was written, so that a failed save leaves the
// old file as it was.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base/WinTypes.h"

namespace imagefile {

// A stream read from a program path (ANSI code page, '\' or '/'); null when
// the file cannot be opened. The caller closes it (ReadStream does).
FILE* OpenForRead(LPCTSTR path);

// Closes a read stream when it goes out of scope.
class ReadStream {
public:
    explicit ReadStream(LPCTSTR path) : m_pFile(OpenForRead(path)) {}
    ~ReadStream();
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;
    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile = nullptr;  // owned
};

// The bytes from the stream's position to its end; -1 when the stream
// cannot tell (not seekable). The position is kept.
long RemainingBytes(FILE* file);

// A new file written through a temporary file in the target's folder.
// Commit flushes it and renames it over the target; a writer
// destroyed without a successful Commit removes the temporary file and
// leaves the target untouched.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file; false when the folder cannot take it.
    bool Open(LPCTSTR path);
    FILE* Get() const { return m_pFile; }
    // True when every write so far succeeded and the file now replaces the
    // target. Closes the stream in every case.
    bool Commit();
    // Drops the temporary file.
    void Abandon();

private:
    FILE* m_pFile = nullptr;  // owned
    std::string m_strTarget;  // file system names
    std::string m_strTemp;
};

}  // namespace imagefile
