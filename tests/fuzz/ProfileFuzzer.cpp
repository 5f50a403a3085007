// Fuzz target: the settings file (the profile), whatever another program or
// a damaged disk left in it. Its text is read as a profile, whose text reads
// back to the same text; every entry of every section named in it is found;
// then the file is read as the program reads its settings: each entry as a
// string and as a number, and the recent-file list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/WinApp.h"
#include "platform/os/ProfileFile.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "ProfileFuzzer: %s\n", what);
    std::abort();
}

// The settings file of this process.
const std::string& ProfilePath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrav-profile-fuzz-" + std::to_string(::getpid())
            + ".ini";
    }();
    return path;
}

// The names between '[' and ']' at the start of the text's lines: the
// sections a reader may look for.
std::vector<std::string> SectionNames(std::string_view text)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < text.size() && names.size() < 64;) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        const size_t close = line.find(']');
        if (!line.empty() && line[0] == '[' && close != std::string_view::npos)
            names.emplace_back(line.substr(1, close - 1));
        at = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CWinApp* pApp = [] {
        auto* p = new CWinApp("Profile Fuzz");
        p->m_pszProfileName = ProfilePath().c_str();
        return p;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CProfileFile profile;
    profile.LoadText(text);
    const std::string written = profile.Text();
    CProfileFile again;
    again.LoadText(written);
    if (again.Text() != written)
        Fail("the profile's text does not read back");

    const std::vector<std::string> sections = SectionNames(text);
    for (const std::string& section : sections) {
        for (const std::string& key : profile.Keys(section)) {
            std::string value;
            if (!profile.Find(section, key, value))
                Fail("a key of a section is not found");
            if (value.find('\n') != std::string::npos)
                Fail("a value holds a line break");
        }
    }

    {
        std::ofstream out(ProfilePath(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    for (const std::string& section : sections) {
        // Names the program's text cannot hold are passed over, as the
        // program never asks for them.
        if (section.find('\0') != std::string::npos)
            continue;
        for (const std::string& key : profile.Keys(section)) {
            if (key.find('\0') != std::string::npos)
                continue;
            pApp->GetProfileString(section.c_str(), key.c_str(), "");
            pApp->GetProfileInt(section.c_str(), key.c_str(), -1);
        }
    }
    pApp->LoadStdProfileSettings(16);
    return 0;
}
