// Where a token came from and the one error type of the resource compiler.
// Every failure while reading a script is a CompileError carrying the file
// and line, printed as "file:line: error: message" so editors can jump to it.
#pragma once

#include <stdexcept>
#include <string>

namespace krc {

struct SourceLocation {
    std::string file;
    int line = 0;  // 1-based; 0 when the error concerns the whole file
};

class CompileError : public std::runtime_error {
public:
    CompileError(SourceLocation location, const std::string& message);

    const SourceLocation& Location() const { return m_location; }
    const std::string& Message() const { return m_message; }

private:
    SourceLocation m_location;
    std::string m_message;
};

// "file:line" (or "file" alone for line 0).
std::string FormatLocation(const SourceLocation& location);

}  // namespace krc
