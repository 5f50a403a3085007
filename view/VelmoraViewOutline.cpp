// Export to Outline from the map view: the maps of the page shown, with the
// run's options.
#include "document/VelmoraDoc.h"
#include "maps/OutlineCommand.h"
#include "maps/OutlineExport.h"
#include "platform/mfc/WinApp.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnExportOutline()
{
    CVelmoraDoc* pDoc = GetDocument();
    RunExportOutlineCommand(*this, GetOutlineOptions(), pDoc != nullptr ? pDoc->GetPathName() : CString(),
                            AfxGetMainWnd());
}
