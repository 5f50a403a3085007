// CProfileFile: an INI file (the class library's profile) held as its lines.
// Sections "[name]" hold "key=value" entries; names match with A-Z folded.
// Reading is bounded and skips what it cannot parse; writing changes only
// the lines it must, keeps every other line as it was, and replaces the file
// through CSaveFile. Values are bytes here: callers choose their encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"

class CFileException;

class CProfileFile {
public:
    // A file larger than this is not read (and so never rewritten).
    static constexpr size_t kMaxFileSize = 1 << 20;
    // A longer line is skipped when reading and kept as it was when writing.
    static constexpr size_t kMaxLineLength = 32767;

    enum class LoadResult { Loaded, Missing, TooLarge, Unreadable };

    // Reads the file at a program path. Missing leaves an empty profile;
    // TooLarge and Unreadable leave an empty profile that Save refuses, so a
    // file this class cannot read is never replaced by a partial copy.
    LoadResult Load(LPCTSTR pszPath);
    // Takes the text of a file (tests, and Load's second half).
    void LoadText(std::string_view text);

    // The value of the first entry named key in the first section named
    // section, without the blanks around it and one pair of surrounding
    // double quotes; false when there is none.
    bool Find(std::string_view section, std::string_view key, std::string& value) const;
    // The keys of a section in file order, each once.
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets an entry, adding its section at the end when it has none. False,
    // nothing changed, for names or values that would not read back: a line
    // break or NUL anywhere, a section with ']', a key with '=' or starting
    // with '[' or ';', empty or blank-edged names, values over the line limit.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every entry named key in sections named section.
    void RemoveKey(std::string_view section, std::string_view key);
    // Removes every section named section with its entries.
    void RemoveSection(std::string_view section);

    // The file's text: LF line ends (CR LF after a line that ends in CR,
    // so that the CR reads back), a final LF.
    std::string Text() const;
    // Replaces the file at a program path with Text() through CSaveFile,
    // making the folders above it (owner-only) when they are missing. False,
    // the file untouched, when the save fails or the profile came from a file
    // Load could not read.
    BOOL Save(LPCTSTR pszPath, CFileException* pError = nullptr) const;

private:
    enum class Kind { Other, Section, Entry };
    struct Parsed {
        Kind kind = Kind::Other;
        std::string_view name;   // section or key
        std::string_view value;  // entries only
    };
    static Parsed Parse(std::string_view line);
    // Line range [first, last) of the first section named section after
    // line nFrom; false when none.
    bool FindSection(std::string_view section, size_t nFrom, size_t& first, size_t& last) const;

    std::vector<std::string> m_lines;
    bool m_bReadOnly = false;  // Load could not read the file
};
