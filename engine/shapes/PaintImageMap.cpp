// CPaint: the shape's area in the image map of an exported HTML page: the
// link and title attributes found on the shape and its ancestors, the
// address made into what the exported pages reach, and the AREA line.
#include "engine/shapes/Paint.h"

#include <algorithm>

#include "engine/cells/HtmlSafeText.h"
#include "engine/cells/PathUtil.h"
#include "engine/cells/PercentEncode.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HtmlExportContext.h"
#include "engine/shapes/HyperlinkAddress.h"
#include "platform/base/NumberText.h"

namespace {

// The file of the exported page at position n of its document's list:
// "base.html" for the first, "base<n + 1>.html" for the others, as a URL
// (percent-encoded, so that '#', '?', '%' and spaces stay part of the name).
CString ExportedPageFile(const CString& strBase, int n)
{
    if (n <= 0)
        return PercentEncodeFileName(strBase + ".html");
    CString strFile;
    strFile.Format("%s%d.html", static_cast<LPCTSTR>(strBase), n + 1);
    return PercentEncodeFileName(strFile);
}

bool ListHolds(const std::vector<int>& list, int n)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

// The index in the context's documents of the document a link leads to:
// where the collection found it led, else the first document of the
// address's base name; -1 for none.
int FindExportedDocument(const CHyperlink& link, const CString& strAddress, const CHtmlExportContext& context)
{
    const int nDocuments = static_cast<int>(context.documents.size());
    for (const CHtmlExportContext::Link& collected : context.links) {
        if (collected.strAddress == link.m_strAddress)
            return collected.nDocument >= 0 && collected.nDocument < nDocuments ? collected.nDocument : -1;
    }
    const CString strBase = GetFileBaseName(strAddress);
    // A bare name has no base name; it must not match a document never saved.
    if (strBase.IsEmpty())
        return -1;
    for (int i = 0; i < nDocuments; ++i) {
        if (GetFileBaseName(context.documents[static_cast<size_t>(i)].strPathName) == strBase)
            return i;
    }
    return -1;
}

// A document link whose document takes part in the export points at the
// exported page: the link's named page when the document has one of that
// name (for the first document only while that page is exported), else its
// first page. False when no such document takes part.
bool ExportedDocumentAddress(const CHyperlink& link, const CString& strAddress,
                             const CHtmlExportContext& context, CString& strResult)
{
    const int nDocument = FindExportedDocument(link, strAddress, context);
    if (nDocument < 0)
        return false;
    const CHtmlExportContext::Document& document = context.documents[static_cast<size_t>(nDocument)];
    int n = 0;
    if (link.m_bHasTargetPage != 0) {
        const auto it = std::find(document.pageNames.begin(), document.pageNames.end(), link.m_strTargetPage);
        if (it != document.pageNames.end()) {
            n = static_cast<int>(it - document.pageNames.begin());
            if (nDocument == 0 && !ListHolds(context.firstDocumentPages, n))
                n = 0;
        }
    }
    strResult = ExportedPageFile(
        document.strBase.IsEmpty() ? GetFileBaseName(document.strPathName) : document.strBase, n);
    return true;
}

// The first braced word of the name, else the note, of the shape and then
// of its ancestors below the root group.
CString FindAreaTitle(const CPaint* pShape)
{
    for (;;) {
        CString strTitle = GetTextInBraces(pShape->GetName());
        if (strTitle.IsEmpty())
            strTitle = pShape->GetDesc();
        const CPaint* pParent = pShape->GetParent();
        if (!strTitle.IsEmpty() || pParent == nullptr || pParent->GetParent() == nullptr)
            return strTitle;
        pShape = pParent;
    }
}

}  // namespace

int CPaint::IsLinkToUnexportedPage(const CHyperlink* pLink, const std::vector<int>& pages) const
{
    if (pLink == nullptr || pLink->m_nLinkType != LINK_PAGE)
        return 0;
    const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const int nIndex = pDrawing != nullptr ? pDrawing->FindPageByID(pLink->m_nPage) : -1;
    return ListHolds(pages, nIndex) ? 0 : 1;
}

