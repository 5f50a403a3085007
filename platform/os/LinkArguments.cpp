// Splitting a link's command line into a program and its arguments (see
// LinkArguments.h).
#include "platform/os/LinkArguments.h"

#include <string>
#include <string_view>

namespace platform {

namespace {

// Both functions below separate on this same test, so a line feed or other control character stays
// part of its argument.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<CString> SplitLinkArguments(const CString& parameters)
{
    std::vector<CString> arguments;
    const std::string_view text = parameters.view();
    std::string current;
    bool bInArgument = false;
    bool bQuoted = false;
    for (const char c : text) {
        if (c == '"') {
            bQuoted = !bQuoted;
            // Set even when nothing follows the quote, so that "" yields an empty argument while a
            // run of blanks yields none.
            bInArgument = true;
        } else if (IsBlank(c) && !bQuoted) {
            if (bInArgument)
                arguments.emplace_back(current.c_str(), static_cast<int>(current.size()));
            current.clear();
            bInArgument = false;
        } else {
            current += c;
            bInArgument = true;
        }
    }
    // No blank follows the last argument, so it is stored here, also when its quote was left open.
    if (bInArgument)
        arguments.emplace_back(current.c_str(), static_cast<int>(current.size()));
    return arguments;
}

// line is read again after program is assigned, so the two must not be the same object.
void SplitProgramLine(const CString& line, CString& program, CString& parameters)
{
    const int nLength = line.GetLength();
    if (nLength > 0 && line[0] == '"') {
        const int nClose = line.Find('"', 1);
        if (nClose < 0) {
            program = line.Mid(1);
            parameters.Empty();
            return;
        }
        program = line.Mid(1, nClose - 1);
        // One separating blank after the quote; the rest is the parameters.
        int nRest = nClose + 1;
        // Only one blank goes: "a b"  c gives the program a b and parameters that still start with
        // a blank.
        if (nRest < nLength && IsBlank(line[nRest]))
            ++nRest;
        parameters = line.Mid(nRest);
        return;
    }
    // A line that starts with a blank stops the scan at 0 and gives an empty program.
    int nBlank = 0;
    while (nBlank < nLength && !IsBlank(line[nBlank]))
        ++nBlank;
    program = line.Left(nBlank);
    parameters = nBlank < nLength ? line.Mid(nBlank + 1) : CString();
}

}  // namespace platform
