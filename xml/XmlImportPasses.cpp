// What the import does after the parse: the connectors' control geometry
// kept across the document's preparation, the master copies' ids, the
// values read before the cells they depend on, and the lists of one import
// emptied on every path.
#include <algorithm>

#include "document/VelmoraDoc.h"
#include "engine/cells/Cell.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "resources/XmlIds.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlImportBuilder.h"

namespace {

// The file says which shapes are glued to guides (their pin formulas); the
// recalculation of the values read must not glue others whose corner merely
// lies near a guide, and so move them. The switch goes back to what it was,
// also when a failure ends the import.
class CGuideGlueOff {
public:
    explicit CGuideGlueOff(CViewContext& context)
        : m_Context(context)
        , m_bWasOn(context.IsGuideGlueOn())
    {
        m_Context.SetGuideGlueOn(FALSE);
    }
    ~CGuideGlueOff() { m_Context.SetGuideGlueOn(m_bWasOn); }
    CGuideGlueOff(const CGuideGlueOff&) = delete;
    CGuideGlueOff& operator=(const CGuideGlueOff&) = delete;

private:
    CViewContext& m_Context;
    BOOL m_bWasOn;
};

}  // namespace

void CXMLImportBuilder::CreateLists()
{
    m_st.textBlocks.clear();
    m_st.resources.clear();
    m_st.pictureResources.clear();
    m_st.masterShapes.clear();
}

void CXMLImportBuilder::FreeImportLists()
{
    // In the order the references were made; the shapes the lists name
    // belong to the document and stay.
    m_st.fontRefs.clear();
    m_st.linkRefs.clear();
    m_st.colorRefs.clear();
    m_st.linkTable.clear();
    m_st.bLinkTable = false;
    m_st.fontTable.clear();
    m_st.bFontTable = false;
    m_st.layerColors.clear();
    m_st.deferred.clear();
    m_st.connectors.clear();
    m_st.resources.clear();
    m_st.pictureResources.clear();
    m_st.connectorGeometry.clear();
    m_st.pictureShapes.clear();
    m_st.textBlocks.clear();
    m_st.masterShapes.clear();
    // The libraries the masters came from, and the shapes' own lists.
    FreeShapeLists();
}

void CXMLImportBuilder::SaveConnectorGeometry()
{
    m_st.connectorGeometry.clear();
    for (CPaint* pConnector : m_st.connectors) {
        CXMLImportState::ConnectorGeometry saved;
        saved.pConnector = pConnector;
        const CShapeControlList& controls = pConnector->GetControls();
        saved.nPoints = static_cast<int>(std::min<std::size_t>(controls.size(), 3));
        for (int i = 0; i < saved.nPoints; ++i) {
            saved.points[i][0] = controls[static_cast<std::size_t>(i)]->X.GetValue();
            saved.points[i][1] = controls[static_cast<std::size_t>(i)]->Y.GetValue();
        }
        m_st.connectorGeometry.push_back(saved);
    }
}

void CXMLImportBuilder::RestoreConnectorGeometry()
{
    for (const CXMLImportState::ConnectorGeometry& saved : m_st.connectorGeometry) {
        CPaint* pConnector = saved.pConnector;
        pConnector->SetFlags(kUpdCheckEndGlue | kUpdConnector);
        pConnector->RecalcGlue();
        // The glue's recalculation may move the controls the file placed;
        // a coordinate that holds a plain value gets the file's back.
        CShapeControlList& controls = pConnector->GetControls();
        bool bMoved = false;
        for (int i = 0; i < saved.nPoints && static_cast<std::size_t>(i) < controls.size(); ++i) {
            CShapeControl& control = *controls[static_cast<std::size_t>(i)];
            CDoubleCell* cells[2] = {&control.X, &control.Y};
            for (int axis = 0; axis < 2; ++axis) {
                CDoubleCell& cell = *cells[axis];
                if (!cell.GetFormulaText().IsEmpty() || cell.GetValue() == saved.points[i][axis])
                    continue;
                cell.SetResult(saved.points[i][axis]);
                pConnector->OnCellChanged(&cell);
                bMoved = true;
            }
        }
        if (bMoved)
            pConnector->RecalcGlue();
        pConnector->SetInteractionState(-1);
    }
}

void CXMLImportBuilder::RenumberMasterGroups()
{
    // The group keeps the id the file gave it; its members, copied from the
    // library, take new ids of the page.
    for (CPaint* pShape : m_st.masterShapes) {
        if (dynamic_cast<CGroup*>(pShape) == nullptr)
            continue;
        const int32_t nID = pShape->ObjID();
        pShape->AllocateID();
        pShape->SetID(nID);
    }
}

void CXMLImportBuilder::ApplyDeferredValues()
{
    if (!m_st.deferred.empty()) {
        // Each shape's cells recalculate on the shape's own page.
        CViewContext* pFallback = m_st.pDoc != nullptr ? m_st.pDoc->GetActiveViewContext() : nullptr;
        std::vector<CViewContext*> contexts;
        for (const CXMLImportState::Deferred& entry : m_st.deferred) {
            CViewContext* pContext = entry.pShape->GetViewContext();
            if (pContext == nullptr)
                pContext = pFallback;
            if (pContext == nullptr) {
                CString text;
                text.LoadString(IDS_XML_NO_TOOL);
                throw ErrInternalError(text, IDS_XML_NO_TOOL);
            }
            if (std::find(contexts.begin(), contexts.end(), pContext) == contexts.end())
                contexts.push_back(pContext);
        }
        const auto contextOf = [pFallback](const CXMLImportState::Deferred& entry) {
            CViewContext* pContext = entry.pShape->GetViewContext();
            return pContext != nullptr ? pContext : pFallback;
        };
        for (CViewContext* pContext : contexts) {
            const CGuideGlueOff guideGlueOff(*pContext);
            pContext->MakeCurrent();
            pContext->BeginRecalc();
            // Cells only recalculated first (their formulas evaluated now:
            // the queue evaluates only what depends on them), then the
            // values stored.
            for (const CXMLImportState::Deferred& entry : m_st.deferred) {
                if (!entry.bRecalcOnly || contextOf(entry) != pContext)
                    continue;
                entry.pCell->Recalculate();
                pContext->QueueRecalc(entry.pCell, entry.pShape);
            }
            for (const CXMLImportState::Deferred& entry : m_st.deferred) {
                if (entry.bRecalcOnly || contextOf(entry) != pContext)
                    continue;
                entry.pCell->SetResult(entry.dValue);
                pContext->QueueRecalc(entry.pCell, entry.pShape);
                entry.pShape->OnCellChanged(entry.pCell);
            }
            pContext->EndRecalc();
        }
    }
    m_st.deferred.clear();
    m_st.connectors.clear();
    m_st.connectorGeometry.clear();
}
