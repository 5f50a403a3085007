// The undo engine's cases for a path shape's vertex deletions and section
// trims (kinds 20 to 23) and their inverses. Rows that an apply takes out go
// to the inverse being built, which was made empty for them; rows given back
// leave their record.
#include "document/DocumentBase.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

std::vector<CUndoRowPoints*> RecordsOf(const CUndoSectionData& data)
{
    std::vector<CUndoRowPoints*> records;
    for (const auto& pRecord : data.m_Rows)
        records.push_back(pRecord.get());
    return records;
}

}  // namespace

int CDocumentBase::ApplyVertexRows(CUndoRecord& record, int bSelect)
{
    auto* pShape = dynamic_cast<CShape*>(record.GetObject());
    if (pShape == nullptr)
        return 0;
    switch (record.GetKind()) {
    case UNDO_KIND_VERTEX_INSERTED: {
        const CUndoMoveData* pMove = record.GetPayloadAs<CUndoMoveData>();
        if (pMove == nullptr)
            return 0;
        // The vertex asked for, which a deletion's inverse keeps apart from
        // the row that left (the start's neighbour, the closing row).
        const int nRow = pMove->m_nVertexRow >= 0 ? pMove->m_nVertexRow : pMove->m_nRow;
        CShape::VertexRemoval removal;
        if (!pShape->DeleteVertex(pMove->m_nSection, nRow, removal))
            return 0;
        auto* pInverse =
            m_pInverseInProgress != nullptr ? m_pInverseInProgress->GetPayloadAs<CUndoRowPoints>() : nullptr;
        if (pInverse != nullptr && !pInverse->m_pRow && removal.nKind == UNDO_KIND_VERTEX_DELETED)
            m_pInverseInProgress->SetPayload(std::move(removal.pPayload));
        else
            pShape->RecordRemoval(removal);
        pShape->AddFlags(kUpdPathReset);
        if (CViewContext* pContext = pShape->GetViewContext())
            pContext->QueueShapeUpdate(pShape);
        break;
    }
    case UNDO_KIND_VERTEX_DELETED: {
        CUndoRowPoints* pRows = record.GetPayloadAs<CUndoRowPoints>();
        if (pRows == nullptr || !pRows->m_pRow)
            return 0;
        pShape->RebuildGeometry({pRows});
        // The shape refuses rows whose section is gone; the record keeps them.
        if (pRows->m_pRow)
            return 0;
        break;
    }
    case UNDO_KIND_SECTION_ROWS: {
        CUndoSectionData* pData = record.GetPayloadAs<CUndoSectionData>();
        if (pData == nullptr)
            return 0;
        pShape->RebuildGeometry(RecordsOf(*pData));
        for (const auto& pRecord : pData->m_Rows)
            if (pRecord->m_pRow)
                return 0;
        break;
    }
    case UNDO_KIND_SECTION_CLOSED: {
        const CUndoInts* pTrim = record.GetPayloadAs<CUndoInts>();
        if (pTrim == nullptr)
            return 0;
        // Within Undo and Redo the rows go to the inverse's records, which
        // were collected for them; otherwise they are freed.
        auto* pInverse = m_pInverseInProgress != nullptr
            ? m_pInverseInProgress->GetPayloadAs<CUndoSectionData>()
            : nullptr;
        const std::vector<CUndoRowPoints*> receivers = pInverse != nullptr ? RecordsOf(*pInverse)
                                                                           : std::vector<CUndoRowPoints*>();
        pShape->SetSectionClosed(pTrim->m_n1, pTrim->m_n2, pTrim->m_n3, bSelect ? FALSE : TRUE,
                                 pInverse != nullptr ? &receivers : nullptr);
        break;
    }
    default:
        return 0;
    }
    if (bSelect)
        SelectInViews(pShape);
    return 1;
}

std::unique_ptr<CUndoRecord> CDocumentBase::InverseVertexRows(const CUndoRecord& record)
{
    auto* pShape = dynamic_cast<CShape*>(record.GetObject());
    if (pShape == nullptr)
        return nullptr;
    switch (record.GetKind()) {
    case UNDO_KIND_VERTEX_INSERTED:
        // The row is still in the shape: the deletion hands it over.
        return std::make_unique<CUndoRecord>(UNDO_KIND_VERTEX_DELETED, pShape,
                                             std::make_unique<CUndoRowPoints>());
    case UNDO_KIND_VERTEX_DELETED: {
        const CUndoRowPoints* pRows = record.GetPayloadAs<CUndoRowPoints>();
        if (pRows == nullptr || !pRows->m_pRow)
            return nullptr;
        auto pMove = std::make_unique<CUndoMoveData>();
        pMove->m_nSection = pRows->m_pRow->GetSectionIndex();
        pMove->m_nRow = pRows->m_pRow->GetRowIndex();
        pMove->m_nSecondRow = pRows->m_pSecondRow ? pRows->m_pSecondRow->GetRowIndex() : -1;
        pMove->m_Point = pRows->m_MovePoint;
        for (int i = 0; i < 3; ++i)
            pMove->m_Carried[i] = pRows->m_Carried[i];
        pMove->m_nVertexRow = pRows->m_nRow;
        return std::make_unique<CUndoRecord>(UNDO_KIND_VERTEX_INSERTED, pShape, std::move(pMove));
    }
    case UNDO_KIND_SECTION_ROWS: {
        const CUndoSectionData* pData = record.GetPayloadAs<CUndoSectionData>();
        if (pData == nullptr || pData->m_Rows.empty())
            return nullptr;
        const CUndoRowPoints& first = *pData->m_Rows.front();
        const int nSection = first.m_pRow ? first.m_pRow->GetSectionIndex() : first.m_nSection;
        return std::make_unique<CUndoRecord>(
            UNDO_KIND_SECTION_CLOSED, pShape,
            std::make_unique<CUndoInts>(nSection, pData->m_nRow, pShape->GetRowCount(nSection)));
    }
    case UNDO_KIND_SECTION_CLOSED: {
        const CUndoInts* pTrim = record.GetPayloadAs<CUndoInts>();
        if (pTrim == nullptr)
            return nullptr;
        auto pData = std::make_unique<CUndoSectionData>();
        pShape->CollectSectionPoints(pData->m_Rows, pTrim->m_n1, pTrim->m_n2, pTrim->m_n3);
        pData->m_nRow = pTrim->m_n2;
        return std::make_unique<CUndoRecord>(UNDO_KIND_SECTION_ROWS, pShape, std::move(pData));
    }
    default:
        return nullptr;
    }
}
