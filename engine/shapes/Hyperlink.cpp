// CHyperlink: copying a record and its part of a shape's stored record.
#include "engine/shapes/Hyperlink.h"

#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"

namespace {

// Flag bits of the stored part.
constexpr int32_t kHasLink = 0x1;
constexpr int32_t kTypeNone = 0x2;
constexpr int32_t kUrlAutoParse = 0x4;

// File versions that added fields.
constexpr int kVersionAliases = 16;
constexpr int kVersionPage = 25;
constexpr int kVersionOwnFlag = 37;

// The address slot (0 to 2) a link type keeps its address in; -1 for types
// that use every slot.
int AddressSlot(int32_t nType)
{
    return nType >= LINK_DOCUMENT && nType <= LINK_INTERNET ? nType - 1 : -1;
}

// The link's flags as stored.
int32_t StoredFlags(const CHyperlink& link)
{
    int32_t nFlags = kHasLink;
    if (link.m_nLinkType == LINK_NONE)
        nFlags |= kTypeNone;
    if (link.m_bUrlAutoParse != 0)
        nFlags |= kUrlAutoParse;
    return nFlags;
}

// What the flags say of a link read at nVersion: below the version of the
// own flag the flag reads 1; from it, bit 1 also makes the type -1.
void ApplyStoredFlags(CHyperlink& link, int32_t nFlags, int nVersion)
{
    if (nVersion >= kVersionOwnFlag) {
        link.m_bUrlAutoParse = (nFlags & kUrlAutoParse) ? 1 : 0;
        if (nFlags & kTypeNone)
            link.m_nLinkType = LINK_NONE;
    } else {
        link.m_bUrlAutoParse = 1;
    }
}

}  // namespace

int CHyperlink::Copy(const CHyperlink& other)
{
    m_nLinkType = other.m_nLinkType;
    m_strAddress = other.m_strAddress;
    m_nPage = other.m_nPage;
    m_bUrlAutoParse = other.m_bUrlAutoParse;
    m_bHasTargetPage = other.m_bHasTargetPage;
    m_strTargetPage = other.m_strTargetPage;
    return 1;
}

void CHyperlink::Write(CArchiveEx& ar, CHyperlink* pLink, int nVersion, int32_t nPageIndex)
{
    if (pLink == nullptr) {
        ar.WriteInt(0);
        return;
    }
    ar.WriteInt(StoredFlags(*pLink));
    ar.WriteInt(pLink->m_nLinkType);
    const int nSlot = AddressSlot(pLink->m_nLinkType);
    for (int i = 0; i < 3; i++)
        ArchiveWriteString(ar, nSlot == -1 || nSlot == i ? pLink->m_strAddress : CString());
    if (nVersion >= kVersionPage)
        ar.WriteInt(nPageIndex);
    if (nVersion >= kVersionAliases) {
        CFileAlias empty;
        ar.WriteFileAlias(pLink->m_nLinkType == LINK_DOCUMENT ? pLink->m_FileAlias : empty);
        ar.WriteFileAlias(pLink->m_nLinkType == LINK_FILE ? pLink->m_FileAlias : empty);
    }
}

std::unique_ptr<CHyperlink> CHyperlink::Read(CArchiveEx& ar, int nVersion)
{
    const int32_t nFlags = ar.ReadInt();
    if (nFlags == 0)
        return nullptr;
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = ar.ReadInt();
    const int nSlot = AddressSlot(pLink->m_nLinkType);
    for (int i = 0; i < 3; i++) {
        CString strSlot;
        ArchiveReadString(ar, strSlot);
        if (nSlot == i)
            pLink->m_strAddress = strSlot;
    }
    pLink->m_nPage = nVersion >= kVersionPage ? ar.ReadInt() : 0;
    if (nVersion >= kVersionAliases) {
        // Each slot is read into an alias of its own; the one of the link's
        // type is kept, the other dropped.
        CFileAlias aliases[2];
        ar.ReadFileAlias(aliases[0]);
        ar.ReadFileAlias(aliases[1]);
        if (pLink->m_nLinkType == LINK_DOCUMENT || pLink->m_nLinkType == LINK_FILE)
            pLink->m_FileAlias = aliases[pLink->m_nLinkType - 1];
    }
    ApplyStoredFlags(*pLink, nFlags, nVersion);
    return pLink;
}

void CHyperlink::Write(CArchive& ar, CHyperlink* pLink, int, int32_t nPageIndex)
{
    if (pLink == nullptr) {
        ar << 0;
        return;
    }
    ar << StoredFlags(*pLink) << pLink->m_nLinkType;
    const int nSlot = AddressSlot(pLink->m_nLinkType);
    for (int i = 0; i < 3; i++)
        ar << (nSlot == -1 || nSlot == i ? pLink->m_strAddress : CString());
    ar << nPageIndex;
}

std::unique_ptr<CHyperlink> CHyperlink::Read(CArchive& ar, int nVersion)
{
    int32_t nFlags = 0;
    ar >> nFlags;
    if (nFlags == 0)
        return nullptr;
    auto pLink = std::make_unique<CHyperlink>();
    ar >> pLink->m_nLinkType;
    const int nSlot = AddressSlot(pLink->m_nLinkType);
    for (int i = 0; i < 3; i++) {
        CString strSlot;
        ar >> strSlot;
        if (nSlot == i)
            pLink->m_strAddress = strSlot;
    }
    ar >> pLink->m_nPage;
    ApplyStoredFlags(*pLink, nFlags, nVersion);
    return pLink;
}
