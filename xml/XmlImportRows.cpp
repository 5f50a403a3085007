// The import's rows: geometry sections and their rows (with the provisional
// row a Start or SplineStart places beside itself, and the closing of a
// figure on its first vertex), controls, actions, variables and connection
// points. Each table element's start selects or appends a row; its end
// fills it.
#include <utility>

#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportCells.h"

using xmlimport::ApplyCell;

namespace {

// Where the provisional row lies from the row that placed it.
constexpr double kProvisionalDX = 0.000333;
constexpr double kProvisionalDY = 0.000555;

// A row kind of no element: a spline knot that may follow a knot.
constexpr int kKindKnotFollower = 6;

// Null for a missing shape or one of another type, so the geometry methods below do nothing or
// report false for a picture, group or guide. The result is a borrowed pointer.
CShape* PathShape(CPaint* pShape)
{
    if (pShape == nullptr || (pShape->GetType() != SHAPE_PATH && pShape->GetType() != SHAPE_CONNECTOR))
        return nullptr;
    return dynamic_cast<CShape*>(pShape);
}

// These three kinds share CSegmentRow, which is why a provisional line can become an arc or an
// ellipse by a change of kind alone.
bool IsSegmentKind(int nKind)
{
    return nKind == ROW_KIND_LINETO || nKind == ROW_KIND_ARCTO || nKind == ROW_KIND_ELLIPSETO;
}

bool IsKnotKind(int nKind)
{
    return nKind == ROW_KIND_SPLINEKNOT || nKind == kKindKnotFollower;
}

bool HasFormula(const XmlRealCell& cell)
{
    return !cell.formula.IsEmpty();
}

// A value the import makes itself, without formula.
XmlRealCell Made(double dValue)
{
    XmlRealCell cell;
    cell.given = true;
    cell.value = dValue;
    return cell;
}

// The index a 1-based IX gives: absent, 0 or less appends.
int AppendOrIndex(std::optional<int> index, int nCount)
{
    // An index past the end appends too, so a gap in the file's numbering leaves no hole. With 3
    // rows, 2 gives position 1, while 0, 4 and 9 all give position 3, which is the count and tells
    // the caller to append.
    if (!index || *index <= 0 || *index > nCount)
        return nCount;
    return *index - 1;
}

// Row n of one of a shape's row lists; null past its ends.
template <class List>
auto RowAt(const List& rows, int nIndex) -> decltype(rows[0].get())
{
    return nIndex >= 0 && nIndex < static_cast<int>(rows.size()) ? rows[nIndex].get() : nullptr;
}

}  // namespace

// The section is looked up again from the shape and the stored index at each call, so no section
// pointer is kept between elements. An index of -1, the state before a section is begun, gives
// null.
CGeometry* CXMLImportBuilder::GetCurrentGeometry() const
{
    CShape* pShape = PathShape(m_st.pShape);
    if (pShape == nullptr || m_st.nGeometryIndex < 0 || m_st.nGeometryIndex >= pShape->GetGeometryCount())
        return nullptr;
    return pShape->GetSection(m_st.nGeometryIndex);
}

CShapeControl* CXMLImportBuilder::GetCurrentControl() const
{
    // The const view of the shape is used because this is only a lookup; BeginControl takes the
    // list it may append to from the non-const shape. An index outside the list gives null, and
    // ApplyControl then does nothing.
    return m_st.pShape != nullptr ? RowAt(std::as_const(*m_st.pShape).GetControls(), m_st.nControlIndex)
                                  : nullptr;
}

CShapeAction* CXMLImportBuilder::GetCurrentAction() const
{
    return m_st.pShape != nullptr ? RowAt(std::as_const(*m_st.pShape).GetActions(), m_st.nActionIndex)
                                  : nullptr;
}

CShapeVariable* CXMLImportBuilder::GetCurrentVariable() const
{
    return m_st.pShape != nullptr ? RowAt(std::as_const(*m_st.pShape).GetVariables(), m_st.nVariableIndex)
                                  : nullptr;
}

