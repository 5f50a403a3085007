// The quiet read of a map file for the search (library/SearchDoc.cpp).
#pragma once

#include "platform/base/String.h"

class CVelmoraDoc;

enum class SearchReadResult { Read, Empty, Refused };

// Reads the map file at the absolute path into the new document as File
// Open does, every form of map file, but shows nothing and registers the
// document nowhere. Empty: a 0-byte file (nothing to search); Refused: the
// file is no readable map, strReason names it and says why.
SearchReadResult ReadSearchMap(CVelmoraDoc& doc, const CString& strPath, CString& strReason);
