// Pages and shapes for the document class's tests: a page with an empty root
// group appended to a document's drawing, and group shapes put on it with a
// role code or a link to another document.
#pragma once

#include "document/Page.h"
#include "engine/shapes/Group.h"

class CVelmoraDoc;

namespace doctest {

// A new last page of the document, numbered after its index, with the name
// (empty: the default name).
CPage* AddPage(CVelmoraDoc& doc, const char* pszName = "");
// A group shape on top of the page's root group with the role code.
CGroup* AddShape(CPage* pPage, int nRole = 0);
// A shape linking to a document of this program at the address.
CGroup* AddDocumentLink(CPage* pPage, const char* pszAddress);

}  // namespace doctest
