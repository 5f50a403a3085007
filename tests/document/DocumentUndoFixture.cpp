// The drawing of two pages of DocumentUndoFixture.h.
#include "tests/document/DocumentUndoFixture.h"

#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/render/CurrentContext.h"

// Resets the process-wide engine and undo switch first, so that nothing set by an earlier test
// carries over. The two shapes come last because AddShape hangs them on page 1's root group and
// gives them m_Context.
DocumentFixture::DocumentFixture()
{
    ResetFormulaEngine();
    ResetActionUndoSwitch();
    for (int i = 0; i < 2; ++i) {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pPage->SetPageNumber(i);
        (i == 0 ? m_pPage1 : m_pPage2) = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
    }
    m_Context.SetPage(m_pPage1);
    m_Context.SetDocument(&m_Drawing);
    m_pPage1->GetRootGroup()->SetViewContext(&m_Context);
    SetCurrentViewContext(&m_Context);
    m_pA = AddShape(10.0, 5.0);
    m_pB = AddShape(40.0, 20.0);
}

// The body runs before the members are destroyed, so the current context is dropped while
// m_Context still exists.
DocumentFixture::~DocumentFixture()
{
    ResetCurrentViewContext();
    ResetActionUndoSwitch();
    ResetFormulaEngine();
}

// The root group takes ownership of the shape; the returned pointer only borrows it and is valid
// as long as the group keeps the shape.
CGroup* DocumentFixture::AddShape(double dWidth, double dHeight)
{
    auto pShape = std::make_unique<CGroup>();
    CGroup* pRaw = pShape.get();
    pRaw->GetTransformCells()->Width.SetValue(dWidth);
    pRaw->GetTransformCells()->Height.SetValue(dHeight);
    pRaw->SetParent(m_pPage1->GetRootGroup());
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();
    m_pPage1->GetRootGroup()->AddChild(std::move(pShape));
    return pRaw;
}

// Text that does not compile gives bOk false and a default value; otherwise bOk is the engine's
// flag after evaluation.
CFormulaValue DocumentFixture::Evaluate(const char* pszText, CPaint* pShape, bool& bOk)
{
    CFormulaEngine& engine = GetFormulaEngine();
    CStringCell scratch;
    std::unique_ptr<CFormulaNodeList> pList = engine.Compile(pszText, &scratch, pShape);
    if (!pList) {
        bOk = false;
        return CFormulaValue{};
    }
    // The flag is shared engine state: an earlier failure must not count against this text.
    engine.SetOk(TRUE);
    CFormulaValue value = engine.Evaluate(pList.get());
    bOk = engine.IsOk() != FALSE;
    engine.SetOk(TRUE);
    // The scratch cell goes: the registry must not keep it as a dependent.
    m_pPage1->GetDependencyRegistry()->RemoveNameReferences(&scratch);
    return value;
}
