// The path shape: copying another path shape into this one, with or without
// its sections, and bringing every cell of a copied or loaded shape to
// compile for this shape.
#include "engine/shapes/Shape.h"

void CShape::CopyFrom(const CShape& source)
{
    CPaint::CopyFrom(source);
    m_Level = source.m_Level;
    CopyTextFrom(source);

    DeleteAllSections();
    for (const auto& pSourceSection : source.m_Geometries) {
        auto pOwned = std::make_unique<CGeometry>(this);
        CGeometry* pSection = pOwned.get();
        pSection->Visible.Copy(pSourceSection->Visible);
        pSection->Filled.Copy(pSourceSection->Filled);
        pSection->SetClosed(pSourceSection->IsClosed());
        m_Geometries.push_back(std::move(pOwned));
        for (int j = 0; j < pSourceSection->GetRowCount(); ++j) {
            std::unique_ptr<CGeometryRow> pClone = pSourceSection->GetRow(j)->Clone(this);
            if (pClone)
                pSection->AddRow(std::move(pClone));
        }
    }
}

void CShape::CopyWithoutGeometry(const CShape& source)
{
    CPaint::CopyStyleFrom(&source);
    CopyTextFrom(source);
    DeleteAllSections();
}

void CShape::CopyTextFrom(const CShape& source)
{
    m_CurSection = 0;
    m_pCurRow = nullptr;
    m_ShowText.Copy(source.m_ShowText);
    if (source.m_pTextBlock) {
        MakeTextBlock()->CopyFrom(*source.m_pTextBlock);
    } else if (m_pTextBlock) {
        m_pTextBlock->CopyFrom(*source.NewStandInTextBlock());
    } else {
        // Neither block was made: a copy of one block of defaults into
        // another changes nothing but the extent, which is the source's.
        m_bTextLaidOut = source.m_bTextLaidOut;
    }
}

void CShape::DeleteSectionRows(std::unique_ptr<CGeometry> pSection)
{
    if (!pSection)
        return;
    if (m_pCurRow != nullptr && m_pCurRow->GetSection() == pSection.get())
        m_pCurRow = nullptr;
    pSection->DeleteRows();
}

void CShape::NormalizeCells()
{
    CPaint::NormalizeCells();
    for (const auto& pSection : m_Geometries) {
        CompileOrClear(pSection->Visible);
        CompileOrClear(pSection->Filled);
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            pSection->GetRow(j)->Relativize();
    }
    CompileOrClear(m_ShowText);
    if (m_pTextBlock)
        m_pTextBlock->NormalizeCells();
}