int CPaint::BuildAreaAttributes(CString& strOut, const CString& strBaseName,
                                const CHtmlExportContext& context)
{
    strOut.Empty();
    // The first usable link of the shape and its ancestors; a page's root
    // group (the one without a parent) never lends its own.
    const CHyperlink* pLink = m_Parent != nullptr ? m_Hyperlink.get() : nullptr;
    const CPaint* pParent = m_Parent;
    for (;;) {
        if (pLink != nullptr && pLink->m_nLinkType != LINK_NONE
            && !IsLinkToUnexportedPage(pLink, context.pages))
            break;
        if (pParent == nullptr || pParent->m_Parent == nullptr) {
            pLink = nullptr;
            break;
        }
        pLink = pParent->m_Hyperlink.get();
        pParent = pParent->m_Parent;
    }

    CString strHref;
    if (pLink != nullptr) {
        const CString strAddress = TrimLinkAddress(pLink->m_strAddress);
        switch (pLink->m_nLinkType) {
        case LINK_DOCUMENT:
            if (strAddress.IsEmpty())
                break;
            if (!context.bLinkedDocuments || !IsDocumentAddress(strAddress)
                || !ExportedDocumentAddress(*pLink, strAddress, context, strHref))
                strHref = strAddress.Find(':') >= 0 ? "file://" + strAddress : strAddress;
            break;
        case LINK_FILE:
            if (!strAddress.IsEmpty())
                ProgramLinkUrl(strAddress, " file://", strHref);
            break;
        case LINK_INTERNET:
            if (!strAddress.IsEmpty())
                strHref = InternetLinkUrl(strAddress);
            break;
        case LINK_PAGE: {
            const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
            const int nIndex = pDrawing != nullptr ? pDrawing->FindPageByID(pLink->m_nPage) : -1;
            const auto it = std::find(context.pages.begin(), context.pages.end(), nIndex);
            if (it != context.pages.end())
                strHref = ExportedPageFile(strBaseName, static_cast<int>(it - context.pages.begin()));
            break;
        }
        default:
            strHref = strAddress;
            break;
        }
    }
    // The page is published: an address that would run as script is left
    // out, the title still goes in.
    const bool bHref = !strHref.IsEmpty() && !IsScriptAddress(strHref);
    if (bHref)
        strOut = "HREF=\"" + HtmlEscapeAttribute(strHref) + "\"";

    const CString strTitle = FindAreaTitle(this);
    if (!strTitle.IsEmpty()) {
        const CString strEscaped = HtmlEscapeAttribute(strTitle);
        if (!strOut.IsEmpty())
            strOut += ' ';
        strOut += "TITLE=\"" + strEscaped + "\" ALT=\"" + strEscaped + "\"";
    }
    return strOut.IsEmpty() ? 0 : 1;
}

int CPaint::WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString&,
                              const CHtmlExportContext& context, const CDPoint& origin, const CDPoint& scale)
{
    if (CPaint::CheckLayer(CViewContext::kLayerHidden) || GetNonPrinting())
        return 0;
    CString strAttributes;
    if (!BuildAreaAttributes(strAttributes, strBaseName, context))
        return 0;
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const CDPoint corners[4] = {CDPoint(0, 0), CDPoint(0, h), CDPoint(w, h), CDPoint(w, 0)};
    int xy[8];
    for (int i = 0; i < 4; ++i) {
        const CDPoint p = LocalToPage(corners[i]);
        xy[2 * i] = platform::DoubleToInt((p.x - origin.x) * scale.x);
        xy[2 * i + 1] = platform::DoubleToInt((p.y - origin.y) * scale.y);
    }
    CString strLine;
    strLine.Format("<AREA SHAPE=POLY COORDS=\"%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\" %s>\r\n", xy[0], xy[1], xy[2],
                   xy[3], xy[4], xy[5], xy[6], xy[7], xy[0], xy[1], static_cast<LPCTSTR>(strAttributes));
    strOut += strLine;
    return 1;
}
