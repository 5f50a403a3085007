// The built-in libraries' masters and their files.
#include "tools/minddata/masters/MindMasters.h"
#include "tools/minddata/masters/BranchLineForms.h"
#include "tools/minddata/masters/SymbolPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "library/Library.h"
#include "library/LibraryItem.h"
#include "maps/BranchMasterNames.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/ImageList.h"

namespace minddata {

namespace {

// The symbols' names by index; 8 to 10 the priorities (8 the highest), 37
// to 45 the numbers.
constexpr const char* kSymbolNames[kQuickSymbolCount] = {
    "Smile",      "Question",   "Idea",       "Warning",   "Done",     "Cancelled", "Star",        "Flag",
    "Priority 1", "Priority 2", "Priority 3", "Important", "Time",     "Money",     "Phone",       "Mail",
    "Person",     "People",     "Home",       "Key",       "Locked",   "Book",      "Target",      "Up",
    "Down",       "Forward",    "Back",       "Agree",     "Disagree", "Calendar",  "Information", "Stop",
    "Pin",        "Sun",        "Rain",       "Urgent",    "Gift",     "1",         "2",           "3",
    "4",          "5",          "6",          "7",         "8",        "9"};

// The masters' colours, indexes of the drawing's standard palette.
constexpr BYTE kBlack = 0;
constexpr BYTE kRed = 1;
constexpr BYTE kYellow = 2;
constexpr BYTE kGreen = 3;
constexpr BYTE kBlue = 5;
constexpr BYTE kOrange = 10;
constexpr BYTE kWhite = 15;

constexpr double kBranchWidth = 120.0;
constexpr double kBranchHeight = 40.0;
// A line's own box: its band in the middle, its text's box of the same
// height standing on the band, tall enough for a line of the default text.
constexpr double kLineHeight = 60.0;

void Place(CPaint& shape, double w, double h, double x, double y)
{
    CTransformCells& cells = *shape.GetTransformCells();
    cells.Width.SetValue(w);
    cells.Height.SetValue(h);
    cells.PinX.SetValue(x);
    cells.PinY.SetValue(y);
    // The pin stays in the middle however the shape is sized (a branch's
    // line is stretched to its two controls).
    cells.LocPinX.SetValue(w / 2);
    cells.LocPinY.SetValue(h / 2);
    cells.LocPinX.SetRelative(&cells.Width, 0.5);
    cells.LocPinY.SetRelative(&cells.Height, 0.5);
    shape.UpdateLocPinCache();
}

// A new row of the section: the start row first, then lines.
CGeometryRow& AppendRow(CShape& shape, CGeometry& section, int nSection, double x, double y)
{
    const int n = section.GetRowCount();
    std::unique_ptr<CGeometryRow> pRow;
    if (n == 0)
        pRow = std::make_unique<CStartRow>(&shape, 0, &section, nSection);
    else
        pRow = std::make_unique<CSegmentRow>(&shape, n, &section, nSection, ROW_KIND_LINETO);
    pRow->X.Clear();
    pRow->Y.Clear();
    pRow->X.SetValue(x);
    pRow->Y.SetValue(y);
    section.AddRow(std::move(pRow));
    return *section.GetLastRow();
}

void SetRowFormula(CShape& shape, CCell& cell, const CString& strFormula)
{
    cell.SetAndCompileFormula(strFormula, &shape);
    cell.Recalculate();
}

// A new section of the shape, and its index.
CGeometry& NewSection(CShape& shape, int& nSection)
{
    nSection = shape.GetGeometryCount();
    shape.AppendSection(std::make_unique<CGeometry>(&shape));
    return *shape.GetSection(nSection);
}

// The points of a section; a closed one goes back to its first point.
template <class Point>
std::vector<Point> SectionPoints(const std::vector<Point>& points, bool bClosed)
{
    std::vector<Point> all = points;
    if (bClosed)
        all.push_back(points.front());
    return all;
}

// A closed section's last point reads its first and the section is filled;
// an open one is only stroked with the shape's line.
void FinishSection(CGeometry& section, int nSection, bool bClosed)
{
    if (bClosed) {
        CString strX;
        CString strY;
        strX.Format("Geometry%d.X1", nSection + 1);
        strY.Format("Geometry%d.Y1", nSection + 1);
        section.GetLastRow()->X.SetFormulaText(strX);
        section.GetLastRow()->Y.SetFormulaText(strY);
    }
    section.SetClosed(bClosed ? TRUE : FALSE);
    section.Filled.SetValue(bClosed ? 1 : 0);
    for (int i = 0; i < section.GetRowCount(); ++i) {
        section.GetRow(i)->UpdateGeometry();
        section.GetRow(i)->RecomputeSamples();
    }
}

// A section through the local points, each written as a share of the
// shape's Width and Height so that the outline follows the shape when it is
// sized.
void AddSection(CShape& shape, const std::vector<CDPoint>& points, bool bClosed)
{
    CTransformCells& cells = *shape.GetTransformCells();
    const double w = cells.Width.GetValue();
    const double h = cells.Height.GetValue();
    int nSection = 0;
    CGeometry& section = NewSection(shape, nSection);
    const std::vector<CDPoint> all = SectionPoints(points, bClosed);
    for (const CDPoint& p : all) {
        CGeometryRow& row = AppendRow(shape, section, nSection, p.x, p.y);
        row.X.SetRelative(&cells.Width, w != 0.0 ? p.x / w : 0.0);
        row.Y.SetRelative(&cells.Height, h != 0.0 ? p.y / h : 0.0);
    }
    FinishSection(section, nSection, bClosed);
}

// The line points left: its angle lies outside (-90, 90] degrees, read
// with a little slack at the upright ends.
#define KESTRAV_LINE_POINTS_LEFT "_OR(_ANG360(Angle+_PI()/2)>_PI()+0.000001;_ANG360(Angle+_PI()/2)<0.000001)"
// Towards the parent's side of the free end, level on the page.
#define KESTRAV_BACK "_IF(" KESTRAV_LINE_POINTS_LEFT ";1;-1)"

// A line's own axes are turned with it: a point dx across and dy down the
// page from the free end lies here in them.
CString EndOffsetX(const char* pszDx, const char* pszDy)
{
    CString str;
    str.Format("Width+(%s)*_COS(Angle)+(%s)*_SIN(Angle)", pszDx, pszDy);
    return str;
}

CString EndOffsetY(const char* pszDx, const char* pszDy)
{
    CString str;
    str.Format("Height*0.5-(%s)*_SIN(Angle)+(%s)*_COS(Angle)", pszDx, pszDy);
    return str;
}

// A section of points placed from the free end on the page, level
// whatever way the line points.
void AddEndSection(CShape& shape, const std::vector<EndOffset>& offsets, bool bClosed)
{
    int nSection = 0;
    CGeometry& section = NewSection(shape, nSection);
    const std::vector<EndOffset> all = SectionPoints(offsets, bClosed);
    for (const EndOffset& o : all) {
        CGeometryRow& row = AppendRow(shape, section, nSection, 0.0, 0.0);
        CString dx;
        CString dy;
        dx.Format(KESTRAV_BACK "*%.9g", o.dBack);
        dy.Format("%.9g", o.dDown);
        SetRowFormula(shape, row.X, EndOffsetX(dx, dy));
        SetRowFormula(shape, row.Y, EndOffsetY(dx, dy));
    }
    FinishSection(section, nSection, bClosed);
}

// Where a line's way ends in its own axes: along the line, and across it
// from the middle line.
struct WayEnd {
    const char* pszAlong;
    const char* pszAcross;
};

// A line's way ends at the free end itself, or where the underline of its
// text starts (the first section's first point).
constexpr WayEnd kToTheEnd = {"Width", "0"};
constexpr WayEnd kToTheUnderline = {"Geometry1.X1", "(Geometry1.Y1-Height*0.5)"};

// A section along the line's way (BranchLineForms.h). The way from the
// start (0, Height/2) to its end is read on the page: a point t across and
// s up or down it lies t of the way from the start in the line's own axes,
// moved by (s - t) of the way's rise on the page, which the line's turned
// axes take as (sin, cos) of its Angle.
void AddWaySection(CShape& shape, const std::vector<LinePoint>& points, bool bClosed, const WayEnd& end)
{
    const double h = shape.GetTransformCells()->Height.GetValue();
    CString strRise;
    strRise.Format("(%s*_SIN(Angle)+%s*_COS(Angle))", end.pszAlong, end.pszAcross);
    int nSection = 0;
    CGeometry& section = NewSection(shape, nSection);
    const std::vector<LinePoint> all = SectionPoints(points, bClosed);
    for (const LinePoint& p : all) {
        CGeometryRow& row = AppendRow(shape, section, nSection, 0.0, h / 2 + p.dAcross);
        CString strX = "0";
        CString strY;
        strY.Format("Height*%.12g", h != 0.0 ? (h / 2 + p.dAcross) / h : 0.5);
        CString strMore;
        if (p.t != 0.0) {
            strX.Format("%s*%.9g", end.pszAlong, p.t);
            strMore.Format("+%s*%.9g", end.pszAcross, p.t);
            strY += strMore;
        }
        // How far the point runs ahead of the straight way, level and
        // blended towards upright.
        CString strAhead;
        if (const double k = p.s - p.t, kSteep = p.sSteep - p.s; kSteep != 0.0)
            strAhead.Format("(%.9g%+.9g*_SIN(Angle)*_SIN(Angle))", k, kSteep);
        else if (k != 0.0)
            strAhead.Format("%.9g", k);
        if (!strAhead.IsEmpty()) {
            strMore.Format("+%s*%s*_SIN(Angle)", static_cast<const char*>(strAhead),
                           static_cast<const char*>(strRise));
            strX += strMore;
            strMore.Format("+%s*%s*_COS(Angle)", static_cast<const char*>(strAhead),
                           static_cast<const char*>(strRise));
            strY += strMore;
        }
        SetRowFormula(shape, row.X, strX);
        SetRowFormula(shape, row.Y, strY);
    }
    FinishSection(section, nSection, bClosed);
}

std::vector<CDPoint> Box(double w, double h)
{
    return {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)};
}

// A regular polygon of n corners inscribed in the w x h box (a circle's
// outline for a large n).
std::vector<CDPoint> Round(double w, double h, int n, double dInner = 1.0)
{
    std::vector<CDPoint> points;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < n; ++i) {
        const double r = (i % 2 == 1) ? dInner : 1.0;
        const double a = 2 * pi * i / n - pi / 2;
        points.emplace_back(w / 2 + r * w / 2 * std::cos(a), h / 2 + r * h / 2 * std::sin(a));
    }
    return points;
}

