// Names of exported files as links and picture sources of a web page: the
// page's bytes are in the ANSI code page, the files' names on disk in
// UTF-8, so a name goes into a URL as its UTF-8 bytes, percent-encoded.
#pragma once

#include "platform/base/String.h"

// The name (ANSI code page) as a relative URL path: its UTF-8 bytes with
// every byte but the unreserved ones (A-Z, a-z, 0-9, '-', '.', '_', '~')
// written as "%XX" (upper-case hex); '/' and '\' become "/" so that a
// relative path keeps its folders. Nothing in the result needs HTML
// escaping, and '#', '?' and '%' in a name stay part of it.
CString PercentEncodeFileName(const CString& name);
