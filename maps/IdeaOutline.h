// The brainstorm idea tree's outline file and count-down setting, apart from
// the dialog: an outline file's text read into topics with their depths,
// topics written back as one line each (a TAB per level), and the
// count-down's length kept in the registry. None of it recurses or walks
// more than once, so outlines nested 100,000 levels deep read and write
// safely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// One topic of the idea tree in outline order: its depth (0 for the root;
// each topic at most one deeper than the one before it) and its label.
struct CIdeaTopic {
    int nDepth = 0;
    std::string label;
};

// The topics of an outline file's text (any line ends): only the text
// before the first ">>New Map" counts; an item goes on over lines that do
// not start with a blank or TAB (their line ends become blanks), and its
// level comes from the blanks and TABs before it; the note and link lines
// of an exported outline are dropped. An empty text (or one that starts
// with the marker) gives no topic.
std::vector<CIdeaTopic> ReadIdeaOutline(std::string_view text);

// The outline file's bytes with LF line ends: per topic a TAB per level of
// depth, the label (its own line ends made blanks, so that it stays one
// line; below the root without the blanks it begins with, which would read
// as indentation; a root label starting with ">>New Map" gets a line end in
// place of the marker's blank, which reads back as that blank) and the line
// end.
std::string FormatIdeaOutline(const std::vector<CIdeaTopic>& topics);

// The count-down's length in seconds, REG_BINARY "BRAINSTORMTIME" (four
// bytes, little-endian) under kBrainstormKey. A value that is missing, of
// another type or size, or longer than 99:99:99 gives 540 (00:09:00).
inline constexpr const char* kBrainstormKey = "Software\\Dunmoor\\Tavolen\\Orbita";
inline constexpr const char* kBrainstormTimeValue = "BRAINSTORMTIME";
inline constexpr DWORD kDefaultBrainstormSeconds = 540;
inline constexpr DWORD kMaxBrainstormSeconds = (99 * 60 + 99) * 60 + 99;
DWORD ReadBrainstormSeconds();
// Writes the length; a failure leaves the former value.
void WriteBrainstormSeconds(DWORD nSeconds);

// A time box's text as a number: its leading decimal digits (at most
// 9 of them count); text that starts with no digit is 0.
DWORD ParseTimeBox(std::string_view text);