void SetFill(CPaint& shape, BYTE nColour, int nPattern)
{
    shape.GetFillRecord()->FillColor.SetValue(nColour);
    shape.GetFillRecord()->FillPattern = nPattern;
}

// A master is drawn outside any drawing, so its text box gets no frame of
// its own: it is given the frame a new text box gets on a page, the shape's
// own box, which a copy then keeps following. A box of width 0 would break
// the text after every character. The text is centred in its box, as a new
// text box's is.
void SetText(CPaint& shape, const char* pszText)
{
    CTextBlock* pBlock = shape.GetTextBlock(0);
    if (pBlock == nullptr)
        return;
    pBlock->FollowShape();
    for (CCell* pCell : {static_cast<CCell*>(&pBlock->TextWidth), static_cast<CCell*>(&pBlock->TextHeight),
                         static_cast<CCell*>(&pBlock->TextOriginX), static_cast<CCell*>(&pBlock->TextOriginY),
                         static_cast<CCell*>(&pBlock->TextPinX), static_cast<CCell*>(&pBlock->TextPinY)})
        pCell->Recalculate();
    pBlock->SetText(pszText, nullptr);
    pBlock->SetDefaultFormat();
    pBlock->SetAllHAlign(1);
}

// A branch's text reads level on the page whatever way its line points: a
// text turned with a steep line stands as tall as it is long.
constexpr const char* kLevelTextAngle = "-Angle";
// The box is as wide and as high as its text on one line.
constexpr const char* kTextWidthOfText = "_TEXTWIDTH(TheText)+1";
constexpr const char* kTextHeightOfText = "_TEXTHEIGHT(TheText;TextWidth)";
// How far the text stands above its underline.
#define KESTRAV_GAP "Height*0.1"

