// The marks the map view draws on the window over its picture, never into
// it: connection points, the handles of up to 25 selected objects (dotted
// outlines above that), the active object's red frame and the note and
// hyperlink icons of map nodes; and the area they cover, which the next
// partial repaint includes so that old marks go.
#include "view/VelmoraView.h"

#include <unordered_map>

#include "document/VelmoraDoc.h"
#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "view/SelItemMarks.h"

namespace {

constexpr COLORREF kPrimaryHandlePen = RGB(0, 200, 0);
constexpr COLORREF kLargeSelectionPen = RGB(255, 0, 255);
// The handle glyphs' cells are this many pixels square.
constexpr int kGlyphSize = 16;
// DrawHandles colours and outline modes.
constexpr int kColorPrimary = 1;
constexpr int kColorOther = 2;
constexpr int kColorInner = 3;
// The connection points of the first selected object, and of the others.
constexpr int kPointsPrimary = 4;
constexpr int kPointsOther = 1;
// The point kind of a selection entry whose connection points are picked.
constexpr int kConnectionPointsPicked = 8;
// The document's mark bitmaps, in its order.
constexpr int kHandleBitmap = 0;
constexpr int kNoteBitmap = 1;
constexpr int kLinkBitmap = 2;

// A memory DC holding one of the document's mark bitmaps at a time, handed
// to the view context as its glyph and mark source device while it lives.
class CIconDC {
public:
    CIconDC(CViewContext& context, CDC* pCompatible)
        : m_context(context)
    {
        m_bOk = m_dc.CreateCompatibleDC(pCompatible) != FALSE;
    }
    ~CIconDC()
    {
        m_context.SetGlyphDC(nullptr);
        m_context.SetMarkSourceDC(nullptr);
        if (m_hOld != nullptr)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    }
    CIconDC(const CIconDC&) = delete;
    CIconDC& operator=(const CIconDC&) = delete;

    CDC* GetDC() { return m_bOk ? &m_dc : nullptr; }
    // Selects the bitmap; FALSE, with no DC handed out, when there is none.
    BOOL Select(CBitmap* pBitmap)
    {
        if (!m_bOk || pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr)
            return FALSE;
        HGDIOBJ hPrevious = ::SelectObject(m_dc.GetSafeHdc(), pBitmap->GetSafeHandle());
        if (hPrevious == nullptr)
            return FALSE;
        if (m_hOld == nullptr)
            m_hOld = hPrevious;
        return TRUE;
    }

private:
    CViewContext& m_context;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
    bool m_bOk = false;
};

}  // namespace

void CVelmoraView::DrawSelection(CDrawDevice* pDev, BOOL bCopyChanged)
{
    if (pDev == nullptr || pDev->GetDC() == nullptr || !m_pContext || m_pPageGroup == nullptr)
        return;
    CVelmoraDoc* pDoc = GetDocument();
    CIconDC icons(*m_pContext, pDev->GetDC());
    m_pContext->SetDC(pDev->GetDC());
    if (icons.GetDC() != nullptr)
        OnPrepareDC(icons.GetDC());
    m_pContext->SetGlyphSize(CSize(kGlyphSize, kGlyphSize));
    if (pDoc != nullptr && icons.Select(pDoc->GetMarkBitmap(kHandleBitmap)))
        m_pContext->SetGlyphDC(icons.GetDC());

    if (bCopyChanged)
        UpdateFromBuffer(TRUE, pDev);
    DrawConnectionMarks(pDev);

    CDrawDevice* pDevice = m_pContext->GetDevice();
    const int nOldBkMode = pDevice->SetBkMode(TRANSPARENT);
    const int nCount = static_cast<int>(m_selection.size());
    if (nCount <= kMaxHandleSelection || m_bPointSelection) {
        CPen penPrimary(PS_DOT, 1, kPrimaryHandlePen);
        for (int i = nCount - 1; i >= 0; --i) {
            CSelItem& item = *m_selection[size_t(i)];
            if (item.m_pShape == nullptr)
                continue;
            CDeviceSelectGuard guard(pDevice);
            guard.SelectPen(i == 0 ? &penPrimary : CPaint::GetSelectionPen());
            const std::vector<CVertexRef> marks = PickedMarks(item);
            if (item.m_pSubShape != nullptr && item.m_pSubShape != item.m_pShape) {
                item.m_pSubShape->DrawHandles(&marks, kColorInner, -1);
            } else {
                item.m_pShape->DrawHandles(&marks, i == 0 ? kColorPrimary : kColorOther, item.m_nPointKind);
                item.m_pShape->DrawAttachmentLinks();
            }
        }
    } else {
        CPen penOutline(PS_DOT, 1, kLargeSelectionPen);
        CDeviceSelectGuard guard(pDevice);
        guard.SelectPen(&penOutline);
        for (int i = nCount - 1; i >= 0; --i) {
            CSelItem& item = *m_selection[size_t(i)];
            if (item.m_pSubShape != nullptr && item.m_pSubShape != item.m_pShape) {
                item.m_pSubShape->DrawOutlineIfIdle(kColorInner);
            } else if (item.m_pShape != nullptr) {
                item.m_pShape->DrawOutlineIfIdle(kColorPrimary);
                item.m_pShape->DrawAttachmentLinks();
            }
        }
    }
    if (m_pActiveShape != nullptr)
        m_pActiveShape->DrawPrimaryFrame();

    if (pDoc != nullptr && icons.Select(pDoc->GetMarkBitmap(kNoteBitmap))) {
        m_pContext->SetMarkSourceDC(icons.GetDC());
        DrawNoteIcons();
    }
    if (pDoc != nullptr && icons.Select(pDoc->GetMarkBitmap(kLinkBitmap))) {
        m_pContext->SetMarkSourceDC(icons.GetDC());
        DrawLinkIcons();
    }
    pDevice->SetBkMode(nOldBkMode);
    m_pContext->SetInvalidRect(CDRect());
}

