// The data of one clipboard format to and from the bytes of one desktop
// target (see DesktopFormats.h for which pairs there are). Everything that
// comes in is checked and bounded: what does not convert is no data.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// The most another program may send for one target.
constexpr size_t kMaxIncomingBytes = 256u * 1024 * 1024;

// Another program's bytes of a target as the data of a format: a global
// block, bitmap, palette or metafile that the caller then owns. Null when
// they do not convert: damaged or oversized, text that is not UTF-8, a
// picture deeper than 8 bits for CF_PALETTE, a file list with no local file.
HANDLE DataFromDesktop(UINT format, std::string_view target, std::string_view bytes);

// Our data of a format (a handle as the clipboard holds it) as a target's
// bytes. False when it does not convert (an empty block, a damaged DIB).
// Text is not done here: it needs the clipboard's CF_LOCALE beside it.
bool DataToDesktop(UINT format, HANDLE h, std::string_view target, std::string& bytes);

}  // namespace platform::gtkhost
