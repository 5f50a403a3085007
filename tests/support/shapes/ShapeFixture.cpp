// The test doubles and the page of shapes of ShapeFixture.h.
#include "tests/support/shapes/ShapeFixture.h"

#include "platform/base/Exceptions.h"

// Sets up a page of shapes on test doubles and runs edits through its recalculation. The
// CShapePage constructor first ties the context to the page and the drawing, then builds each
// shape and passes it to AddShape, which links it into its group and has it take an id; the order
// of those calls decides which id a shape gets. The destructor takes the page apart by hand,
// registry first and shapes second, while the drawing and the context are still there.
CTestDrawing::CTestDrawing()
{
    m_Scale.SetValue(1.0);
}

double CTestDrawing::GetDrawingScale() const
{
    // Zero, negative and NaN scales all fail the comparison and give 1e-12, so callers can divide
    // by the result.
    return m_Scale.GetValue() >= 1e-12 ? m_Scale.GetValue() : 1e-12;
}

const CFontFace& CTestDrawing::GetFontFace(int n) const
{
    if (n >= 0 && n < static_cast<int>(m_Fonts.size()))
        return m_Fonts[static_cast<size_t>(n)];
    return GetDefaultFontFace();
}

int CTestDrawing::FindPageByID(int nID) const
{
    for (size_t i = 0; i < m_PageIDs.size(); ++i) {
        if (m_PageIDs[i] == nID)
            return static_cast<int>(i);
    }
    return -1;
}

CTestPage::CTestPage()
    : m_pRoot(std::make_unique<CGroup>())
{
    CreateRegistry();
}

CTestShape::CTestShape(int nType)
    : m_nType(nType)
{
}

CTestShape::CTestShape(CPaint* pParent, CDPoint pagePoint)
    : CPaint(pParent, pagePoint)
{
}

std::unique_ptr<CPaint> CTestShape::Clone() const
{
    // The clone gets the type, the transform and the same id; sections, text block and flags are
    // not carried over.
    auto pClone = std::make_unique<CTestShape>(m_nType);
    pClone->m_Xform.Copy(m_Xform);
    pClone->m_ID = m_ID;
    return pClone;
}

void CTestShape::Serialize(CArchiveEx&, int)
{
    throw CNotSupportedException();
}

int CTestShape::GetSectionCount() const
{
    return m_Sections.empty() ? -1 : static_cast<int>(m_Sections.size());
}

CGeometry* CTestShape::GetSection(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_Sections.size()))
        return nullptr;
    return m_Sections[static_cast<size_t>(n)].get();
}

CGeometry* CTestShape::AddSection()
{
    // The vector holds pointers, so a section returned earlier stays valid when the vector grows.
    m_Sections.push_back(std::make_unique<CGeometry>(this));
    return m_Sections.back().get();
}

CTextBlock* CTestShape::AddTextBlock(BOOL bFollow)
{
    m_pText = std::make_unique<CTextBlock>(this, bFollow);
    return m_pText.get();
}

void CTestShape::Place(double dWidth, double dHeight, double dPinX, double dPinY)
{
    m_Xform.Width.SetValue(dWidth);
    m_Xform.Height.SetValue(dHeight);
    m_Xform.PinX.SetValue(dPinX);
    m_Xform.PinY.SetValue(dPinY);
    m_Xform.LocPinX.SetValue(dWidth / 2);
    m_Xform.LocPinY.SetValue(dHeight / 2);
    UpdateLocPinCache();
}

