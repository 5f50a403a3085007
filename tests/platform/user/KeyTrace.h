// Key messages written as text for the keyboard tests' expectations:
// "KEYDOWN", "SYSCHAR" and the like, and whole "SYSKEYDOWN 46 20210001"
// lines. Header only, so the GTK host's tests can use it as well.
#pragma once

#include <cstdio>
#include <string>

#include "platform/user/Messages.h"

namespace wmtest {

// The name of a key or character message without its "WM_"; nullptr for
// any other message.
inline const char* KeyMessageName(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
        return "KEYDOWN";
    case WM_KEYUP:
        return "KEYUP";
    case WM_SYSKEYDOWN:
        return "SYSKEYDOWN";
    case WM_SYSKEYUP:
        return "SYSKEYUP";
    case WM_CHAR:
        return "CHAR";
    case WM_SYSCHAR:
        return "SYSCHAR";
    default:
        return nullptr;
    }
}

// "KEYDOWN 41 001E0001\n": a key message with its wParam and lParam in hex;
// "" when message is not a key or character message.
inline std::string KeyTraceLine(UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = KeyMessageName(message);
    if (name == nullptr)
        return {};
    char line[64];
    std::snprintf(line, sizeof line, "%s %02X %08X\n", name, static_cast<unsigned>(wParam),
                  static_cast<unsigned>(lParam));
    return line;
}

}  // namespace wmtest
