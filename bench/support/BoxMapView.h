// A map view of the bench desk showing a box map (bench/BenchBoxMap.h): the
// document's page sized to the map, the view at Whole Page with the focus
// and the Select tool. The benchmarks' map classes hold one; when it goes it
// deselects, drops the map and closes the document. Header-only.
#pragma once

#include <memory>
#include <string>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/VelmoraView.h"

namespace bench {

class CBoxMapView {
public:
    // Opens a new document's view of cx x cy client pixels; Error() tells
    // why when none opened.
    CBoxMapView(CBenchDesk& desk, int cx, int cy)
        : m_desk(desk)
    {
        m_pView = desk.OpenMapView(cx, cy, m_strError);
        if (m_pView == nullptr)
            return;
        m_pDoc = m_pView->GetDocument();
        m_pView->GetContext()->MakeCurrent();
    }
    ~CBoxMapView()
    {
        if (m_pDoc != nullptr) {
            m_pView->DeselectAll();
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
            m_desk.Settle();
        }
    }
    CBoxMapView(const CBoxMapView&) = delete;
    CBoxMapView& operator=(const CBoxMapView&) = delete;

    // Takes the map, made on Root() with the view's context, and shows it.
    void Show(std::unique_ptr<CBoxMap> pMap)
    {
        m_pMap = std::move(pMap);
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_pView->UpdateScrollSizes();
        m_pView->OnZoomWholePage();
        m_pView->SetFocus();
        m_pView->GetContext()->SetTool(TOOL_SELECT);
        m_desk.Settle();
    }

    const std::string& Error() const { return m_strError; }
    void SetError(const std::string& strError) { m_strError = strError; }
    CVelmoraView* View() const { return m_pView; }
    CVelmoraDoc* Doc() const { return m_pDoc; }
    CGroup* Root() const { return m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup(); }
    CBoxMap* Map() const { return m_pMap.get(); }

private:
    CBenchDesk& m_desk;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    std::unique_ptr<CBoxMap> m_pMap;
};

}  // namespace bench
