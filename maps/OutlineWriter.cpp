// The outline writers (see OutlineWriter.h).
#include "maps/OutlineWriter.h"

#include <ctime>

#include "document/HtmlText.h"
#include "engine/cells/TextUtil.h"
#include "maps/OutlineItems.h"
#include "platform/base/CodePage.h"
#include "platform/base/SaveFile.h"
#include "resources/DocumentIds.h"

namespace {

// The hierarchical numbers of one map, kept as one string cut back to the
// parent's length, so a deep map costs no walk per item.
class CNumbering {
public:
    // The map's own number is the root that each deeper number extends. For map 2 the state starts
    // as "2", with lengths {1} and counts {0}.
    explicit CNumbering(int nMap)
    {
        m_number = std::to_string(nMap), m_lengths = {m_number.size()}, m_counts = {0};
    }

    // Moves to an entry at nLevel (at most one deeper than the last) and
    // answers its number.
    const std::string& Enter(int nLevel)
    {
        // Level 0 adds no part. SafeLevels gives level 0 to a map's first entry only, so the
        // string still holds just the map number here.
        if (nLevel <= 0)
            return m_number;
        // The entry's parent must already have a recorded length, which is why a level may go at
        // most one deeper than the last one entered. SafeLevels ensures this for the callers.
        const std::size_t parent = static_cast<std::size_t>(nLevel) - 1;
        // Cutting the counts to the parent drops those of deeper levels, and the zero pushed below
        // starts this entry's own children at 1. In map 2, levels 1, 2, 1 give "2.1", "2.1.1",
        // "2.2".
        m_counts.resize(parent + 1);
        ++m_counts[parent];
        m_counts.push_back(0);
        // Back to the parent's number before the new part is added: from "2.1.1" a level 1 entry
        // cuts to length 1, "2", and then appends ".2".
        m_number.resize(m_lengths[parent]);
        m_number += '.';
        m_number += std::to_string(m_counts[parent]);
        m_lengths.resize(parent + 1);
        m_lengths.push_back(m_number.size());
        return m_number;
    }

private:
    // Enter returns a reference to this string, so the answer holds only until the next Enter.
    std::string m_number;
    std::vector<std::size_t> m_lengths;  // the number's length at each level
    std::vector<int> m_counts;           // children met so far per level
};

// The levels of a map's entries made safe: the first is 0 and none is more
// than one deeper than the one before it.
std::vector<int> SafeLevels(const std::vector<COutlineEntry>& entries)
{
    // Levels 3, 5, 0, 4 become 0, 1, 1, 2. CNumbering indexes by these levels and the HTML writer
    // opens one list per step, so both rely on no level being skipped.
    std::vector<int> levels;
    levels.reserve(entries.size());
    int last = -1;
    for (const COutlineEntry& e : entries) {
        // A later entry at 0 or below is raised to 1, so a map keeps exactly one entry at level 0.
        int n = e.nLevel < 1 ? 1 : e.nLevel;
        if (levels.empty())
            n = 0;
        else if (n > last + 1)
            n = last + 1;
        levels.push_back(n);
        last = n;
    }
    return levels;
}

// Leading blanks must go because the outline reader counts them, together with the indent, as the
// item's level. At the end only LFs are dropped. The result is a view into the caller's text and
// lives no longer than it.
std::string_view TrimmedText(std::string_view text)
{
    while (!text.empty()
           && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return text;
}

// Escaped for HTML in the page's code page, each LF as "<BR>".
void AppendHtmlLines(std::string& out, std::string_view text)
{
    // "a\nb" gives "a<BR>b". The piece after the last LF is written too, so a text ending in LF
    // ends in "<BR>" and an empty text adds nothing.
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        AppendHtmlText(out, text.substr(start, lf == std::string_view::npos ? lf : lf - start));
        if (lf == std::string_view::npos)
            break;
        out += "<BR>";
        start = lf + 1;
    }
}

}  // namespace

// Each entry becomes its indent, its number, its text and then its note and link lines, with every
// line ended by LF. The order matters to the reader, which takes the blanks before an item as its
// level and the marker lines after it as its parts.
std::string FormatOutlineText(const COutlineDocument& doc, const COutlineOptions& options)
{
    std::string out;
    for (std::size_t m = 0; m < doc.maps.size(); ++m) {
        if (m > 0) {
            // The marker goes between maps only, so three maps give two markers and the reader
            // cuts them back into three parts.
            out += kOutlineNewMap;
            out += '\n';
        }
        const std::vector<COutlineEntry>& entries = doc.maps[m];
        const std::vector<int> levels = SafeLevels(entries);
        CNumbering numbers(static_cast<int>(m) + 1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const COutlineEntry& e = entries[i];
            // The level 0 entry has no indent; an entry at level 2 gets two indent characters.
            const bool bIndent = options.m_bUseIndents && levels[i] > 0;
            if (bIndent)
                out.append(static_cast<std::size_t>(levels[i]), static_cast<char>(options.m_chIndent));
            const std::string& number = numbers.Enter(levels[i]);
            if (options.m_bNumbers) {
                out += number;
                out += ' ';
            }
            // Only when neither an indent nor a number was written does the text begin its line,
            // where a leading marker would be read as a new map.
            AppendOutlineText(out, TrimmedText(e.text), !bIndent && !options.m_bNumbers);
            out += '\n';
            if (options.m_bNotes && !e.note.empty()) {
                out += kOutlineNote;
                // The constant ends at the colon, but the reader looks for ">>Note: " with the
                // blank, so it is added here. The link marker needs the same.
                out += ' ';
                AppendOutlineText(out, e.note, false);
                out += '\n';
            }
            if (options.m_bLinks && !e.link.empty()) {
                out += kOutlineLink;
                out += ' ';
                AppendOutlineText(out, e.link, false);
                out += '\n';
            }
        }
    }
    return out;
}

