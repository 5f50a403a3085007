// CVelmoraDoc's linked documents: for the HTML export, every document the
// exported shapes link to is opened (or found open) and collected, and in
// turn the documents those link to, each once.
#include "document/VelmoraDoc.h"

#include <algorithm>

#include "document/AppServices.h"
#include "document/HtmlExportInfo.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "engine/cells/FileSearch.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/cells/PathUtil.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"

namespace {

// The shapes of the page's root group that link to a document of this
// program; with pSelection only those the view has selected.
void CollectPageLinks(const CPage* pPage, const CMapViewBase* pSelection, bool bSelectedOnly,
                      std::vector<CPaint*>& links)
{
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return;
    for (int n = 0; n < pRoot->GetMemberCount(); ++n) {
        CPaint* pShape = pRoot->GetMember(n);
        if (pShape == nullptr)
            continue;
        // Without a view nothing is selected.
        if (bSelectedOnly && (pSelection == nullptr || pSelection->FindInSelection(pShape) == -1))
            continue;
        pShape->CollectFileLinks(links);
    }
}

// The document the path opens or finds open; null when none.
CVelmoraDoc* OpenByPath(const CString& strPath)
{
    CAppServices* pApp = GetAppServices();
    return pApp != nullptr && !strPath.IsEmpty() ? pApp->OpenFileByType(strPath, 0, 0) : nullptr;
}

}  // namespace

void CVelmoraDoc::CollectLinkedDocuments(CHtmlExportInfo& info)
{
    std::vector<CPaint*> links;
    if (!info.documents.empty() && info.documents.front() == this) {
        // The exported document: its exported pages, perhaps only the
        // selection. Indexes outside the document are passed over.
        const bool bSelectedOnly = info.objects == CHtmlExportInfo::kSelectedObjects;
        const CMapViewBase* pView = bSelectedOnly ? GetActiveMapView() : nullptr;
        const int nCount = std::min(std::max(info.pageCount, 0), static_cast<int>(info.pages.size()));
        for (int i = 0; i < nCount; ++i) {
            const int nPage = info.pages[i];
            if (nPage >= 0 && nPage < m_Drawing.GetPageCount())
                CollectPageLinks(m_Drawing.GetPage(nPage), pView, bSelectedOnly, links);
        }
    } else {
        for (int i = 0; i < m_Drawing.GetPageCount(); ++i)
            CollectPageLinks(m_Drawing.GetPage(i), nullptr, false, links);
    }

    // Relative links are read from the document's folder, or for a document
    // never saved from the folder of the last document opened or saved.
    const CString strBase = !GetPathName().IsEmpty() ? GetFolderPart(GetPathName()) : GetLinkBaseFolder();

    // Where each address led, for the pages' areas: another document of
    // the same base name must not take its pages.
    const size_t nSelf = static_cast<size_t>(std::find(info.documents.begin(), info.documents.end(), this)
                                             - info.documents.begin());
    const bool bListed = nSelf < info.documents.size();
    auto record = [&](const CString& strAddress, CVelmoraDoc* pDoc) {
        if (!bListed)
            return;
        const auto found = std::find(info.documents.begin(), info.documents.end(), pDoc);
        const int nDocument =
            found == info.documents.end() ? -1 : static_cast<int>(found - info.documents.begin());
        if (info.documentLinks.size() <= nSelf)
            info.documentLinks.resize(nSelf + 1);
        std::vector<CHtmlExportContext::Link>& collected = info.documentLinks[nSelf];
        if (std::none_of(collected.begin(), collected.end(),
                         [&](const CHtmlExportContext::Link& link) { return link.strAddress == strAddress; }))
            collected.push_back({strAddress, nDocument});
    };

    for (CPaint* pShape : links) {
        const CHyperlink* pLink = pShape->GetHyperlink();
        if (pLink == nullptr)
            continue;
        // A path with a leading separator or a drive stays as it is.
        const CString strPath = ResolveInFolder(pLink->m_strAddress, strBase);
        CVelmoraDoc* pDoc = OpenByPath(strPath);
        if (pDoc == nullptr) {
            // The file where it may have moved to. A file that is where the
            // link says but did not open is not tried a second time (the
            // application has said why once).
            if (!FileExistsInFolder(GetFileName(strPath), GetFolderPart(strPath)))
                pDoc = OpenByPath(LocateMovedFile(strBase, strPath));
        }
        // A document already collected is not visited again: cycles end.
        if (pDoc == nullptr
            || std::find(info.documents.begin(), info.documents.end(), pDoc) != info.documents.end()) {
            record(pLink->m_strAddress, pDoc);
            continue;
        }
        info.documents.push_back(pDoc);
        record(pLink->m_strAddress, pDoc);
        pDoc->CollectLinkedDocuments(info);
    }
}
