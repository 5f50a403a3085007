// Schemes of URLs and "file:" URLs as program paths (see Address.h).
#include "platform/os/Address.h"

#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"

namespace platform {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Percent escapes decoded; false for a malformed escape or a NUL, which no
// file name may hold.
bool PercentDecode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "a%2" has size 3 with the '%' at 1, and 1 + 2 >= 3
        // refuses it before either digit is read.
        if (i + 2 >= text.size())
            return false;
        const int high = platform::HexDigitValue(text[i + 1]);
        const int low = platform::HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return false;
        // The result is one raw byte, not a character: "%C3" gives 12 * 16 + 3 = 195, which may be
        // only part of a UTF-8 sequence.
        out += char(high * 16 + low);
        i += 2;
    }
    return true;
}

}  // namespace

CString UrlScheme(const CString& address)
{
    const int length = address.GetLength();
    // Two scheme characters and the colon make the shortest match; the length test also keeps
    // address[0] from being read in an empty text.
    if (length < 3 || !IsAsciiLetter(address[0]))
        return CString();
    for (int i = 1; i < length; ++i) {
        const char c = address[i];
        if (c == ':') {
            if (i < 2)
                return CString();
            CString scheme = address.Left(i);
            scheme.MakeLower();
            return scheme;
        }
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return CString();
    }
    return CString();
}

bool FileUrlToPath(const CString& url, CString& path)
{
    path.Empty();
    // A match proves that the text starts with five characters, "file:" in some letter case, so
    // substr(5) below stays in range.
    if (UrlScheme(url) != "file")
        return false;
    // Converted before the escapes are decoded: those already stand for UTF-8 bytes and must not
    // pass through the code page conversion.
    std::string rest = AnsiToUtf8(url.view().substr(5));
    // Cut while still escaped, so that "%3F" or "%23" stays part of the name.
    rest = rest.substr(0, rest.find_first_of("?#"));

    std::string host;
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return false;
        // For "//host/dir/x" the slash is at 6, which leaves "host" here and "/dir/x" in rest;
        // "///dir/x" gives an empty host.
        host = rest.substr(2, slash - 2);
        rest.erase(0, slash);
        if (CompareNoCaseAscii(host.c_str(), "localhost") == 0)
            host.clear();
    }
    if (rest.empty() || rest[0] != '/')
        return false;

    std::string fsName;
    if (!PercentDecode(rest, fsName))
        return false;
    if (!host.empty()) {
        std::string decodedHost;
        if (!PercentDecode(host, decodedHost))
            return false;
        fsName = "//" + decodedHost + fsName;
    } else if (fsName.size() >= 3 && fsName[0] == '/' && IsAsciiLetter(fsName[1]) && fsName[2] == ':'
               && (fsName.size() == 3 || fsName[3] == '/')) {
        fsName.erase(0, 1);  // "/C:/dir" is the drive path "C:/dir"
    }
    CString converted;
    // Converted into a local, so path is still empty when this fails.
    if (!PathFromFileSystem(fsName, converted))
        return false;
    path = converted;
    return true;
}

}  // namespace platform
