// The hyperlink descriptions as the document's "HYPL" chunk and a group's
// copied block carry them: records of (shape id, switch, description) that
// end at an int -1 (end of a page, or of a group's records) or -666 (end of
// the document's data).
#pragma once

class CArchiveEx;
class CPaint;

// Reads records from a loading stream up to and including the next end
// marker, giving each description to the hyperlink of the shape of that id
// found under pScope (CPaint::FindByID); a record whose shape is missing or
// has no hyperlink is consumed and dropped, as are all records when pScope
// is null. Returns the marker read (-1 or -666); the end of the data throws
// the stream's end-of-file exception.
int ReadHyperlinkRecords(CArchiveEx& ar, CPaint* pScope);
