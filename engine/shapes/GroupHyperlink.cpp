// CGroup: hyperlinks through the members: copying a group's links onto
// another's, collecting the members that link to a page or a document, and
// the members' image-map areas.
#include "engine/shapes/Group.h"

void CGroup::CopyHyperlinkFrom(const CPaint& other)
{
    CPaint::CopyHyperlinkFrom(other);
    // Finding members, text holders and symbols of the other group changes
    // nothing in it.
    CPaint& source = const_cast<CPaint&>(other);
    if (other.GetType() == SHAPE_GROUP) {
        for (int i = GetMemberCount() - 1, j = source.GetMemberCount() - 1; i >= 0 && j >= 0; --i, --j)
            GetMember(i)->CopyHyperlinkFrom(*source.GetMember(j));
    }
    if (!IsMapObject() || !other.IsMapObject())
        return;
    CPaint* pHolder = GetTextHolder();
    const CPaint* pSourceHolder = source.GetTextHolder();
    if (pHolder != nullptr && pSourceHolder != nullptr)
        pHolder->CopyHyperlinkFrom(*pSourceHolder);
    CPaint* pSymbol = GetSymbolGroup();
    const CPaint* pSourceSymbol = source.GetSymbolGroup();
    if (pSymbol != nullptr && pSourceSymbol != nullptr)
        pSymbol->CopyHyperlinkFrom(*pSourceSymbol);
}

void CGroup::CollectLinksTo(int nPageID, std::vector<CPaint*>& shapes)
{
    // A page's root group (id 0) keeps the page's own link, which is no
    // shape's.
    if (m_ID != 0)
        CPaint::CollectLinksTo(nPageID, shapes);
    for (const auto& pMember : m_Members)
        pMember->CollectLinksTo(nPageID, shapes);
}

void CGroup::CollectFileLinks(std::vector<CPaint*>& shapes)
{
    CPaint::CollectFileLinks(shapes);
    for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it)
        (*it)->CollectFileLinks(shapes);
}

int CGroup::WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString& strLinkFolder,
                              const CHtmlExportContext& context, const CDPoint& origin, const CDPoint& scale)
{
    int nWritten = 0;
    for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it)
        nWritten |= (*it)->WriteImageMapArea(strOut, strBaseName, strLinkFolder, context, origin, scale);
    return nWritten != 0 ? 1 : 0;
}
