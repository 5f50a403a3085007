// The maps of the exchange file's benchmarks: 1,000 or 10,000 branches, the
// tree made breadth first with 1 to 12 children a branch and at most 8
// levels below a central topic (MakeMapTree), each branch a topic box with a
// short text ("Idea 12 on level 3") and a branch line glued to its parent's
// box, in a document without a window. Header-only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "bench/BenchPathPage.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"

namespace benchmap {

constexpr double kBoxWidth = 120.0;
constexpr double kBoxHeight = 40.0;
constexpr double kLevelStep = 300.0;
constexpr double kRowStep = 80.0;

// A document holding the generated map, with the context it was built and
// glued through (the current one while the map lives).
class CBranchMap {
public:
    explicit CBranchMap(int nBranches)
    {
        CDrawing& drawing = *m_Doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pPage->SetID(drawing.NewPageID());
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(pRaw);
        m_Context.SetDocument(&drawing);
        m_Context.SetPage(pRaw);
        m_Context.MakeCurrent();
        m_pRoot = pRaw->GetRootGroup();
        m_pRoot->SetViewContext(&m_Context);

        uint32_t nSeed = 12345;
        auto next = [&nSeed](uint32_t nBound) {
            nSeed = nSeed * 1103515245u + 12345u;
            return (nSeed >> 16) % nBound;
        };
        const std::vector<CMapTreeNode> tree = MakeMapTree(
            nBranches, kMapMaxDepth, [&next](size_t) { return 1 + static_cast<int>(next(kMapMaxFanOut)); });

        // The central topic, then each branch's box one level step to the
        // right of its parent's, the boxes of a level one below another.
        CShape* pTheme = AddBox(0.0, 0.0, "Central topic");
        std::vector<int> rows(kMapMaxDepth + 1, 0);
        std::vector<CShape*> boxes;
        boxes.reserve(tree.size());
        for (const CMapTreeNode& node : tree) {
            const int nRow = rows[static_cast<size_t>(node.nDepth)]++;
            const std::string strText =
                "Idea " + std::to_string(boxes.size() + 1) + " on level " + std::to_string(node.nDepth);
            boxes.push_back(AddBox(kLevelStep * node.nDepth, kRowStep * nRow, strText.c_str()));
        }
        // Each branch line from its parent's right side to its box's left
        // side; the recalculation glues both ends.
        for (size_t i = 0; i < tree.size(); i++) {
            CShape* pParent = tree[i].nParent < 0 ? pTheme : boxes[static_cast<size_t>(tree[i].nParent)];
            auto pLine = std::make_unique<CSmartConnector>(
                m_pRoot, pParent->LocalToPage(CDPoint(kBoxWidth, kBoxHeight / 2)));
            const CDPoint end = boxes[i]->LocalToPage(CDPoint(0, kBoxHeight / 2));
            pLine->EndX.SetValue(end.x);
            pLine->EndY.SetValue(end.y);
            m_Lines.push_back({pLine.get(), pParent});
            Add(std::move(pLine));
        }
        m_pRoot->Recalculate(&m_Context, nullptr);
        // One line a recalculation, as one edit glues one line: a queue of
        // every line at once nests a recalculation per line in the model's
        // passes and exhausts the stack of a large map.
        for (const Line& line : m_Lines) {
            m_Context.BeginRecalc();
            line.pLine->OnCellChanged(&line.pLine->EndX);
            m_Context.QueueRecalc(&line.pLine->EndX, line.pLine);
            m_Context.EndRecalc();
        }
        m_pRoot->UpdateBounds();
    }
    ~CBranchMap() { ResetCurrentViewContext(); }
    CBranchMap(const CBranchMap&) = delete;
    CBranchMap& operator=(const CBranchMap&) = delete;

    CVelmoraDoc& Doc() { return m_Doc; }
    int Branches() const { return static_cast<int>(m_Lines.size()); }
    // Every branch line glued to its parent's box.
    bool IsGlued() const
    {
        return std::all_of(m_Lines.begin(), m_Lines.end(),
                           [](const Line& line) { return line.pLine->GetConnectBegin() == line.pParent; });
    }

private:
    struct Line {
        CSmartConnector* pLine;
        CShape* pParent;
    };

    CShape* AddBox(double x, double y, const char* pszText)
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
        Add(std::move(pBox));
        pRaw->GetTextBlock(0)->SetText(pszText, nullptr);
        return pRaw;
    }

    void Add(std::unique_ptr<CPaint> pShape)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(m_pRoot);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(m_pRoot->GetLocalToPageTransform());
        pRaw->AllocateID();
        m_pRoot->AddChild(std::move(pShape));
    }

    // The context outlives the document: shapes reach it as they go.
    CViewContext m_Context;
    CVelmoraDoc m_Doc;
    CGroup* m_pRoot = nullptr;
    std::vector<Line> m_Lines;
};

}  // namespace benchmap