// A line's text belongs to its free end: a level box of the text's size
// standing on the underline that runs back from that end towards the
// parent, dEndSpace short of the end; the line's way comes into the
// underline's other end, and the children leave the free end forward, so
// neither crosses the text. The box is placed by its middle.
void SetTextAboveLine(CPaint& line, const char* pszText, double dEndSpace)
{
    SetText(line, pszText);
    CTextBlock* pBlock = line.GetTextBlock(0);
    if (pBlock == nullptr)
        return;
    CString dx;
    dx.Format(KESTRAV_BACK "*(TextWidth*0.5+%.9g)", dEndSpace);
    const char* pszDy = "-(" KESTRAV_GAP "+TextHeight*0.5)";
    const CString strX = EndOffsetX(dx, pszDy);
    const CString strY = EndOffsetY(dx, pszDy);
    const std::pair<CCell*, const char*> formulas[] = {
        {&pBlock->TextAngle, kLevelTextAngle},
        {&pBlock->TextWidth, kTextWidthOfText},
        {&pBlock->TextHeight, kTextHeightOfText},
        {&pBlock->TextPinX, "TextWidth*0.5"},
        {&pBlock->TextPinY, "TextHeight*0.5"},
        {&pBlock->TextOriginX, strX},
        {&pBlock->TextOriginY, strY},
    };
    for (const auto& [pCell, pszFormula] : formulas) {
        pCell->SetAndCompileFormula(pszFormula, &line);
        pCell->Recalculate();
    }
    pBlock->GetFormat()->VerticalAlign.SetValue(1);
}

