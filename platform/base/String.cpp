// CString: the class library's 8-bit string (see String.h).
#include "platform/base/String.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Printf.h"
#include "platform/base/Resource.h"

namespace {

// Plain ASCII ranges, so the result does not depend on the C locale, and accented letters of a
// code page stay as they are.
char FoldUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char FoldLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// strcmp promises only the sign of its result; this narrows it to -1, 0 or 1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

// Null counts as an empty string. Bytes compare as unsigned, so 0xE9 sorts after "z". Folding to
// lower case affects the order too: "_" (0x5F) comes before "A", taken as 0x61, while Compare puts
// it after 0x41.
int CompareNoCaseAscii(LPCTSTR a, LPCTSTR b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(FoldLower(*a));
        unsigned char cb = static_cast<unsigned char>(FoldLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both strings end here. If only one ended, its zero byte already differed above, so the
        // loop cannot run past either terminator.
        if (ca == 0)
            return 0;
    }
}

CString::CString(LPCTSTR psz)
{
    if (psz)
        m_str = psz;
}

CString::CString(LPCTSTR pch, int nLength)
{
    // Copies exactly nLength bytes, zero bytes included, so the source needs no terminator but
    // must be that long.
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz)
{
    if (psz)
        m_str = psz;
    else
        m_str.clear();
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

// An index outside the string, the length itself included, gives 0, so a loop that runs until a
// zero byte ends as it would on a C string. operator[] comes through here too.
TCHAR CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return 0;
    return m_str[static_cast<size_t>(nIndex)];
}

// An index outside the string is ignored; the length never changes.
void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    if (psz)
        m_str += psz;
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_str += ch;
    return *this;
}

