// CHtmlExportInfo: the options and results of one HTML export, as far as the
// documents fill them: what is exported of the first document (the whole
// page, all objects or the selection), its page indexes, and the documents
// exported, the exported one first and the documents it links to after it.
#pragma once

#include <cstdint>
#include <vector>

class CVelmoraDoc;

class CHtmlExportInfo {
public:
    // What objects says.
    static constexpr int32_t kWholePage = 0;
    static constexpr int32_t kAllObjects = 1;
    static constexpr int32_t kSelectedObjects = 2;

    int32_t objects = kAllObjects;
    // The indexes of the pages to export, in order; the first pageCount
    // entries count.
    std::vector<int32_t> pages;
    int32_t pageCount = 0;
    // The documents to export (not owned): the exported document first.
    std::vector<CVelmoraDoc*> documents;
};
