// The handles of a one-dimensional connector: its ends, the thickness
// handles of a straight one and the enabled route handles of a routed one,
// drawn and hit in the selecting tools and the rotate tool. The drawing and
// vertex tools, and a two-dimensional connector, use the path shape's.
#include "engine/shapes/SmartConnector.h"

#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// The tools in which a one-dimensional connector offers its own handles;
// the drawing and vertex tools go to the path shape's.
bool IsHandleTool(int nTool)
{
    return nTool == TOOL_SELECT || nTool == TOOL_ROTATE || nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE
        || nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR || nTool == TOOL_PLACE_SHAPE;
}

// The reach is a square, edges included, not a circle: with t = 2 a handle at (10, 10) is hit from
// (12, 8), about 2.83 away, but not from (12.5, 10).
bool Within(const CDPoint& point, const CDPoint& handle, double t)
{
    return std::fabs(point.x - handle.x) <= t && std::fabs(point.y - handle.y) <= t;
}

}  // namespace

// Takes a page point and returns 1 at the first handle within reach, so the order of the tests
// decides between overlapping handles: controls, then a straight connector's thickness handles,
// then the ends.
int CSmartConnector::HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                               int bCommit)
{
    // With no context the select tool is assumed, so the handles can still be hit.
    const int nTool = m_Context != nullptr ? m_Context->GetMode() : TOOL_SELECT;
    if (m_2D || !IsHandleTool(nTool))
        return CShape::HitHandle(point, hit, pMarks, bCommit);
    // Cleared up front, so that a committed miss leaves -1 rather than the handle of an earlier
    // hit.
    if (bCommit)
        m_HotHandle = -1;
    // Indexes overlap between kinds, since 0 can be a control or the begin; the hit code tells
    // them apart.
    auto answer = [&](int nIndex, int nCode) {
        hit.nHandle = nIndex;
        hit.nHitCode = nCode;
        if (bCommit)
            m_HotHandle = nIndex;
        return 1;
    };
    const double t = RowHandleTolerance(this);
    if (GetShowControlHandles()) {
        const CDPoint local = PageToLocal(point);
        for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
            const CShapeControl& control = *m_Controls[size_t(i)];
            // DrawHandles skips controls by the same test; keep the two in step, or a control
            // could be hit where none is drawn. Skipped controls still count, so i stays the index
            // into m_Controls.
            if (control.XBehaviour.GetValue() > 4 || control.YBehaviour.GetValue() > 4 || !control.m_bActive)
                continue;
            if (Within(local, CDPoint(control.X.GetValue(), control.Y.GetValue()), t))
                return answer(i, HANDLE_HIT_CONTROL);
        }
    }
    if (!GetShowShapeHandles())
        return 0;
    // The end cells hold parent coordinates, so the ends are compared in page units, while
    // controls and thickness handles are compared in local ones.
    const CDPoint ends[2] = {ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue())),
                             ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue()))};
    // One lock, 1, covers both ends here, and the return keeps the thickness and end point handles
    // out of this tool.
    if (nTool == TOOL_ROTATE) {
        for (int n = 0; n < 2; ++n)
            if (!IsLocked(1) && Within(point, ends[n], t))
                return answer(n, HANDLE_HIT_ROTATE);
        return 0;
    }
    // A straight connector's thickness handles, at the middles of its
    // long edges; a routed one has none.
    if (!IsConnector()) {
        const CDPoint local = PageToLocal(point);
        const double w = m_Xform.Width.GetValue();
        const double h = m_Xform.Height.GetValue();
        // On a thin connector both handles may be within reach; 7 is then the answer.
        for (int i : {7, 3})
            if (Within(local, FramePoint(i, w, h), t))
                return answer(i, HANDLE_HIT_RESIZE);
    }
    for (int n = 0; n < 2; ++n) {
        if (!IsLocked(n == 0 ? 8 : 9) && Within(point, ends[n], t)) {
            // The caller gets the exact end, not the point that was tested, which may be off by up
            // to t.
            hit.point = ends[n];
            return answer(n, HANDLE_HIT_END_POINT);
        }
    }
    return 0;
}

