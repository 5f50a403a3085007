// File lists that other programs give as `text/uri-list` (a drop or the
// clipboard): the local `file:` addresses among them, as program paths in the
// process's code page, the way the file API names files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"

namespace platform {

// Entries and bytes beyond which a list is refused whole, before any of it
// is decoded: a list that long is not a person's selection.
constexpr size_t kMaxUriListEntries = 1000;
constexpr size_t kMaxUriListBytes = 1024 * 1024;

// The files of a list (lines ending in CR LF or LF; '#' lines are comments),
// in order. Skipped: addresses of another scheme or another host (only an
// empty host, "localhost" and this machine's name are local), relative ones,
// bad %-escapes, an escaped zero or '/', and names the code page cannot hold.
// False, with files empty, for a list over kMaxUriListEntries addresses or
// kMaxUriListBytes bytes.
bool ParseUriList(std::string_view text, std::vector<CString>& files);

// The other way: program paths (absolute) as a list of `file://` addresses,
// reserved bytes escaped, each line ending in CR LF.
std::string MakeUriList(const std::vector<CString>& files);

}  // namespace platform
