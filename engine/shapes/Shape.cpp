// The path shape: construction, destruction, copy, the section list and the
// walks over every row that the shape base's operations make.
#include "engine/shapes/Shape.h"

#include "engine/render/LineEnd.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/StartRow.h"

// Manages a path shape's geometry sections, its current section and row, and a text block that may
// be made late. The page-point constructor starts with one section holding a start row; later
// calls append, detach or delete whole sections, and DetachSection renumbers the rows that move
// up. While there is no text block, the shape itself keeps the block's transform, update flags and
// laid-out mark, and MakeTextBlock carries them into a real block on demand. The recalculation
// walks go through sections and rows in list order.
CShape::CShape()
{
    SetShowText(TRUE);
    m_CurSection = -1;
    m_pCurRow = nullptr;
    InitDefaults();
}

CShape::CShape(CPaint* pParent, CDPoint pagePoint)
    : CPaint(pParent, pagePoint)
{
    // The block has to exist before PlaceTextTransform runs, or the transform would be stored in
    // m_TextTransform and not in the block.
    m_pTextBlock = std::make_unique<CTextBlock>(this, TRUE);
    PlaceTextTransform();
    SetShowText(TRUE);

    auto pOwnedSection = std::make_unique<CGeometry>(this);
    CGeometry* pSection = pOwnedSection.get();
    m_Geometries.push_back(std::move(pOwnedSection));
    auto pOwnedRow = std::make_unique<CStartRow>(this, 0, pSection, 0);
    CStartRow* pRow = pOwnedRow.get();
    pSection->AddRow(std::move(pOwnedRow));
    // The sample takes the point in page coordinates, whereas the row's X and Y cells below take
    // it in the shape's local ones.
    if (!pRow->GetSamples().empty())
        pRow->GetSamples()[0] = pagePoint;
    const CDPoint local = PageToLocal(pagePoint);
    pRow->X.SetValue(local.x);
    pRow->Y.SetValue(local.y);
    m_pCurRow = pRow;

    m_HotHandle = 1;
    m_CurSection = 0;
    InitDefaults();
}

CShape::~CShape()
{
    // Clear is virtual: called here it is this class's own.
    CShape::Clear();
    // The block was given a pointer to this shape, so it is released here, while the shape's
    // members still exist.
    m_pTextBlock.reset();
}

std::unique_ptr<CPaint> CShape::Clone() const
{
    return CloneByCopy(*this);
}

void CShape::Clear()
{
    CPaint::Clear();
    DeleteAllSections();
}

void CShape::EvalLocPin()
{
    CPaint::EvalLocPin();
    for (const auto& pSection : m_Geometries) {
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            pSection->GetRow(j)->UpdateRelativeFactors();
    }
    // With no block to update, the need is recorded as flags. NewStandInTextBlock hands them to
    // the block when one is made.
    if (m_pTextBlock)
        m_pTextBlock->UpdateFromPin();
    else
        m_nTextFlags |= CTextBlock::kTextPinOrigin | CTextBlock::kTextBox;
}

void CShape::PlaceTextTransform()
{
    // The parent's frame with the shape's own placement applied.
    CTransform transform = m_ParentTransform;
    ApplyTransform(transform, GetTransform());
    if (m_pTextBlock)
        m_pTextBlock->SetTransform(transform);
    else
        m_TextTransform = transform;
}

std::unique_ptr<CTextBlock> CShape::NewStandInTextBlock() const
{
    auto pBlock = std::make_unique<CTextBlock>(const_cast<CShape*>(this), FALSE);
    pBlock->SetTransform(m_TextTransform);
    // The box's handles and origin of a block whose cells all hold 0 are
    // the new block's own; the extent is that of the empty text.
    if (m_bTextLaidOut)
        pBlock->LayoutText(nullptr);
    pBlock->SetUpdateFlags(m_nTextFlags);
    return pBlock;
}

CTextBlock* CShape::MakeTextBlock()
{
    if (!m_pTextBlock) {
        m_pTextBlock = NewStandInTextBlock();
        // These resets must follow the creation above, which reads all three. Done first, they
        // would give the new block an empty transform and no flags.
        m_TextTransform = CTransform();
        m_nTextFlags = 0;
        m_bTextLaidOut = false;
    }
    return m_pTextBlock.get();
}

CTextBlock* CShape::TextBlockForDrag()
{
    // Only the three drag states create a missing block; in any other state the result may be
    // null.
    switch (m_InteractionState) {
    case CTextBlock::kDragRotate:
    case CTextBlock::kDragMove:
    case CTextBlock::kDragResize:
        return MakeTextBlock();
    default:
        return m_pTextBlock.get();
    }
}

int CShape::GetType() const
{
    return SHAPE_PATH;
}

CTextBlock* CShape::GetTextBlock(int)
{
    return MakeTextBlock();
}

int CShape::GetShowText() const
{
    return m_ShowText.GetValue();
}

int CShape::SetShowText(BOOL bShow)
{
    return m_ShowText.SetValue(bShow ? 1 : 0);
}

int CShape::GetSectionCount() const
{
    return GetGeometryCount();
}

