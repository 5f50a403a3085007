// CVelmoraDoc's message map: the view switches stored with the document, the
// file commands' updates and the commands on the whole document.
#include "document/VelmoraDoc.h"

#include "document/MapViewBase.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocCommands.h"
#include "resources/DocumentIds.h"

namespace {

// The connection-point tool and the select tool of a view context.
constexpr int kToolConnectionPoint = 13;
constexpr int kToolSelect = 0;

// The filters of DeselectAllInViews: everything, guides, connection points.
constexpr int kDeselectAll = -1;
constexpr int kDeselectGuides = -2;
constexpr int kDeselectConnectionPoints = -3;

}  // namespace

// ID_FILE_SAVE, ID_DOCUMENT_PROPERTIES and ID_FILE_SAVE_WORKSPACE have only an update entry here:
// their commands are not handled by this map and go on along the usual routing, first to
// COleServerDoc's map. Five file items share OnUpdateFileCommand, so one test greys or enables
// them together.
BEGIN_MESSAGE_MAP(CVelmoraDoc, COleServerDoc)
ON_COMMAND(ID_VIEW_GRID, OnViewGrid)
ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateViewGrid)
ON_COMMAND(ID_VIEW_GUIDES, OnViewGuides)
ON_UPDATE_COMMAND_UI(ID_VIEW_GUIDES, OnUpdateViewGuides)
ON_COMMAND(ID_VIEW_CONNECTION_POINTS, OnViewConnectionPoints)
ON_UPDATE_COMMAND_UI(ID_VIEW_CONNECTION_POINTS, OnUpdateViewConnectionPoints)
ON_COMMAND(ID_CONNECTION_POINT_MODE, OnConnectionPointMode)
ON_UPDATE_COMMAND_UI(ID_CONNECTION_POINT_MODE, OnUpdateConnectionPointMode)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_SAVE_AS_TEMPLATE, OnFileSaveAsTemplate)
ON_COMMAND(ID_FILE_SAVE_COPY_AS, OnFileSaveCopyAs)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS_TEMPLATE, OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_DOCUMENT_PROPERTIES, OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_WORKSPACE, OnUpdateFileCommand)
ON_COMMAND(ID_EXPORT_PICTURE, OnExportPicture)
ON_COMMAND(ID_EXPORT_PICTURE_FILTER8, OnExportPictureFilter8)
ON_COMMAND(ID_EXPORT_HTML, OnExportHTML)
ON_COMMAND(ID_EXPORT_XML, OnExportXML)
ON_COMMAND(ID_DESELECT_ALL, OnDeselectAll)
ON_UPDATE_COMMAND_UI(ID_DESELECT_ALL, OnUpdateDeselectAll)
ON_COMMAND(ID_FILE_SEND, OnFileSend)
ON_UPDATE_COMMAND_UI(ID_FILE_SEND, OnUpdateFileSend)
ON_COMMAND(ID_FILE_SAVE_TO_FTP_SERVER, OnFileSaveToFtpServer)
// FIXME(later: embedding): the object verbs' item (57872) is updated by the
// OLE documents' verb menu, which the platform does not have yet.
END_MESSAGE_MAP()

void CVelmoraDoc::OnViewGrid()
{
    // Any nonzero value turns to 0 and 0 turns to 1, so the flag stays in the two values SetCheck
    // shows as off and on; a 2 would show as the indeterminate state.
    m_bShowGrid = m_bShowGrid != 0 ? 0 : 1;
    UpdateAllViews(nullptr);
}

void CVelmoraDoc::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowGrid);
}

void CVelmoraDoc::OnViewGuides()
{
    m_Drawing.SetShowGuides(m_Drawing.GetShowGuides() != 0 ? 0 : 1);
    // The guides are deselected whichever way the switch went, and before the redraw, so that no
    // view goes on holding a selected guide that is no longer shown.
    DeselectAllInViews(kDeselectGuides);
    RefreshAllViews();
}

void CVelmoraDoc::OnUpdateViewGuides(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Drawing.GetShowGuides());
    pCmdUI->Enable(TRUE);
}

void CVelmoraDoc::OnViewConnectionPoints()
{
    // This switch belongs to the drawing and so is shared by its views, while the selection and
    // the tool belong to each view and are put right one view at a time below.
    m_Drawing.SetShowConnectionPoints(m_Drawing.GetShowConnectionPoints() != 0 ? 0 : 1);
    DeselectAllInViews(kDeselectConnectionPoints);
    // A view editing connection points goes back to selecting.
    for (int i = 0; i < GetViewCount(); ++i) {
        // GetMapView counts views of every kind, so i runs over the same list as GetViewCount; a
        // view that is not a map view comes back null and is passed over.
        CMapViewBase* pView = GetMapView(i);
        CViewContext* pContext = pView != nullptr ? pView->GetViewContext() : nullptr;
        // Only a view with the connection-point tool is switched; one with another tool keeps it.
        if (pContext != nullptr && pContext->GetMode() == kToolConnectionPoint)
            pContext->SetTool(kToolSelect);
    }
    UpdateAllViews(nullptr);
}

void CVelmoraDoc::OnUpdateViewConnectionPoints(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Drawing.GetShowConnectionPoints());
}

void CVelmoraDoc::OnConnectionPointMode()
{
    m_Drawing.SetConnectionPointMode(m_Drawing.GetConnectionPointMode() != 0 ? 0 : 1);
    DeselectAllInViews(kDeselectConnectionPoints);
    UpdateAllViews(nullptr);
}

void CVelmoraDoc::OnUpdateConnectionPointMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Drawing.GetConnectionPointMode());
    // The mode can be switched only while the connection points are shown. The check mark is set
    // apart from this, so the item can be checked and greyed at once.
    pCmdUI->Enable(m_Drawing.GetShowConnectionPoints() != 0);
}

void CVelmoraDoc::OnUpdateFileCommand(CCmdUI* pCmdUI)
{
    // OnGetEmbeddedItem sets m_bEmbeddedDoc for a document that did not come from a file of its
    // own; from then on these items are greyed, as the container does the saving.
    pCmdUI->Enable(m_bEmbeddedDoc == 0);
}

void CVelmoraDoc::OnDeselectAll()
{
    DeselectAllInViews(kDeselectAll);
}

void CVelmoraDoc::OnUpdateDeselectAll(CCmdUI* pCmdUI)
{
    // With no view, or when the first one is not a map view, pFirst is null and the item is greyed
    // just as for an empty selection.
    CMapViewBase* pFirst = GetViewCount() > 0 ? GetMapView(0) : nullptr;
    pCmdUI->Enable(pFirst != nullptr && pFirst->GetSelectionCount() > 0);
}

void CVelmoraDoc::OnUpdateFileSend(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
