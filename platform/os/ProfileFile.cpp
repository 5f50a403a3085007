// CProfileFile: parsing, editing and saving the lines of an INI file.
#include "platform/os/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/os/XdgFolder.h"

namespace {

// Parses an INI file into plain lines, answers lookups from them and edits them in place, so
// comments, blank lines and unparsable text survive a save. Load reads the whole file within a
// size limit and passes it to LoadText; lookups and edits parse the stored lines afresh at each
// call, so no index has to be kept in step. Load also sets the flag that makes Save refuse, so a
// caller loads, edits and then saves the same object.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only and ignores the locale; bytes above 127 compare exactly, whatever the
// encoding.
char FoldAZ(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAZ(a[i]) != FoldAZ(b[i]))
            return false;
    return true;
}

bool HasLineBreakOrNul(std::string_view text)
{
    // The explicit length 3 keeps the NUL in the set; without it the view would end before the
    // NUL.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A name passes only if Parse would give it back unchanged: Parse trims names, so one with blanks
// at its edges could never be found again.
bool IsCleanName(std::string_view name)
{
    return !name.empty() && Trim(name).size() == name.size() && !HasLineBreakOrNul(name);
}

}  // namespace

// Every failure after the reset leaves the profile empty, and all but Missing also make it
// read-only. A missing file stays writable, so the first Save can create it.
CProfileFile::LoadResult CProfileFile::Load(LPCTSTR pszPath)
{
    m_lines.clear();
    m_bReadOnly = false;
    const std::string fsPath = platform::PathToFileSystem(pszPath);
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return LoadResult::Missing;
        m_bReadOnly = true;
        return LoadResult::Unreadable;
    }
    LoadResult result = LoadResult::Loaded;
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = LoadResult::Unreadable;
    } else {
        // The buffer starts at the size fstat gave plus one byte and grows
        // while it fills, up to one byte past the limit, so that a file that
        // grew since fstat is still read whole or caught as too large. (The
        // settings are read once per value: a buffer of the whole limit each
        // time cleared a megabyte for a file of a few hundred bytes.)
        const size_t nLimit = kMaxFileSize + 1;
        // The spare byte lets the end of the file show without growing the buffer: a 300-byte file
        // gets 301 bytes, the first read fills 300 and the next returns 0.
        text.resize(std::min(static_cast<size_t>(st.st_size), kMaxFileSize) + 1);
        size_t nRead = 0;
        while (nRead < nLimit) {
            // Growing must come before the read: a read into zero remaining bytes returns 0 and
            // would pass for the end of the file.
            if (nRead == text.size())
                text.resize(std::min(text.size() * 2, nLimit));
            const ssize_t n = ::read(fd, text.data() + nRead, text.size() - nRead);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = LoadResult::Unreadable;
                break;
            }
            if (n == 0)
                break;
            nRead += static_cast<size_t>(n);
        }
        text.resize(nRead);
        // The loop stops at one byte past the limit, so a count above kMaxFileSize proves the file
        // is too large without reading the rest.
        if (result == LoadResult::Loaded && nRead > kMaxFileSize)
            result = LoadResult::TooLarge;
    }
    ::close(fd);
    if (result != LoadResult::Loaded) {
        m_bReadOnly = true;
        return result;
    }
    LoadText(text);
    return result;
}

// Splits at LF and drops one CR before it. Text after the last LF counts as a line, but a final LF
// adds no empty one: "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
void CProfileFile::LoadText(std::string_view text)
{
    m_lines.clear();
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Classifies one line; whatever is neither section nor entry stays Kind::Other and is passed over.
// The returned views point into the given line, so they must not be used once that line is changed
// or erased.
CProfileFile::Parsed CProfileFile::Parse(std::string_view line)
{
    Parsed parsed;
    if (line.size() > kMaxLineLength || line.find('\0') != std::string_view::npos)
        return parsed;
    line = Trim(line);
    if (line.empty() || line.front() == ';')
        return parsed;
    if (line.front() == '[') {
        // A lone "[" ends here too, since its last character is not "]"; the line therefore has at
        // least two characters when 2 is subtracted below.
        if (line.back() != ']')
            return parsed;
        const std::string_view name = Trim(line.substr(1, line.size() - 2));
        if (name.empty() || name.find_first_of("[]") != std::string_view::npos)
            return parsed;
        parsed.kind = Kind::Section;
        parsed.name = name;
        return parsed;
    }
    // The first "=" divides the line, so "a=b=c" has key "a" and value "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return parsed;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty())
        return parsed;
    std::string_view value = Trim(line.substr(eq + 1));
    // Quotes come off after trimming, so blanks inside them are kept. The size test stops a single
    // quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    parsed.kind = Kind::Entry;
    parsed.name = key;
    parsed.value = value;
    return parsed;
}

// On success first is the line after the header, so first - 1 is the header itself, and last is
// the next valid header or the end. A malformed header such as "[abc" does not end the section.
bool CProfileFile::FindSection(std::string_view section, size_t nFrom, size_t& first, size_t& last) const
{
    for (size_t i = nFrom; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind != Kind::Section || !SameName(parsed.name, section))
            continue;
        first = i + 1;
        last = first;
        while (last < m_lines.size() && Parse(m_lines[last]).kind != Kind::Section)
            ++last;
        return true;
    }
    return false;
}

