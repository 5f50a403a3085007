// The keys and flags of accelerator tables as krc writes them: the VK_ names
// a script may use for virtual keys, and the bits of an entry's flags byte.
// They are the platform's numbers (platform/user/Keyboard.h and
// Accelerator.h), repeated here because krc is built before the platform;
// the platform's tests load a compiled table and compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace krc {

constexpr uint8_t kAccelVirtKey = 0x01;
constexpr uint8_t kAccelNoInvert = 0x02;
constexpr uint8_t kAccelShift = 0x04;
constexpr uint8_t kAccelControl = 0x08;
constexpr uint8_t kAccelAlt = 0x10;

// The virtual-key code of a VK_ name (the case as written, like the
// platform's macros); none for a name this compiler does not know.
std::optional<uint16_t> VirtualKeyByName(std::string_view name);

}  // namespace krc
