// Fuzz target: arbitrary bytes as the glyph list file, read as the PostScript
// fonts read it on first use, then asked for the names of every code of the
// Western code page and of a spread of Unicode values. Whatever the file, the
// reader stays within it and every name is one a PostScript font can take:
// empty, or letters, digits, '.' and '_' only, at most 63 of them.
#include "engine/render/PostScriptGlyphNames.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One file per process, written again for each input.
const std::string& ListPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/kestrav-glyphlist-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

void CheckName(const CString& strName)
{
    const std::string& s = strName.str();
    if (s.size() > 63)
        std::abort();
    for (char c : s) {
        const bool bNameChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '.' || c == '_';
        if (!bNameChar)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(ListPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    const bool bWritten = size == 0 || std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!bWritten)
        return 0;
    PsResetGlyphList(ListPath().c_str());
    (void)PsGlyphListSize();
    for (int nCode = 0; nCode < 256; ++nCode)
        CheckName(PsGlyphName(nCode, 1252));
    for (DWORD nUnicode : {0x0u, 0x41u, 0xC5u, 0x20ACu, 0xFB01u, 0xFFFFu, 0x1F600u, 0x10FFFFu, 0x110000u})
        CheckName(PsGlyphNameOfUnicode(nUnicode));
    return 0;
}
