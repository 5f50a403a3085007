// WrapCloneInGroup: a copy of one object in a group of its own, off the
// page and at drawing scale 1, the content of a library item made from an
// object of the map.
#include "view/VelmoraView.h"

#include <memory>
#include <new>
#include <utility>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "view/TransferGroup.h"

namespace {

// The drawing scale held at 1 for a scope and put back as it was when the
// scope leaves, on every path; a formula of the scale cell stays.
class CUnitScale {
public:
    explicit CUnitScale(CDrawing* pDrawing)
        : m_pDrawing(pDrawing)
        , m_dSaved(pDrawing != nullptr ? pDrawing->GetScaleCell()->GetValue() : 1.0)
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->SetScaleValue(1.0);
    }
    ~CUnitScale()
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->SetScaleValue(m_dSaved);
    }
    CUnitScale(const CUnitScale&) = delete;
    CUnitScale& operator=(const CUnitScale&) = delete;

private:
    CDrawing* m_pDrawing;
    double m_dSaved;
};

}  // namespace

std::unique_ptr<CGroup> CVelmoraView::WrapCloneInGroup(CPaint* pObject)
{
    if (pObject == nullptr || !m_pContext)
        return nullptr;
    std::unique_ptr<CGroup> pGroup(new (std::nothrow) CGroup);
    if (pGroup == nullptr)
        return nullptr;
    CVelmoraDoc* pDoc = GetDocument();
    const CUnitScale unit(pDoc != nullptr ? pDoc->GetDrawing() : nullptr);
    std::unique_ptr<CPaint> pCopy;
    try {
        pCopy = pObject->Clone();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (pCopy == nullptr)
        return nullptr;
    pGroup->AddChild(std::move(pCopy));
    // A zero-width line still gets a box one unit wide.
    FitTransferGroup(*pGroup, m_pContext.get(), 1.0);
    return pGroup;
}
