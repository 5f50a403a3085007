// The fixture of ShapeUndoFixture.h.
#include "tests/document/ShapeUndoFixture.h"

// Builds the shapes the undo tests edit, runs their changes as document transactions and reads
// back what was recorded. AddLeaf returns a raw pointer because the group takes ownership of the
// shape. The readers look at the history's current transaction, where index 0 is the newest
// record.
CShape* ShapeUndoFixture::AddLeaf(std::unique_ptr<CShape> pShape, CGroup* pGroup)
{
    if (pGroup == nullptr)
        pGroup = m_pPage1->GetRootGroup();
    CShape* pRaw = pShape.get();
    CTransformCells& xf = *pRaw->GetTransformCells();
    xf.Width.SetValue(30.0);
    xf.Height.SetValue(20.0);
    xf.PinX.SetValue(100.0);
    xf.PinY.SetValue(50.0);
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

bool ShapeUndoFixture::Transaction(const std::function<void()>& fChange)
{
    m_Document.BeginUndoTransaction();
    fChange();
    return m_Document.EndUndoTransaction() == 1;
}

std::string ShapeUndoFixture::Kinds()
{
    std::string str;
    const CUndoTransaction* pTransaction = History().GetCurrent();
    // Counting down gives the oldest record first. Without a transaction the loop starts at -1 and
    // the string stays empty.
    for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
        str += (str.empty() ? "" : " ") + std::to_string(pTransaction->GetAt(i)->GetKind());
    return str;
}

const CUndoRecord* ShapeUndoFixture::First()
{
    const CUndoTransaction* pTransaction = History().GetCurrent();
    return pTransaction != nullptr ? pTransaction->GetAt(pTransaction->GetCount() - 1) : nullptr;
}

const CUndoRecord* ShapeUndoFixture::Newest()
{
    const CUndoTransaction* pTransaction = History().GetCurrent();
    return pTransaction != nullptr ? pTransaction->GetAt(0) : nullptr;
}
