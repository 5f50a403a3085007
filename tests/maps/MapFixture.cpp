// The fixture of MapFixture.h.
#include "tests/maps/MapFixture.h"

#include "engine/cells/FormulaEngine.h"
#include "engine/render/CurrentContext.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

MapFixture::MapFixture()
{
    ResetFormulaEngine();
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    pPage->SetPageNumber(0);
    // Root() reads m_pPage, so the pointer is kept before the drawing takes the page over and
    // before the first use of Root() below.
    m_pPage = pPage.get();
    Drawing().AddPage(std::move(pPage));
    m_Context.SetPage(m_pPage);
    m_Context.SetDocument(&Drawing());
    Root()->SetViewContext(&m_Context);
    SetCurrentViewContext(&m_Context);
    // m_Branches was constructed on m_View before this body ran. The view is filled in only here,
    // so no branch operation may come earlier.
    m_View.m_pDoc = &m_Doc;
    m_View.m_pPageGroup = Root();
    m_View.m_pContext = &m_Context;
}

MapFixture::~MapFixture()
{
    // The flag is set only by a successful load, so a test that never loaded the libraries does
    // not delete them.
    if (m_bLibraries)
        DeleteBuiltInLibraries();
    // Members are destroyed after this body, so the current context is let go while m_Context
    // still exists.
    ResetCurrentViewContext();
    ResetFormulaEngine();
}

std::string MapFixture::Kinds()
{
    std::string str;
    const CUndoTransaction* pTransaction = History().GetCurrent();
    // Index 0 holds the newest record, so the loop runs downwards: 129, 48, 106 at indexes 0 to 2
    // give "106 48 129". Without a transaction it starts at -1 and the text stays empty.
    for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
        str += (str.empty() ? "" : " ") + std::to_string(pTransaction->GetAt(i)->GetKind());
    return str;
}

CPaint* MapFixture::AddMaster(int nRole, const CDPoint& at)
{
    std::unique_ptr<CPaint> pShape = minddata::NewBranchMaster(nRole);
    CPaint* pRaw = pShape.get();
    pRaw->SetRole(nRole);
    pRaw->GetTransformCells()->PinX.SetValue(at.x);
    pRaw->GetTransformCells()->PinY.SetValue(at.y);
    pRaw->SetParent(Root());
    pRaw->SetViewContext(&m_Context);
    pRaw->SetParentTransform(Root()->GetLocalToPageTransform());
    Root()->AddChild(std::move(pShape));
    pRaw->AllocateID();
    const std::vector<CPaint*> list{pRaw};
    // The bounds are not measured here, unlike in AddBox and AddTheme. A test that needs them
    // calls UpdateBounds itself.
    pRaw->Recalculate(&m_Context, &list);
    return pRaw;
}

CPaint* MapFixture::AddBox(const CDPoint& at, bool bText)
{
    // A path shape always has a text block (made when first asked for); a
    // group without members has none.
    std::unique_ptr<CPaint> pShape;
    if (bText)
        pShape = std::make_unique<CShape>();
    else
        pShape = std::make_unique<CGroup>();
    CPaint* pRaw = pShape.get();
    CTransformCells& xf = *pRaw->GetTransformCells();
    xf.Width.SetValue(100.0);
    xf.Height.SetValue(60.0);
    xf.PinX.SetValue(at.x);
    xf.PinY.SetValue(at.y);
    // Half of 100 x 60, which puts the pin at the centre: a box at (400, 400) spans 350 to 450 in
    // x and 370 to 430 in y.
    xf.LocPinX.SetValue(50.0);
    xf.LocPinY.SetValue(30.0);
    pRaw->SetParent(Root());
    pRaw->SetViewContext(&m_Context);
    pRaw->SetParentTransform(Root()->GetLocalToPageTransform());
    Root()->AddChild(std::move(pShape));
    pRaw->AllocateID();
    // Asking for the block creates it, so the result is not needed. It exists before the
    // recalculation below.
    if (bText)
        pRaw->GetTextBlock(0);
    const std::vector<CPaint*> list{pRaw};
    pRaw->Recalculate(&m_Context, &list);
    // Taken as for the theme: what is placed by the box (attaching it to a
    // branch) reads it.
    pRaw->UpdateBounds();
    return pRaw;
}

CPaint* MapFixture::AddTheme(const CDPoint& at)
{
    std::unique_ptr<CPaint> pShape = minddata::NewCentralTheme();
    CPaint* pRaw = pShape.get();
    pRaw->GetTransformCells()->PinX.SetValue(at.x);
    pRaw->GetTransformCells()->PinY.SetValue(at.y);
    pRaw->SetParent(Root());
    pRaw->SetViewContext(&m_Context);
    pRaw->SetParentTransform(Root()->GetLocalToPageTransform());
    Root()->AddChild(std::move(pShape));
    pRaw->AllocateID();
    const std::vector<CPaint*> list{pRaw};
    pRaw->Recalculate(&m_Context, &list);
    // A shape put on the page by hand has not been drawn yet: its box is
    // taken here, as the page does for a loaded one.
    pRaw->UpdateBounds();
    return pRaw;
}

void MapFixture::SetTip(CPaint* pBranch, const CDPoint& tip)
{
    // No transaction is opened here, so setting a tip is no undo step of its own.
    m_Context.BeginRecalc();
    pBranch->MoveControlPoint(tip, 1);
    m_Context.EndRecalc();
}

CDPoint MapFixture::Control(const CPaint* pShape, int n)
{
    // The index is not checked: the shape must have more than n controls. The cells hold local
    // coordinates, hence the conversion to the page.
    const CShapeControl& control = *pShape->GetControls()[static_cast<size_t>(n)];
    return pShape->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
}

CPaint* MapFixture::Insert(int nRole, CPaint* pParent)
{
    std::unique_ptr<CPaint> pShape = minddata::NewBranchMaster(nRole);
    pShape->SetRole(nRole);
    CPaint* pRaw = pShape.get();
    m_Doc.BeginUndoTransaction();
    // The unique_ptr keeps the shape until the insertion has succeeded. On refusal the transaction
    // is cancelled and the shape is deleted on return; on success release() gives it up, because
    // the page owns it by then.
    if (!m_Branches.InsertBranchShape(pRaw, nullptr, pParent)) {
        m_Doc.CancelUndoTransaction();
        return nullptr;
    }
    pShape.release();
    m_Doc.EndUndoTransaction();
    return pRaw;
}

bool MapFixture::Step(bool bRedo)
{
    // The document has no view to batch the step through: the fixture's
    // context does it.
    m_Context.BeginRecalc();
    BOOL bDone = FALSE;
    // EndRecalc has to match BeginRecalc even when the step throws; the exception is then passed
    // on to the test.
    try {
        bDone = bRedo ? m_Doc.OnEditRedo() : m_Doc.OnEditUndo();
    } catch (...) {
        m_Context.EndRecalc();
        throw;
    }
    m_Context.EndRecalc();
    return bDone != FALSE;
}

bool MapFixture::LoadLibraries()
{
    const std::string strFolder = testenv::MakeTempDir("branches");
    if (!test_libraries::WriteBuiltInLibraries(strFolder))
        return false;
    // If writing the files fails, this line is not reached and m_bLibraries keeps its value.
    m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
    return m_bLibraries;
}
