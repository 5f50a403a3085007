// A fixture for tests that compile one script: writes it as main.rc in a
// fresh folder, compiles it and gives back the output or the fault, the
// fault's path made relative to the folder so expectations read "main.rc(3)".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/rc/KrcTestSupport.h"

namespace krctest {

class CompileScriptTest : public ::testing::Test {
protected:
    // Compiles script as main.rc; on a fault, error holds the message.
    bool Compile(const std::string& script, krc::CompileOutput& output, std::string& error,
                 const krc::CompileOptions& options = ScriptFolder::DefaultOptions())
    {
        m_folder.Write("main.rc", script);
        const bool ok = m_folder.Compile("main.rc", output, error, options);
        const std::string prefix = m_folder.Dir() + "/";
        if (error.rfind(prefix, 0) == 0)
            error.erase(0, prefix.size());
        return ok;
    }

    // The fault compiling script reports, or "<no error>".
    std::string Fault(const std::string& script)
    {
        krc::CompileOutput output;
        std::string error;
        return Compile(script, output, error) ? "<no error>" : error;
    }

    ScriptFolder m_folder;
};

}  // namespace krctest
