// File access of the image layer: read streams and replace-on-commit output.
#include "engine/render/ImageFileIO.h"

#include <cstdlib>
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
    struct stat st{};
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

OutputFile::~OutputFile()
{
    Abandon();
}

bool OutputFile::Open(LPCTSTR path)
{
    Abandon();
    if (!path || !*path)
        return false;
    m_strTarget = platform::PathToFileSystem(path);
    m_strTemp = m_strTarget + ".XXXXXX";
    int fd = ::mkostemp(m_strTemp.data(), O_CLOEXEC);
    if (fd < 0) {
        m_strTemp.clear();
        return false;
    }
    // mkostemp makes the file private; a picture gets the usual permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_pFile = ::fdopen(fd, "wb");
    if (!m_pFile) {
        ::close(fd);
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
        return false;
    }
    return true;
}

bool OutputFile::Commit()
{
    if (!m_pFile)
        return false;
    // No fsync: pictures are exports that can be made again, and the file
    // systems in use order the data before the rename that replaces a file.
    bool ok = std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
    ok = std::fclose(m_pFile) == 0 && ok;
    m_pFile = nullptr;
    if (ok && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
        m_strTemp.clear();
        return true;
    }
    Abandon();
    return false;
}

void OutputFile::Abandon()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

}  // namespace imagefile
