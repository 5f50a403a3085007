// File access of the image layer: read streams from program paths.
#include "engine/render/ImageFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"

namespace imagefile {

FILE* OpenForRead(LPCTSTR path)
{
    if (!path || !*path)
        return nullptr;
    std::string fsPath = platform::PathToFileSystem(path);
    int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // A folder opens for reading but is no picture.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f)
        ::close(fd);
    return f;
}

ReadStream::~ReadStream()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

long RemainingBytes(FILE* file)
{
    long pos = std::ftell(file);
    if (pos < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(file);
    if (std::fseek(file, pos, SEEK_SET) != 0 || end < pos)
        return -1;
    return end - pos;
}

bool ReadExactly(FILE* file, void* buffer, size_t n)
{
    return std::fread(buffer, 1, n, file) == n;
}

}  // namespace imagefile