// How far the underline runs on past either end of its text: a steep line
// comes into the underline, and the sub-branches' lines leave its end, with
// a band's thickness beside them, which the text keeps clear of.
constexpr double kUnderlineLead = 4.0;

// The first section of a line that carries text: its underline, from a
// little further back from the free end than the text is long (and
// dEndSpace more) to the end.
void AddUnderline(CShape& line, double dEndSpace)
{
    int nSection = 0;
    CGeometry& section = NewSection(line, nSection);
    CString dx;
    dx.Format(KESTRAV_BACK "*(TextWidth+%.9g)", dEndSpace + kUnderlineLead);
    CGeometryRow& start = AppendRow(line, section, nSection, 0.0, 0.0);
    SetRowFormula(line, start.X, EndOffsetX(dx, "0"));
    SetRowFormula(line, start.Y, EndOffsetY(dx, "0"));
    CGeometryRow& end = AppendRow(line, section, nSection, 0.0, 0.0);
    SetRowFormula(line, end.X, "Width");
    SetRowFormula(line, end.Y, "Height*0.5");
    FinishSection(section, nSection, false);
}

#undef KESTRAV_GAP
#undef KESTRAV_BACK
#undef KESTRAV_LINE_POINTS_LEFT

std::unique_ptr<CShape> NewPath(const std::vector<CDPoint>& points, double w, double h, double x, double y)
{
    auto pShape = std::make_unique<CShape>();
    Place(*pShape, w, h, x, y);
    AddSection(*pShape, points, true);
    return pShape;
}

