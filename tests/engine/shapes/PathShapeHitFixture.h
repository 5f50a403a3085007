// The set-up of the tests of the path shape's bounds, hit tests and
// handles: a real view context at one device pixel per page unit and zoom
// 1 (so page units, device pixels and, for a shape whose local pin lies at
// its pin, local units coincide), and path shapes built row by row on a
// page with plain vertex cells and up-to-date samples; and the test names
// of the parameterised hit cases.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace pathhit {

struct RowSpec {
    int nKind;  // ROW_KIND_*; the first row is always the start row
    double x;
    double y;
};

class PathShapeHitFixture : public ::testing::Test {
protected:
    PathShapeHitFixture();

    // A path shape of w x h whose local pin lies at its pin (x, y) in the
    // root group: local (0, 0) lies at page (x - w / 2, y - h / 2).
    // pOwned: a shape of a derived class to place instead of a new one.
    CShape* AddShape(double w, double h, double x, double y, double dAngle = 0.0,
                     std::unique_ptr<CShape> pOwned = nullptr);
    // A section of plain rows, brought up to date; spline knots take their
    // control points from the vertex (the test moves them). A closed
    // section's last row is bound to its first by the closing formulas.
    CGeometry* AddSection(CShape* pShape, std::initializer_list<RowSpec> rows, bool bFilled = false,
                          bool bClosed = false);
    // A closed, filled rectangle from (x0, y0) to (x1, y1), local units.
    CGeometry* AddRect(CShape* pShape, double x0, double y0, double x1, double y1);
    // Recomputes every row's geometry and samples, then the bounds.
    static void Refresh(CShape* pShape);
    // The line (solid, weight) and the fill (solid or none).
    static void Format(CShape* pShape, int nLinePattern, int nLineWeight, int nFillPattern);
    // Text shown in a box the shape's size; the laid-out extent as given
    // (box coordinates).
    static void SetText(CShape* pShape, const char* pszText, CDPoint extentMin, CDPoint extentMax);
    void SetMarquee(const CDRect& rc) { *m_Context.GetMarqueeRect() = rc; }
    void SetScale(double dScale);

    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
};

// The test name of a parameterised case from its name: every character but
// a letter or a digit becomes '_'.
template <class T>
std::string ParamName(const ::testing::TestParamInfo<T>& info)
{
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

}  // namespace pathhit
