// The brainstorm idea tree's outline file and count-down setting (see
// IdeaOutline.h).
#include "maps/IdeaOutline.h"

#include <algorithm>
#include <cstring>

#include "maps/OutlineItems.h"
#include "platform/os/Registry.h"

// Turns outline text into a flat list of topics and back, and keeps the count-down's length in the
// registry. The reader walks the first map's items in order, and each depth is limited by the one
// before it, so the order of the list carries the tree. The writer turns that list back into
// indented lines. The registry pair shares one four-byte layout, and the reader answers the
// default for a value it cannot accept.
std::vector<CIdeaTopic> ReadIdeaOutline(std::string_view text)
{
    std::vector<CIdeaTopic> topics;
    const std::vector<std::string> maps = SplitTextAtMarker(text, kOutlineNewMap);
    if (maps.empty() || maps.front().empty())
        return topics;
    const std::string_view map = maps.front();
    COutlineLevels levels;
    int nPrevious = 0;
    for (const COutlineItemRange& range : CutOutlineItems(map)) {
        COutlineItemParts parts = ParseOutlineItem(map.substr(range.begin, range.end - range.begin));
        std::replace(parts.text.begin(), parts.text.end(), '\n', ' ');
        CIdeaTopic topic;
        // The first item is the root at depth 0, whatever blanks precede it. Right after it, a
        // level of 3 gives min(3, 0 + 1) = 1.
        if (!topics.empty()) {
            // A line deeper than the one before it is its child, however
            // many levels its blanks open.
            topic.nDepth = std::min(levels.GetOutlineLevel(range.nBlanks), nPrevious + 1);
        }
        nPrevious = topic.nDepth;
        topic.label = std::move(parts.text);
        topics.push_back(std::move(topic));
    }
    return topics;
}

std::string FormatIdeaOutline(const std::vector<CIdeaTopic>& topics)
{
    std::string out;
    for (const CIdeaTopic& topic : topics) {
        // A negative depth counts as 0; cast to size_t as it is, it would ask for an enormous run
        // of TABs.
        out.append(static_cast<size_t>(std::max(0, topic.nDepth)), '\t');
        std::string label = topic.label;
        std::replace(label.begin(), label.end(), '\r', ' ');
        std::replace(label.begin(), label.end(), '\n', ' ');
        // Blanks before a topic's text would read as deeper indentation;
        // the reader drops them anyway.
        if (topic.nDepth > 0)
            label.erase(0, std::min(label.size(), label.find_first_not_of(" \t")));
        // A root label starting with the new-map marker must not end the
        // outline where it stands.
        AppendOutlineText(out, label, topic.nDepth <= 0);
        out += '\n';
    }
    return out;
}

DWORD ReadBrainstormSeconds()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kBrainstormKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return kDefaultBrainstormSeconds;
    BYTE bytes[8] = {};
    DWORD nType = 0;
    DWORD nBytes = sizeof bytes;
    // nBytes goes in as the buffer's size and comes back as the value's. A value of 5 to 8 bytes
    // is therefore read but fails the size test below, and a longer one fails the call.
    const LONG nResult = RegQueryValueEx(hKey, kBrainstormTimeValue, nullptr, &nType, bytes, &nBytes);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS || nType != REG_BINARY || nBytes != 4)
        return kDefaultBrainstormSeconds;
    // Lowest byte first: 1C 02 00 00 gives 28 + 2 * 256 = 540.
    const DWORD nSeconds = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8
        | static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
    return nSeconds <= kMaxBrainstormSeconds ? nSeconds : kDefaultBrainstormSeconds;
}

void WriteBrainstormSeconds(DWORD nSeconds)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kBrainstormKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                       nullptr)
        != ERROR_SUCCESS)
        return;
    // Shifting fixes the byte order that ReadBrainstormSeconds expects, whatever the machine's
    // own.
    const BYTE bytes[4] = {static_cast<BYTE>(nSeconds), static_cast<BYTE>(nSeconds >> 8),
                           static_cast<BYTE>(nSeconds >> 16), static_cast<BYTE>(nSeconds >> 24)};
    RegSetValueEx(hKey, kBrainstormTimeValue, 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(hKey);
}

DWORD ParseTimeBox(std::string_view text)
{
    DWORD nValue = 0;
    // Nine digits reach 999999999 at most, which a 32-bit DWORD holds. The first other character
    // ends the number, so "12:30" gives 12.
    for (size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        nValue = nValue * 10 + static_cast<DWORD>(text[i] - '0');
    return nValue;
}