void CXMLImportBuilder::BeginGeometry(std::optional<int> index)
{
    CShape* pShape = PathShape(m_st.pShape);
    if (pShape == nullptr)
        return;
    // The mark belongs to the section being left. Dropping it here leaves the placeholder row
    // itself in that section as an ordinary row, so a figure with a Start and nothing after it
    // keeps two rows.
    m_st.pProvisionalRow = nullptr;
    const int nCount = pShape->GetGeometryCount();
    // Only a number of an existing section selects it. With 2 sections, 2 selects position 1,
    // while 3, 0 or no number appends a section at position 2.
    if (index && *index > 0 && *index <= nCount) {
        m_st.nGeometryIndex = *index - 1;
        return;
    }
    pShape->AppendSection(std::make_unique<CGeometry>(pShape));
    m_st.nGeometryIndex = pShape->GetGeometryCount() - 1;
}

void CXMLImportBuilder::ApplyGeometryFlags(const XmlIntCell& visible, const XmlIntCell& filled)
{
    if (CGeometry* pSection = GetCurrentGeometry()) {
        ApplyCell(pSection->Visible, visible);
        ApplyCell(pSection->Filled, filled);
    }
}

// Finds or makes the row an element fills and returns it still owned by the section. In order, it
// checks that the kind may follow the last row, takes over the provisional row if the class fits,
// drops that row if not, and then selects, replaces or appends by index. Null means the kind is
// refused there, and the section and its provisional row are then unchanged.
CGeometryRow* CXMLImportBuilder::GetOrCreateRow(int nKind, std::optional<int> index)
{
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr)
        return nullptr;
    CGeometryRow* pLast = pSection->GetLastRow();
    // The provisional row is taken over by a row of its own class.
    const bool bProvisional = pLast != nullptr && pLast == m_st.pProvisionalRow;
    const int nLastKind = pLast != nullptr ? pLast->GetKind() : -1;
    bool bReuse = false;
    // A start of either sort may follow any row and never takes over a placeholder, so there is
    // nothing to check and bReuse stays false.
    if (nKind == ROW_KIND_START || nKind == ROW_KIND_SPLINESTART) {
    } else if (IsSegmentKind(nKind)) {
        // A spline just begun (its provisional knot still in place) takes
        // no segment.
        if (nLastKind == ROW_KIND_SPLINESTART || (bProvisional && IsKnotKind(nLastKind)))
            return nullptr;
        bReuse = bProvisional && IsSegmentKind(nLastKind);
    } else if (IsKnotKind(nKind)) {
        // A knot needs a spline to continue: the last row must be a spline start or another knot.
        // In an empty section the last kind is -1, which is refused here too.
        if (!IsKnotKind(nLastKind) && nLastKind != ROW_KIND_SPLINESTART)
            return nullptr;
        bReuse = bProvisional && IsKnotKind(nLastKind);
    } else {
        return nullptr;
    }
    // Cleared before the row is reused or removed. The mark is a bare pointer compared by address,
    // so it must not outlive the row it names.
    m_st.pProvisionalRow = nullptr;
    // The index is not consulted here: the placeholder already stands in the place of the next
    // row. After a Start at (1, 1), a line numbered 2 becomes the second row rather than a third
    // one. The coordinates go to 0 so that the placeholder's offset is not carried into the new
    // row.
    if (bReuse) {
        pLast->SetKind(nKind);
        pLast->X.SetValue(0);
        pLast->Y.SetValue(0);
        return pLast;
    }
    // A row that cannot take the provisional row's place follows the row
    // that placed it: the placeholder goes.
    if (bProvisional)
        pSection->TakeRow(pSection->GetLastRowIndex());

    CPaint* pOwner = m_st.pShape;
    const int nSection = m_st.nGeometryIndex;
    // Counted after the placeholder is gone, so the file's index is measured against the rows that
    // remain. For a Start with its provisional line and then a SplineStart numbered 2, the count
    // is 1 and the new row is appended at position 1.
    const int nCount = pSection->GetRowCount();
    const int nIndex = AppendOrIndex(index, nCount);
    std::unique_ptr<CGeometryRow> pRow;
    switch (nKind) {
    case ROW_KIND_START:
        pRow = std::make_unique<CStartRow>(pOwner, nIndex, pSection, nSection);
        break;
    case ROW_KIND_SPLINESTART:
        pRow = std::make_unique<CSplineStartRow>(pOwner, nIndex, pSection, nSection);
        break;
    case ROW_KIND_SPLINEKNOT:
    case kKindKnotFollower:
        pRow = std::make_unique<CSplineKnotRow>(pOwner, nIndex, pSection, nSection);
        break;
    default:
        pRow = std::make_unique<CSegmentRow>(pOwner, nIndex, pSection, nSection, nKind);
        break;
    }
    // The spline knot's constructor is not told the kind, and two kinds share that class, so it is
    // set here for every row.
    pRow->SetKind(nKind);
    if (nIndex < nCount) {
        CGeometryRow* pThere = pSection->GetRow(nIndex);
        // A row of the same kind is updated in place: it keeps its cells until the caller applies
        // new ones, and the row just made is discarded on return. A row of another kind is
        // replaced, since its class may lack the cells the caller fills, and the rows from there
        // on are renumbered.
        if (pThere->GetKind() == nKind)
            return pThere;
        pSection->TakeRow(nIndex);
        pSection->InsertRowAt(nIndex, std::move(pRow));
        pSection->RenumberRows(nIndex);
        return pSection->GetRow(nIndex);
    }
    const int nAdded = pSection->AddRow(std::move(pRow));
    return pSection->GetRow(nAdded);
}

