// CBoxMap: a generated map on a page's root group for the benchmarks that
// save, open and show whole maps: outlined boxes of 120 x 60 on a grid, each
// with a two-word text ("Topic 12") and four connection points at its side
// middles, and connectors glued from each box's right side to the next
// box's left side (or to the boxes a benchmark links). Header-only, so that any program linking the shapes
// can build one. The boxes are outlined as the path benchmarks outline theirs.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchPathPage.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"

class CBoxMap {
public:
    static constexpr double kBoxWidth = 120.0;
    static constexpr double kBoxHeight = 60.0;
    // Box pins: the first at (kFirstPin, kFirstPin), then a column every
    // kColumnStep and a row every kRowStep page units.
    static constexpr double kFirstPin = 200.0;
    static constexpr double kColumnStep = 300.0;
    static constexpr double kRowStep = 200.0;

    // nShapes shapes on the root group, half of them boxes (nColumns to a
    // row), the rest connectors, each from a box's right side to the next
    // box's left side; every shape gets the context, the root is
    // recalculated once, which glues the connectors. With bArrowheads the
    // connectors end in a filled arrowhead.
    CBoxMap(CGroup* pRoot, CViewContext* pContext, int nShapes, int nColumns, bool bArrowheads = false)
        : CBoxMap(pRoot, pContext, nShapes / 2, nColumns, NextBoxLinks(nShapes / 2, nShapes - nShapes / 2),
                  bArrowheads)
    {
    }
    // nBoxes boxes and one connector per link, from the right side of box
    // link.first to the left side of box link.second.
    CBoxMap(CGroup* pRoot, CViewContext* pContext, int nBoxes, int nColumns,
            const std::vector<std::pair<int, int>>& links, bool bArrowheads = false)
        : m_pRoot(pRoot)
        , m_pContext(pContext)
        , m_nColumns(std::max(1, nColumns))
    {
        for (int i = 0; i < nBoxes; i++)
            AddBox(kFirstPin + kColumnStep * (i % m_nColumns), kFirstPin + kRowStep * (i / m_nColumns), i);
        for (const auto& [nFrom, nTo] : links) {
            CShape* pFrom = m_Boxes[static_cast<size_t>(nFrom)];
            CShape* pTo = m_Boxes[static_cast<size_t>(nTo)];
            auto pConnector = std::make_unique<CSmartConnector>(
                pRoot, pFrom->LocalToPage(CDPoint(kBoxWidth, kBoxHeight / 2)));
            const CDPoint end = pTo->LocalToPage(CDPoint(0, kBoxHeight / 2));
            pConnector->EndX.SetValue(end.x);
            pConnector->EndY.SetValue(end.y);
            if (bArrowheads) {
                pConnector->GetLineFormat()->LineEnd = kFilledArrowhead;
                pConnector->GetLineFormat()->LineEndSize = 2;
            }
            m_Ends.push_back({pConnector.get(), pFrom, pTo});
            Add(std::move(pConnector));
        }
        pRoot->Recalculate(pContext, nullptr);
        // The connectors' placement follows their glued ends through the
        // page's recalculation, as after the edit that glued them.
        pContext->BeginRecalc();
        for (const Ends& e : m_Ends) {
            e.pConnector->OnCellChanged(&e.pConnector->EndX);
            pContext->QueueRecalc(&e.pConnector->EndX, e.pConnector);
        }
        pContext->EndRecalc();
        // Bounds and handle boxes as the page's first layout leaves them.
        pRoot->UpdateBounds();
        pRoot->UpdateHandles();
    }
    CBoxMap(const CBoxMap&) = delete;
    CBoxMap& operator=(const CBoxMap&) = delete;

    // nConnectors links, each box to the next, round the nBoxes boxes.
    static std::vector<std::pair<int, int>> NextBoxLinks(int nBoxes, int nConnectors)
    {
        std::vector<std::pair<int, int>> links;
        for (int i = 0; i < nConnectors && nBoxes > 0; i++)
            links.emplace_back(i % nBoxes, (i + 1) % nBoxes);
        return links;
    }

