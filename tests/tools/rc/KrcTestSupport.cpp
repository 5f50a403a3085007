// Helpers of the resource compiler's tests (see KrcTestSupport.h).
#include "tests/tools/rc/KrcTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace krctest {

namespace fs = std::filesystem;

namespace {

// Gives each ScriptFolder a numbered directory of its own below one temporary root, which is named
// by process id so that test programs running together stay apart. The root object is made on
// first use and deletes the whole tree when the program ends. Tests write scripts into their
// folder and compile them by name.
struct TempRoot {
    fs::path path = fs::temp_directory_path() / ("krc-tests-" + std::to_string(::getpid()));
    ~TempRoot()
    {
        // With an error code remove_all reports failures without throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Root()
{
    static TempRoot root;
    return root.path;
}

}  // namespace

ScriptFolder::ScriptFolder()
{
    static int counter = 0;
    fs::path dir = Root() / ("scripts-" + std::to_string(++counter));
    // An earlier process with the same id may have left files here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    m_dir = dir.string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ScriptFolder::Write(const std::string& name, const std::string& content) const
{
    std::string path = Path(name);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

krc::CompileOptions ScriptFolder::DefaultOptions()
{
    krc::CompileOptions options;
    options.moduleName = "test";
    return options;
}

bool ScriptFolder::Compile(const std::string& name, krc::CompileOutput& output, std::string& error,
                           const krc::CompileOptions& options) const
{
    try {
        output = krc::CompileScript(Path(name), options);
        error.clear();
        return true;
    } catch (const krc::CompileError& e) {
        // Only script faults become a false result; other exceptions reach the test.
        error = e.what();
        return false;
    }
}

}  // namespace krctest
