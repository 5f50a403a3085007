// CHyperlink: where a double-click on a shape (or the hyperlink dialog's "Go
// To") leads: a document of this program, another program or file, an
// internet address or a page of the same document; with the alias that finds
// a moved file again and the page of the target document to show.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/FileAlias.h"
#include "platform/base/String.h"

class CArchive;
class CArchiveEx;

// Link types.
constexpr int32_t LINK_NONE = -1;     // the user chose "no hyperlink"
constexpr int32_t LINK_DOCUMENT = 1;  // a document of this program
constexpr int32_t LINK_FILE = 2;      // another program or file
constexpr int32_t LINK_INTERNET = 3;  // a web address
constexpr int32_t LINK_PAGE = 4;      // a page of the same document

class CHyperlink {
public:
    CHyperlink() = default;
    virtual ~CHyperlink() = default;
    CHyperlink(const CHyperlink&) = delete;
    CHyperlink& operator=(const CHyperlink&) = delete;

    // Takes over everything of the other record but its file alias, which
    // stays this record's own; answers 1.
    int Copy(const CHyperlink& other);

    // The hyperlink part of a shape's record at file version nVersion: an
    // int of flags (0: no link and nothing follows; else bit 0, bit 1 for
    // link type -1, bit 2 for the URL-autoparsing flag), the link type, the
    // address in the slot of its type (1, 2, 3; other types fill all three),
    // the page (above version 24; nPageIndex, the page's index in the file,
    // is written for it) and the file aliases of types 1 and 2 (from version
    // 16; the other type's slot holds an empty alias). The target page name
    // travels elsewhere.
    static void Write(CArchiveEx& ar, CHyperlink* pLink, int nVersion, int32_t nPageIndex);
    // Reads that part back: null for flags 0. Below version 37 the
    // URL-autoparsing flag reads as 1; from it, bit 1 makes the type -1. A
    // short file throws, and nothing is handed out then.
    static std::unique_ptr<CHyperlink> Read(CArchiveEx& ar, int nVersion);
    // The same part on the class library's archive, in its own string
    // form: the page whatever the version, no file aliases; the flag bits
    // are read as above.
    static void Write(CArchive& ar, CHyperlink* pLink, int nVersion, int32_t nPageIndex);
    static std::unique_ptr<CHyperlink> Read(CArchive& ar, int nVersion);

    int32_t m_nLinkType = LINK_DOCUMENT;
    // The document's or file's path, a program's command line (its path in
    // double quotes when chosen with Browse) or the web address.
    CString m_strAddress;
    // The page of a page link (type 4); in memory a page id.
    int32_t m_nPage = -1;
    int32_t m_bUrlAutoParse = 1;
    // Made from the address for types 1 and 2, so that a moved file can be
    // found again; filled only from a stored document.
    CFileAlias m_FileAlias;
    // Whether the link names the page of the target document to show, and
    // its name (used only while the flag is set).
    int32_t m_bHasTargetPage = 0;
    CString m_strTargetPage;
};