    // Every connector glued to its two boxes.
    bool IsGlued() const
    {
        return std::all_of(m_Ends.begin(), m_Ends.end(), [](const Ends& e) {
            return e.pConnector->GetConnectBegin() == e.pFrom && e.pConnector->GetConnectEnd() == e.pTo;
        });
    }

    // The smallest page that holds the grid with the margin of its first
    // box all around (page units).
    CDPoint GetPageSize() const
    {
        const int nBoxes = static_cast<int>(m_Boxes.size());
        const int nColumns = std::min(m_nColumns, std::max(1, nBoxes));
        const int nRows = std::max(1, (nBoxes + m_nColumns - 1) / m_nColumns);
        return CDPoint(2 * kFirstPin + kColumnStep * (nColumns - 1), 2 * kFirstPin + kRowStep * (nRows - 1));
    }

    // The columns of a grid of the boxes of nShapes shapes whose page is
    // about as wide, over its height, as dAspect.
    static int ColumnsFor(int nShapes, double dAspect)
    {
        const int nBoxes = std::max(1, nShapes / 2);
        int nBest = 1;
        double dBest = 1e300;
        for (int c = 1; c <= nBoxes; c++) {
            const int r = (nBoxes + c - 1) / c;
            const double dRatio =
                (2 * kFirstPin + kColumnStep * (c - 1)) / (2 * kFirstPin + kRowStep * (r - 1)) / dAspect;
            const double dMiss = dRatio > 1 ? dRatio : 1 / dRatio;
            if (dMiss < dBest) {
                dBest = dMiss;
                nBest = c;
            }
        }
        return nBest;
    }

    const std::vector<CShape*>& GetBoxes() const { return m_Boxes; }
    int GetConnectorCount() const { return static_cast<int>(m_Ends.size()); }

private:
    // The line-end table's filled triangle, 40 units long at size 1.
    static constexpr BYTE kFilledArrowhead = 4;

    struct Ends {
        CSmartConnector* pConnector;
        CShape* pFrom;
        CShape* pTo;
    };

    void AddBox(double x, double y, int nIndex)
    {
        auto pBox = std::make_unique<CShape>();
        CTransformCells* t = pBox->GetTransformCells();
        t->Width.SetValue(kBoxWidth);
        t->Height.SetValue(kBoxHeight);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        t->LocPinX.SetValue(kBoxWidth / 2);
        t->LocPinY.SetValue(kBoxHeight / 2);
        pBox->UpdateLocPinCache();
        // A path shape without a section is not one a file keeps.
        benchpath::BuildOutline(pBox.get(), benchpath::kRect, kBoxWidth, kBoxHeight);
        const CDPoint points[4] = {CDPoint(0, kBoxHeight / 2), CDPoint(kBoxWidth / 2, kBoxHeight),
                                   CDPoint(kBoxWidth, kBoxHeight / 2), CDPoint(kBoxWidth / 2, 0)};
        for (const CDPoint& p : points) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(p.x);
            pPoint->Y.SetValue(p.y);
            pBox->GetConnections().push_back(std::move(pPoint));
        }
        CShape* pRaw = pBox.get();
        m_Boxes.push_back(pRaw);
        Add(std::move(pBox));
        const std::string strText = "Topic " + std::to_string(nIndex + 1);
        pRaw->GetTextBlock(0)->SetText(strText.c_str(), nullptr);
    }

    void Add(std::unique_ptr<CPaint> pShape)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(m_pRoot);
        pRaw->SetViewContext(m_pContext);
        pRaw->SetParentTransform(m_pRoot->GetLocalToPageTransform());
        pRaw->AllocateID();
        m_pRoot->AddChild(std::move(pShape));
    }

    CGroup* m_pRoot;
    CViewContext* m_pContext;
    int m_nColumns;
    std::vector<CShape*> m_Boxes;  // held by the root
    std::vector<Ends> m_Ends;
};
