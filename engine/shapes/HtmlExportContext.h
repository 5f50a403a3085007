// CHtmlExportContext: what the HTML export tells the shapes while they write
// the image-map areas of a page, so that links to exported pages and to the
// exported pages of linked documents point at their HTML files. The export
// fills it; the shapes only read it.
#pragma once

#include <vector>

#include "platform/base/String.h"

struct CHtmlExportContext {
    // A document taking part in the export: its path name and the names of
    // its pages, in page order.
    struct Document {
        CString strPathName;
        std::vector<CString> pageNames;
    };

    // Links to documents of this program that take part in the export point
    // at their exported pages.
    bool bLinkedDocuments = false;
    // The documents taking part: the exported document first, then the
    // linked ones.
    std::vector<Document> documents;
    // The indexes of the pages exported from the document being written, in
    // the order of their files ("base.html", "base2.html", ...).
    std::vector<int> pages;
    // The indexes of the pages exported from the first document of the list.
    std::vector<int> firstDocumentPages;
};
