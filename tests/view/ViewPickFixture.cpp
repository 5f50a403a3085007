// The objects and helpers of ViewPickFixture.h.
#include "tests/view/ViewPickFixture.h"

#include <memory>
#include <ostream>

#include "engine/shapes/Guide.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Messages.h"

namespace {

// One row: kind, vertex and cells A to D (those the kind has).
struct RowValues {
    // The cells A to D default to 0, so a row lists only as many values as its kind needs.
    int nKind;
    double x;
    double y;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// Appends one section to the shape and fills it row by row. The section goes in first because
// creating a row needs its index; pSection stays valid after the move, as only the ownership
// changes hands.
void AddRows(CShape& shape, const std::vector<RowValues>& rows)
{
    auto pOwned = std::make_unique<CGeometry>(&shape);
    CGeometry* pSection = pOwned.get();
    const int nIndex = shape.AppendSection(std::move(pOwned));
    int nRow = 0;
    for (const RowValues& row : rows) {
        std::unique_ptr<CGeometryRow> pRow = CreateRowOfKind(&shape, row.nKind, pSection, nIndex, nRow);
        // The order must match the cell numbers of GetCell: 0 and 1 are the vertex, 2 to 5 the
        // cells A to D.
        const double values[6] = {row.x, row.y, row.a, row.b, row.c, row.d};
        for (int n = 0; n < 6; ++n) {
            // The cast gives null for a missing cell as well as for one of another type, so values
            // the kind has no place for are dropped.
            if (auto* pCell = dynamic_cast<CDoubleCell*>(pRow->GetCell(n))) {
                pCell->Clear();
                pCell->SetValue(values[n]);
            }
        }
        pSection->AddRow(std::move(pRow));
        ++nRow;
    }
}

// Hands the shape to the group and returns a plain pointer of the shape's own type, so callers
// need no cast. The pointer is taken before the move empties pShape, and the group owns the object
// from then on.
template <class T>
T* Adopt(CGroup* pGroup, std::unique_ptr<T> pShape, CViewContext* pContext)
{
    T* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

}  // namespace

// The pin at x, y and the local pin at 50, 50 centre a box of 100 by 100 on the given point:
// AddPath(200, 200) covers 150 to 250 both ways. Tests name sections and rows by number and expect
// four rows in each section, so a change to the outline changes their cases.
CShape* ViewPickFixture::AddPath(double x, double y, bool bConnector)
{
    std::unique_ptr<CShape> pPath = bConnector ? std::make_unique<CSmartConnector>()
                                               : std::make_unique<CShape>();
    CTransformCells* t = pPath->GetTransformCells();
    t->Width.SetValue(100.0);
    t->Height.SetValue(100.0);
    t->PinX.SetValue(x);
    t->PinY.SetValue(y);
    t->LocPinX.SetValue(50.0);
    t->LocPinY.SetValue(50.0);
    pPath->UpdateLocPinCache();
    // The box stays as placed whatever the outline's extent.
    pPath->SetLockCalcWH(TRUE);
    // Section 0 is open and has a line, an arc and a line in rows 1 to 3. The arc's cell B, -12,
    // lies outside the box.
    AddRows(*pPath,
            {{ROW_KIND_START, 0, 0},
             {ROW_KIND_LINETO, 40, 0},
             {ROW_KIND_ARCTO, 80, 0, 60, -12},
             {ROW_KIND_LINETO, 80, 50}});
    // Section 1 is the spline. Row 1 repeats the vertex of row 0, so a click on the curve needs
    // row 2 or 3.
    AddRows(*pPath,
            {{ROW_KIND_START, 0, 60},
             {ROW_KIND_SPLINESTART, 0, 60, 10, 80},
             {ROW_KIND_SPLINEKNOT, 50, 100, 30, 100, 70, 100},
             {ROW_KIND_SPLINEKNOT, 100, 60, 80, 60}});
    CShape* pRaw = Adopt(m_pRoot, std::move(pPath), &Context());
    Layout();
    return pRaw;
}

CSmartConnector* ViewPickFixture::AddConnector(const CDPoint& a, const CDPoint& b)
{
    auto pConnector = std::make_unique<CSmartConnector>(m_pRoot, a);
    pConnector->EndX.SetValue(b.x);
    pConnector->EndY.SetValue(b.y);
    CSmartConnector* pRaw = Adopt(m_pRoot, std::move(pConnector), &Context());
    Layout();
    return pRaw;
}

CPaint* ViewPickFixture::AddGuide(const CDPoint& at)
{
    CGuide* pRaw = Adopt(m_pRoot, std::make_unique<CGuide>(m_pRoot, at, 1), &Context());
    Layout();
    return pRaw;
}

// Control n sits at 2n, 1 and has behaviour n on both axes, so a test can tell the behaviour from
// the index: control 3 is at 6, 1 with behaviour 3.
void ViewPickFixture::AddControls(CPaint* pShape)
{
    for (int n = 0; n < 10; ++n) {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(2.0 * n);
        pControl->Y.SetValue(1.0);
        pControl->XBehaviour.SetValue(static_cast<BYTE>(n));
        pControl->YBehaviour.SetValue(static_cast<BYTE>(n));
        pShape->GetControls().push_back(std::move(pControl));
    }
    pShape->SetShowControlHandles(TRUE);
}

// Appends the entry directly, with no check for one already there, so select an object once. The
// reference outlasts growth of the list, since each entry is its own heap object, but not the
// entry's removal.
CSelItem& ViewPickFixture::Select(CPaint* pObject)
{
    m_pView->m_selection.push_back(std::make_unique<CSelItem>(pObject, pObject));
    return *m_pView->m_selection.back();
}

// For objects known to have an entry; Picks takes those that may have none.
CSelItem& ViewPickFixture::Entry(const CPaint* pObject) const
{
    CSelItem* pItem = m_pView->FindPickEntry(pObject);
    EXPECT_NE(pItem, nullptr);
    return *pItem;
}

// A copy, which later picks do not change. It is empty both without an entry and with an entry
// that has no picks.
std::vector<CSelPoint> ViewPickFixture::Picks(const CPaint* pObject) const
{
    const CSelItem* pItem = m_pView->FindPickEntry(pObject);
    return pItem != nullptr ? pItem->m_points : std::vector<CSelPoint>();
}

// Changes only its own bit, so Shift and Ctrl can be held together. The state lasts until it is
// set again.
void ViewPickFixture::SetShift(bool bShift)
{
    m_pView->m_nMouseFlags = bShift ? (m_pView->m_nMouseFlags | MK_SHIFT)
                                    : (m_pView->m_nMouseFlags & ~MK_SHIFT);
}

void ViewPickFixture::SetCtrl(bool bCtrl)
{
    m_pView->m_nMouseFlags = bCtrl ? (m_pView->m_nMouseFlags | MK_CONTROL)
                                   : (m_pView->m_nMouseFlags & ~MK_CONTROL);
}

// Lets googletest compare whole lists of picks.
bool operator==(const CSelPoint& a, const CSelPoint& b)
{
    return a.nHandle == b.nHandle && a.nRow == b.nRow && a.nPoint == b.nPoint;
}

// Found by googletest through the argument's type, so it must stay outside the unnamed namespace
// above.
void PrintTo(const CSelPoint& p, std::ostream* pStream)
{
    *pStream << "{" << p.nHandle << ", " << p.nRow << ", " << p.nPoint << "}";
}
