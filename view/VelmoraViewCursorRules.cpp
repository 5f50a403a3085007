// The cursor rules that need no page: the cursor each tool starts from, the
// resize cursor an angle on the page calls for, the angle a handle points
// at, and a status text made into one line.
#include "view/VelmoraView.h"

#include <cmath>

#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "resources/ViewIds.h"

namespace {

// The rules measure angles with this value of pi, not a full-precision one,
// so that the limits fall exactly where the rules' degrees say.
constexpr double kPi = 3.1415926535;

double Degrees(double dDegrees)
{
    return dDegrees * kPi / 180.0;
}

// The angle brought into [0, pi]: pi taken off while it is above pi, added
// while it is negative (an angle that is not finite counts as 0).
double FoldHalfTurn(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    // Far-off angles first lose whole turns at once; the loops then end
    // as for any other angle.
    if (std::fabs(a) > 64.0 * kPi)
        a = std::fmod(a, 2.0 * kPi);
    while (a > kPi)
        a -= kPi;
    while (a < 0.0)
        a += kPi;
    return a;
}

}  // namespace

int CVelmoraView::GetToolCursor(int nTool, BOOL bAlt)
{
    switch (nTool) {
    case TOOL_EDIT_TEXT:
    case TOOL_TEXT_BOX:
        return IDC_CUR_DRAW_TEXT;
    case TOOL_SECTOR:
        return IDC_CUR_DRAW_SECTOR;
    case TOOL_LINE:
        return IDC_CUR_DRAW_LINE;
    case TOOL_ARC:
        return IDC_CUR_DRAW_ARC;
    case TOOL_RECTANGLE:
        return IDC_CUR_DRAW_RECTANGLE;
    case TOOL_SPLINE:
        return IDC_CUR_DRAW_SPLINE;
    case TOOL_ELLIPSE:
        return IDC_CUR_DRAW_ELLIPSE;
    case TOOL_ZOOM_BOX:
        return bAlt ? IDC_CUR_ZOOM_OUT : IDC_CUR_ZOOM_IN;
    case TOOL_CONNECTOR:
        return IDC_CUR_CONNECTOR;
    case TOOL_DIRECT_CONNECTOR:
        return IDC_CUR_LINE;
    case TOOL_SCROLL_HAND:
        return IDC_CUR_HAND_OPEN;
    default:
        return IDC_CUR_ARROW;
    }
}

int CVelmoraView::GetAngleCursor(double a, BOOL bControl)
{
    a = FoldHalfTurn(a);
    // Per range: below 22 degrees or above 157, 22 to 67, 67 to 112, 112 to
    // 157; and exactly on a limit.
    static constexpr int kSize[] = {IDC_CUR_SIZE_NWSE, IDC_CUR_SIZE_NS, IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE,
                                    IDC_CUR_SIZE_NESW};
    static constexpr int kControl[] = {IDC_CUR_SIZE_NS, IDC_CUR_SIZE_NESW, IDC_CUR_SIZE_WE, IDC_CUR_SIZE_NWSE,
                                       IDC_CUR_SIZE_WE};
    const int* pTable = bControl ? kControl : kSize;
    const double limits[] = {Degrees(22.0), Degrees(67.0), Degrees(112.0), Degrees(157.0)};
    for (double dLimit : limits) {
        if (a == dLimit)
            return pTable[4];
    }
    if (a < limits[0] || a > limits[3])
        return pTable[0];
    if (a < limits[1])
        return pTable[1];
    if (a < limits[2])
        return pTable[2];
    return pTable[3];
}

double CVelmoraView::GetHandleAngle(const CPaint* pObject, int nKind, int nHandle)
{
    if (pObject == nullptr)
        return 0.0;
    // The object's angle as the page sees it.
    const CTransform& page = pObject->GetParentTransform();
    const CTransformCells* pCells = pObject->GetTransformCells();
    double a = (pCells != nullptr ? pCells->Angle.GetValue() : 0.0) * page.flipX * page.flipY + page.angle;
    if (nKind == HANDLE_HIT_CONTROL) {
        const CShapeControlList& controls = pObject->GetControls();
        if (nHandle >= 0 && nHandle < static_cast<int>(controls.size())
            && controls[static_cast<size_t>(nHandle)]->YBehaviour.GetValue() == 1)
            a += kPi / 2.0;
        return a;
    }
    // Size handles by their index: corners 0 and 4 along the object, 1 and
    // 5 across the other diagonal, 2 and 6 upright, 3 and 7 the diagonal.
    static constexpr double kOffsets[] = {0.0, 3.0 * kPi / 4.0, kPi / 2.0, kPi / 4.0};
    if (nHandle >= 0)
        a += kOffsets[nHandle % 4];
    if (nKind == CTextBlock::kDragResize) {
        if (CTextBlock* pText = const_cast<CPaint*>(pObject)->GetTextBlock(0))
            a += pText->AngleValue();
    }
    return a;
}

CString CVelmoraView::MakeStatusLine(const CString& strText, int nMax)
{
    CString strLine;
    const int nLength = strText.GetLength();
    const bool bCut = nLength > nMax;
    const int nKeep = bCut ? nMax - 3 : nLength;
    for (int i = 0; i < nKeep; ++i) {
        const auto c = static_cast<unsigned char>(strText[i]);
        strLine += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    }
    if (bCut)
        strLine += "...";
    return strLine;
}
