// The exceptions of the XML exchange. Every member carries a text of at most
// 255 bytes (cut at a character boundary) and a code: the reader puts the
// line number there, elsewhere it is 0 unless the thrower says otherwise. A
// handler for base_excp catches the whole family.
#pragma once

#include <cstddef>

class base_excp {
public:
    static constexpr std::size_t kMaxText = 255;

    explicit base_excp(const char* pszText = "", int nCode = 0);
    virtual ~base_excp() = default;

    const char* GetText() const { return m_szText; }
    int GetCode() const { return m_nCode; }

private:
    char m_szText[kMaxText + 1] = {};
    int m_nCode = 0;
};

// An allocation failed (empty text, code 0).
class ErrMemAlloc : public base_excp {
public:
    using base_excp::base_excp;
};

// The output file cannot be opened; the text names the file and the cause.
class ErrOpenFile : public base_excp {
public:
    using base_excp::base_excp;
};

// Writing or committing the output file failed; the text names the file and
// the cause. The target is then as it was before the export.
class ErrWriteFile : public base_excp {
public:
    using base_excp::base_excp;
};

// The drawing's groups nest deeper than an exchange file holds
// (xmlnesting::kMaxGroups); the text says so. The target is then as it was
// before the export.
class ErrTooDeep : public base_excp {
public:
    using base_excp::base_excp;
};

class ErrInternalError : public base_excp {
public:
    using base_excp::base_excp;
};

class ErrFatalError : public base_excp {
public:
    using base_excp::base_excp;
};

// Nothing throws it: the parser is linked, not loaded by name.
class ErrCorrupt : public base_excp {
public:
    using base_excp::base_excp;
};

// Nothing throws it: the parser is linked, not loaded by name.
class ErrLoadDLL : public base_excp {
public:
    using base_excp::base_excp;
};

// A text or payload of the file is longer than the reader keeps; the text
// names the limit.
class ErrBufTooLarge : public base_excp {
public:
    using base_excp::base_excp;
};

// The length of the longest prefix of the text of at most nMax bytes that
// does not end inside a UTF-8 sequence.
std::size_t CutAtCharacter(const char* pszText, std::size_t nMax);