// Each form copies its left operand and appends with the matching +=, so a null pointer on either
// side adds nothing.
CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCTSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, TCHAR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(TCHAR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// Stops at the first zero byte, even when the string holds more after it. Null compares as an
// empty string.
int CString::Compare(LPCTSTR psz) const
{
    return Sign(std::strcmp(m_str.c_str(), psz ? psz : ""));
}

int CString::CompareNoCase(LPCTSTR psz) const
{
    return CompareNoCaseAscii(m_str.c_str(), psz);
}

CString CString::Mid(int nFirst) const
{
    // Without the max, a negative start would inflate the count: Mid(-2) on "hello" asks for 5
    // bytes from 0.
    return Mid(nFirst, GetLength() - std::max(nFirst, 0));
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::max(nFirst, 0);
    nCount = std::max(nCount, 0);
    if (nFirst >= GetLength())
        return CString();
    // Mid(3, 10) on "hello" has 5 - 3 = 2 bytes left and gives "lo". Subtracting also avoids the
    // overflow that nFirst + nCount could cause with a huge count.
    nCount = std::min(nCount, GetLength() - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // Right(2) on "hello" becomes Mid(3, 2); a count above 5 gives the whole string, a negative
    // one none of it.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR pszCharSet) const
{
    // A null set matches no character, so the result is empty.
    return Left(static_cast<int>(std::strspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(LPCTSTR pszCharSet) const
{
    // A null set excludes nothing, so the text up to the first zero byte comes back.
    return Left(static_cast<int>(std::strcspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

void CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), FoldUpper);
}

void CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), FoldLower);
}

void CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int n = 0;
    for (char& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    }
    return n;
}

// Builds the result aside and returns the number of hits. The search resumes after each hit and
// never looks at inserted text: replacing "aa" by "b" in "aaa" gives "ba" and 1. Since m_str
// changes only at the end, either argument may point into it.
int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    // An empty search text would be found at the same place for ever, since pos would not advance.
    if (!pszOld || !*pszOld)
        return 0;
    const size_t oldLen = std::strlen(pszOld);
    const std::string repl = pszNew ? pszNew : "";
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(pszOld, pos, oldLen);
        if (hit == std::string::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out += repl;
        pos = hit + oldLen;
        ++n;
    }
    if (n) {
        out.append(m_str, pos, std::string::npos);
        m_str = std::move(out);
    }
    return n;
}

int CString::Remove(TCHAR ch)
{
    // std::remove moves the kept characters forward and leaves a tail of leftovers. Its length is
    // the number removed, so it is taken before the erase.
    auto end = std::remove(m_str.begin(), m_str.end(), ch);
    int n = static_cast<int>(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return n;
}

int CString::Insert(int nIndex, TCHAR ch)
{
    // A negative index inserts at the front, one past the end appends. The new length is returned.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A negative index becomes 0 with the count unchanged: Delete(-2, 3) removes the first three
    // characters.
    nIndex = std::max(nIndex, 0);
    if (nCount > 0 && nIndex < GetLength()) {
        // Delete(3, 10) on "hello" is cut to 2 characters, leaving "hel" and returning 3.
        nCount = std::min(nCount, GetLength() - nIndex);
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    }
    return GetLength();
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(TCHAR chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(LPCTSTR pszTargets)
{
    // strspn counts the leading characters found in the set; a null set gives 0 and trims nothing.
    m_str.erase(0, std::min(m_str.size(), std::strspn(m_str.c_str(), pszTargets ? pszTargets : "")));
}

void CString::TrimRight()
{
    while (!m_str.empty() && IsSpace(m_str.back()))
        m_str.pop_back();
}

void CString::TrimRight(TCHAR chTarget)
{
    while (!m_str.empty() && m_str.back() == chTarget)
        m_str.pop_back();
}

void CString::TrimRight(LPCTSTR pszTargets)
{
    if (!pszTargets)
        return;
    // strchr also finds the terminator of the set, so without the zero test a zero byte at the end
    // of the string would count as a match and be trimmed.
    while (!m_str.empty() && m_str.back() != 0 && std::strchr(pszTargets, m_str.back()))
        m_str.pop_back();
}

int CString::Find(TCHAR ch, int nStart) const
{
    // No character can be found at the length itself, so that start gives -1.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t hit = m_str.find(ch, static_cast<size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    // Here a start equal to the length is allowed: an empty pszSub is found there, so Find("", 5)
    // on "hello" gives 5.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t hit = m_str.find(pszSub, static_cast<size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t hit = m_str.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
    if (!pszCharSet)
        return -1;
    // Finds the first position that holds any one character of the set, not the set as a whole.
    size_t hit = m_str.find_first_of(pszCharSet);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    // The text is formatted before m_str is replaced, so an argument may point to this string's
    // own characters.
    m_str = platform::VFormat(pszFormat ? pszFormat : "", args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    // The format is loaded into a local string, so a missing resource leaves this one unchanged.
    if (!format.LoadString(nFormatID))
        return;
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}

// Growing pads with zero bytes and raises GetLength: after GetBuffer(100) on "hello" the length is
// 100 until ReleaseBuffer sets it. A smaller request never shortens the string. Any later change
// of the string may move the buffer, so the pointer must not be kept.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    // Cuts the text or pads it with zero bytes to exactly this length; a negative length counts as
    // 0.
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    // Can only shorten: a length beyond the current one is cut to it, so room must come from
    // GetBuffer first.
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

bool operator==(const CString& a, const CString& b)
{
    // Compares whole lengths, zero bytes included, while the pointer forms and the ordering
    // operators go through Compare and stop at the first zero. Two strings that differ only after
    // a zero byte are therefore unequal, yet neither is less.
    return a.str() == b.str();
}
bool operator==(const CString& a, LPCTSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(LPCTSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, LPCTSTR b)
{
    return !(a == b);
}
bool operator!=(LPCTSTR a, const CString& b)
{
    return !(a == b);
}
bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, LPCTSTR b)
{
    return a.Compare(b) < 0;
}
bool operator<(LPCTSTR a, const CString& b)
{
    // The CString is on the right, so Compare runs with the operands swapped and the test is
    // turned round: a < b when b compares greater than a. The other forms with a pointer on the
    // left do the same.
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, LPCTSTR b)
{
    return a.Compare(b) > 0;
}
bool operator>(LPCTSTR a, const CString& b)
{
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) <= 0;
}
