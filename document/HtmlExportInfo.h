// CHtmlExportInfo: the options and results of one HTML export: what is
// exported (the whole page, all objects or the selection) and how (picture
// format and size, image map, navigation, linked documents, own folder),
// the page indexes of the document being written, and what came out: the
// files written and the documents exported, the exported one first and the
// documents it links to after it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/shapes/HtmlExportContext.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CVelmoraDoc;

class CHtmlExportInfo {
public:
    // What objects says.
    static constexpr int32_t kWholePage = 0;
    static constexpr int32_t kAllObjects = 1;
    static constexpr int32_t kSelectedObjects = 2;
    // What format says; any other value is GIF.
    static constexpr int32_t kFormatJpeg = 1;
    static constexpr int32_t kFormatPng = 2;

    int32_t objects = kAllObjects;
    // Nonzero: the picture's size follows from the page at zoom; zero: it
    // is width by height pixels.
    int32_t originalSize = 1;
    int32_t width = 200;
    int32_t height = 200;
    double zoom = 1.0;
    COLORREF background = RGB(255, 255, 255);
    int32_t format = 0;
    int32_t quality = 75;
    int32_t hyperlinks = 1;
    // Back and Next buttons on exports of more than one page.
    int32_t navigation = 1;
    int32_t linkedDocuments = 1;
    int32_t ownFolder = 1;

    // The indexes of the pages to export, in order; the first pageCount
    // entries count.
    std::vector<int32_t> pages;
    int32_t pageCount = 0;
    // The exported document's page list, kept while linked documents are
    // written.
    std::vector<int32_t> mainPages;
    int32_t mainPageCount = 0;
    // Every file written, in the order written: pages by full path,
    // pictures and buttons by their name in the pages' folder. Only files
    // that were written whole are listed.
    std::vector<CString> files;
    // The documents to export (not owned): the exported document first.
    std::vector<CVelmoraDoc*> documents;
    // Per document of documents, in their order: the name its pages are
    // written under (none: its path's base name), and where the document
    // links of its shapes led when they were collected.
    std::vector<CString> baseNames;
    std::vector<std::vector<CHtmlExportContext::Link>> documentLinks;

    // "gif", "jpg" or "png" after format.
    const char* GetPictureExtension() const
    {
        return format == kFormatJpeg ? "jpg" : format == kFormatPng ? "png" : "gif";
    }
};
