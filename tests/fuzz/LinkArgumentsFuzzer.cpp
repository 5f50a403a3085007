// Fuzz target: a link's command line split into the program and the
// argument vector a program start hands on. Whatever the address, the
// vector is the program part followed by the arguments a plain reference
// splitter finds (blanks separate, quotes group and go): nothing is added
// in front of the program (no shell, no "-c"), no argument keeps a quote,
// and the arguments hold no more bytes than the parameters did.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/LinkArguments.h"

namespace {

// The reference: one pass, a state per byte.
std::vector<std::string> ReferenceSplit(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    bool bStarted = false;
    bool bQuoted = false;
    for (char c : text) {
        if (c == '"') {
            bQuoted = !bQuoted;
            bStarted = true;
        } else if ((c == ' ' || c == '\t') && !bQuoted) {
            if (bStarted)
                out.push_back(current);
            current.clear();
            bStarted = false;
        } else {
            current += c;
            bStarted = true;
        }
    }
    if (bStarted)
        out.push_back(current);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const CString address(line.data(), static_cast<int>(line.size()));

    CString program;
    CString parameters;
    platform::SplitProgramLine(address, program, parameters);
    if (program.GetLength() + parameters.GetLength() > address.GetLength())
        std::abort();

    const std::vector<CString> arguments = platform::SplitLinkArguments(parameters);
    std::vector<std::string> argv{std::string(program.view())};
    size_t nBytes = 0;
    for (const CString& argument : arguments) {
        if (argument.Find('"') >= 0)
            std::abort();
        nBytes += static_cast<size_t>(argument.GetLength());
        argv.emplace_back(argument.view());
    }
    if (nBytes > static_cast<size_t>(parameters.GetLength()))
        std::abort();
    // The vector is exactly the program and the reference's arguments.
    const std::vector<std::string> expected = ReferenceSplit(std::string(parameters.view()));
    if (argv.size() != expected.size() + 1 || argv[0] != std::string(program.view()))
        std::abort();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (argv[i + 1] != expected[i])
            std::abort();
    }
    // The whole line split as parameters obeys the same law.
    if (platform::SplitLinkArguments(address).size() != ReferenceSplit(line).size())
        std::abort();
    return 0;
}
