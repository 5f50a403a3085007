// The strict RTF reader of the writer tests (see RtfTextReader.h). It
// tokenizes as RTF readers do: a control word is lower-case letters with an
// optional signed number, ended by one blank (consumed) or any other
// character; so a word that lost its blank takes the letters after it and
// is refused as unknown.
#include "tests/engine/shapes/RtfTextReader.h"

#include <cctype>
#include <optional>
#include <utility>

namespace {

// Ties a control word to its bit in CRtfCharFormat::nStyle, so \b\i gives 1 | 2 = 3 and a
// following \b0 leaves 2.
struct CStyleWord {
    const char* pszWord;
    int nBit;
};

constexpr CStyleWord kStyleWords[] = {{"b", 1}, {"i", 2}, {"ul", 4}, {"strike", 8}};

// Upper-case digits give -1 as well, so \'E9 is refused where \'e9 is read.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads the input once from front to back. The top of m_stack is the format in force, and its
// bottom entry stands for the level outside all groups. The first error stops the reading. Read
// moves the result out, so a reader serves for one call.
class CReader {
public:
    explicit CReader(std::string_view rtf)
        : m_rtf(rtf)
    {
        // RTF is never shorter than its text.
        m_result.text.reserve(rtf.size());
        m_result.formats.reserve(rtf.size());
    }

    CRtfText Read()
    {
        while (m_nPos < m_rtf.size() && m_result.strError.empty())
            Step();
        // One remaining entry is the base level; more means that braces are still open.
        if (m_result.strError.empty() && m_stack.size() != 1)
            Fail("a group is not closed");
        m_result.bOk = m_result.strError.empty();
        return std::move(m_result);
    }

private:
    // Keeps the first message. The offset is the reading position at that moment, which is often
    // just past the offending character.
    void Fail(const std::string& strWhat)
    {
        if (m_result.strError.empty())
            m_result.strError = strWhat + " at offset " + std::to_string(m_nPos);
    }

    // Only a paragraph end may stand outside the groups (the writer ends its
    // group with one).
    void Put(char c)
    {
        if (m_stack.size() < 2 && c != '\n') {
            Fail("text outside a group");
            return;
        }
        m_result.text += c;
        m_result.formats.push_back(m_stack.back());
    }

    void Step()
    {
        const char c = m_rtf[m_nPos];
        const unsigned char byte = static_cast<unsigned char>(c);
        // Raw line breaks are refused here too, being below 0x20. The unsigned value is needed
        // because a plain char may be negative from 0x80 up.
        if (byte < 0x20 || byte >= 0x80) {
            Fail("a raw byte outside printable 7-bit ASCII");
            return;
        }
        m_nPos++;
        if (c == '{') {
            // A group starts with a copy of the enclosing format, and popping it at the closing
            // brace brings the old format back.
            m_stack.push_back(m_stack.back());
        } else if (c == '}') {
            // The base entry must never be popped: Put and Word read m_stack.back().
            if (m_stack.size() < 2) {
                Fail("a closing brace without a group");
                return;
            }
            m_stack.pop_back();
        } else if (c == '\\') {
            Control();
        } else {
            Put(c);
        }
    }

    void Control()
    {
        if (m_nPos >= m_rtf.size()) {
            Fail("a backslash at the end");
            return;
        }
        const char c = m_rtf[m_nPos];
        if (c == '\\' || c == '{' || c == '}') {
            m_nPos++;
            Put(c);
            return;
        }
        if (c == '\'') {
            // The position is at the quote, with the digits at +1 and +2, so one bound covers
            // both. For \'e9 the byte is 14 * 16 + 9 = 233.
            const int hi = m_nPos + 2 < m_rtf.size() ? HexDigit(m_rtf[m_nPos + 1]) : -1;
            const int lo = m_nPos + 2 < m_rtf.size() ? HexDigit(m_rtf[m_nPos + 2]) : -1;
            if (hi < 0 || lo < 0) {
                Fail("\\' without two lower-case hex digits");
                return;
            }
            m_nPos += 3;
            Put(static_cast<char>(hi * 16 + lo));
            return;
        }
        if (c < 'a' || c > 'z') {
            Fail("an unknown control symbol");
            return;
        }
        const size_t nStart = m_nPos;
        while (m_nPos < m_rtf.size() && m_rtf[m_nPos] >= 'a' && m_rtf[m_nPos] <= 'z')
            m_nPos++;
        const std::string word(m_rtf.substr(nStart, m_nPos - nStart));
        std::optional<int> param;
        // Remembers the place before a sign: a '-' without digits after it is no parameter, so the
        // position returns here and the '-' is read as text.
        const size_t nNumber = m_nPos;
        if (m_nPos < m_rtf.size() && m_rtf[m_nPos] == '-')
            m_nPos++;
        const size_t nDigits = m_nPos;
        while (m_nPos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_nPos])))
            m_nPos++;
        if (m_nPos > nDigits)
            param = std::stoi(std::string(m_rtf.substr(nNumber, m_nPos - nNumber)));
        else
            m_nPos = nNumber;
        // Only one blank belongs to the word; a second one is text.
        if (m_nPos < m_rtf.size() && m_rtf[m_nPos] == ' ')
            m_nPos++;
        Word(word, param);
    }

    void Word(const std::string& word, std::optional<int> param)
    {
        CRtfCharFormat& format = m_stack.back();
        for (const CStyleWord& style : kStyleWords) {
            if (word == style.pszWord) {
                if (param.has_value() && *param != 0)
                    Fail("a style word with a parameter other than 0");
                else if (param.has_value())
                    format.nStyle &= ~style.nBit;
                else
                    format.nStyle |= style.nBit;
                return;
            }
        }
        if (word == "par" || word == "tab") {
            if (param.has_value())
                Fail("\\" + word + " with a parameter");
            else
                Put(word == "par" ? '\n' : '\t');
            return;
        }
        // The number of \sb goes to nUnused and is dropped: the word is accepted but leaves no
        // trace in the format.
        int* pTarget = nullptr;
        int nUnused = 0;
        if (word == "f")
            pTarget = &format.nFont;
        else if (word == "fs")
            pTarget = &format.nHalfPoints;
        else if (word == "cf")
            pTarget = &format.nColor;
        else if (word == "highlight")
            pTarget = &format.nHighlight;
        else if (word == "sb")
            pTarget = &nUnused;
        if (pTarget == nullptr) {
            Fail("the unknown control word \\" + word);
            return;
        }
        if (!param.has_value()) {
            Fail("\\" + word + " without its parameter");
            return;
        }
        *pTarget = *param;
    }

    std::string_view m_rtf;
    size_t m_nPos = 0;
    // Never empty: it begins with the default format of the base level.
    std::vector<CRtfCharFormat> m_stack{CRtfCharFormat()};
    CRtfText m_result;
};

}  // namespace

// The reader only views the input, which must last for the call; the result owns its strings.
CRtfText ReadRtfText(std::string_view rtf)
{
    return CReader(rtf).Read();
}
