// CPaint: the shape's hyperlink record: replacing it (with undo), copying it
// from another shape, and what preparing a shape for its page does with it.
#include "engine/shapes/Paint.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// The target's record, made when it has none, takes over the link.
void CopyLinkInto(CPaint& target, const CHyperlink& link)
{
    if (target.GetHyperlink() == nullptr)
        target.ReplaceHyperlink(std::make_unique<CHyperlink>());
    target.GetHyperlink()->Copy(link);
}

}  // namespace

std::unique_ptr<CHyperlink> CPaint::ReplaceHyperlink(std::unique_ptr<CHyperlink> pLink)
{
    m_Hyperlink.swap(pLink);
    return pLink;
}

void CPaint::SetHyperlinkUndoable(std::unique_ptr<CHyperlink> pLink, int nKind)
{
    std::unique_ptr<CHyperlink> pOld = ReplaceHyperlink(std::move(pLink));
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(nKind, this, 0, std::make_unique<CUndoHyperlinkData>(std::move(pOld)));
}

void CPaint::CopyHyperlinkFrom(const CPaint& other)
{
    if (other.m_Hyperlink == nullptr)
        m_Hyperlink.reset();
    else
        CopyLinkInto(*this, *other.m_Hyperlink);
}

void CPaint::SerializeHyperlink(CArchiveEx& ar)
{
    if (ar.IsLoading() || m_Hyperlink == nullptr)
        return;
    ar.WriteInt(m_ID);
    const BYTE bHasPage = m_Hyperlink->m_bHasTargetPage != 0 ? 1 : 0;
    ar.WriteByte(bHasPage);
    if (bHasPage)
        ArchiveWriteString(ar, m_Hyperlink->m_strTargetPage);
}

void CPaint::CheckPageLink()
{
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (m_Hyperlink == nullptr || pDrawing == nullptr || m_Hyperlink->m_nLinkType != LINK_PAGE)
        return;
    // The link holds a page id (files hold indexes, which equal the ids
    // once a document is read): a link to a page that is gone is switched
    // off.
    if (pDrawing->FindPageByID(m_Hyperlink->m_nPage) < 0)
        m_Hyperlink->m_nLinkType = LINK_NONE;
}

void CPaint::HandOverHyperlink()
{
    if (!IsMapObject() || m_Hyperlink == nullptr || m_Hyperlink->m_nLinkType == LINK_NONE)
        return;
    // A branch follows its link through its text and its symbol: the group
    // itself keeps none.
    CPaint* pTextHolder = GetTextHolder();
    if (pTextHolder != nullptr && pTextHolder != this)
        CopyLinkInto(*pTextHolder, *m_Hyperlink);
    if (CPaint* pSymbol = GetSymbolGroup())
        CopyLinkInto(*pSymbol, *m_Hyperlink);
    m_Hyperlink.reset();
}
