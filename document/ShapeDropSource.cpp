// The drop source of shapes dragged from a map view.
#include "document/ShapeDropSource.h"

CShapeDropSource::CShapeDropSource(CMapViewBase* pStartView)
    : m_pStartView(pStartView)
{
}

SCODE CShapeDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CShapeDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    return COleDropSource::GiveFeedback(dropEffect);
}