void AddControl(CPaint& shape, double x, double y)
{
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(x);
    pControl->Y.SetValue(y);
    pControl->XDyn.SetValue(x);
    pControl->YDyn.SetValue(y);
    shape.GetControls().push_back(std::move(pControl));
}

// The member's pin follows the formulas (its group's controls).
void Follow(CPaint& shape, const char* pszX, const char* pszY)
{
    shape.GetTransformCells()->PinX.SetFormulaText(pszX);
    shape.GetTransformCells()->PinY.SetFormulaText(pszY);
}

void AddMember(CGroup& group, std::unique_ptr<CPaint> pShape)
{
    pShape->SetParent(&group);
    group.InsertMember(group.GetMemberCount(), std::move(pShape));
}

// The symbol group a branch carries its symbols in. It always holds one
// member, an empty group: it keeps the group's place while there is no
// symbol, draws nothing and, having no text, leaves the branch's text to
// its topic.
std::unique_ptr<CPaint> NewSymbolGroup(double x, double y)
{
    auto pGroup = std::make_unique<CGroup>();
    Place(*pGroup, 16.0, 16.0, x, y);
    auto pKeeper = std::make_unique<CGroup>();
    Place(*pKeeper, 16.0, 16.0, 8.0, 8.0);
    AddMember(*pGroup, std::move(pKeeper));
    return pGroup;
}

// The side of the box a rectangular sub-branch ends in: the same at any
// length of the line.
constexpr double kEndBoxSide = 12.0;

// The line's outline by its form (BranchLineForms.h): with its text, an
// underline first; then the way, a filled band thicker at the parent for
// the main forms, or a plain line; a rectangular sub-branch's line ends in
// a small filled box whose far side holds the child point, its text
// standing clear of the box.
void AddLineOutline(CShape& line, int nRole, bool bText)
{
    const double dEndSpace = nRole == ROLE_SUB_RECTANGULAR ? kEndBoxSide + 2.0 : kUnderlineLead;
    if (bText) {
        SetTextAboveLine(line, "", dEndSpace);
        AddUnderline(line, dEndSpace);
    }
    const WayEnd& end = bText ? kToTheUnderline : kToTheEnd;
    const std::vector<LinePoint> middle = MiddleLine(nRole);
    if (IsBandLine(nRole))
        AddWaySection(line, TaperedBand(middle, BandStart(nRole), kBandEnd), true, end);
    else
        AddWaySection(line, middle, false, end);
    if (nRole == ROLE_SUB_RECTANGULAR)
        AddEndSection(line, EndBox(kEndBoxSide), true);
}

// The branch's line from control 1 to control 2 in the form of the role;
// its end is the child point. With bText it carries the branch's text on
// an underline at its end. w and h are the group's; the line's own box is
// kLineHeight high about the group's middle line.
std::unique_ptr<CPaint> NewBranchLine(int nRole, double w, double h, bool bText)
{
    auto pLine = std::make_unique<CShape>();
    Place(*pLine, w, kLineHeight, w / 2, h / 2);
    pLine->BeginX.SetValue(0.0);
    pLine->BeginY.SetValue(h / 2);
    pLine->EndX.SetValue(w);
    pLine->EndY.SetValue(h / 2);
    pLine->Set2D(0);
    AddLineOutline(*pLine, nRole, bText);
    SetFill(*pLine, nRole == ROLE_MAIN_ARROW || nRole == ROLE_SUB_ARROW ? kBlue : kBlack, 1);
    pLine->BeginX.SetFormulaText("Parent.Controls.X1");
    pLine->BeginY.SetFormulaText("Parent.Controls.Y1");
    pLine->EndX.SetFormulaText("Parent.Controls.X2");
    pLine->EndY.SetFormulaText("Parent.Controls.Y2");
    return pLine;
}

