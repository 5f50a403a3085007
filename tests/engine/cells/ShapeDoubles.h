// Test doubles for the bases through which the formula engine reaches the
// classes above it: a shape, a text block, a page with a recording
// dependency sink, a drawing and a view context (on the shared stand-ins).
// Small and explicit, so that name-resolution tests build exactly the tree
// they need.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/cells/DependencySink.h"
#include "engine/cells/Geometry.h"
#include "engine/cells/GeometryRow.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/PaintBase.h"
#include "engine/cells/TextBlockBase.h"
#include "tests/support/cells/StandInContext.h"
#include "tests/support/cells/StandInDrawing.h"
#include "tests/support/cells/StandInPage.h"

namespace formula_test {

// A row with the parameter cells A to D that the real row classes add.
class CTestRow : public CGeometryRow {
public:
    explicit CTestRow(int nKind) { SetKind(nKind); }
    CCell* GetCell(int nIndex) override
    {
        switch (nIndex) {
        case ROW_CELL_A:
            return &A;
        case ROW_CELL_B:
            return &B;
        case ROW_CELL_C:
            return &C;
        case ROW_CELL_D:
            return &D;
        default:
            return CGeometryRow::GetCell(nIndex);
        }
    }
    CDoubleCell A, B, C, D;
};

class CTestTextBlock : public CTextBlockBase {
public:
    struct CharRun {
        CIntCell Font, Size;
        CByteCell Style, Color, Extra1, Extra2;
    };
    struct ParaRun {
        CDoubleCell LeftInd, RightInd, FirstInd, Before, After;
        CIntCell Between;
        CByteCell HAlign;
    };

    CTestTextBlock()
        : m_Chars(1)
        , m_Paras(1)
    {
    }
    CPaintBase* GetOwnerShape() const override { return nullptr; }
    CStringCell* GetTextCell() override { return &Text; }
    CDoubleCell* GetTextWidthCell() override { return &TextWidth; }
    CDoubleCell* GetTextHeightCell() override { return &TextHeight; }
    CDoubleCell* GetTextAngleCell() override { return &TextAngle; }
    CDoubleCell* GetTextOriginXCell() override { return &TextOriginX; }
    CDoubleCell* GetTextOriginYCell() override { return &TextOriginY; }
    CDoubleCell* GetTextPinXCell() override { return &TextPinX; }
    CDoubleCell* GetTextPinYCell() override { return &TextPinY; }
    CByteCell* GetVerticalAlignCell() override { return &VerticalAlign; }
    CDoubleCell* GetTopMarginCell() override { return &TopMargin; }
    CDoubleCell* GetBottomMarginCell() override { return &BottomMargin; }
    CDoubleCell* GetLeftMarginCell() override { return &LeftMargin; }
    CDoubleCell* GetRightMarginCell() override { return &RightMargin; }
    CByteCell* GetTextBkgndCell() override { return &TextBkgnd; }
    int GetCharRunCount() const override { return static_cast<int>(m_Chars.size()); }
    CCell* GetCharRunCell(int nRun, int nWhich) override
    {
        if (nRun < 0 || nRun >= GetCharRunCount())
            return nullptr;
        CharRun& run = m_Chars[static_cast<size_t>(nRun)];
        CCell* cells[] = {&run.Font, &run.Size, &run.Color, &run.Style, &run.Extra1, &run.Extra2};
        return nWhich >= 0 && nWhich < 6 ? cells[nWhich] : nullptr;
    }
    int GetParaRunCount() const override { return static_cast<int>(m_Paras.size()); }
    CCell* GetParaRunCell(int nRun, int nWhich) override
    {
        if (nRun < 0 || nRun >= GetParaRunCount())
            return nullptr;
        ParaRun& run = m_Paras[static_cast<size_t>(nRun)];
        CCell* cells[] = {&run.FirstInd, &run.LeftInd, &run.RightInd, &run.HAlign,
                          &run.Before,   &run.After,   &run.Between};
        return nWhich >= 0 && nWhich < 7 ? cells[nWhich] : nullptr;
    }

