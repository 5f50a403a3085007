// CShapeDropSource: the drop source of shapes dragged from a map view; the
// drag is cancelled when it ends over the view and page it started from.
#pragma once

#include "platform/ole/OleDropSource.h"

class CMapViewBase;

class CShapeDropSource : public COleDropSource {
public:
    explicit CShapeDropSource(CMapViewBase* pStartView);

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    // Keeps the target's cursor.
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    CMapViewBase* GetStartView() const { return m_pStartView; }

private:
    CMapViewBase* m_pStartView = nullptr;  // not owned
};
