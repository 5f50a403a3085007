// Shared test helpers (see TestEnv.h and Require.h).
#include "tests/support/TestEnv.h"
#include "tests/support/Require.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testenv {

namespace fs = std::filesystem;

// Test folders hang below one root per process, named after the process id so that test programs
// running side by side keep apart. The root is made on first use and its path kept; MakeTempDir
// numbers its folders below it, and RemoveTempRoot deletes the whole tree. The other helpers stand
// alone: they read the environment, or handle whole files as byte strings.
static fs::path TempRoot()
{
    static fs::path root = [] {
        fs::path base = fs::temp_directory_path() / ("kestrav-tests-" + std::to_string(::getpid()));
        fs::create_directories(base);
        return base;
    }();
    return root;
}

std::string MakeTempDir(const char* name)
{
    static int counter = 0;
    fs::path dir = TempRoot() / (std::string(name) + "-" + std::to_string(++counter));
    // An earlier process with the same id may have left files here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

bool RunningInCi()
{
    const char* value = std::getenv("CI");
    if (value == nullptr)
        return false;
    const std::string text = value;
    // The match is exact: "False" or "no" counts as CI.
    return !(text.empty() || text == "0" || text == "false");
}

std::string DataPath(const char* relative)
{
    const char* root = std::getenv("KESTRAV_TEST_DATA");
    return (fs::path(root ? root : "tests/data") / relative).string();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void RemoveTempRoot()
{
    std::error_code ec;
    // With an error code, a failed removal does not throw.
    fs::remove_all(TempRoot(), ec);
}

std::string FirstByteDifference(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    // "abc" and "abcd" stop at n = 3 and differ in length alone: byte 3 of 3 and 4.
    if (n == a.size() && n == b.size())
        return "";
    return "first difference at byte " + std::to_string(n) + " of " + std::to_string(a.size()) + " and "
        + std::to_string(b.size());
}

}  // namespace testenv