    CStringCell Text;
    CDoubleCell TextWidth, TextHeight, TextAngle, TextOriginX, TextOriginY, TextPinX, TextPinY;
    CByteCell VerticalAlign, TextBkgnd;
    CDoubleCell TopMargin, BottomMargin, LeftMargin, RightMargin;
    std::vector<CharRun> m_Chars;
    std::vector<ParaRun> m_Paras;
};

class CTestShape : public CPaintBase {
public:
    explicit CTestShape(int nID = 0) { m_ID = nID; }

    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    int GetType() const override { return m_nType; }
    int IsConnector() const override { return m_bConnector; }
    CPaintBase* FindByID(int nID) override
    {
        if (ObjID() == nID)
            return this;
        for (auto& pMember : m_Members)
            if (CPaintBase* pFound = pMember->FindByID(nID))
                return pFound;
        return nullptr;
    }
    int GetMemberCount() const override { return static_cast<int>(m_Members.size()); }
    CPaintBase* GetMember(int n) const override
    {
        return n >= 0 && n < GetMemberCount() ? m_Members[static_cast<size_t>(n)].get() : nullptr;
    }
    void SetViewContext(CViewContextBase* pContext) override
    {
        m_Context = pContext;
        for (auto& pMember : m_Members)
            pMember->SetViewContext(pContext);
    }
    CTextBlockBase* GetTextBlock(int) override { return m_pText.get(); }
    int GetShowText() const override { return 1; }
    CCell* GetShowTextCell() override { return m_pShowText; }
    int GetSectionCount() const override
    {
        return m_Sections.empty() ? -1 : static_cast<int>(m_Sections.size());
    }
    CGeometry* GetSection(int n) const override
    {
        return n >= 0 && n < static_cast<int>(m_Sections.size()) ? m_Sections[static_cast<size_t>(n)].get()
                                                                 : nullptr;
    }
    CCell* FindGeometryCell(int nSection, int nRow, int nCell, int& rCode) override
    {
        rCode = 0;
        const CGeometry* pSection = GetSection(nSection - 1);
        return pSection != nullptr ? pSection->FindCell(nRow, nCell, rCode) : nullptr;
    }
    int GetGeometryRowCount(int nSection) override
    {
        const CGeometry* pSection = GetSection(nSection - 1);
        return pSection != nullptr ? pSection->GetRowCount() : 0;
    }
    void LocalToParent(CDPoint& result, const CTransform&, CDPoint p) const override { result = p; }
    void ParentToLocal(CDPoint& result, const CTransform&, CDPoint q) const override { result = q; }
    CDPoint GetCenter() const override { return CDPoint(); }
    CDPoint* GetBoundsMin() override { return &m_Min; }
    CDPoint* GetBoundsMax() override { return &m_Max; }

    // Builders.
    CTestShape* AddMember(int nID)
    {
        m_nType = 1;
        auto pMember = std::make_unique<CTestShape>(nID);
        pMember->m_Parent = this;
        pMember->m_Context = m_Context;
        m_Members.push_back(std::move(pMember));
        return m_Members.back().get();
    }
    void RemoveMember(int n) { m_Members.erase(m_Members.begin() + n); }
    CGeometry* AddSection(std::initializer_list<int> rowKinds)
    {
        m_nType = 2;
        m_Sections.push_back(std::make_unique<CGeometry>(this));
        for (int nKind : rowKinds)
            m_Sections.back()->AddRow(std::make_unique<CTestRow>(nKind));
        return m_Sections.back().get();
    }
    CTestTextBlock* AddText()
    {
        m_pText = std::make_unique<CTestTextBlock>();
        return m_pText.get();
    }

    int m_nType = 0;
    int m_bConnector = 0;
    CCell* m_pShowText = nullptr;  // not owned

private:
    std::vector<std::unique_ptr<CTestShape>> m_Members;
    std::vector<std::unique_ptr<CGeometry>> m_Sections;
    std::unique_ptr<CTestTextBlock> m_pText;
    CDPoint m_Min, m_Max;
};

// Records what the compiler registers.
class CRecordingSink : public CDependencySink {
public:
    struct Entry {
        CCell* pTarget;
        CCellOwner* pTargetShape;
        CCell* pDependent;
        CCellOwner* pDependentShape;
    };
    void RemoveNameReferences(CCell* pDependent) override { m_Removed.push_back(pDependent); }
    void AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                           CCellOwner* pDependentShape) override
    {
        m_Added.push_back({pTarget, pTargetShape, pDependent, pDependentShape});
    }
    bool Added(const CCell* pTarget) const
    {
        for (const Entry& e : m_Added)
            if (e.pTarget == pTarget)
                return true;
        return false;
    }
    std::vector<CCell*> m_Removed;
    std::vector<Entry> m_Added;
};

class CTestPage : public CStandInPage {
public:
    CPaintBase* GetRootGroup() const override { return m_pRoot; }
    CDependencySink* GetDependencySink() const override { return const_cast<CRecordingSink*>(&m_Sink); }
    CPaintBase* m_pRoot = nullptr;  // not owned
    CRecordingSink m_Sink;
};

class CTestDrawing : public CStandInDrawing {
public:
    int GetMeasureIndex() const override { return 8; }
    double GetPageWidth() const override { return 2100.0; }
    double GetPageHeight() const override { return 2970.0; }
};

using CTestContext = CStandInContext;

}  // namespace formula_test