// The nesting is built in one pass, without recursion, by comparing each entry's level with the
// next one's: a deeper next entry opens a list, and any other closes as many lists as the level
// drops.
std::string FormatOutlineHtml(const COutlineDocument& doc, const COutlineOptions& options,
                              COutlineFormatter* pFormatter)
{
    // Without a formatter the option has no effect and the plain text is written, so the later
    // calls need no null test.
    const bool bFormatting = options.m_bFormatting && pFormatter;
    std::string out = "<HTML>\n<HEAD>\n<TITLE>";
    AppendHtmlText(out, doc.title);
    out += "</TITLE>\n";
    std::string meta(static_cast<const char*>(HtmlCharsetMetaLine()));
    // The line ends are stripped so that a single LF follows. A CR left here would become CR CR LF
    // when ToCrLf runs.
    while (!meta.empty() && (meta.back() == '\n' || meta.back() == '\r'))
        meta.pop_back();
    out += meta + "\n";
    CString strGenerator;
    if (!strGenerator.LoadString(IDS_HTML_GENERATOR))
        strGenerator = "<META NAME=\"GENERATOR\" CONTENT=\"Tavolen Orbita 1.0.5\">\r\n";
    // The resource ends in CR LF; the page's line ends are made CR LF later.
    std::string generator(static_cast<LPCTSTR>(strGenerator));
    while (!generator.empty() && (generator.back() == '\n' || generator.back() == '\r'))
        generator.pop_back();
    out += generator + "\n";
    out += "</HEAD>\n<BODY>\n<A NAME=\"TOP\"></A><H1>\n<CENTER>\n";
    AppendHtmlText(out, doc.title);
    out += "\n</CENTER>\n</H1>\n<P><BR>\n<OL TYPE=I>\n";
    const char* pszOpen = options.m_bNumbers ? "\n<OL>\n" : "\n<UL>\n";
    const char* pszClose = options.m_bNumbers ? "</OL>\n" : "</UL>\n";
    for (const std::vector<COutlineEntry>& entries : doc.maps) {
        const std::vector<int> levels = SafeLevels(entries);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const COutlineEntry& e = entries[i];
            const int level = levels[i];
            if (level > 0)
                out += "<LI>";
            if (bFormatting) {
                const std::string bg = pFormatter->HtmlBackground(e);
                out += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0";
                if (!bg.empty())
                    out += " BGCOLOR=\"#" + bg + "\"";
                out += "><TR><TD ALIGN=LEFT>\n";
            }
            // HTML tests and writes href, while the text and RTF writers use link.
            const bool bLink = options.m_bLinks && !e.href.empty();
            if (bLink) {
                out += "<A HREF=\"";
                AppendHtmlText(out, e.href);
                out += "\">\n";
            }
            if (bFormatting)
                pFormatter->AppendHtml(e, out);
            else
                AppendHtmlLines(out, e.text);
            if (bLink)
                out += "</A>";
            if (bFormatting)
                out += "</TD></TR></TABLE>";
            if (options.m_bNotes && !e.note.empty()) {
                out += '\n';
                AppendHtmlLines(out, e.note);
            }
            // After the last entry the next level counts as 0, which closes all lists the map
            // still has open.
            const int next = i + 1 < entries.size() ? levels[i + 1] : 0;
            if (next > level) {
                out += pszOpen;  // the first child follows
                // The "<LI>" stays open here, so the child list lies inside its parent's item; the
                // loop below closes that item later.
                continue;
            }
            // The entry ends, then every list its last descendant closes.
            if (level > 0)
                out += "</LI>\n";
            // Each pass closes one list and then the item that holds it. Going from level 2 to 1
            // writes one list end and one "</LI>". Going from 1 to 0 writes only the list end, as
            // the level 0 entry has no "<LI>".
            for (int l = level - 1; l >= next && l >= 0; --l) {
                out += pszClose;
                if (l > 0)
                    out += "</LI>\n";
            }
        }
    }
    out += "</OL>\n<HR>\n<A HREF=\"#TOP\"><CENTER>Back to Top</CENTER></A>\n</BODY>\n</HTML>";
    return out;
}