// The last member of the boxed styles' masters: an empty one-dimensional
// group along the line, whose end is where a child attaches. Being no path,
// it leaves the text and the fill to the topic box.
std::unique_ptr<CPaint> NewChildPoint(double w, double h)
{
    auto pMark = std::make_unique<CGroup>();
    Place(*pMark, w, h, w / 2, h / 2);
    pMark->BeginX.SetValue(0.0);
    pMark->BeginY.SetValue(h / 2);
    pMark->EndX.SetValue(w);
    pMark->EndY.SetValue(h / 2);
    pMark->Set2D(0);
    pMark->BeginX.SetFormulaText("Parent.Controls.X1");
    pMark->BeginY.SetFormulaText("Parent.Controls.Y1");
    pMark->EndX.SetFormulaText("Parent.Controls.X2");
    pMark->EndY.SetFormulaText("Parent.Controls.Y2");
    return pMark;
}

// The topic of the boxed styles: the filled box that holds the text at the
// free end.
std::unique_ptr<CPaint> NewTopic(int nRole, double w, double h)
{
    const double tw = w * 0.6;
    const double th = h * 0.75;
    std::vector<CDPoint> outline = Box(tw, th);
    if (nRole == ROLE_MAIN_ROUND || nRole == ROLE_MAIN_CLOUDY)
        outline = Round(tw, th, 24, nRole == ROLE_MAIN_CLOUDY ? 0.92 : 1.0);
    else if (nRole == ROLE_MAIN_STAR)
        outline = Round(tw, th, 10, 0.6);
    auto pTopic = NewPath(outline, tw, th, w, h / 2);
    SetFill(*pTopic, kYellow, 1);
    SetText(*pTopic, "");
    return pTopic;
}

}  // namespace

const char* SymbolName(int nIndex)
{
    return nIndex >= 0 && nIndex < kQuickSymbolCount ? kSymbolNames[nIndex] : "";
}

std::unique_ptr<CPaint> NewBranchMaster(int nRole)
{
    if (nRole == 4) {
        auto pBox = NewPath(Box(80.0, 20.0), 80.0, 20.0, 40.0, 10.0);
        SetFill(*pBox, kWhite, 0);
        pBox->GetLineFormat()->LinePattern = 0;
        SetText(*pBox, "");
        // No role of its own: it is a part of a theme, not a map object.
        pBox->SetName(BranchMasterNames[4]);
        return pBox;
    }
    const double w = kBranchWidth;
    const double h = kBranchHeight;
    auto pGroup = std::make_unique<CGroup>();
    Place(*pGroup, w, h, w / 2, h / 2);
    pGroup->SetRole(nRole);
    pGroup->SetName(BranchMasterNames[static_cast<size_t>(nRole)]);
    AddControl(*pGroup, 0.0, h / 2);
    AddControl(*pGroup, w, h / 2);
    if (nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW) {
        // The line, the topic box holding the text and the fill, the symbol
        // group and the child point. The box sits on the free end, the
        // symbols over it.
        AddMember(*pGroup, NewBranchLine(nRole, w, h, false));
        auto pTopic = NewTopic(nRole, w, h);
        Follow(*pTopic, "Parent.Controls.X2", "Parent.Controls.Y2");
        AddMember(*pGroup, std::move(pTopic));
        auto pSymbols = NewSymbolGroup(w - 16.0, h / 2 - 16.0);
        Follow(*pSymbols, "Parent.Controls.X2-Width", "Parent.Controls.Y2-Height");
        AddMember(*pGroup, std::move(pSymbols));
        AddMember(*pGroup, NewChildPoint(w, h));
    } else {
        // The symbol group above the line's middle, then the line, which
        // holds the text and the fill.
        auto pSymbols = NewSymbolGroup(w / 2, h / 2 - 16.0);
        Follow(*pSymbols, "(Parent.Controls.X1+Parent.Controls.X2)*0.5", "Parent.Controls.Y2-Height");
        AddMember(*pGroup, std::move(pSymbols));
        AddMember(*pGroup, NewBranchLine(nRole, w, h, true));
    }
    return pGroup;
}