CGeometry* CShape::GetSection(int n) const
{
    if (n < 0 || n >= GetGeometryCount())
        return nullptr;
    return m_Geometries[static_cast<size_t>(n)].get();
}

std::unique_ptr<CLineEnd> CShape::CreateLineEnd()
{
    return std::make_unique<CLineEnd>(this);
}

int CShape::AppendSection(std::unique_ptr<CGeometry> pSection)
{
    m_Geometries.push_back(std::move(pSection));
    return GetGeometryCount() - 1;
}

std::unique_ptr<CGeometry> CShape::DetachSection(int n)
{
    if (n < 0 || n >= GetGeometryCount())
        return nullptr;
    // Ownership moves out before the erase, which then removes only an empty pointer, and the
    // section lives on for the caller. Detaching section 1 of four makes the old sections 2 and 3
    // the new 1 and 2.
    std::unique_ptr<CGeometry> pSection = std::move(m_Geometries[static_cast<size_t>(n)]);
    m_Geometries.erase(m_Geometries.begin() + n);
    // The current row must not point into a section that the shape no longer owns.
    if (m_pCurRow != nullptr && m_pCurRow->GetSection() == pSection.get())
        m_pCurRow = nullptr;
    // The rows of the later sections carry their new place.
    for (int i = n; i < GetGeometryCount(); ++i) {
        CGeometry* pLater = GetSection(i);
        for (int j = 0; j < pLater->GetRowCount(); ++j)
            pLater->GetRow(j)->SetSectionIndex(i);
    }
    return pSection;
}

int CShape::GetRowCount(int nSection) const
{
    const CGeometry* pSection = GetSection(nSection);
    // -1 tells a section that does not exist from one that has no rows.
    return pSection != nullptr ? pSection->GetRowCount() : -1;
}

int CShape::AddSectionAt(CDPoint pagePoint)
{
    const CDPoint local = PageToLocal(pagePoint);
    // Taken before the section is added, so the count is the index that the new section will get.
    const int nIndex = GetGeometryCount();
    auto pSection = std::make_unique<CGeometry>(this);
    auto pOwnedRow = std::make_unique<CStartRow>();
    CStartRow* pRow = pOwnedRow.get();
    pRow->SetOwner(this);
    pRow->SetRowIndex(0);
    pRow->SetSection(pSection.get());
    pRow->SetSectionIndex(nIndex);
    pRow->RecomputeSamples();
    pRow->X.SetValue(local.x);
    pRow->Y.SetValue(local.y);
    pSection->AddRow(std::move(pOwnedRow));
    m_Geometries.push_back(std::move(pSection));
    m_CurSection = nIndex;
    m_pCurRow = pRow;
    SetCellFromCell(&pRow->X, &m_Xform.Width);
    SetCellFromCell(&pRow->Y, &m_Xform.Height);
    return nIndex;
}

BOOL CShape::IsSectionClosed(const CGeometry* pSection)
{
    const CGeometryRow* pLast = pSection != nullptr ? pSection->GetLastRow() : nullptr;
    if (pLast == nullptr)
        return FALSE;
    // Closure is read from the formulas, not from the coordinates. In the section at index 0 the
    // last row must hold "Geometry1.X1" and "Geometry1.Y1"; a last point that merely lies on the
    // start does not count. This depends on the rows' section index being up to date.
    const int n = pLast->GetSectionIndex() + 1;
    CString strX;
    CString strY;
    strX.Format("Geometry%d.X1", n);
    strY.Format("Geometry%d.Y1", n);
    return (pLast->X.GetFormulaText() == strX && pLast->Y.GetFormulaText() == strY) ? TRUE : FALSE;
}

void CShape::DeleteAllSections()
{
    // Cleared first, because it points to one of the rows about to be deleted.
    m_pCurRow = nullptr;
    // Each section's rows go from the last to the first, then the section.
    while (!m_Geometries.empty()) {
        m_Geometries.back()->DeleteRows();
        m_Geometries.pop_back();
    }
}

void CShape::QueueRowsRecalc()
{
    CViewContext* pContext = GetViewContext();
    if (pContext == nullptr)
        return;
    for (const auto& pSection : m_Geometries) {
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            // Only X and Y are queued here, through the view context, while ForEachRowRecalc
            // recalculates every cell of a row directly.
            pContext->QueueRecalc(&pRow->X, this);
            pContext->QueueRecalc(&pRow->Y, this);
        }
    }
}

void CShape::ForEachRowRecalc()
{
    for (const auto& pSection : m_Geometries) {
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            // Steps through the cell codes as consecutive numbers. A code for which the row
            // returns no cell is skipped.
            for (int nCell = ROW_CELL_X; nCell <= ROW_CELL_D; ++nCell) {
                if (CCell* pCell = pRow->GetCell(nCell))
                    pCell->Recalculate();
            }
        }
    }
}

CLineEnd* CShape::GetBeginLineEnd(const CGeometry* pSection)
{
    return pSection != nullptr ? pSection->GetBeginLineEnd() : nullptr;
}

CLineEnd* CShape::GetEndLineEnd(const CGeometry* pSection)
{
    return pSection != nullptr ? pSection->GetEndLineEnd() : nullptr;
}
