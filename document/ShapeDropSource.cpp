// The drop source of shapes dragged from a map view.
#include "document/ShapeDropSource.h"

#include "document/ShapeDragState.h"
#include "platform/ole/DataObject.h"

namespace {

// The marks the program's drop targets report: their cursor stays.
constexpr DROPEFFECT kOwnMarks = 16 | 32 | 64 | 128;

}  // namespace

CShapeDropSource::CShapeDropSource(CMapViewBase* pStartView)
    : m_pStartView(pStartView)
{
}

SCODE CShapeDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Back over the view and page it started from: the view's own move
    // takes over.
    const CShapeDragState* pState = CShapeDragState::Get();
    if (pState != nullptr && pState->IsOverStart())
        return DRAGDROP_S_CANCEL;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CShapeDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    if ((dropEffect & kOwnMarks) != 0)
        return S_OK;
    return COleDropSource::GiveFeedback(dropEffect);
}