// Ties a row that ends exactly on the first vertex to that vertex by formula, so the figure stays
// closed when the first vertex moves. Callers apply X and Y first and skip this when either has a
// formula, which would otherwise be overwritten.
void CXMLImportBuilder::CloseToFirstVertex(CGeometryRow& first, CGeometryRow& row)
{
    CGeometry* pSection = row.GetSection();
    // Fewer than three rows enclose nothing: a start and one line back to it stay two plain
    // points. The first row itself is never tied, as its formulas would refer to their own cells.
    if (&row == &first || pSection == nullptr || pSection->GetRowCount() < 3)
        return;
    if (row.X.GetValue() != first.X.GetValue() || row.Y.GetValue() != first.Y.GetValue())
        return;
    // Sections count from 0 in memory and from 1 in formulas, so the row in section 0 gets
    // Geometry1.X1 and Geometry1.Y1.
    const int nNumber = row.GetSectionIndex() + 1;
    CString strX;
    CString strY;
    strX.Format("Geometry%d.X1", nNumber);
    strY.Format("Geometry%d.Y1", nNumber);
    row.X.SetFormulaText(strX);
    row.X.SetKind(CELL_KIND_FORMULA);
    row.Y.SetFormulaText(strY);
    row.Y.SetKind(CELL_KIND_FORMULA);
    // Closing a figure turns its fill on, replacing whatever value the section's Filled cell held
    // until now.
    pSection->Filled.SetValue(1);
}

// Opens a figure, and only in an empty section; with rows already there it returns false and
// changes nothing. The provisional line it adds gives the figure a second vertex at once, which
// the next segment takes over.
bool CXMLImportBuilder::AddStartRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y)
{
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr || pSection->GetRowCount() != 0)
        return false;
    CGeometryRow* pRow = GetOrCreateRow(ROW_KIND_START, index);
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, x);
    ApplyCell(pRow->Y, y);
    const double dX = pRow->X.GetValue();
    const double dY = pRow->Y.GetValue();
    // The line is placed from the cells' values after they are applied, so a Start at (1, 2) gets
    // a line to (1.000333, 2.000555). With two rows in the section, the closing check leaves it
    // alone. If no line can be added, the Start still counts as read.
    if (!AddLineToRow(2, Made(dX + kProvisionalDX), Made(dY + kProvisionalDY)))
        return true;
    // Marked only now, because adding the line goes through GetOrCreateRow, which clears the mark.
    m_st.pProvisionalRow = pSection->GetLastRow();
    return true;
}

