// What a resource script defines, kind by kind, after parsing: the input of
// the emitters. Each resource kind has its own struct and its own table in
// ResourceScript; a new kind adds both here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/rc/Diagnostics.h"

namespace krc {

// One entry of a STRINGTABLE: the text is UTF-8.
struct StringDefinition {
    uint32_t id = 0;
    std::string text;
    SourceLocation location;
};

struct ResourceScript {
    std::optional<unsigned> codePage;                // noted from #pragma code_page
    std::map<uint32_t, StringDefinition> strings;    // all STRINGTABLE blocks, by id
};

}  // namespace krc
