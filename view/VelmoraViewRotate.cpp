// Rotating objects about a point, and the undo records of rotations, moves
// and sizes of glued lines. The records go into the document's open
// transaction; opening and closing it is the caller's part.
#include "view/VelmoraView.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// While a keyboard rotation runs, the guides are not shown during the
// recalculation that follows each step; the switch is restored however the
// recalculation ends.
class CGuidesHidden {
public:
    explicit CGuidesHidden(CDrawing* pDrawing)
        : m_pDrawing(pDrawing)
    {
        if (m_pDrawing != nullptr) {
            m_nSaved = m_pDrawing->GetShowGuides();
            m_pDrawing->SetShowGuides(0);
        }
    }
    ~CGuidesHidden()
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->SetShowGuides(m_nSaved);
    }
    CGuidesHidden(const CGuidesHidden&) = delete;
    CGuidesHidden& operator=(const CGuidesHidden&) = delete;

private:
    CDrawing* m_pDrawing = nullptr;  // not owned
    int m_nSaved = 1;
};

// The key state of a keyboard rotation in progress.
constexpr BYTE kKeyRotating = 2;

// The exact values a turn is about to write into a shape's placement (the
// pin and angle of a shape, the ends of a line), taken while the drawing
// records. Turning back by the opposite angle brings them back only to
// within rounding, so Undo puts these back as well. Recorded after the
// turn's own records, they are put back before those: a line's ends get
// their values first and their glue, as it was, after.
class CTurnedValues {
public:
    explicit CTurnedValues(CPaint& shape)
        : m_shape(shape)
    {
        if (!shape.IsUndoRecording())
            return;
        CTransformCells& x = *shape.GetTransformCells();
        for (CCell* pCell : shape.Is2D()
                 ? std::initializer_list<CCell*>{&x.PinX, &x.PinY, &x.Angle}
                 : std::initializer_list<CCell*>{&shape.BeginX, &shape.BeginY, &shape.EndX, &shape.EndY}) {
            // A formula is kept by the turn itself.
            if (pCell->IsPlainValue() || pCell->IsRelative())
                m_kept.push_back(MakeCellSnapshot(pCell, 0));
        }
    }
    void Record(CDrawingBase* pDrawing)
    {
        if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
            for (auto& pSnapshot : m_kept)
                pDrawing->RecordCellChange(&m_shape, std::move(pSnapshot));
        m_kept.clear();
    }

private:
    CPaint& m_shape;
    std::vector<std::unique_ptr<CCellSnapshot>> m_kept;
};

}  // namespace

std::vector<CPaint*> CVelmoraView::ShapesTurned(const std::vector<CPaint*>& shapes)
{
    // One set for every object's glue test: a list walk per object would
    // make turning n objects cost n squared.
    const CShapeSet turning(shapes);
    std::vector<CPaint*> turned;
    for (CPaint* pObject : shapes) {
        // Lines glued at both ends into the list follow their ends; branches
        // keep the direction the map gives them.
        if (pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0 || !pObject->IsGlueTargetIn(turning)
            || pObject->IsLocked(1) || pObject->GetType() == SHAPE_GUIDE || pObject->IsMapObject())
            continue;
        turned.push_back(pObject);
    }
    return turned;
}

int CVelmoraView::RotateShapes(double dAngle, const CDPoint& ptCenter, const std::vector<CPaint*>* pList)
{
    m_pContext->BeginRecalc();
    const std::vector<CPaint*> shapes = pList != nullptr ? *pList : GetSelectedTopShapes();
    for (CPaint* pObject : ShapesTurned(shapes)) {
        pObject->Invalidate();
        CTurnedValues kept(*pObject);
        pObject->RotateInSelection(ptCenter, dAngle, shapes);
        kept.Record(m_pContext->GetDrawing());
    }
    if (m_nKeyState == kKeyRotating) {
        CGuidesHidden hidden(dynamic_cast<CDrawing*>(m_pContext->GetDrawing()));
        m_pContext->EndRecalc();
    } else {
        m_pContext->EndRecalc();
    }
    return 1;
}

int CVelmoraView::AddRotateUndo(double dAngle, const CDPoint& ptCenter, const std::vector<CPaint*>* pList)
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
        return 1;
    const std::vector<CPaint*> shapes = pList != nullptr ? *pList : GetSelectedTopShapes();
    for (CPaint* pObject : shapes) {
        const CPaint* pSub = GetSelectedSubShape(pObject);
        if (pObject->IsLocked(1) || (pSub != nullptr && pSub != pObject) || pObject->GetType() == SHAPE_GUIDE)
            continue;
        auto pTurn = std::make_unique<CUndoRotateData>();
        pTurn->m_Point = ptCenter;
        pTurn->m_dAngle = 0.0 - dAngle;
        pTurn->m_Objects = shapes;
        pDrawing->AddUndoRecord(UNDO_KIND_ROTATE, pObject, 0, std::move(pTurn));
    }
    return 1;
}

int CVelmoraView::AddMoveSizeUndo(const CDPoint& offset, const std::vector<CPaint*>& list)
{
    if (list.empty())
        return 0;
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
        return 1;
    for (CPaint* pObject : list) {
        const bool bBegin = pObject->GetConnectBegin() != nullptr;
        const bool bEnd = pObject->GetConnectEnd() != nullptr;
        if (pObject->Is2D() || bBegin == bEnd) {
            auto pMove = std::make_unique<CUndoRotateData>();
            pMove->m_Point = CDPoint(0.0 - offset.x, 0.0 - offset.y);
            pMove->m_Objects = list;
            pDrawing->AddUndoRecord(UNDO_KIND_MOVE, pObject, 0, std::move(pMove));
            continue;
        }
        // Glued at one end: that end follows its target back, the free end
        // is put back where it was before the move (parent units).
        const int nFree = bBegin ? 1 : 0;
        CDPoint free = nFree == 1 ? CDPoint(pObject->EndX.GetValue(), pObject->EndY.GetValue())
                                  : CDPoint(pObject->BeginX.GetValue(), pObject->BeginY.GetValue());
        if (const CPaint* pParent = pObject->GetParent())
            free = pParent->PageToLocal(pParent->LocalToPage(free) - offset);
        else
            free = free - offset;
        pDrawing->AddUndoRecord(UNDO_KIND_END_POINT, pObject, 0,
                                std::make_unique<CUndoPointIndex>(free, nFree));
    }
    return 1;
}