void CVelmoraView::DrawConnectionMarks(CDrawDevice*)
{
    if (!m_pContext || m_pPageGroup == nullptr)
        return;
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr || pDrawing->GetShowConnectionPoints() == 0)
        return;
    const int nCount = m_pPageGroup->GetMemberCount();
    if (pDrawing->GetConnectionPointMode() != 0) {
        for (int i = 0; i < nCount; ++i) {
            if (CPaint* pMember = m_pPageGroup->GetMember(i))
                pMember->DrawGlueHighlight(kColorInner, pMember);
        }
    } else {
        for (const auto& pItem : m_selection) {
            if (pItem->m_pSubShape != nullptr)
                pItem->m_pSubShape->DrawConnectionPoints(kColorInner, nullptr);
        }
    }
    // Each object's selection entry, looked up once per object: a search of
    // the selection for each would make a large selection quadratic. The
    // first entry naming an object wins, as FindInSelection answers.
    std::unordered_map<const CPaint*, int> entries;
    entries.reserve(m_selection.size() * 2);
    for (size_t n = 0; n < m_selection.size(); ++n) {
        entries.emplace(m_selection[n]->m_pShape, static_cast<int>(n));
        entries.emplace(m_selection[n]->m_pSubShape, static_cast<int>(n));
    }
    entries.erase(nullptr);
    for (int i = 0; i < nCount; ++i) {
        CPaint* pMember = m_pPageGroup->GetMember(i);
        if (pMember == nullptr)
            continue;
        const auto found = entries.find(pMember);
        const int nIndex = found != entries.end() ? found->second : -1;
        std::vector<CVertexRef> marks;
        const bool bPicked = nIndex >= 0
            && m_selection[size_t(nIndex)]->m_nPointKind == kConnectionPointsPicked;
        if (bPicked)
            marks = PickedMarks(*m_selection[size_t(nIndex)]);
        pMember->DrawConnectionPoints(nIndex == 0 ? kPointsPrimary : kPointsOther,
                                      bPicked ? &marks : nullptr);
    }
}

void CVelmoraView::DrawNoteIcons()
{
    if (m_pPageGroup == nullptr)
        return;
    const int nCount = m_pPageGroup->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (CPaint* pMember = m_pPageGroup->GetMember(i))
            pMember->DrawNoteMark();
    }
}

void CVelmoraView::DrawLinkIcons()
{
    if (m_pPageGroup == nullptr)
        return;
    const int nCount = m_pPageGroup->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (CPaint* pMember = m_pPageGroup->GetMember(i))
            pMember->DrawHyperlinkMark();
    }
}

void CVelmoraView::CollectMarks()
{
    m_rcMarks = CDRect();
    if (!m_pContext)
        return;
    const int nTool = m_pContext->GetMode();
    for (const auto& pItem : m_selection) {
        if (pItem->m_pSubShape != nullptr)
            pItem->m_pSubShape->InvalidateRect(m_rcMarks, nTool);
    }
}
