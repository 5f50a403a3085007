// The download folder from the desktop's user-dirs.dirs file.
#include "platform/os/DownloadFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/os/XdgFolder.h"

namespace platform {
namespace {

// The file is a handful of lines: anything larger is not the desktop's.
constexpr std::streamoff kMaxFileBytes = 64 * 1024;

std::string Home()
{
    const char* pszHome = std::getenv("HOME");
    return pszHome != nullptr && pszHome[0] == '/' ? pszHome : "";
}

bool IsFolder(const std::string& fsPath)
{
    struct stat st {};
    return !fsPath.empty() && ::stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of a user-dirs.dirs setting (e.g. "XDG_DOWNLOAD_DIR") as a file
// system path, or "".
std::string ReadSetting(const std::string& home, const std::string& key)
{
    const std::string config = platform::XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty())
        return "";
    std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
    std::string line;
    std::streamoff nRead = 0;
    std::string value;
    while (nRead < kMaxFileBytes && std::getline(file, line)) {
        nRead += static_cast<std::streamoff>(line.size()) + 1;
        const size_t nFirst = line.find_first_not_of(" \t");
        if (nFirst == std::string::npos || line.compare(nFirst, key.size() + 1, key + "=") != 0)
            continue;
        std::string text = line.substr(nFirst + key.size() + 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.pop_back();
        if (text.size() < 2 || text.front() != '"' || text.back() != '"')
            continue;
        text = text.substr(1, text.size() - 2);
        // The file's own escapes: a backslash keeps the next character.
        std::string unescaped;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            unescaped += text[i];
        }
        if (unescaped.compare(0, 5, "$HOME") == 0 && (unescaped.size() == 5 || unescaped[5] == '/'))
            value = home.empty() ? "" : home + unescaped.substr(5);
        else if (!unescaped.empty() && unescaped[0] == '/')
            value = unescaped;
        // The last setting wins, as the shell that sources the file sees it.
    }
    return value;
}

}  // namespace

CString GetDownloadFolder()
{
    return GetUserDirFolder("XDG_DOWNLOAD_DIR");
}

CString GetDocumentsFolder()
{
    return GetUserDirFolder("XDG_DOCUMENTS_DIR");
}

CString GetUserDirFolder(const char* pszSetting)
{
    const std::string home = Home();
    CString path;
    if (const std::string setting = ReadSetting(home, pszSetting);
        IsFolder(setting) && PathFromFileSystem(setting, path))
        return path;
    if (!home.empty() && PathFromFileSystem(home, path))
        return path;
    return CString();
}

}  // namespace platform
