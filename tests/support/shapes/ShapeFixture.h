// A small page of shapes for the tests of the shapes and of the formula
// engine: test doubles of the drawing, page and view context (the real ones
// live in higher folders), a path-like test shape with geometry sections and
// a text block, and CShapePage, which builds one page of them:
//   root group (id 0)
//     group (id 1): member A (id 2), member B (id 3)
//     geometry shape (id 4): section 1 with rows Start, LineTo, EllipseTo
//     text shape (id 5): text "Hello world", two character and two paragraph runs
// The page may hand out a recording dependency sink, so that tests can see the
// references that compiled formulas register.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/DependencySink.h"
#include "engine/cells/IdMap.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/support/render/StandInContext.h"
#include "tests/support/render/StandInDrawing.h"
#include "tests/support/render/StandInPage.h"
#include "tests/support/shapes/TestRow.h"

// A drawing with a scale cell (1.0 unless set), unit 0, an A4 landscape page
// and a font list (empty unless set; other indexes give the default face).
class CTestDrawing : public CStandInDrawing {
public:
    CTestDrawing();
    double GetDrawingScale() const override;
    int GetMeasureIndex() const override { return m_nMeasureIndex; }
    double GetPageWidth() const override { return 2970.0; }
    double GetPageHeight() const override { return 2100.0; }
    const CLineFormat* GetDefaultLineFormat() const override { return &m_Line; }
    const CFillRecord* GetDefaultFill() const override { return &m_Fill; }
    const CFontFace& GetFontFace(int n) const override;
    // The page count the shapes see (no page objects behind it) and the
    // progress dialog of a document being prepared.
    int GetPageCount() const override { return m_nPageCount; }
    CProgressSink* GetProgressDlg() const override { return m_pProgress; }
    // Pages by id: the position of the id in m_PageIDs (no pages unless set).
    int FindPageByID(int nID) const override;

    int m_nMeasureIndex = 0;
    int m_nPageCount = 0;
    CProgressSink* m_pProgress = nullptr;  // not owned
    std::vector<int> m_PageIDs;
    std::vector<CFontFace> m_Fonts;
    CLineFormat m_Line;
    CFillRecord m_Fill;
};

// A dependency sink that records what the compiler hands it.
class CTestDependencySink : public CDependencySink {
public:
    struct Added {
        CCell* pTarget = nullptr;
        CCellOwner* pTargetShape = nullptr;
        CCell* pDependent = nullptr;
        CCellOwner* pDependentShape = nullptr;
    };

    void RemoveNameReferences(CCell* pDependent) override { m_Removed.push_back(pDependent); }
    void AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                           CCellOwner* pDependentShape) override
    {
        m_Added.push_back(Added{pTarget, pTargetShape, pDependent, pDependentShape});
    }

    std::vector<CCell*> m_Removed;
    std::vector<Added> m_Added;
};

// A page that owns its root group (id 0) and, like the document's pages, a
// dependency registry. It hands out m_pSink as its dependency sink when a
// test sets one, else the registry.
class CTestPage : public CStandInPage {
public:
    CTestPage();
    CGroup* GetRootGroup() const override { return m_pRoot.get(); }
    int GetBranchLevels() const override { return m_pRoot != nullptr ? m_pRoot->GetBranchLevels() : -1; }
    CPaint* FindByID(int nID) const override { return m_pRoot != nullptr ? m_pRoot->FindByID(nID) : nullptr; }
    // Gives the page a new, empty registry; the old one is deleted.
    void ResetRegistry() { CreateRegistry(); }
    CDependencySink* GetDependencySink() const override
    {
        return m_pSink != nullptr ? m_pSink : CStandInPage::GetDependencySink();
    }

    std::unique_ptr<CGroup> m_pRoot;
    CDependencySink* m_pSink = nullptr;  // not owned
};

// A view context that hands out a page, a drawing and an optional id map.
using CTestViewContext = CStandInContext;

// A leaf shape of a chosen type (2, a path shape, by default) that may own
// geometry sections, a text block and a show-text cell, and may call itself
// a connector.
class CTestShape : public CPaint {
public:
    explicit CTestShape(int nType = 2);
    // A shape to be drawn at a page point inside pParent (the placing
    // construction of the shape base): the caller adds it to the group.
    CTestShape(CPaint* pParent, CDPoint pagePoint);
    std::unique_ptr<CPaint> Clone() const override;
    int Draw() override { return 1; }
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int GetType() const override { return m_nType; }
    int IsConnector() const override { return m_bConnector; }

    // Sections: -1 without any, as the shape base answers.
    int GetSectionCount() const override;
    CGeometry* GetSection(int n) const override;
    CTextBlock* GetTextBlock(int) override { return m_pText.get(); }
    CCell* GetShowTextCell() override { return m_bHasShowText ? &m_ShowText : nullptr; }

    // Appends a section and returns it.
    CGeometry* AddSection();
    // Gives the shape a text block owned by it; with bFollow the box follows
    // the shape's size (the shape must have a view context then).
    CTextBlock* AddTextBlock(BOOL bFollow = FALSE);
    // Sets Width, Height, PinX, PinY as plain values and the local pin to
    // the centre (the cache too).
    void Place(double dWidth, double dHeight, double dPinX, double dPinY);

    // State the editing operations read, set directly.
    void MakeOneDimensional() { m_2D = 0; }
    void SetHotHandle(int nHandle) { m_HotHandle = nHandle; }
    // The begin is glued to the target (type 0 point glue, 1 shape glue).
    void GlueBeginTo(CPaint* pTarget, int nType)
    {
        m_ConnectBegin = pTarget;
        m_ConnectTypeBegin = nType;
    }

    void SetGlueTypes(int nBegin, int nEnd)
    {
        m_ConnectTypeBegin = nBegin;
        m_ConnectTypeEnd = nEnd;
    }

    int m_nType = 2;
    std::vector<std::unique_ptr<CGeometry>> m_Sections;
    std::unique_ptr<CTextBlock> m_pText;
    BOOL m_bHasShowText = FALSE;
    BOOL m_bConnector = FALSE;
    CBoolCell m_ShowText;
};

// One page of shapes (see the top of this file).
class CShapePage {
public:
    CShapePage();
    ~CShapePage();

    // Adds the shape to the group the way the document does: parent,
    // context, parent transform, then a new id. Returns the shape.
    CPaint* AddShape(CGroup* pGroup, std::unique_ptr<CPaint> pShape);
    // One editing operation as the view runs it: the cell gets the value,
    // its shape is told, the cell is queued and the page recalculated.
    void Edit(CPaint* pShape, CDoubleCell& cell, double dValue);

    CTestDrawing m_Drawing;
    CTestPage m_Page;
    CTestViewContext m_Context;
    CGroup* m_pRoot = nullptr;          // the page's root group
    CGroup* m_pGroup = nullptr;         // id 1
    CTestShape* m_pMemberA = nullptr;   // id 2, in the group
    CTestShape* m_pMemberB = nullptr;   // id 3, in the group
    CTestShape* m_pGeometry = nullptr;  // id 4: Width 100, Height 50, pin (200, 100)
    CTestShape* m_pText = nullptr;      // id 5
    // Rows of the geometry shape's section 1 (index 0): Start (0, 0),
    // LineTo (100, 0), EllipseTo (100, 50) with A..D 1, 2, 3, 4.
    CTestRow* m_pRows[3] = {nullptr, nullptr, nullptr};
};
