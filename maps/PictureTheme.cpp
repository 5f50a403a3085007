// BuildPictureTheme: the picture and its text box grouped, the text placed
// by the group's "Reposition Text" control.
#include "maps/PictureTheme.h"

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "resources/DocumentIds.h"

namespace {

// A double-click on the theme edits its text.
constexpr int kDblClickEditText = 2;

// The control's cell at the start: a factor of the size, or the centre,
// which stays a plain empty cell on a side of 0.
void PlaceControlCell(CDoubleCell& cell, CDoubleCell& size, bool bCentre, double dFactor)
{
    const double dSize = size.GetValue();
    if (bCentre) {
        if (dSize == 0.0)
            return;
        cell.SetValue(dSize / 2);
        cell.SetRelative(&size, 0.5);
        return;
    }
    cell.SetValue(dSize * dFactor);
    cell.SetRelative(&size, dFactor);
}

}  // namespace

std::unique_ptr<CGroup> BuildPictureTheme(std::unique_ptr<CPaint> pPicture,
                                          const PictureTextBoxBuilder& textBox,
                                          const CPictureTextStart& start)
{
    if (!pPicture || !textBox)
        return nullptr;
    auto pGroup = std::make_unique<CGroup>();
    CGroup& group = *pGroup;
    CTransformCells& pxf = *pPicture->GetTransformCells();
    const double w = pxf.Width.GetValue();
    const double h = pxf.Height.GetValue();

    // 1. The picture keeps its local pin at its centre: it fills the box.
    pxf.PinX.SetValue(w * 0.5);
    pxf.PinY.SetValue(h * 0.5);
    pPicture->SetParent(&group);

    // 2. The text box at the centre, with its text.
    std::unique_ptr<CPaint> pText = textBox(group, w * 0.5, h * 0.5);
    if (!pText)
        return nullptr;
    CPaint* pBox = pText.get();
    group.AddChild(std::move(pPicture));
    pBox->SetParent(&group);
    group.AddChild(std::move(pText));

    // 3. The group's box is the picture's, its local pin at the centre.
    CTransformCells& gxf = *group.GetTransformCells();
    gxf.Width.SetValue(w);
    gxf.Height.SetValue(h);
    gxf.LocPinX.SetValue(w / 2);
    gxf.LocPinX.SetRelative(&gxf.Width, 0.5);
    gxf.LocPinY.SetValue(h / 2);
    gxf.LocPinY.SetRelative(&gxf.Height, 0.5);
    group.SetLocPinCache(-gxf.LocPinX.GetValue(), -gxf.LocPinY.GetValue());

    // 4. The "Reposition Text" control.
    auto pControl = std::make_unique<CShapeControl>();
    PlaceControlCell(pControl->X, gxf.Width, start.bCentre, start.fx);
    PlaceControlCell(pControl->Y, gxf.Height, start.bCentre, start.fy);
    pControl->XDyn.SetFormulaText("Width*0.5");
    pControl->XDyn.SetValue(pControl->X.GetValue());
    pControl->YDyn.SetFormulaText("Height*0.5");
    pControl->YDyn.SetValue(pControl->Y.GetValue());
    pControl->XBehaviour.SetValue(0);
    pControl->YBehaviour.SetValue(0);
    pControl->m_nFlag = 0;
    pControl->m_strComment.LoadString(IDS_ACTION_REPOSITION_TEXT);
    const int nIndex = static_cast<int>(group.GetControls().size());
    group.InsertControlAt(pControl, nIndex);
    const int n = nIndex + 1;

    // 5. The text follows the control; the formulas compile when the text
    // box is recalculated.
    CString strX;
    CString strY;
    strX.Format("Parent.Controls.X%d", n);
    strY.Format("Parent.Controls.Y%d", n);
    pBox->GetTransformCells()->PinX.SetFormulaText(strX);
    pBox->GetTransformCells()->PinY.SetFormulaText(strY);

    // 6.
    group.SetDblClickAction(kDblClickEditText);
    return pGroup;
}