bool CXMLImportBuilder::AddLineToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y)
{
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr || pSection->GetRowCount() == 0)
        return false;
    CGeometryRow* pRow = GetOrCreateRow(ROW_KIND_LINETO, index);
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, x);
    ApplyCell(pRow->Y, y);
    // The first row is fetched after the new one is made, since an index of 1 may have replaced
    // it.
    if (!HasFormula(x) && !HasFormula(y))
        CloseToFirstVertex(*pSection->GetRow(0), *pRow);
    return true;
}

bool CXMLImportBuilder::AddArcToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y,
                                    const XmlRealCell& a, const XmlRealCell& b)
{
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr || pSection->GetRowCount() == 0)
        return false;
    auto* pRow = dynamic_cast<CSegmentRow*>(GetOrCreateRow(ROW_KIND_ARCTO, index));
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, x);
    ApplyCell(pRow->Y, y);
    ApplyCell(pRow->A, a);
    ApplyCell(pRow->B, b);
    if (!HasFormula(x) && !HasFormula(y))
        CloseToFirstVertex(*pSection->GetRow(0), *pRow);
    return true;
}

// The six cells come in the order X, Y, A, B, C, D. X to B are applied as they are; C and D, the
// aspect and the axis angle, follow the pair rule below.
bool CXMLImportBuilder::AddEllipseToRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells)
{
    enum { kX, kY, kA, kB, kC, kD };
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr || pSection->GetRowCount() == 0)
        return false;
    auto* pRow = dynamic_cast<CSegmentRow*>(GetOrCreateRow(ROW_KIND_ELLIPSETO, index));
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, cells[kX]);
    ApplyCell(pRow->Y, cells[kY]);
    ApplyCell(pRow->A, cells[kA]);
    ApplyCell(pRow->B, cells[kB]);
    // The aspect and the axis angle take their formulas only as a pair.
    // Otherwise a value the file gives stays as given (a plain value), and
    // the row derives its own formula only for a cell the file left out.
    const bool bFormulaPair = HasFormula(cells[kC]) && HasFormula(cells[kD]);
    const std::pair<CDoubleCell*, const XmlRealCell*> parameters[] = {{&pRow->C, &cells[kC]},
                                                                      {&pRow->D, &cells[kD]}};
    for (const auto& [pCell, pGiven] : parameters) {
        // The value goes in before the formula is dealt with, so a cell that has both ends up with
        // both.
        if (pGiven->given)
            pCell->SetValue(pGiven->value);
        if (bFormulaPair) {
            SetCellFormula(*pCell, pGiven->formula, true);
        } else if (xmlimport::IsGiven(*pGiven)) {
            SetCellFormula(*pCell, pGiven->formula, false);
        } else if (pCell->IsPlainValue()) {
            // A row taken over from the provisional line has plain C and D
            // of its own, which the row would not replace.
            pCell->SetKind(CELL_KIND_FORMULA);
            pCell->SetKind(CELL_KIND_ROW_PARAMETER);
        }
    }
    // Must follow the loop, which sets the kind of a left-out cell that the row then fills with
    // its own formula. With a full pair of formulas from the file there is nothing to derive.
    if (!bFormulaPair)
        pRow->WriteParameterFormulas();
    if (!HasFormula(cells[kX]) && !HasFormula(cells[kY]))
        CloseToFirstVertex(*pSection->GetRow(0), *pRow);
    return true;
}

