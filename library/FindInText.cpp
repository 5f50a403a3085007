// Matching in one text and replacing one match. Case is ignored by
// upper-casing both texts in the process's code page (the length stays, so
// an index is valid in the original text). Word characters are letters and
// digits; below 128 the delimiters are the C locale's punctuation and
// spaces (the underscore is one), above it every byte whose character in
// the code page is no letter or digit.
#include <cctype>
#include <string_view>

#include "library/FindReplaceSearch.h"
#include "platform/base/CodePageCase.h"

namespace {

bool IsDelimiter(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
        return std::ispunct(b) != 0 || std::isspace(b) != 0;
    return platform::ClassifyByte(b) == platform::ByteClass::Other;
}

bool IsWholeWord(std::string_view text, size_t index, size_t length)
{
    if (index > 0 && !IsDelimiter(text[index - 1]))
        return false;
    const size_t end = index + length;
    return end == text.size() || IsDelimiter(text[end]);
}

}  // namespace

int CFindReplaceSearch::FindInText(const CString& strText, const CString& strPattern, int nStart,
                                   int bMatchCase, int bWholeWord, int bBackwards)
{
    const int nLength = strText.GetLength();
    const int nPattern = strPattern.GetLength();
    int nPos = nStart >= 0 ? (nStart < nLength ? nStart : nLength) : (bBackwards ? nLength : 0);
    // A pattern longer than the text can match nowhere; no comparison needed.
    if (nPattern == 0 || nPattern > nLength)
        return -1;

    CString strWorkText;
    CString strWorkPattern;
    if (!bMatchCase) {
        strWorkText = platform::UpperCaseText(strText);
        strWorkPattern = platform::UpperCaseText(strPattern);
    }
    const std::string_view text = bMatchCase ? std::string_view(strText, nLength)
                                             : std::string_view(strWorkText, nLength);
    const std::string_view pattern = bMatchCase ? std::string_view(strPattern, nPattern)
                                                : std::string_view(strWorkPattern, nPattern);

    if (!bBackwards) {
        size_t from = static_cast<size_t>(nPos);
        for (;;) {
            const size_t found = text.find(pattern, from);
            if (found == std::string_view::npos)
                return -1;
            if (!bWholeWord || IsWholeWord(text, found, pattern.size()))
                return static_cast<int>(found);
            from = found + 1;
        }
    }

    // Backwards: the last match that begins before the position; it may run
    // past it. A candidate must fit in the text, so the search begins no
    // later than the last index a whole pattern fits at.
    const size_t lastFit = text.size() - pattern.size();
    size_t prefix = static_cast<size_t>(nPos);
    if (prefix > lastFit + 1)
        prefix = lastFit + 1;
    while (prefix > 0) {
        const size_t found = text.rfind(pattern[0], prefix - 1);
        if (found == std::string_view::npos)
            return -1;
        if (text.compare(found, pattern.size(), pattern) == 0
            && (!bWholeWord || IsWholeWord(text, found, pattern.size())))
            return static_cast<int>(found);
        prefix = found;
    }
    return -1;
}

CString CFindReplaceSearch::ReplaceInText(const CString& strText, int nIndex, int nLength,
                                          const CString& strReplacement)
{
    const int nText = strText.GetLength();
    if (nIndex < 0 || nIndex > nText)
        return strText;
    if (nLength < 0 || nLength > nText - nIndex)
        nLength = nText - nIndex;
    // The three parts joined (no format buffer: texts may be long).
    return strText.Left(nIndex) + strReplacement + strText.Mid(nIndex + nLength);
}
