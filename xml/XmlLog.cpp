// The parse log.
#include "xml/XmlLog.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/os/XdgFolder.h"

namespace {

// Keeps one text log file, framed by a start and a finish line. Open picks the file and writes the
// start line, the << operators append while it is open and otherwise do nothing, and Finish adds
// the closing line before Close. Close alone, as Open and the destructor use it, leaves the finish
// line out.
constexpr const char* kStartLine = "------------------------- Start logging -------------------------\r\n";
constexpr const char* kFinishLine = "------------------------- Finish logging ------------------------\r\n";

}  // namespace

CXMLLog::~CXMLLog()
{
    Close();
}

CXMLLog& CXMLLog::Get()
{
    static CXMLLog s_Log;
    return s_Log;
}

std::string CXMLLog::Folder()
{
    std::string folder = platform::XdgBaseFolder("XDG_STATE_HOME", ".local/state");
    if (folder.empty())
        return std::string();
    // Each level is made when missing: a fresh home has no state folder.
    for (std::size_t n = 1; n <= folder.size(); ++n) {
        // The end of the string counts as a separator: "/a/b" makes "/a", then "/a/b". Results are
        // ignored because levels that exist fail too; the mkdir below shows whether the path
        // works.
        if (n == folder.size() || folder[n] == '/')
            ::mkdir(folder.substr(0, n).c_str(), 0700);
    }
    folder += "/kestrav";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return folder;
}

bool CXMLLog::Start(const char* pszName)
{
    // Open closes the running log before it looks at the name, so a null name must be stopped here
    // to keep that log.
    if (pszName == nullptr && IsOpen())
        return false;
    return Open(pszName);
}

bool CXMLLog::Open(const char* pszName)
{
    Close();
    if (pszName == nullptr || *pszName == '\0')
        return false;
    const std::string folder = Folder();
    if (folder.empty())
        return false;
    std::string name(pszName);
    for (;;) {
        const std::string path = folder + "/" + name;
        m_pFile = std::fopen(path.c_str(), "wb");
        if (m_pFile != nullptr) {
            m_strPath = path;
            break;
        }
        // "_xmlparse.log", then "0xmlparse.log" up to "9xmlparse.log".
        const char c = name[0];
        // A name that starts with a digit goes on from there: "5x" gets five tries, "9x" one.
        if (c == '9')
            return false;
        name[0] = c >= '0' && c <= '8' ? static_cast<char>(c + 1) : '0';
    }
    std::fputs(kStartLine, m_pFile);
    return true;
}

CXMLLog& CXMLLog::operator<<(const char* psz)
{
    if (m_pFile != nullptr && psz != nullptr)
        std::fputs(psz, m_pFile);
    return *this;
}

CXMLLog& CXMLLog::operator<<(int nValue)
{
    if (m_pFile != nullptr)
        std::fprintf(m_pFile, "%d", nValue);
    return *this;
}

void CXMLLog::Finish()
{
    if (m_pFile != nullptr)
        std::fputs(kFinishLine, m_pFile);
    Close();
}

void CXMLLog::Close()
{
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_strPath.clear();
}