std::unique_ptr<CPaint> NewAssistantMaster(const char* pszName)
{
    // The solution-finding map's blocks (the analysis, the barriers, the
    // goal) are boxes that the builder sizes to their texts; only the
    // solutions are lines, running from the analysis to the goal.
    const bool bLine = std::string_view(pszName) == "Solutions";
    auto pShape = NewPath(Box(160.0, 60.0), 160.0, 60.0, 80.0, 30.0);
    SetFill(*pShape, kWhite, bLine ? 0 : 1);
    SetText(*pShape, pszName);
    pShape->SetName(pszName);
    if (!bLine)
        return pShape;
    pShape->BeginX.SetValue(0.0);
    pShape->BeginY.SetValue(30.0);
    pShape->EndX.SetValue(160.0);
    pShape->EndY.SetValue(30.0);
    pShape->Set2D(0);
    // Control 1 is how far a solution runs past the barriers on each side,
    // control 2 how far above its line its text starts.
    AddControl(*pShape, 20.0, 30.0);
    AddControl(*pShape, 80.0, -30.0);
    return pShape;
}

std::unique_ptr<CPaint> NewSymbolMaster(int nIndex)
{
    const int n = std::clamp(nIndex, 0, kQuickSymbolCount - 1);
    const bool bPriority = n >= 8 && n <= 10;
    const bool bNumber = n >= 37;
    auto pShape = NewPath(Round(16.0, 16.0, bPriority ? 4 : 20), 16.0, 16.0, 8.0, 8.0);
    SetFill(*pShape, bPriority ? kRed : bNumber ? kGreen : n % 2 == 0 ? kBlue : kOrange, 1);
    if (bNumber || bPriority)
        SetText(*pShape, bNumber ? kSymbolNames[n] : kSymbolNames[n] + 9);
    pShape->SetRole(SymbolCodes[static_cast<size_t>(n)] + 50);
    pShape->SetName(kSymbolNames[n]);
    return pShape;
}

std::unique_ptr<CPaint> NewSpecialSymbol()
{
    auto pShape = NewPath(Round(16.0, 16.0, 10, 0.5), 16.0, 16.0, 8.0, 8.0);
    SetFill(*pShape, kYellow, 1);
    pShape->SetRole(ROLE_SPECIAL_SYMBOL);
    pShape->SetName("Special Symbol");
    return pShape;
}

std::unique_ptr<CPaint> NewCentralTheme()
{
    // The ellipse goes round the shape's box, which is the text's: a box
    // grown to a longer text grows the ellipse with it, and the text stays
    // inside.
    const double w = 200.0;
    const double h = 100.0;
    // Square root of 2 for an ellipse through the box's corners, a little
    // more for the polygon of 32 corners that draws it.
    const double dRound = 1.43;
    std::vector<CDPoint> outline = Round(w * dRound, h * dRound, 32);
    for (CDPoint& p : outline)
        p = CDPoint(p.x - w * (dRound - 1) / 2, p.y - h * (dRound - 1) / 2);
    auto pShape = NewPath(outline, w, h, w / 2, h / 2);
    SetFill(*pShape, kYellow, 1);
    SetText(*pShape, "Central Theme");
    pShape->SetRole(ROLE_CENTRAL_THEME);
    pShape->SetName("Central Theme");
    return pShape;
}

