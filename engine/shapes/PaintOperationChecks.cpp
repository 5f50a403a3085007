// CPaint: what the view may do to a shape through a handle, and where a
// selection handle or a control goes when the user nudges it with the
// keyboard, within the shape's locks.
#include "engine/shapes/Paint.h"

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"

namespace {

// The operations the view asks about.
enum Operation : int {
    OP_EDIT_VERTEX = 0,
    OP_RESIZE = 1,
    OP_ROTATE = 2,
    OP_MOVE_END = 3,
    OP_MOVE_PIN = 4,
    OP_TEXT_MOVE = 5,
    OP_TEXT_EDIT = 6,
    OP_CONNECTION_POINTS = 8,
    OP_CONTROL_HANDLES = 9,
};

// Lock kinds of IsLocked.
enum LockKind : int {
    KIND_ASPECT = 0,
    KIND_ROTATE = 1,
    KIND_WIDTH = 5,
    KIND_HEIGHT = 6,
    KIND_BEGIN = 8,
    KIND_END = 9,
    KIND_SIZE_HELD = 10,
};

// p moved by delta along the line through a and b: x moves when delta.y is
// 0 and y follows the line, otherwise y moves and x follows; p itself when
// the line gives no answer (vertical for a move along x, horizontal for one
// along y).
CDPoint SlideAlong(const CDPoint& p, const CDPoint& delta, const CDPoint& a, const CDPoint& b)
{
    CDPoint result = p;
    if (delta.y == 0) {
        result.x = p.x + delta.x;
        if (!LineYAtX(a, b, result.x, &result.y))
            return p;
    } else {
        result.y = p.y + delta.y;
        if (!LineXAtY(a, b, result.y, &result.x))
            return p;
    }
    return result;
}

}  // namespace

int CPaint::CanDo(int nOperation, int nHandle)
{
    const bool bShapeHandles = GetShowShapeHandles() != 0;
    const int h = nHandle;
    switch (nOperation) {
    case OP_EDIT_VERTEX:
        return IsVertexLocked() ? 0 : 1;
    case OP_RESIZE: {
        if (!bShapeHandles)
            return 0;
        // A line resizes only in thickness, and a connector not at all.
        if (!m_2D)
            return !IsLocked(KIND_HEIGHT) && !IsConnector() && IsHeightHandle(h) ? 1 : 0;
        const bool bWidth = IsLocked(KIND_WIDTH) != 0;
        const bool bHeight = IsLocked(KIND_HEIGHT) != 0;
        const bool bPresent = h >= 0 && h < static_cast<int>(m_Handles.size())
            && m_Handles[static_cast<size_t>(h)].m_bPresent != 0;
        if ((IsLocked(KIND_ASPECT) && (bWidth || bHeight)) || IsLocked(KIND_SIZE_HELD) || !bPresent
            || (bWidth && bHeight))
            return 0;
        if ((IsWidthHandle(h) && bWidth) || (IsHeightHandle(h) && bHeight)
            || (IsCornerHandle(h) && (bWidth || bHeight)))
            return 0;
        return 1;
    }
    case OP_ROTATE:
        if (!bShapeHandles || IsLocked(KIND_ROTATE))
            return 0;
        // A line turns about one end through the other; a box through a corner.
        return (m_2D ? IsCornerHandle(h) : (h == 0 || h == 1)) ? 1 : 0;
    case OP_MOVE_END:
        if (m_2D || !bShapeHandles)
            return 0;
        return (h == 0 && IsLocked(KIND_BEGIN)) || (h == 1 && IsLocked(KIND_END)) ? 0 : 1;
    case OP_MOVE_PIN:
        return bShapeHandles && !IsLocked(KIND_ROTATE) && m_2D ? 1 : 0;
    case OP_TEXT_MOVE:
    case OP_TEXT_EDIT:
        // The shape's own text block: a group has none of its own.
        return bShapeHandles && GetTextBlock(1) != nullptr ? 1 : 0;
    case OP_CONNECTION_POINTS: {
        const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
        return pDrawing == nullptr || pDrawing->GetShowConnectionPoints() ? 1 : 0;
    }
    case OP_CONTROL_HANDLES:
        return GetShowControlHandles() ? 1 : 0;
    default:
        return 1;
    }
}

CDPoint CPaint::NudgeHandle(const CDPoint& delta, int nHandle)
{
    if (nHandle < 0 || nHandle > 7)
        return GetPagePin();
    const double w = m_Xform.Width.GetValue();
    const double hgt = m_Xform.Height.GetValue();
    auto handleOnPage = [&](int n) {
        const bool bRecord = n < static_cast<int>(m_Handles.size());
        return LocalToPage(bRecord ? m_Handles[static_cast<size_t>(n)].m_Pos : FramePoint(n, w, hgt));
    };
    const CDPoint p = handleOnPage(nHandle);
    // Guarded: a cell whose formula was typed with a leading "=".
    const bool bWidthGuarded = m_Xform.Width.IsLocked() != 0;
    const bool bHeightGuarded = m_Xform.Height.IsLocked() != 0;
    if (IsWidthHandle(nHandle))
        return bWidthGuarded ? p : SlideAlong(p, delta, handleOnPage(1), handleOnPage(5));
    if (IsHeightHandle(nHandle))
        return bHeightGuarded ? p : SlideAlong(p, delta, handleOnPage(3), handleOnPage(7));
    const bool bAspect = IsLocked(KIND_ASPECT) != 0;
    if ((bHeightGuarded && delta.y != 0) || (bWidthGuarded && delta.x != 0)
        || (bAspect && (bWidthGuarded || bHeightGuarded)))
        return p;
    if (!bAspect)
        return p + delta;
    // The corner keeps the shape's proportions: it slides along the
    // diagonal through itself and the opposite corner.
    const bool bMainDiagonal = nHandle == 0 || nHandle == 4;
    return bMainDiagonal ? SlideAlong(p, delta, handleOnPage(0), handleOnPage(4))
                         : SlideAlong(p, delta, handleOnPage(2), handleOnPage(6));
}

CDPoint CPaint::NudgeControlPoint(const CDPoint& delta, int nControl)
{
    if (nControl < 0 || nControl >= static_cast<int>(m_Controls.size()))
        return GetPagePin();
    const CShapeControl& control = *m_Controls[static_cast<size_t>(nControl)];
    const CDPoint local(control.X.GetValue(), control.Y.GetValue());
    const CDPoint p = LocalToPage(local);
    const bool bFreeX = !IsControlAxisHeld(control.XBehaviour, control.X);
    const bool bFreeY = !IsControlAxisHeld(control.YBehaviour, control.Y);
    if (bFreeX && bFreeY)
        return p + delta;
    if (!bFreeX && !bFreeY)
        return p;
    // Free along one local axis only: the point slides on that axis as the
    // shape's placement turns it on the page.
    const CDPoint q = LocalToPage(bFreeX ? CDPoint(local.x + 10, local.y) : CDPoint(local.x, local.y + 10));
    return SlideAlong(p, delta, p, q);
}
