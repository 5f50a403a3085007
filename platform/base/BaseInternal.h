// Helpers that the sources of platform/base share and no other folder uses:
// the C locale of the locale-free number conversions, and how much of a
// target's name a temporary file or link made beside it keeps.
#pragma once

#include <locale.h>

#include <cstddef>

namespace platform::detail {

// The C locale, made once: numbers are formatted and parsed in it whatever
// the user's locale is.
inline locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Part of a temporary name taken from the target's: enough to tell what a file
// left by a crash belonged to, short enough that the name with its prefix and
// random suffix stays within the 255 bytes a name may have.
inline constexpr std::size_t kTempNameKeep = 200;

}  // namespace platform::detail