CShapePage::CShapePage()
{
    m_Context.SetPage(&m_Page);
    m_Context.SetDocument(&m_Drawing);
    m_pRoot = m_Page.GetRootGroup();
    // The root does not pass through AddShape, so it gets its context here.
    m_pRoot->SetViewContext(&m_Context);

    auto pGroup = std::make_unique<CGroup>();
    pGroup->GetTransformCells()->Width.SetValue(400.0);
    pGroup->GetTransformCells()->Height.SetValue(300.0);
    pGroup->GetTransformCells()->PinX.SetValue(500.0);
    pGroup->GetTransformCells()->PinY.SetValue(400.0);
    pGroup->GetTransformCells()->LocPinX.SetValue(200.0);
    pGroup->GetTransformCells()->LocPinY.SetValue(150.0);
    pGroup->UpdateLocPinCache();
    // The group goes in before its members: AddShape reads the group's transform for each member,
    // and the group takes its id ahead of them.
    m_pGroup = static_cast<CGroup*>(AddShape(m_pRoot, std::move(pGroup)));

    auto pA = std::make_unique<CTestShape>();
    // With no turn or flip, the group's local (x, y) lies at (x + 300, y + 250) in the root, from
    // its pin (500, 400) less its local pin (200, 150). Member A's pin (100, 100) is therefore at
    // (400, 350).
    pA->Place(40.0, 20.0, 100.0, 100.0);
    m_pMemberA = static_cast<CTestShape*>(AddShape(m_pGroup, std::move(pA)));
    auto pB = std::make_unique<CTestShape>();
    pB->Place(60.0, 30.0, 300.0, 200.0);
    m_pMemberB = static_cast<CTestShape*>(AddShape(m_pGroup, std::move(pB)));

    auto pGeometry = std::make_unique<CTestShape>();
    pGeometry->Place(100.0, 50.0, 200.0, 100.0);
    CGeometry* pSection = pGeometry->AddSection();
    const int kinds[3] = {ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_ELLIPSETO};
    const double points[3][2] = {{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}};
    for (int i = 0; i < 3; i++) {
        auto pRow = std::make_unique<CTestRow>(pGeometry.get(), kinds[i], points[i][0], points[i][1]);
        pRow->SetRowIndex(i);
        pRow->SetSectionIndex(0);
        // The move below hands over ownership but leaves the row where it is, so this pointer
        // stays good as long as the section keeps the row.
        m_pRows[i] = pRow.get();
        pSection->AddRow(std::move(pRow));
    }
    m_pRows[2]->A.SetValue(1.0);
    m_pRows[2]->B.SetValue(2.0);
    m_pRows[2]->C.SetValue(3.0);
    m_pRows[2]->D.SetValue(4.0);
    for (int i = 0; i < 2; i++) {
        pGeometry->GetConnections().push_back(std::make_unique<CCellPoint>());
        pGeometry->GetControls().push_back(std::make_unique<CShapeControl>());
    }
    pGeometry->GetVariables().push_back(std::make_unique<CShapeVariable>());
    pGeometry->GetActions().push_back(std::make_unique<CShapeAction>());
    m_pGeometry = static_cast<CTestShape*>(AddShape(m_pRoot, std::move(pGeometry)));

    auto pText = std::make_unique<CTestShape>();
    pText->Place(120.0, 40.0, 600.0, 100.0);
    CTextBlock* pBlock = pText->AddTextBlock();
    pBlock->SetText("Hello world", nullptr);
    pBlock->InsertCharacterRun(std::make_unique<CCharacterRun>(), 1, 5);
    pBlock->InsertParagraphRun(std::make_unique<CParagraphRun>(), 1, 6);
    // The second run of each kind is set to reach the end of the text, which has 11 characters.
    pBlock->GetCharacterRun(1)->m_nEnd = 11;
    pBlock->GetParagraphRun(1)->m_nEnd = 11;
    pBlock->GetCharacterRun(1)->Size.SetValue(14);
    m_pText = static_cast<CTestShape*>(AddShape(m_pRoot, std::move(pText)));
}

CShapePage::~CShapePage()
{
    // Cells that tests compiled on these shapes without owning them (their
    // locals) are gone by now, but still registered as dependents: an empty
    // registry keeps the shapes' removal from freezing them.
    m_Page.ResetRegistry();
    // The shapes go before the doubles they point to.
    m_Page.m_pRoot.reset();
}

CPaint* CShapePage::AddShape(CGroup* pGroup, std::unique_ptr<CPaint> pShape)
{
    // Taken before the move into the group, which leaves pShape empty.
    CPaint* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(&m_Context);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
    // AllocateID is given no argument, so the shape's parent and context are set before it is
    // called.
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

void CShapePage::Edit(CPaint* pShape, CDoubleCell& cell, double dValue)
{
    // The change, the notice to the shape and the queueing all stand between BeginRecalc and
    // EndRecalc. The value is set first, so that the shape and the recalculation both see the new
    // one.
    m_Page.BeginRecalc();
    cell.SetValue(dValue);
    pShape->OnCellChanged(&cell);
    m_Page.QueueRecalc(&cell, pShape);
    m_Page.EndRecalc();
}
