// CPaint: where a shape's hyperlink leads: the shape whose link applies, the
// address as the outline export links to it, the shapes that link to a
// document or a page, and the link made from a line of outline text.
#include "engine/shapes/Paint.h"

#include "engine/cells/HtmlSafeText.h"
#include "engine/cells/TextUtil.h"
#include "engine/shapes/HyperlinkAddress.h"
#include "engine/shapes/TextBlock.h"

namespace {

bool IsFollowedLink(const CHyperlink* pLink)
{
    return pLink != nullptr && pLink->m_nLinkType != LINK_NONE && pLink->m_nLinkType != LINK_PAGE;
}

// The extensions of this program's documents, templates, workspaces and
// libraries, as the last three characters of an address.
bool HasProgramFileExtension(const CString& strAddress)
{
    CString strExtension = strAddress.Right(3);
    strExtension.MakeLower();
    return strExtension == "tvd" || strExtension == "tvt" || strExtension == "tvw" || strExtension == "tvl";
}

}  // namespace

CPaint* CPaint::GetTextHolder()
{
    CTextBlock* pText = GetTextBlock(0);
    return pText != nullptr ? pText->GetOwner() : nullptr;
}

CPaint* CPaint::FindLinkedShape(CPaint* pShape, const CPaint* pStop)
{
    if (pShape != nullptr && pShape->IsMapObject()) {
        if (CPaint* pHolder = pShape->GetTextHolder())
            pShape = pHolder;
    }
    for (CPaint* p = pShape; p != nullptr && p != pStop; p = p->m_Parent) {
        if (IsFollowedLink(p->m_Hyperlink.get()))
            return p;
    }
    return nullptr;
}

CString CPaint::GetHyperlinkAddress()
{
    const CHyperlink* pLink = GetEffectiveHyperlink();
    if (pLink == nullptr)
        return CString();
    switch (pLink->m_nLinkType) {
    case LINK_DOCUMENT:
    case LINK_FILE:
    case LINK_INTERNET:
        return pLink->m_strAddress;
    default:
        return CString();
    }
}

CString CPaint::GetHyperlinkURL()
{
    const CHyperlink* pLink = GetEffectiveHyperlink();
    if (pLink == nullptr)
        return CString();
    const CString strAddress = TrimLinkAddress(pLink->m_strAddress);
    if (strAddress.IsEmpty())
        return CString();
    CString strUrl;
    switch (pLink->m_nLinkType) {
    case LINK_DOCUMENT:
        strUrl = strAddress.Find(':') >= 0 ? "file:///" + strAddress : strAddress;
        break;
    case LINK_FILE:
        if (!ProgramLinkUrl(strAddress, " file:///", strUrl))
            return CString();
        break;
    case LINK_INTERNET:
        strUrl = InternetLinkUrl(strAddress);
        break;
    default:
        strUrl = strAddress;
        break;
    }
    // The outline page is published: it never links to script.
    return IsScriptAddress(strUrl) ? CString() : strUrl;
}

void CPaint::CollectFileLinks(std::vector<CPaint*>& shapes)
{
    if (m_Hyperlink != nullptr && m_Hyperlink->m_nLinkType == LINK_DOCUMENT
        && IsDocumentAddress(m_Hyperlink->m_strAddress))
        shapes.push_back(this);
}

void CPaint::CollectLinksTo(int nPageID, std::vector<CPaint*>& shapes)
{
    if (m_Hyperlink != nullptr && m_Hyperlink->m_nLinkType == LINK_PAGE && m_Hyperlink->m_nPage == nPageID)
        shapes.push_back(this);
    if (m_DblClick == DBLCLICK_GO_TO_PAGE && m_DblClickTarget == nPageID)
        shapes.push_back(this);
}

void CPaint::SetHyperlinkFromText(const CString& strAddress, int nKind)
{
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_strAddress = strAddress;
    pLink->m_nLinkType = nKind;
    if (nKind == LINK_NONE) {
        CString strText(strAddress);  // FindUrlInText cuts its argument down to the address
        if (FindUrlInText(strText))
            pLink->m_nLinkType = LINK_INTERNET;
        else if (HasProgramFileExtension(strAddress))
            pLink->m_nLinkType = LINK_DOCUMENT;
        else
            pLink->m_nLinkType = LINK_FILE;
        pLink->m_bUrlAutoParse = 1;
    }
    CPaint* pReceiver = this;
    if (IsMapObject()) {
        if (CPaint* pHolder = GetTextHolder())
            pReceiver = pHolder;
        if (CPaint* pSymbol = GetSymbolGroup()) {
            auto pCopy = std::make_unique<CHyperlink>();
            pCopy->Copy(*pLink);
            pSymbol->ReplaceHyperlink(std::move(pCopy));
        }
    }
    pReceiver->ReplaceHyperlink(std::move(pLink));
    m_DblClick = DBLCLICK_FOLLOW_HYPERLINK;
}
