// What the undo engine asks of the document: its views in the class
// library's order, the active map view, the wait cursor and the Edit menu's
// Undo and Redo texts.
#include "document/VelmoraDoc.h"

#include "document/MapViewBase.h"
#include "platform/mfc/View.h"

void CVelmoraDoc::UpdateUndoMenu()
{
}

void CVelmoraDoc::BeginWaitCursor()
{
    COleServerDoc::BeginWaitCursor();
}

void CVelmoraDoc::EndWaitCursor()
{
    COleServerDoc::EndWaitCursor();
}

int CVelmoraDoc::GetViewCount() const
{
    int n = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr; GetNextView(pos))
        ++n;
    return n;
}

CMapViewBase* CVelmoraDoc::GetMapView(int n) const
{
    int i = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr; ++i) {
        CView* pView = GetNextView(pos);
        if (i == n)
            return dynamic_cast<CMapViewBase*>(pView);
    }
    return nullptr;
}

CMapViewBase* CVelmoraDoc::GetActiveMapView() const
{
    return nullptr;
}
