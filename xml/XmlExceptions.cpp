// The exception family's common part: the text cut to its limit.
#include "xml/XmlExceptions.h"

#include <cstring>

std::size_t CutAtCharacter(const char* pszText, std::size_t nMax)
{
    const std::size_t nLength = std::strlen(pszText);
    if (nLength <= nMax)
        return nLength;
    // The first byte left out: when it continues a sequence, the cut moves
    // back to that sequence's lead byte (a sequence is at most 4 bytes).
    const auto* p = reinterpret_cast<const unsigned char*>(pszText);
    std::size_t n = nMax;
    int nSteps = 0;
    while (n > 0 && nSteps < 3 && (p[n] & 0xC0) == 0x80) {
        --n;
        ++nSteps;
    }
    return nSteps > 0 && (p[n] & 0xC0) == 0xC0 ? n : nMax;
}

base_excp::base_excp(const char* pszText, int nCode)
    : m_nCode(nCode)
{
    if (pszText == nullptr)
        return;
    const std::size_t n = CutAtCharacter(pszText, kMaxText);
    std::memcpy(m_szText, pszText, n);
    m_szText[n] = '\0';
}
