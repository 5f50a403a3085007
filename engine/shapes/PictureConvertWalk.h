// CPictureConvertWalk: the state of one CPictureConverter::ConvertToShapes
// run: the figure being built, the current style, the palette and the text
// measuring caches. Each primitive kind has its step here; figures are in
// PictureConvertFigures.cpp, texts in PictureConvertTexts.cpp and pixel maps
// in PictureConvertPixMaps.cpp.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/PicturePrimitive.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/WinTypes.h"

class CGeometryRow;
class CGroup;
class CPaint;
class CShape;
class CViewContext;

class CPictureConvertWalk {
public:
    // The shapes go into pGroup, which carries its view context; dScale is
    // the converter's scale (the target drawing's).
    CPictureConvertWalk(CGroup* pGroup, double dScale);
    ~CPictureConvertWalk();

    CPictureConvertWalk(const CPictureConvertWalk&) = delete;
    CPictureConvertWalk& operator=(const CPictureConvertWalk&) = delete;

    // Converts one primitive. A text primitive gives up its string and a
    // pixel map its buffers.
    void Convert(CPicturePrimitive& primitive);
    // After an exception: the shape being built, attached or not, leaves the
    // group and is deleted; the shapes finished before stay.
    void Abandon();

    // Two points are the same within this many page units on each axis.
    static constexpr double kTolerance = 1e-5;

private:
    // Figures (PictureConvertFigures.cpp).
    // The shape that takes a path primitive whose first point is given, a
    // new one when a figure was begun; null when the primitive is skipped.
    // Starts a new section when the point is not the current point.
    CShape* PathShapeAt(const CDPoint& first, int nState);
    void AddLine(const CLinePrimitive& line);
    void AddArc(const CArcPrimitive& arc);
    void AddBezier(const CBezierPrimitive& bezier);
    // Appends a row of a kind at the section's end with its vertex (and
    // the control cells the kind keeps) at page points; answers the row.
    CGeometryRow* AppendRow(int nKind, const CDPoint& vertex);
    void EndFigure(const CEndFigurePrimitive& end);
    // Section Filled cells, closed marks and closing formulas.
    void CloseSections(CShape* pShape, BOOL bClose);
    // Fill and line from the current style.
    void ApplyStyle(CShape* pShape);

    // Shared by figures and texts.
    // The group takes the shape over: parent, member, view context, active
    // layer, id, idle. Until Finished, an exception takes it out again.
    CShape* Attach(std::unique_ptr<CShape> pShape);
    void Finished();
    // The figure being built is dropped and its id goes back to the page.
    void DropBuilding();
    // The box fitted to the geometry (at least one drawing-scale unit each
    // way), the origin on its lower corner.
    void FitBox(CShape* pShape);
    // Then the local pin, the pin in the parent, the handles and the rows'
    // relative factors; no edit is under way.
    void PlaceLocPin(CShape* pShape);
    // The palette index nearest to a colour.
    BYTE NearestColor(COLORREF color) const;

    // Texts (PictureConvertTexts.cpp).
    void AddText(CTextPrimitive& text);
    // The drawing's font index of a face, appended when missing.
    int FontIndexOf(const std::string& strFace);
    // The distance between a text's position and its box's edge, page
    // units, for the scratch run (cached while the run stays the same).
    double TextOffset(CShape* pShape, BOOL bBaseline);

    // Pixel maps (PictureConvertPixMaps.cpp).
    void AddPixMap(CPixMapPrimitive& pixMap);

    CGroup* m_pGroup = nullptr;          // not owned
    CViewContext* m_pContext = nullptr;  // not owned
    double m_dScale = 1.0;
    std::vector<COLORREF> m_Palette;

    // The figure being built, before the group takes it, and after.
    std::unique_ptr<CShape> m_pBuilding;
    CShape* m_pAttached = nullptr;  // owned by the group
    int m_nSection = 0;
    CDPoint m_CurrentPoint;
    bool m_bNewShape = true;
    CStylePrimitive m_Style;

    // The run texts are made with, and the one whose offset is cached.
    CCharacterRun m_Run;
    CCharacterRun m_CachedRun;
    bool m_bHaveCachedOffset = false;
    BOOL m_bCachedBaseline = FALSE;
    double m_dCachedOffset = 0.0;
};