// Unlike a Start, this may come after other rows, so a figure can turn from lines into a spline.
// In an empty section the new row is itself the first vertex, and the closing check passes over
// it.
bool CXMLImportBuilder::AddSplineStartRow(std::optional<int> index, const std::array<XmlRealCell, 4>& cells)
{
    enum { kX, kY, kA, kB };
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr)
        return false;
    auto* pRow = dynamic_cast<CSplineStartRow*>(GetOrCreateRow(ROW_KIND_SPLINESTART, index));
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, cells[kX]);
    ApplyCell(pRow->Y, cells[kY]);
    ApplyCell(pRow->A, cells[kA]);
    ApplyCell(pRow->B, cells[kB]);
    if (!HasFormula(cells[kX]) && !HasFormula(cells[kY]))
        CloseToFirstVertex(*pSection->GetRow(0), *pRow);
    const XmlRealCell none;
    // Each coordinate and handle of the provisional knot is shifted from the start's own, and C
    // and D are left out so that AddSplineKnotRow mirrors them.
    const std::array<XmlRealCell, 6> knot = {Made(pRow->X.GetValue() + kProvisionalDX),
                                             Made(pRow->Y.GetValue() + kProvisionalDY),
                                             Made(pRow->A.GetValue() + kProvisionalDX),
                                             Made(pRow->B.GetValue() + kProvisionalDY),
                                             none,
                                             none};
    // The knot is appended at the end of the section and can be refused, for instance when the
    // start took an earlier row and the last row is a line. No row is then marked as provisional.
    if (AddSplineKnotRow(std::nullopt, knot))
        m_st.pProvisionalRow = pSection->GetLastRow();
    return true;
}

bool CXMLImportBuilder::AddSplineKnotRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells)
{
    enum { kX, kY, kA, kB, kC, kD };
    CGeometry* pSection = GetCurrentGeometry();
    if (pSection == nullptr || pSection->GetRowCount() == 0)
        return false;
    auto* pRow = dynamic_cast<CSplineKnotRow*>(GetOrCreateRow(ROW_KIND_SPLINEKNOT, index));
    if (pRow == nullptr)
        return false;
    ApplyCell(pRow->X, cells[kX]);
    ApplyCell(pRow->Y, cells[kY]);
    ApplyCell(pRow->A, cells[kA]);
    ApplyCell(pRow->B, cells[kB]);
    if (!HasFormula(cells[kX]) && !HasFormula(cells[kY]))
        CloseToFirstVertex(*pSection->GetRow(0), *pRow);
    // The outgoing handle the file gives is kept; one it leaves out mirrors
    // the incoming handle through the knot.
    const std::pair<CDoubleCell*, double> mirrored[] = {
        {&pRow->C, pRow->X.GetValue() * 2 - pRow->A.GetValue()},
        {&pRow->D, pRow->Y.GetValue() * 2 - pRow->B.GetValue()},
    };
    // The mirror values were computed after X, Y, A and B were applied, so they use the knot's new
    // position. A knot at X 4 with its incoming handle at A 3 gets C = 4 * 2 - 3 = 5. The two
    // cells are decided separately: the file may give C and leave D to the mirror.
    for (int i = 0; i < 2; ++i) {
        const XmlRealCell& given = cells[kC + i];
        auto [pCell, dMirror] = mirrored[i];
        if (xmlimport::IsGiven(given)) {
            ApplyCell(*pCell, given);
        } else {
            pCell->SetValue(dMirror);
            pCell->SetKind(CELL_KIND_RELATIVE);
        }
    }
    return true;
}

void CXMLImportBuilder::BeginControl(std::optional<int> index)
{
    if (m_st.pShape == nullptr)
        return;
    CShapeControlList& controls = m_st.pShape->GetControls();
    const int nCount = static_cast<int>(controls.size());
    if (index && *index >= 0 && *index <= nCount) {
        m_st.nControlIndex = *index - 1;
        return;
    }
    // A number past the end adds just one control at the next free place: with 2 controls, number
    // 7 makes the third, at position 2.
    std::unique_ptr<CShapeControl> pControl = CPaint::NewControlRecord();
    controls.push_back(std::move(pControl));
    m_st.nControlIndex = nCount;
}

