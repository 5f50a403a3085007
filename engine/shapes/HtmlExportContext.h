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
        // The name its pages are written under ("base.html", "base2.html",
        // ...); empty: its path's base name.
        CString strBase;
    };
    // Where a document link of the written document's shapes led when the
    // export collected the documents: the address as the link holds it and
    // the document's index in documents, -1 for none. Two documents may
    // share a base name, so such an address is never matched by its name.
    struct Link {
        CString strAddress;
        int nDocument = -1;
    };

    // Links to documents of this program that take part in the export point
    // at their exported pages.
    bool bLinkedDocuments = false;
    // The documents taking part: the exported document first, then the
    // linked ones.
    std::vector<Document> documents;
    // The written document's links as collected; an address not listed is
    // matched to the first document of its base name.
    std::vector<Link> links;
    // The indexes of the pages exported from the document being written, in
    // the order of their files ("base.html", "base2.html", ...).
    std::vector<int> pages;
    // The indexes of the pages exported from the first document of the list.
    std::vector<int> firstDocumentPages;
};
