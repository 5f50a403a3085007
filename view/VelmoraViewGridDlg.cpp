// The Grid command (32821): the Grid Properties dialog on the view's grid
// settings. The spacings are shown and typed in the document's unit (its
// decimal form); the dialog's two radio buttons are the view's one "grid
// follows zoom" switch. The settings are saved with the map
// (GetFileViewSettings), so OK changes what the next save writes.
#include "dialogs/RulGridDlg.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "view/VelmoraView.h"

namespace {

// The grid's densities: 0 fine, 1 normal, 2 coarse.
bool IsDensity(int n)
{
    return n >= 0 && n <= 2;
}

// The unit the spacings are typed in: the decimal form of the document's
// length unit; a unit that is no length (a damaged file) counts as
// millimetres, as the grid's own spacing takes it.
int GridDialogUnit(const CVelmoraDoc* pDoc)
{
    const int nUnit = pDoc != nullptr ? pDoc->GetUnitsIndex() : UNIT_MILLIMETERS;
    const bool bLength = IsValidUnit(nUnit) && nUnit != UNIT_DEGREES && nUnit != UNIT_RADIANS;
    return ToDecimalUnit(bLength ? nUnit : UNIT_MILLIMETERS);
}

}  // namespace

void CVelmoraView::OnGridSettings()
{
    CRulGridDlg dlg;
    dlg.m_nUnits = GridDialogUnit(GetDocument());
    // The scale the view zooms with: positive and finite whatever the file
    // says.
    dlg.m_dScale = GetZoomDrawingScale();
    FormatMeasure(dlg.m_strHorz, m_dGridBaseX, dlg.m_nUnits, TRUE);
    FormatMeasure(dlg.m_strVert, m_dGridBaseY, dlg.m_nUnits, TRUE);
    dlg.m_nHorzGrid = m_bGridFlagA;
    dlg.m_nVertGrid = m_bGridFlagB;
    dlg.m_bFixed = m_bShowFineGrid == 0 ? 1 : 0;
    dlg.m_bNonFixed = m_bShowFineGrid != 0 ? 1 : 0;
    if (dlg.DoModal() != IDOK)
        return;

    // The dialog checks the spacings of a fixed grid only; a text it left
    // unchecked changes the spacing only when it would have passed.
    double dSpacing = 0.0;
    if (CRulGridDlg::ParseSpacing(dlg.m_strHorz, dlg.m_nUnits, dlg.m_dScale, dSpacing))
        m_dGridBaseX = dSpacing;
    if (CRulGridDlg::ParseSpacing(dlg.m_strVert, dlg.m_nUnits, dlg.m_dScale, dSpacing))
        m_dGridBaseY = dSpacing;
    if (IsDensity(dlg.m_nHorzGrid))
        m_bGridFlagA = dlg.m_nHorzGrid;
    if (IsDensity(dlg.m_nVertGrid))
        m_bGridFlagB = dlg.m_nVertGrid;
    m_bShowFineGrid = dlg.m_bNonFixed != 0 ? 1 : 0;
    // The paint computes the grid's spacing in pixels from these again.
    InvalidateView();
}
