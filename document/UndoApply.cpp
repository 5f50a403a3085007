// The undo engine's dispatcher: a record is applied and inverted by the steps
// that its kind's entry in the table of kinds names (UndoKindTable.h). The
// opening every step shares is done once, here: the entry looked up, and a
// record refused that lacks the object its family acts on.
#include "document/DocumentBase.h"
#include "document/UndoKindTable.h"
#include "document/UndoStep.h"
#include "engine/shapes/Paint.h"

void CUndoApplyStep::Select() const
{
    if (m_bSelect && Object() != nullptr)
        m_Document.SelectInViews(Object());
}

void CUndoApplyStep::HandOver(std::unique_ptr<CPaint> pObject) const
{
    m_Document.HandOver(std::move(pObject));
}

void CUndoApplyStep::HandOver(std::vector<std::unique_ptr<CPaint>> objects) const
{
    m_Document.HandOver(std::move(objects));
}

int CDocumentBase::ApplyUndoRecord(CUndoRecord& record, int bSelect)
{
    const CUndoKindEntry* pEntry = FindUndoKind(record.GetKind());
    if (pEntry == nullptr || pEntry->pApply == nullptr)
        return 0;
    if (record.GetObject() == nullptr && FamilyNeedsObject(pEntry->family))
        return 0;
    CUndoApplyStep step(*this, record, bSelect, m_pInverseInProgress);
    return pEntry->pApply(step);
}

std::unique_ptr<CUndoRecord> CDocumentBase::MakeInverseRecord(const CUndoRecord& record)
{
    const CUndoKindEntry* pEntry = FindUndoKind(record.GetKind());
    if (pEntry == nullptr || pEntry->pInverse == nullptr)
        return nullptr;
    if (record.GetObject() == nullptr && FamilyNeedsObject(pEntry->family))
        return nullptr;
    const CUndoInverseStep step(*this, record);
    return pEntry->pInverse(step);
}
