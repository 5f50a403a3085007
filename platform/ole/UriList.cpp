// `text/uri-list` to program paths and back: only local `file:` addresses
// count, and a name reaches the program only when its code page holds it.
#include "platform/ole/UriList.h"

#include <unistd.h>

#include "platform/base/CodePage.h"

namespace platform {
namespace {

bool EqualFoldingAZ(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool IsLocalHost(std::string_view host)
{
    if (host.empty() || EqualFoldingAZ(host, "localhost"))
        return true;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return false;
    return EqualFoldingAZ(host, name);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The file system name of a path part, %-escapes decoded; false for a bad
// escape or one that makes a zero or a '/' inside a name.
bool Unescape(std::string_view part, std::string& name)
{
    name.clear();
    name.reserve(part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            name += part[i];
            continue;
        }
        if (i + 2 >= part.size())
            return false;
        const int high = HexValue(part[i + 1]);
        const int low = HexValue(part[i + 2]);
        if (high < 0 || low < 0)
            return false;
        const char c = static_cast<char>(high * 16 + low);
        if (c == '\0' || c == '/')
            return false;
        name += c;
        i += 2;
    }
    return true;
}

// A local file's path from one address, or false.
bool FileOfUri(std::string_view uri, CString& path)
{
    constexpr std::string_view kScheme = "file:";
    if (uri.size() < kScheme.size() || !EqualFoldingAZ(uri.substr(0, kScheme.size()), kScheme))
        return false;
    std::string_view rest = uri.substr(kScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !IsLocalHost(rest.substr(0, slash)))
            return false;
        rest.remove_prefix(slash);
    }
    // "file:/path" (no authority) is local too; "file:path" is relative.
    if (rest.empty() || rest[0] != '/')
        return false;
    // A query or fragment names no file.
    if (rest.find_first_of("?#") != std::string_view::npos)
        return false;
    std::string fsName;
    if (!Unescape(rest, fsName))
        return false;
    return PathFromFileSystem(fsName, path);
}

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

template <typename Visit>
void ForEachAddress(std::string_view text, Visit visit)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line[0] != '#')
            visit(line);
    }
}

}  // namespace

bool ParseUriList(std::string_view text, std::vector<CString>& files)
{
    files.clear();
    // A zero ends the list, as it ends the text of a selection.
    text = text.substr(0, text.find('\0'));
    if (text.size() > kMaxUriListBytes)
        return false;
    size_t count = 0;
    ForEachAddress(text, [&count](std::string_view) { ++count; });
    if (count > kMaxUriListEntries)
        return false;
    ForEachAddress(text, [&files](std::string_view uri) {
        CString path;
        if (FileOfUri(uri, path))
            files.push_back(path);
    });
    return true;
}

std::string MakeUriList(const std::vector<CString>& files)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string list;
    for (const CString& file : files) {
        const std::string fsName = PathToFileSystem(file);
        list += "file://";
        for (const char c : fsName) {
            const auto byte = static_cast<unsigned char>(c);
            const bool bPlain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
                || (byte >= '0' && byte <= '9')
                || std::string_view("/-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
            if (bPlain) {
                list += c;
            } else {
                list += '%';
                list += kHex[byte >> 4];
                list += kHex[byte & 15];
            }
        }
        list += "\r\n";
    }
    return list;
}

}  // namespace platform
