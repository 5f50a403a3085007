// Helpers of the resource compiler's tests: a fresh private folder per test
// (below one temporary root removed when the program ends) to write scripts
// and headers into, and compilation that returns the result or the error.
#pragma once

#include <string>

#include "tools/rc/Compiler.h"

namespace krctest {

class ScriptFolder {
public:
    ScriptFolder();

    // Writes a file (folders in the name are created) and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    const std::string& Dir() const { return m_dir; }

    // Compiles a script of this folder; on a fault, error holds the message.
    bool Compile(const std::string& name, krc::CompileOutput& output, std::string& error,
                 const krc::CompileOptions& options = DefaultOptions()) const;

    static krc::CompileOptions DefaultOptions();

private:
    std::string m_dir;
};

// Whole file contents ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace krctest
