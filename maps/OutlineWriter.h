// The outline writers: text, HTML and RTF outlines of the maps of a page.
// They read a plain snapshot of the maps (COutlineDocument: every map's
// branches depth first with their levels), so that no walk recurses and the
// bytes can be checked without a drawing; a COutlineFormatter adds the
// branches' own formatting. Every line ends in CR LF, as the outline format
// has it; the file is replaced only when all of it was written.
#pragma once

#include <string>
#include <vector>

#include "maps/OutlineOptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPaint;

// One branch as the writers see it.
struct COutlineEntry {
    int nLevel = 0;            // 0 the central theme, 1 its branches, ...
    std::string text;          // the shape's text, line breaks as LF
    std::string note;          // the text note
    std::string link;          // the effective hyperlink's address
    std::string href;          // the hyperlink as an HTML reference
    CPaint* pShape = nullptr;  // for the formatter; not owned
};

// The maps of a page, each its entries depth first (an entry, then all of
// its descendants, then its next sibling; the first at level 0, each next
// at most one level deeper than the one before).
struct COutlineDocument {
    std::string title;  // drawing title, or the path without its extension
    std::string author;
    std::string company;
    std::string subject;
    std::vector<std::vector<COutlineEntry>> maps;
};

// The branches' own formatting for HTML and RTF; the writers ask only when
// the options ask for formatting.
class COutlineFormatter {
public:
    virtual ~COutlineFormatter() = default;
    // HTML: the RRGGBB of the text background, or empty for none; the
    // formatted text appended to out.
    virtual std::string HtmlBackground(const COutlineEntry& entry) = 0;
    virtual void AppendHtml(const COutlineEntry& entry, std::string& out) = 0;
    // RTF: every entry is collected before the tables are written; the
    // tables ("\n{\fonttbl...}\n{\colortbl ...}") and then each entry's text.
    virtual void CollectRtf(const COutlineEntry& entry) = 0;
    virtual void AppendRtfTables(std::string& out) = 0;
    virtual void AppendRtf(const COutlineEntry& entry, std::string& out) = 0;
};

// The outline's bytes with LF line ends; WriteOutlineFile makes them CR LF.
std::string FormatOutlineText(const COutlineDocument& doc, const COutlineOptions& options);
std::string FormatOutlineHtml(const COutlineDocument& doc, const COutlineOptions& options,
                              COutlineFormatter* pFormatter);
// nYear..nSecond: the creation time the info group names.
struct COutlineTime {
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
};
std::string FormatOutlineRtf(const COutlineDocument& doc, const COutlineOptions& options,
                             COutlineFormatter* pFormatter, const COutlineTime& time);
COutlineTime CurrentOutlineTime();

// Every LF becomes CR LF.
std::string ToCrLf(const std::string& bytes);
// Replaces the file with the bytes (LF made CR LF) through CSaveFile: TRUE
// when all of it is on the disk; otherwise the old file stays.
BOOL WriteOutlineFile(const CString& strPath, const std::string& bytes);
