// The resource compiler as a whole: script in, C++ module source and the
// list of files read out; and the krc command line around it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/rc/ResourceModel.h"

namespace krc {

struct CompileOptions {
    std::string moduleName;
    std::optional<int> order;  // default: DefaultModuleOrder(moduleName)
    std::vector<std::string> includeDirs;
    std::vector<std::pair<std::string, std::string>> defines;
};

struct CompileOutput {
    ResourceScript script;
    std::string source;                     // the generated C++
    std::vector<std::string> dependencies;  // the script, every file it included, then the data files
};

// Throws CompileError on the first fault in the script.
CompileOutput CompileScript(const std::string& scriptPath, const CompileOptions& options);

// "target: dep1 dep2\n" with the characters make and ninja treat specially
// (blank, '#', '$', '\' before them) escaped.
std::string FormatDepfile(const std::string& target, const std::vector<std::string>& dependencies);

// krc --module NAME [--order N] [-I DIR]... [-D NAME[=VALUE]]... [--depfile FILE] -o OUT.cpp SCRIPT.rc
// Returns the exit code: 0 done, 1 a fault in the script or a file that
// could not be written (nothing is written then), 2 a bad command line.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& err);

}  // namespace krc
