// BuildDragPreview: the picture of what a drag carries, rendered once off
// screen at the view's zoom, so that the drag feedback only copies it at
// each step: the moved objects of a move (mode 34) or the text block of
// m_pHitShape (mode 37).
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Paint.h"
#include "view/ExtentPicture.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

// The shape draws in the preview's context while the guard lives and gets
// its own back afterwards, also when the drawing throws.
class CLentContext {
public:
    CLentContext(CPaint& shape, CViewContext* pContext)
        : m_Shape(shape)
        , m_pBack(shape.GetViewContext())
    {
        m_Shape.SetViewContext(pContext);
    }
    ~CLentContext() { m_Shape.SetViewContext(m_pBack); }
    CLentContext(const CLentContext&) = delete;
    CLentContext& operator=(const CLentContext&) = delete;

private:
    CPaint& m_Shape;
    CViewContext* m_pBack;  // not owned
};

// The shape (or its text block) moved by the offset for the scope and put
// back afterwards, also when the drawing throws.
class CMovedForDrawing {
public:
    CMovedForDrawing(CPaint* pShape, CTextBlock* pText, const CDPoint& offset)
        : m_pShape(pShape)
        , m_pText(pText)
        , m_Offset(offset)
    {
        Move(m_Offset);
    }
    ~CMovedForDrawing() { Move(CDPoint(0.0, 0.0) - m_Offset); }
    CMovedForDrawing(const CMovedForDrawing&) = delete;
    CMovedForDrawing& operator=(const CMovedForDrawing&) = delete;

private:
    void Move(const CDPoint& offset)
    {
        if (m_pText != nullptr)
            m_pText->MoveBy(offset);
        else
            m_pShape->MoveBy(offset);
    }
    CPaint* m_pShape;
    CTextBlock* m_pText;
    CDPoint m_Offset;
};

using view_support::IsFinite;

}  // namespace

int CVelmoraView::BuildDragPreview()
{
    m_pTextDragBitmap.reset();
    if (!m_pContext || GetDocument() == nullptr)
        return 0;

    // 1. The extent of what is dragged, in page units.
    const bool bObjects = m_pContext->GetInteractionMode() == modeMoveObjects;
    std::vector<CPaint*> objects;
    CTextBlock* pText = nullptr;
    CDPoint lower;
    CDPoint upper;
    if (bObjects) {
        bool bFirst = true;
        for (const CMoveRecord& record : m_tempShapes) {
            CPaint* pShape = record.m_pShape;
            // Objects the move leaves where they are are not in its picture.
            if (pShape == nullptr || pShape->GetInteraction() != INTERACT_MOVE
                || pShape->GetType() == SHAPE_GUIDE || !IsDragFollower(pShape))
                continue;
            const CDPoint& a = *pShape->GetBoundsMin();
            const CDPoint& b = *pShape->GetBoundsMax();
            if (bFirst) {
                lower = a;
                upper = b;
                bFirst = false;
            } else {
                lower = CDPoint(std::fmin(lower.x, a.x), std::fmin(lower.y, a.y));
                upper = CDPoint(std::fmax(upper.x, b.x), std::fmax(upper.y, b.y));
            }
            objects.push_back(pShape);
        }
        if (objects.empty())
            return 0;
    } else {
        pText = m_pHitShape != nullptr ? m_pHitShape->GetTextBlock(0) : nullptr;
        if (pText == nullptr || pText->GetText().IsEmpty())
            return 0;
        pText->LayoutText(nullptr);
        pText->UnionTextExtent(lower, upper, TRUE);
        lower = lower + m_ptMoveOffset;
        upper = upper + m_ptMoveOffset;
    }
    // 2 to 6. The picture's corner; a context that draws the extent from
    // the device origin at the view's zoom; the size in pixels within the
    // limits; a white bitmap like the screen's.
    if (!IsFinite(lower) || !IsFinite(upper))
        return 0;
    m_ptTextDragOrigin = lower;
    CExtentPicture picture;
    if (!picture.Create(GetDocument()->GetDrawing(), *m_pContext, lower, upper - lower, TRUE,
                        m_dcMem.GetSafeHdc()))
        return 0;
    m_sizeTextDrag = picture.Size();
    CRenderContext& context = picture.Context();
    // The picture's DC lets go of the bitmap if the drawing throws.
    if (bObjects) {
        for (CPaint* pShape : objects) {
            // Drawn as an idle object, then back in the move.
            CMovedForDrawing moved(pShape, nullptr, m_ptMoveOffset);
            pShape->SetInteractionState(INTERACT_IDLE);
            {
                CLentContext lend(*pShape, &context);
                pShape->Draw();
            }
            pShape->SetInteractionState(INTERACT_MOVE);
        }
    } else {
        CMovedForDrawing moved(m_pHitShape, pText, m_ptMoveOffset);
        CLentContext lend(*m_pHitShape, &context);
        pText->Draw(TRUE, RGB(0, 0, 0));
    }

    // 7. The picture is the view's.
    m_pTextDragBitmap = picture.Release();
    return 1;
}