// Controls are drawn last and so lie on top, which agrees with HitHandle testing them first.
void CSmartConnector::DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind)
{
    if (m_2D) {
        CShape::DrawHandles(pMarks, nColor, nMarkKind);
        return;
    }
    // Any interaction state but idle suppresses the handles, so none are drawn during a drag.
    if (m_Context == nullptr || CheckLayer(CViewContext::kLayerHiddenOrLocked)
        || m_InteractionState != INTERACT_IDLE)
        return;
    const int nTool = m_Context->GetMode();
    if (!IsHandleTool(nTool)) {
        CShape::DrawHandles(pMarks, nColor, nMarkKind);
        return;
    }
    if (nTool == TOOL_SELECT && GetShowAlignBox())
        DrawOutline(nColor);
    auto glyph = [this](const CDPoint& page, int nRow, int nGlyphColor) {
        const CPoint pt = m_Context->PageToDevicePoint(page);
        DrawGlyphCell(pt.x, pt.y, m_Context, nRow, nGlyphColor);
    };
    if (GetShowShapeHandles()) {
        const double w = m_Xform.Width.GetValue();
        const double h = m_Xform.Height.GetValue();
        // Glue at either end hides the thickness handles.
        if (!IsConnector() && m_ConnectBegin == nullptr && m_ConnectEnd == nullptr && nTool != TOOL_ROTATE) {
            for (int i : {7, 3})
                glyph(LocalToPage(FramePoint(i, w, h)), GLYPH_ROW_SQUARE, nColor);
        }
        // Under mark kind 3 only the first mark counts, as the index of an end; -1 matches
        // neither.
        const int nMarked = nMarkKind == 3 && pMarks != nullptr && !pMarks->empty() ? pMarks->front().nIndex
                                                                                    : -1;
        struct End {
            CDPoint page;
            bool bLocked;
            bool bGlued;
            int nRow;
        };
        const End ends[2] = {
            {ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue())), IsLocked(8) != FALSE,
             m_ConnectBegin != nullptr, GLYPH_ROW_BEGIN},
            {ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue())), IsLocked(9) != FALSE,
             m_ConnectEnd != nullptr, GLYPH_ROW_END},
        };
        for (int n = 0; n < 2; ++n) {
            const End& end = ends[n];
            // The rotate tool replaces each end's own lock and glyph with the shared ones.
            const bool bLocked = nTool == TOOL_ROTATE ? IsLocked(1) != FALSE : end.bLocked;
            const int nRow = nTool == TOOL_ROTATE ? GLYPH_ROW_ROTATE : end.nRow;
            if (bLocked) {
                const CPoint pt = m_Context->PageToDevicePoint(end.page);
                DrawLockGlyph(pt.x, pt.y, m_Context);
            } else {
                // Marked wins over glued: an end that is both gets GLYPH_COLOR_MARKED.
                glyph(end.page, nRow,
                      nMarked == n     ? GLYPH_COLOR_MARKED
                          : end.bGlued ? GLYPH_COLOR_GLUED
                                       : nColor);
            }
        }
    }
    if (GetShowControlHandles()) {
        for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
            const CShapeControl& control = *m_Controls[size_t(i)];
            if (!control.m_bActive || control.XBehaviour.GetValue() > 4 || control.YBehaviour.GetValue() > 4)
                continue;
            // Unlike the ends, several controls can show as marked at once.
            const int nGlyphColor = nMarkKind == 9 && IsMarkedIndex(pMarks, i) ? GLYPH_COLOR_MARKED : nColor;
            glyph(LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue())), GLYPH_ROW_CONTROL,
                  nGlyphColor);
        }
    }
}
