// The outline reader's parts (see OutlineItems.h).
#include "maps/OutlineItems.h"

#include <algorithm>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The first position at or after from where a marker starts a line other
// than the item's first (a CR stands before it); npos when none.
std::size_t FindLineMarker(std::string_view item, std::string_view marker)
{
    std::size_t pos = item.find(marker, 1);
    while (pos != std::string_view::npos && item[pos - 1] != '\r')
        pos = item.find(marker, pos + 1);
    return pos;
}

// The first position at or after from where a line (the text's first, or
// one after a CR) starts with the marker; npos when none. A marker inside a
// line is a topic's text, not a cut.
std::size_t FindLineStart(std::string_view text, std::string_view marker, std::size_t from)
{
    std::size_t pos = text.find(marker, from);
    while (pos != std::string_view::npos && pos > 0 && text[pos - 1] != '\r')
        pos = text.find(marker, pos + 1);
    return pos;
}

void CrToLf(std::string& s)
{
    std::replace(s.begin(), s.end(), '\r', '\n');
}

}  // namespace

std::string UnifyLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.push_back('\r');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.push_back('\r');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> SplitTextAtMarker(std::string_view text, std::string_view marker)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    const std::string unified = UnifyLineEnds(text);
    const std::string_view rest(unified);
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = marker.empty() ? std::string_view::npos : FindLineStart(rest, marker, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(rest.substr(start));
            break;
        }
        parts.emplace_back(rest.substr(start, at - start));
        const std::size_t cr = rest.find('\r', at + marker.size());
        if (cr == std::string_view::npos)
            break;  // the marker's line is the last: nothing follows
        start = cr + 1;
    }
    return parts;
}

std::vector<COutlineItemRange> CutOutlineItems(std::string_view text)
{
    std::vector<COutlineItemRange> items;
    COutlineItemRange current;
    std::size_t pos = 0;
    while ((pos = text.find('\r', pos)) != std::string_view::npos) {
        std::size_t after = pos + 1;
        while (after < text.size() && IsBlank(text[after]))
            ++after;
        const std::size_t nBlanks = after - (pos + 1);
        // Blanks running to the end of the text continue the item.
        if (nBlanks == 0 || after == text.size()) {
            pos = after > pos + 1 ? after : pos + 1;
            continue;
        }
        current.end = pos;
        items.push_back(current);
        current.begin = after;
        current.nBlanks = static_cast<int>(std::min<std::size_t>(nBlanks, 0x7FFFFFFF));
        pos = after;
    }
    current.end = text.size();
    items.push_back(current);
    return items;
}

int COutlineLevels::GetOutlineLevel(int nBlanks)
{
    const long long n = nBlanks;
    // The cumulative widths rise strictly (each width is at least 1).
    const auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), n);
    if (it == m_cumulative.end()) {
        m_cumulative.push_back(std::max<long long>(n, 1));
        return static_cast<int>(m_cumulative.size());
    }
    // Width k becomes n less the levels above: the cumulative width is n.
    *it = std::max<long long>(n, it == m_cumulative.begin() ? 1 : *(it - 1) + 1);
    m_cumulative.erase(it + 1, m_cumulative.end());
    return static_cast<int>(it - m_cumulative.begin()) + 1;
}

COutlineItemParts ParseOutlineItem(std::string_view item)
{
    while (!item.empty() && item.back() == '\r')
        item.remove_suffix(1);
    COutlineItemParts parts;
    const std::string noteMarker = std::string(kOutlineNote) + ' ';
    const std::string linkMarker = std::string(kOutlineLink) + ' ';
    const std::size_t note = FindLineMarker(item, noteMarker);
    const std::size_t link = FindLineMarker(item, linkMarker);
    const std::size_t first = std::min(note, link);
    parts.text.assign(item.substr(0, first == std::string_view::npos ? item.size() : first - 1));
    auto value = [&](std::size_t at, std::size_t size, std::size_t other) {
        const std::size_t from = at + size;
        if (other != std::string_view::npos && other > at)
            return std::string(item.substr(from, other - 1 - from));
        return std::string(item.substr(from));
    };
    if (note != std::string_view::npos) {
        parts.bHasNote = true;
        parts.note = value(note, noteMarker.size(), link);
    }
    if (link != std::string_view::npos) {
        parts.bHasLink = true;
        parts.link = value(link, linkMarker.size(), note);
    }
    CrToLf(parts.text);
    CrToLf(parts.note);
    return parts;
}

void AppendOutlineText(std::string& out, std::string_view text, bool bAtLineStart)
{
    const std::string noteMarker = std::string(kOutlineNote) + ' ';
    const std::string linkMarker = std::string(kOutlineLink) + ' ';
    const std::size_t textStart = out.size();
    std::size_t pos = 0;
    for (bool bFirst = true;; bFirst = false) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        const bool bMarker = line.starts_with(kOutlineNewMap);
        if (bFirst) {
            if (bAtLineStart && bMarker) {
                const std::size_t blank = kOutlineNewMap.find(' ');
                out += line.substr(0, blank);
                out += '\n';
                out += line.substr(blank + 1);
            } else {
                out += line;
            }
        } else if (bMarker || (!line.empty() && IsBlank(line.front())) || line.starts_with(noteMarker)
                   || line.starts_with(linkMarker)) {
            // Empty lines before it go too: the joined line must not start
            // with the blank.
            while (out.size() > textStart && out.back() == '\n')
                out.pop_back();
            out += ' ';
            out += line;
        } else {
            out += '\n';
            out += line;
        }
        if (end == std::string_view::npos)
            break;
        pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}
