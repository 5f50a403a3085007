// The table of VK_ names krc accepts in accelerator tables.
#include "tools/rc/AcceleratorKeys.h"

#include <string>

namespace krc {

namespace {

// Turns a VK_ name into its key code in two steps: an exact search of the table, then, for names
// that end in a number, a calculation from the family's first code. Nothing is kept between calls,
// and a name that fits neither step gives an empty result.
struct NamedKey {
    std::string_view name;
    uint16_t code;
};

constexpr NamedKey kKeys[] = {
    {"VK_BACK", 0x08},     {"VK_TAB", 0x09},       {"VK_CLEAR", 0x0C},     {"VK_RETURN", 0x0D},
    {"VK_SHIFT", 0x10},    {"VK_CONTROL", 0x11},   {"VK_MENU", 0x12},      {"VK_PAUSE", 0x13},
    {"VK_CAPITAL", 0x14},  {"VK_ESCAPE", 0x1B},    {"VK_SPACE", 0x20},     {"VK_PRIOR", 0x21},
    {"VK_NEXT", 0x22},     {"VK_END", 0x23},       {"VK_HOME", 0x24},      {"VK_LEFT", 0x25},
    {"VK_UP", 0x26},       {"VK_RIGHT", 0x27},     {"VK_DOWN", 0x28},      {"VK_SELECT", 0x29},
    {"VK_PRINT", 0x2A},    {"VK_EXECUTE", 0x2B},   {"VK_SNAPSHOT", 0x2C},  {"VK_INSERT", 0x2D},
    {"VK_DELETE", 0x2E},   {"VK_HELP", 0x2F},      {"VK_APPS", 0x5D},      {"VK_MULTIPLY", 0x6A},
    {"VK_ADD", 0x6B},      {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D},  {"VK_DECIMAL", 0x6E},
    {"VK_DIVIDE", 0x6F},   {"VK_NUMLOCK", 0x90},   {"VK_SCROLL", 0x91},    {"VK_OEM_1", 0xBA},
    {"VK_OEM_PLUS", 0xBB}, {"VK_OEM_COMMA", 0xBC}, {"VK_OEM_MINUS", 0xBD}, {"VK_OEM_PERIOD", 0xBE},
    {"VK_OEM_2", 0xBF},    {"VK_OEM_3", 0xC0},     {"VK_OEM_4", 0xDB},     {"VK_OEM_5", 0xDC},
    {"VK_OEM_6", 0xDD},    {"VK_OEM_7", 0xDE},
};

}  // namespace

std::optional<uint16_t> VirtualKeyByName(std::string_view name)
{
    for (const NamedKey& key : kKeys) {
        if (key.name == name)
            return key.code;
    }
    // The numbered families: VK_NUMPAD0..9 and VK_F1..F24.
    const auto number = [&](std::string_view prefix, int low, int high) -> std::optional<int> {
        // A bare prefix is refused, so the first digit read below exists. At most two characters
        // may follow, which also keeps value small.
        if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()
            || name.size() > prefix.size() + 2)
            return std::nullopt;
        int value = 0;
        for (char c : name.substr(prefix.size())) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (name[prefix.size()] == '0' && name.size() > prefix.size() + 1)
            return std::nullopt;  // no leading zeros: "VK_F01" is no key
        // "VK_F25" and "VK_NUMPAD10" parse as numbers but end here.
        if (value < low || value > high)
            return std::nullopt;
        return value;
    };
    // Tests whether a number was found, not its value, so "VK_NUMPAD0" counts and gives 0x60;
    // "VK_NUMPAD7" gives 0x67.
    if (auto digit = number("VK_NUMPAD", 0, 9))
        return static_cast<uint16_t>(0x60 + *digit);
    // The family starts at 1, hence the - 1: "VK_F1" is 0x70, "VK_F10" 0x79 and "VK_F24" 0x87.
    if (auto function = number("VK_F", 1, 24))
        return static_cast<uint16_t>(0x70 + *function - 1);
    return std::nullopt;
}

}  // namespace krc
