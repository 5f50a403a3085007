// The pages and shapes of DocPages.h.
#include "tests/document/DocPages.h"

#include <memory>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Hyperlink.h"

namespace doctest {

CPage* AddPage(CVelmoraDoc& doc, const char* pszName)
{
    CDrawing* pDrawing = doc.GetDrawing();
    auto pPage = std::make_unique<CPage>();
    // AddShape dereferences this root group, so the page needs one before it takes shapes.
    pPage->SetRootGroup(std::make_unique<CGroup>());
    // Read before the page is added, the count equals its coming index: 0 for the first page, 2
    // for the third.
    pPage->SetPageNumber(pDrawing->GetPageCount());
    pPage->SetName(pszName);
    CPage* pRaw = pPage.get();
    pDrawing->AddPage(std::move(pPage));
    return pRaw;
}

CGroup* AddShape(CPage* pPage, int nRole)
{
    auto pShape = std::make_unique<CGroup>();
    // Taken before the move below, which leaves pShape null; the root group then owns the shape.
    CGroup* pRaw = pShape.get();
    pRaw->SetRole(nRole);
    pRaw->SetParent(pPage->GetRootGroup());
    pPage->GetRootGroup()->AddChild(std::move(pShape));
    return pRaw;
}

CGroup* AddDocumentLink(CPage* pPage, const char* pszAddress)
{
    CGroup* pShape = AddShape(pPage);
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = LINK_DOCUMENT;
    // Stored as given; a relative address is resolved only when links are collected.
    pLink->m_strAddress = pszAddress;
    pShape->ReplaceHyperlink(std::move(pLink));
    return pShape;
}

}  // namespace doctest