// Only the first section of that name is searched, even if a later one holds the key. On false,
// value is left untouched.
bool CProfileFile::Find(std::string_view section, std::string_view key, std::string& value) const
{
    size_t first = 0;
    size_t last = 0;
    if (!FindSection(section, 0, first, last))
        return false;
    for (size_t i = first; i < last; ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Kind::Entry && SameName(parsed.name, key)) {
            value.assign(parsed.value);
            return true;
        }
    }
    return false;
}

std::vector<std::string> CProfileFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t first = 0;
    size_t last = 0;
    if (!FindSection(section, 0, first, last))
        return keys;
    for (size_t i = first; i < last; ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind != Kind::Entry)
            continue;
        bool bSeen = false;
        // Duplicates are compared with case folded, and the first spelling is the one returned.
        for (const std::string& key : keys)
            bSeen = bSeen || SameName(key, parsed.name);
        if (!bSeen)
            keys.emplace_back(parsed.name);
    }
    return keys;
}

// All checks run before the first edit, so a refusal leaves the lines unchanged. The entry
// replaced is the first match in the first such section, the same one Find reads.
bool CProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsCleanName(section) || section.find_first_of("[]") != std::string_view::npos)
        return false;
    // Parse would split such a key at its "=", or take the line for a section or a comment.
    if (!IsCleanName(key) || key.find('=') != std::string_view::npos || key.front() == '['
        || key.front() == ';')
        return false;
    if (HasLineBreakOrNul(value) || key.size() + 1 + value.size() > kMaxLineLength)
        return false;
    std::string line(key);
    line += '=';
    line += value;
    size_t first = 0;
    size_t last = 0;
    if (!FindSection(section, 0, first, last)) {
        if (!m_lines.empty() && !Trim(m_lines.back()).empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(std::move(line));
        return true;
    }
    size_t insertAt = first;
    for (size_t i = first; i < last; ++i) {
        const Parsed parsed = Parse(m_lines[i]);
        if (parsed.kind == Kind::Entry && SameName(parsed.name, key)) {
            m_lines[i] = std::move(line);
            return true;
        }
        // New entries go after the section's last non-blank line, so the
        // blank line that parts it from the next section stays.
        if (!Trim(m_lines[i]).empty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    return true;
}

// Repeated sections and keys are cleared too; otherwise a later duplicate would become the first
// match and Find would return its old value.
void CProfileFile::RemoveKey(std::string_view section, std::string_view key)
{
    size_t first = 0;
    size_t last = 0;
    size_t from = 0;
    while (FindSection(section, from, first, last)) {
        for (size_t i = first; i < last;) {
            const Parsed parsed = Parse(m_lines[i]);
            if (parsed.kind == Kind::Entry && SameName(parsed.name, key)) {
                m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
                // The section shrinks with the erased line, and i stays put because the next line
                // has moved into its place.
                --last;
            } else {
                ++i;
            }
        }
        // last is now the index of the next header or the end, so the search goes on without
        // revisiting this section.
        from = last;
    }
}

void CProfileFile::RemoveSection(std::string_view section)
{
    size_t first = 0;
    size_t last = 0;
    // Each pass erases from the header up to the next one, comments and blank lines included, then
    // searches from the top because the indexes have shifted.
    while (FindSection(section, 0, first, last))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(last));
}

std::string CProfileFile::Text() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        // Reading takes one CR before the LF as part of the line end: a
        // line that itself ends in CR keeps it only when one more follows.
        if (!line.empty() && line.back() == '\r')
            text += '\r';
        text += '\n';
    }
    return text;
}

BOOL CProfileFile::Save(LPCTSTR pszPath, CFileException* pError) const
{
    // Checked before anything on disk is touched, so a refused save does not even create folders.
    if (m_bReadOnly) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::invalidFile;
            pError->m_lOsError = EFBIG;
            pError->m_strFileName = pszPath;
        }
        return FALSE;
    }
    // The folders must exist before CSaveFile opens its file.
    if (const int err = platform::MakeParentFolders(platform::PathToFileSystem(pszPath)); err != 0) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = err;
            pError->m_strFileName = pszPath;
        }
        return FALSE;
    }
    CSaveFile file;
    if (!file.Open(pszPath, pError))
        return FALSE;
    const std::string text = Text();
    // A failed write sets the stream's error flag: Commit then reports it and
    // leaves the old file.
    std::fwrite(text.data(), 1, text.size(), file.GetStream());
    return file.Commit(pError);
}
