// Addresses that documents carry in their links: the scheme of a URL
// ("http:", "mailto:", "file:") told apart from a program path, and "file:"
// URLs turned into program paths so that they are checked as paths are.
#pragma once

#include "platform/base/String.h"

namespace platform {

// The scheme of a URL in lower case (A-Z folded): "http" for
// "HTTP://example.org". Empty when the text is no URL: a scheme is a letter
// and then at least one letter, digit, '+', '-' or '.', before a ':' (one
// letter and a colon is a drive).
CString UrlScheme(const CString& address);

// The program path a "file:" URL names: "file:///dir/a%20b.txt",
// "file://localhost/dir/x" and "file:/dir/x" give "/dir/x"-style paths, a
// host other than localhost gives a network-share path ("//host/dir/x") and
// "file:///C:/dir/x" a drive path ("C:/dir/x"), both of which the opener
// refuses. Percent escapes are the file system's UTF-8 bytes (RFC 8089);
// the rest of the text is in the ANSI code page; a query or fragment ('?',
// '#') ends the path. False, with path emptied, for anything else: another
// scheme, no path, a relative path, a bad or NUL escape, a name the ANSI
// code page cannot hold.
bool FileUrlToPath(const CString& url, CString& path);

}  // namespace platform
