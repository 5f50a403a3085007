// The compiler's error type and location formatting.
#include "tools/rc/Diagnostics.h"

namespace krc {

// Builds the text of compile errors, with the location in front of the message, and also keeps
// both parts for separate access.
std::string FormatLocation(const SourceLocation& location)
{
    if (location.line <= 0)
        return location.file;
    return location.file + ":" + std::to_string(location.line);
}

// The base class is initialised first, so the location is formatted before it is moved from.
CompileError::CompileError(SourceLocation location, const std::string& message)
    : std::runtime_error(FormatLocation(location) + ": error: " + message)
    , m_location(std::move(location))
    , m_message(message)
{
}

}  // namespace krc
