// A hyperlink record for the tests of where links lead: a kind, an address
// and, for a page link, the page id.
#pragma once

#include <memory>

#include "engine/shapes/Hyperlink.h"

namespace linktest {

inline std::unique_ptr<CHyperlink> Link(int nKind, const char* pszAddress, int nPage = -1)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = nKind;
    pLink->m_strAddress = pszAddress;
    pLink->m_nPage = nPage;
    return pLink;
}

}  // namespace linktest
