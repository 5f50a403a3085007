// A picture made a central theme.
#include "maps/PictureTheme.h"

#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "maps/MapBranchLook.h"

namespace {

// A double-click on the theme edits its text.
constexpr int kDblClickEditText = 2;

}  // namespace

std::unique_ptr<CPaint> BuildPictureTheme(std::unique_ptr<CPaint> pPicture, const TextBoxBuilder& builder,
                                          const CDPoint* pFactors)
{
    if (!pPicture)
        return nullptr;
    auto pTheme = std::make_unique<CGroup>();
    CGroup& theme = *pTheme;
    CTransformCells& pictureXf = *pPicture->GetTransformCells();
    const double w = pictureXf.Width.GetValue();
    const double h = pictureXf.Height.GetValue();
    pictureXf.PinX.SetValue(w * 0.5);
    pictureXf.PinY.SetValue(h * 0.5);
    pPicture->SetParent(&theme);
    theme.AddChild(std::move(pPicture));

    std::unique_ptr<CPaint> pBox = builder ? builder(theme, CDPoint(w * 0.5, h * 0.5)) : nullptr;
    if (!pBox)
        return nullptr;
    CPaint* pText = pBox.get();
    pText->SetParent(&theme);
    theme.AddChild(std::move(pBox));

    CTransformCells& xf = *theme.GetTransformCells();
    xf.Width.SetValue(w);
    xf.Height.SetValue(h);
    xf.LocPinX.SetValue(w * 0.5);
    xf.LocPinY.SetValue(h * 0.5);
    xf.LocPinX.SetRelative(&xf.Width, 0.5);
    xf.LocPinY.SetRelative(&xf.Height, 0.5);
    theme.SetLocPinCache(-w * 0.5, -h * 0.5);

    // The text's control: at the factors, or the centre; a side of 0 leaves
    // the centre's cell empty.
    const double fx = pFactors != nullptr ? pFactors->x : 0.5;
    const double fy = pFactors != nullptr ? pFactors->y : 0.5;
    const int nControl = AppendRepositionControl(theme, w * fx, h * fy);
    CShapeControl& control = *theme.GetControls()[static_cast<size_t>(nControl - 1)];
    control.X.SetRelative(&xf.Width, fx);
    control.Y.SetRelative(&xf.Height, fy);
    if (pFactors == nullptr && w == 0.0)
        control.X.Clear();
    if (pFactors == nullptr && h == 0.0)
        control.Y.Clear();

    CString strX, strY;
    strX.Format("Parent.Controls.X%d", nControl);
    strY.Format("Parent.Controls.Y%d", nControl);
    pText->GetTransformCells()->PinX.SetFormulaText(strX);
    pText->GetTransformCells()->PinY.SetFormulaText(strY);

    theme.SetDblClickAction(kDblClickEditText);
    return pTheme;
}
