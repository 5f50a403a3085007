// The hyperlink descriptions as the document's "HYPL" chunk and a group's
// copied block carry them: records of (shape id, switch, description) that
// end at an int -1 (end of a page, or of a group's records) or -666 (end of
// the document's data).
#pragma once

#include <cstdint>

class CArchiveEx;
class CPaint;

// The chunk tag "HYPL" as an int: the first letter in the lowest byte, so
// that a file shows the letters in reading order.
constexpr int32_t HYPERLINK_CHUNK_TAG = 'H' | ('Y' << 8) | ('P' << 16) | ('L' << 24);
// The markers that end a page's (or a group's) records and the document's.
constexpr int32_t HYPERLINK_END_OF_PAGE = -1;
constexpr int32_t HYPERLINK_END_OF_DATA = -666;

// Reads records from a loading stream up to and including the next end
// marker, giving each description to the hyperlink of the shape of that id
// found under pScope (CPaint::FindByID); a record whose shape is missing or
// has no hyperlink is consumed and dropped, as are all records when pScope
// is null. Returns the marker read (-1 or -666); the end of the data throws
// the stream's end-of-file exception.
int ReadHyperlinkRecords(CArchiveEx& ar, CPaint* pScope);
