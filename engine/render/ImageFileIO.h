// File access of the image layer: C streams read from program paths, for
// the readers here and for the dialog library's picture preview. Pictures
// are saved through CSaveFile (platform/base/SaveFile.h), as every file of
// the program is.
#pragma once

#include <cstdio>

#include "platform/base/WinTypes.h"

namespace imagefile {

// A stream read from a program path (ANSI code page, '\' or '/'); null when
// the file cannot be opened. The caller closes it (ReadStream does).
FILE* OpenForRead(LPCTSTR path);

// Closes a read stream when it goes out of scope.
class ReadStream {
public:
    explicit ReadStream(LPCTSTR path)
        : m_pFile(OpenForRead(path))
    {
    }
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

// Whether n bytes could be read from the stream into buffer; a short read
// leaves the stream wherever it stopped.
bool ReadExactly(FILE* file, void* buffer, size_t n);

}  // namespace imagefile
