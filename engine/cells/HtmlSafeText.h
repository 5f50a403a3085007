// What the HTML writers do with texts and addresses that come from a
// document, so that an exported page shows them and never runs them:
// attribute values escaped, and addresses whose scheme can run script told
// apart.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/String.h"

// The text with '&', '<', '>', '"' and '\'' written as "&amp;", "&lt;",
// "&gt;", "&quot;" and "&#39;": safe inside a quoted attribute value and
// between tags. Every other byte stands for itself.
CString HtmlEscapeAttribute(const CString& text);
// Appends the text with '&', '<', '>' and '"' written as entities: safe
// between tags and inside a double-quoted attribute value. Apostrophes and
// every other byte stand for itself.
void HtmlEscapeText(std::string_view text, std::string& out);

// Whether a browser would run the address as script: its scheme is
// "javascript", "vbscript" or "data" in any letter case. Browsers skip
// leading blanks and control characters and drop tabs and line breaks
// anywhere in a URL, so this test does too ("\t java\nscript:" counts).
bool IsScriptAddress(const CString& address);