void CXMLImportBuilder::ApplyControl(const XmlRealCell& x, const XmlRealCell& y, const XmlRealCell& xDyn,
                                     const XmlRealCell& yDyn, const XmlIntCell& xBehaviour,
                                     const XmlIntCell& yBehaviour, const XmlTextCell& comment)
{
    CShapeControl* pControl = GetCurrentControl();
    if (pControl == nullptr)
        return;
    ApplyCell(pControl->X, x);
    ApplyCell(pControl->Y, y);
    ApplyCell(pControl->XDyn, xDyn);
    ApplyCell(pControl->YDyn, yDyn);
    ApplyCell(pControl->XBehaviour, xBehaviour);
    ApplyCell(pControl->YBehaviour, yBehaviour);
    // The comment is a plain string rather than a cell, so it is assigned directly; an empty one
    // that the file gives replaces the old text.
    if (comment.given)
        pControl->m_strComment = comment.value;
}

void CXMLImportBuilder::BeginAction(std::optional<int> index)
{
    if (m_st.pShape == nullptr)
        return;
    CShapeActionList& actions = m_st.pShape->GetActions();
    const int nCount = static_cast<int>(actions.size());
    const int nIndex = AppendOrIndex(index, nCount);
    // AppendOrIndex returns the count when no existing action is meant, so the new action lands
    // exactly at the index stored next.
    if (nIndex == nCount)
        actions.push_back(std::make_unique<CShapeAction>());
    m_st.nActionIndex = nIndex;
}

void CXMLImportBuilder::ApplyAction(const XmlIntCell& action, const XmlTextCell& menu,
                                    const XmlTextCell& prompt, const XmlIntCell& checked,
                                    const XmlIntCell& disabled)
{
    CShapeAction* pAction = GetCurrentAction();
    if (pAction == nullptr)
        return;
    // The action's whole-number cell is copied into a real one so that only the low byte of its
    // value is kept, 260 becoming 4, while its formula passes unchanged.
    XmlRealCell code;
    code.given = action.given;
    code.value = action.value & 0xFF;
    code.formula = action.formula;
    ApplyCell(pAction->Action, code);
    ApplyCell(pAction->Menu, menu);
    ApplyCell(pAction->Prompt, prompt);
    ApplyCell(pAction->Checked, checked);
    ApplyCell(pAction->Disabled, disabled);
}

void CXMLImportBuilder::BeginVariable(std::optional<int> index)
{
    if (m_st.pShape == nullptr)
        return;
    CShapeVariableList& variables = m_st.pShape->GetVariables();
    const int nCount = static_cast<int>(variables.size());
    if (index && *index >= 0 && *index <= nCount) {
        m_st.nVariableIndex = *index - 1;
        return;
    }
    variables.push_back(std::make_unique<CShapeVariable>());
    m_st.nVariableIndex = nCount;
}

void CXMLImportBuilder::ApplyVariable(const XmlRealCell& x, const XmlRealCell& y)
{
    CShapeVariable* pVariable = GetCurrentVariable();
    if (pVariable == nullptr)
        return;
    const std::pair<CDoubleCell*, const XmlRealCell*> cells[] = {{&pVariable->X, &x}, {&pVariable->Y, &y}};
    // X and Y are handled alike and independently. A given value is recorded with AddDeferredValue
    // as well as stored; a formula without a value sets only the formula text, and a cell with
    // neither is left as it was.
    for (const auto& [pCell, pValue] : cells) {
        if (pValue->given) {
            AddDeferredValue(*pCell, *m_st.pShape, pValue->value);
            pCell->SetValue(pValue->value);
        }
        if (!pValue->formula.IsEmpty())
            pCell->SetFormulaText(pValue->formula);
        else if (pValue->given)
            pCell->Clear();
    }
}

void CXMLImportBuilder::AddConnectionPoint(const XmlRealCell& x, const XmlRealCell& y)
{
    if (m_st.pShape == nullptr)
        return;
    // Connection points have no begin step, index or current row: each call fills a new point and
    // hands it to the end of the shape's list.
    auto pPoint = std::make_unique<CCellPoint>();
    ApplyCell(pPoint->X, x);
    ApplyCell(pPoint->Y, y);
    m_st.pShape->GetConnections().push_back(std::move(pPoint));
}
