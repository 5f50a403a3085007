// The outline reader's parts, shared by the outline import and the
// brainstorm idea tree: line ends made single CRs, a file cut into maps at
// the ">>New Map" marker, one map's text cut into items at indented lines,
// the level of an item from its blanks (COutlineLevels) and an item's text,
// note and link. Every step is linear in the text and none recurses, so
// megabyte lines and outlines nested 100,000 levels deep read safely.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// CR LF and every lone LF become one CR.
std::string UnifyLineEnds(std::string_view text);

// Cuts a text (any line ends; they are unified first) at every line that
// starts with the marker; elsewhere in a line it is text. A part is the text before the marker, the line end
// before it included; the next part starts after the CR that ends the marker's line, and a marker on the last
// line ends the cutting there. What follows the last marker's line is the last part, even when it is empty.
// An empty text gives no part.
std::vector<std::string> SplitTextAtMarker(std::string_view text, std::string_view marker);

// One item of a map's text (lines ending in CR): where its text begins and
// ends, and the blanks (spaces and tabs, each counting one) that led its
// line. The first item starts at 0 with no blanks counted.
struct COutlineItemRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    int nBlanks = 0;
};

// Cuts a map's text into items: at every CR whose next line begins with a
// space or tab (and holds more than blanks up to the end of the text), the
// item ends before that CR and the next begins after the blanks. Any other
// line continues the current item.
std::vector<COutlineItemRange> CutOutlineItems(std::string_view text);

// The open levels of an outline and their widths in blanks. An item with n
// blanks goes to the first open level whose cumulative width reaches n (that
// level's width becomes what n adds to the levels above it, deeper levels
// close); beyond the total, one new level opens, however many blanks it
// adds. Levels count from 1.
class COutlineLevels {
public:
    int GetOutlineLevel(int nBlanks);
    void Reset() { m_cumulative.clear(); }
    int GetDepth() const { return static_cast<int>(m_cumulative.size()); }

private:
    std::vector<long long> m_cumulative;  // sum of the widths of levels 1..k
};

// An item's parts. The text runs up to the CR before the first ">>Note: " or
// ">>Link: " that starts a line of the item other than its first; the note
// and the link run from after their marker to the CR before the other
// marker, or to the end. Trailing CRs are dropped first; CRs in the text and
// the note become LFs.
struct COutlineItemParts {
    std::string text;
    std::string note;
    std::string link;
    bool bHasNote = false;
    bool bHasLink = false;
};
COutlineItemParts ParseOutlineItem(std::string_view item);

// Appends a text (any line ends) to an outline being written so that the
// readers give every topic back: its line ends as LF, except that a line
// which would read as a marker or as a deeper item (one starting with a
// blank, ">>New Map", ">>Note: " or ">>Link: ") is joined to the line before
// it with a blank. bAtLineStart: nothing precedes the text on its line, so
// a first line starting with ">>New Map" gets a line end in place of the
// marker's blank (the idea tree reads it back as the blank).
void AppendOutlineText(std::string& out, std::string_view text, bool bAtLineStart);

// The markers of the format.
inline constexpr std::string_view kOutlineNewMap = ">>New Map";
inline constexpr std::string_view kOutlineNote = ">>Note:";
inline constexpr std::string_view kOutlineLink = ">>Link:";
