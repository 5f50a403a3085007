// What the server item's tests share: a document outside any template with
// real page roots whose "loaded from a file" flag the tests set, a group
// shape that records how it was drawn (and can throw while drawing or
// writing), and a main window that keeps the drag's bookkeeping.
#pragma once

#include <stdexcept>

#include "document/Drawing.h"
#include "document/ShapeDragState.h"
#include "document/VelmSrvrItem.h"
#include "engine/render/ViewContext.h"
#include "tests/document/DocPages.h"
#include "tests/document/NativeFileFixture.h"

namespace doctest {

class CItemDoc : public CVelmoraDoc {
public:
    void SetLoaded(int n) { m_bLoadedFromFile = n; }
    void OnShowDocument(BOOL bShow) override
    {
        (void)bShow;
        ++m_nShown;
    }
    BOOL ActivateInPlace(CView*, BOOL) override
    {
        ++m_nInPlace;
        return TRUE;
    }
    int m_nShown = 0;
    int m_nInPlace = 0;
};

// A group that records, while it draws, where its corners land and the
// drawing's scale, and throws when asked to.
class CProbeGroup : public CGroup {
public:
    int Draw() override
    {
        CViewContext* pContext = GetViewContext();
        ++m_nDrawn;
        if (pContext != nullptr) {
            m_ptMin = pContext->PageToDevicePoint(*GetBoundsMin());
            m_ptMax = pContext->PageToDevicePoint(*GetBoundsMax());
            m_dScaleSeen = pContext->GetDrawingScale();
        }
        if (m_bThrow)
            throw std::runtime_error("draw");
        return CGroup::Draw();
    }
    int SerializeCells(CArchive& ar, int nVersion) override
    {
        m_pContextWhileWriting = GetViewContext();
        if (m_bThrow)
            throw std::runtime_error("write");
        return CGroup::SerializeCells(ar, nVersion);
    }
    int m_nDrawn = 0;
    CPoint m_ptMin;
    CPoint m_ptMax;
    double m_dScaleSeen = 0.0;
    bool m_bThrow = false;
    CViewContext* m_pContextWhileWriting = reinterpret_cast<CViewContext*>(1);
};

// A main window stand-in (no window) keeping the drag's bookkeeping.
class CDragMain : public CWnd, public CShapeDragState {};

class SrvrItemFixture : public NativeFileFixture {
protected:
    void SetUp() override
    {
        NativeFileFixture::SetUp();
        m_pPage = AddPage(m_doc, "Plan");
    }
    CGroup* Root() const { return m_pPage->GetRootGroup(); }
    // A probe group on the page with the bounds.
    CProbeGroup* AddProbe(double x0, double y0, double x1, double y1)
    {
        auto pShape = std::make_unique<CProbeGroup>();
        CProbeGroup* pRaw = pShape.get();
        pRaw->SetParent(Root());
        pRaw->SetBounds(CDPoint(x0, y0), CDPoint(x1, y1));
        Root()->AddChild(std::move(pShape));
        return pRaw;
    }

    CItemDoc m_doc;
    CPage* m_pPage = nullptr;
};

}  // namespace doctest
