// Section duplication: CShape::DuplicateSections makes a new path shape that
// holds every section of this one twice, each copy bound to a control handle
// of its own that insets it on all four sides.
#include "engine/shapes/Shape.h"

#include <new>
#include <utility>

#include "engine/cells/ShapeRecords.h"

namespace {

// The control of a copy: at (0, 0), X following Width and Y Height with
// factor 0 (a plain value where that size is 0), Y held on its axis.
std::unique_ptr<CShapeControl> InsetControl(CShape& shape)
{
    std::unique_ptr<CShapeControl> pControl = CPaint::NewControlRecord();
    CTransformCells* pCells = shape.GetTransformCells();
    const struct {
        CDoubleCell* pCell;
        CDoubleCell* pSize;
    } axes[2] = {{&pControl->X, &pCells->Width}, {&pControl->Y, &pCells->Height}};
    for (const auto& axis : axes) {
        if (axis.pSize->GetValue() != 0.0)
            axis.pCell->SetRelative(axis.pSize, 0.0);
        else
            axis.pCell->Clear();
    }
    pControl->XDyn.SetValue(0.0);
    pControl->YDyn.SetValue(0.0);
    pControl->XBehaviour.SetValue(0);
    pControl->YBehaviour.SetValue(1);
    pControl->m_nFlag = 0;
    return pControl;
}

}  // namespace

std::unique_ptr<CPaint> CShape::DuplicateSections()
{
    try {
        auto pShape = std::make_unique<CShape>();
        pShape->CopyWithoutGeometry(*this);
        const int nCount = GetGeometryCount();
        for (int nCopy = 0; nCopy < 2; ++nCopy) {
            for (int i = 0; i < nCount; ++i) {
                const CGeometry* pSource = GetSection(i);
                auto pOwned = std::make_unique<CGeometry>(pShape.get());
                CGeometry* pSection = pOwned.get();
                pSection->Visible.Copy(pSource->Visible);
                pSection->Filled.Copy(pSource->Filled);
                pSection->SetClosed(pSource->IsClosed());
                pShape->AppendSection(std::move(pOwned));
                for (int r = 0; r < pSource->GetRowCount(); ++r) {
                    std::unique_ptr<CGeometryRow> pRow = pSource->GetRow(r)->Clone(pShape.get());
                    if (!pRow)
                        continue;
                    pRow->SetSectionIndex(i + nCopy * nCount);
                    pSection->AddRow(std::move(pRow));
                }
            }
        }
        CShapeControlList& controls = pShape->GetControls();
        controls.push_back(InsetControl(*pShape));
        controls.push_back(InsetControl(*pShape));
        for (int i = 0; i < 2 * nCount; ++i) {
            const CGeometry* pSection = pShape->GetSection(i);
            for (int r = 0; r < pSection->GetRowCount(); ++r)
                pSection->GetRow(r)->WriteControlFormulas(i < nCount ? 1 : 2);
        }
        // The fill colour and the fill pattern colour change places; a
        // locked fill colour keeps both.
        CFillRecord* pFill = pShape->GetFillRecord();
        const BYTE nFillColor = pFill->FillColor.GetValue();
        if (pFill->FillColor.SetValue(pFill->FillPatColor) == 0)
            pFill->FillPatColor = nFillColor;
        return pShape;
    } catch (const std::bad_alloc&) {
        // The partial shape went with its owner; this shape is unchanged.
        return nullptr;
    }
}