// The header, the info group and the title come first, then one paragraph block per entry. The
// formatter is called in a fixed order: CollectRtf for every entry, AppendRtfTables once, then
// AppendRtf per entry.
std::string FormatOutlineRtf(const COutlineDocument& doc, const COutlineOptions& options,
                             COutlineFormatter* pFormatter, const COutlineTime& time)
{
    const bool bFormatting = options.m_bFormatting && pFormatter;
    std::string out = "{\\rtf1 \\ansi\\ansicpg" + std::to_string(GetACP());
    if (bFormatting) {
        // The font and color tables stand in the header, before any text that refers to them, so
        // all entries are collected before anything is written.
        for (const std::vector<COutlineEntry>& entries : doc.maps)
            for (const COutlineEntry& e : entries)
                pFormatter->CollectRtf(e);
        pFormatter->AppendRtfTables(out);
    }
    out += "\n\\viewkind4\\uc1";
    out += "\n{\\info {\\title ";
    RtfEscapeText(doc.title, out);
    out += '}';
    const std::pair<const char*, const std::string*> info[] = {{"author", &doc.author},
                                                               {"company", &doc.company},
                                                               {"subject", &doc.subject}};
    for (const auto& [pszWord, pValue] : info) {
        if (pValue->empty())
            continue;
        out += "{\\";
        out += pszWord;
        out += ' ';
        RtfEscapeText(*pValue, out);
        out += '}';
    }
    char szTime[96];
    // The first closing brace ends the creation time, the second the info group opened before the
    // title.
    std::snprintf(szTime, sizeof(szTime), "{\\creatim\\yr%d\\mo%d\\dy%d\\hr%d\\min%d\\sec%d}}", time.nYear,
                  time.nMonth, time.nDay, time.nHour, time.nMinute, time.nSecond);
    out += szTime;
    out += "\n\\pard\\qc\\b\\fs40 ";
    RtfEscapeText(doc.title, out);
    out += "\\b0";
    for (std::size_t m = 0; m < doc.maps.size(); ++m) {
        out += "\n\\par\\ql";
        const std::vector<COutlineEntry>& entries = doc.maps[m];
        const std::vector<int> levels = SafeLevels(entries);
        CNumbering numbers(static_cast<int>(m) + 1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const COutlineEntry& e = entries[i];
            // The indent grows by 367 twips a level, so level 3 gives \li1101. The product is
            // formed as long long so that a very deep level cannot overflow an int.
            out += "\n\\li" + std::to_string(static_cast<long long>(levels[i]) * 367) + "\\sb200";
            const std::string& number = numbers.Enter(levels[i]);
            // The group keeps the number's font size from reaching the text after it.
            if (options.m_bNumbers)
                out += "{\\fs24 " + number + " }";
            if (bFormatting) {
                pFormatter->AppendRtf(e, out);
            } else {
                out += "{\\fs32 \\b ";
                for (const char c : e.text) {
                    // The blank ends the control word, so a digit after a
                    // line break stays text.
                    if (c == '\n')
                        out += "\\par\\sb0 ";
                    else
                        RtfEscapeChar(c, out);
                }
                out += "\\b0}\\par\\sb0";
            }
            if (options.m_bNotes && !e.note.empty()) {
                out += "\n{\\fs20 >>Note: ";
                RtfEscapeText(e.note, out);
                out += "}\\par";
            }
            if (options.m_bLinks && !e.link.empty()) {
                out += "\n{\\fs20 >>Link: ";
                RtfEscapeText(e.link, out);
                out += "}\\par";
            }
        }
    }
    // Closes the group opened by "{\rtf1" at the start.
    out += '}';
    return out;
}

// The C library counts years from 1900 and months from 0, while the RTF fields take the calendar
// values, hence the two additions.
COutlineTime CurrentOutlineTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// A CR is added before every LF without a look at what precedes it, so the input must hold bare
// LFs: "a\r\nb" would become "a\r\r\nb".
std::string ToCrLf(const std::string& bytes)
{
    std::string out;
    // Leaves room for about one line end in 16 bytes; a text with more lines only makes the string
    // grow.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

BOOL WriteOutlineFile(const CString& strPath, const std::string& bytes)
{
    CSaveFile file;
    if (!file.Open(strPath))
        return FALSE;
    const std::string crlf = ToCrLf(bytes);
    FILE* pStream = file.GetStream();
    // Empty bytes skip the write and still reach Commit. A short write aborts, so the partial
    // output never replaces the old file.
    if (!crlf.empty() && std::fwrite(crlf.data(), 1, crlf.size(), pStream) != crlf.size()) {
        file.Abort();
        return FALSE;
    }
    // Commit can fail as well, so its result is the answer.
    return file.Commit();
}