namespace {

void AddItem(CLibrary& library, const char* pszName, std::unique_ptr<CPaint> pShape)
{
    auto pItem = std::make_unique<CLibraryItem>();
    pItem->m_strName = pszName;
    pItem->m_strText = pszName;
    pItem->SetShape(std::move(pShape));
    library.AddItem(std::move(pItem));
}

// The item's 29 x 29 icon: a disc (a box for branches) in the colour, with
// the label, on black (the icons' transparent colour).
void AddIcon(CLibrary& library, COLORREF colour, const char* pszLabel, bool bBox)
{
    const int n = CLibrary::kIconSize;
    HDC hdc = CreateCompatibleDC(nullptr);
    CBitmap icon;
    icon.CreateBitmap(n, n, 1, 32, nullptr);
    {
        CGdiSelectGuard selection(hdc, icon.GetSafeHandle());
        const RECT all = {0, 0, n, n};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawMark(hdc, all, colour, pszLabel, bBox);
    }
    DeleteDC(hdc);
    ImageList_AddMasked(library.GetImageList()->GetSafeHandle(), icon, RGB(0, 0, 0));
}

void AddFace(CLibrary& library)
{
    CFontFace face;
    face.Set("Arial", 0, 0);
    library.GetFontTable().InsertEntry(0, face);
}

void Describe(CLibrary& library, const char* pszName)
{
    library.m_strName = pszName;
    library.m_strDescriptions[0] = "Kestrav mind-map masters";
}

}  // namespace

void FillBranchesLibrary(CLibrary& library)
{
    Describe(library, "Branches");
    for (int nRole = 2; nRole < kBranchRoleCount; ++nRole) {
        AddItem(library, BranchMasterNames[static_cast<size_t>(nRole)], NewBranchMaster(nRole));
        AddIcon(library, nRole >= ROLE_MAIN_ARROW ? RGB(40, 90, 200) : RGB(120, 120, 120), nullptr, true);
    }
    for (const char* pszName : kAssistantNames) {
        AddItem(library, pszName, NewAssistantMaster(pszName));
        AddIcon(library, RGB(60, 160, 60), nullptr, true);
    }
    AddFace(library);
}

void FillCodesLibrary(CLibrary& library, int nSymbols)
{
    Describe(library, "Codes");
    for (int i = 0; i < nSymbols; ++i) {
        const int n = std::min(i, kQuickSymbolCount - 1);
        AddItem(library, kSymbolNames[n], NewSymbolMaster(n));
        const SymbolLook look = LookOfSymbol(n);
        AddIcon(library, look.colour, look.pszLabel, false);
    }
    AddFace(library);
}

void FillSpecialLibrary(CLibrary& library)
{
    Describe(library, "Special");
    AddItem(library, "Special Symbol", NewSpecialSymbol());
    AddIcon(library, RGB(230, 200, 30), "!", false);
    AddFace(library);
}

void FillThemeLibrary(CLibrary& library)
{
    Describe(library, "Central Theme");
    AddItem(library, "Central Theme", NewCentralTheme());
    AddIcon(library, RGB(230, 200, 30), nullptr, false);
    AddFace(library);
}

bool WriteLibraryFile(CLibrary& library, const std::string& strPath)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath.c_str(), &error))
        return false;
    try {
        CArchiveEx ar(&file, CArchiveEx::store, 4096);
        library.Serialize(ar);
        ar.Close();
        return file.Commit(&error) != FALSE;
    } catch (CException&) {
        file.Abort();
    } catch (const std::bad_alloc&) {
        file.Abort();
    }
    return false;
}

bool WriteMindData(const std::string& strFolder, int nSymbols)
{
    CLibrary branches;
    CLibrary codes;
    CLibrary special;
    CLibrary theme;
    FillBranchesLibrary(branches);
    FillCodesLibrary(codes, nSymbols);
    FillSpecialLibrary(special);
    FillThemeLibrary(theme);
    return WriteLibraryFile(branches, strFolder + "/Branches.tvl")
        && WriteLibraryFile(codes, strFolder + "/Codes.tvl")
        && WriteLibraryFile(special, strFolder + "/Special.tvl")
        && WriteLibraryFile(theme, strFolder + "/0.tvl");
}

}  // namespace minddata
