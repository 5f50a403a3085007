// The plane-geometry family of the function library: "gravity" (is an
// angle inside a range), the centre of the circle through three points and
// the bulge point of a chord, on the helpers the geometry rows use too.
#include "engine/cells/FunctionLibraryInternal.h"

#include "engine/cells/EngineMath.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/GeometryMath.h"

namespace function_library {

namespace {

// Evaluates the first nCount arguments, in order, as numbers.
bool EvalNumbers(CFormulaEngine& engine, CFormulaNode* pNode, double* pValues, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (!EvalNumber(engine, pNode, i, pValues[i]))
            return false;
    }
    return true;
}

// 0 when the angle, brought into (-pi, pi], lies strictly between the
// bounds; pi otherwise (the bounds themselves included).
int Gravity(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    double v[3] = {};
    if (!EvalNumbers(engine, pNode, v, 3))
        return 0;
    const double dAngle = NormalizeAngle(v[0]);
    SetNumber(result, v[1] < dAngle && dAngle < v[2] ? 0.0 : kEnginePi);
    return 1;
}

int CircleCenter(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, bool bY)
{
    double v[6] = {};
    if (!EvalNumbers(engine, pNode, v, 6))
        return 0;
    const CDPoint center = ArcCenterFromPoints(CDPoint(v[0], v[1]), CDPoint(v[2], v[3]), CDPoint(v[4], v[5]));
    SetNumber(result, bY ? center.y : center.x);
    return 1;
}

int CircleCenterX(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return CircleCenter(engine, result, pNode, false);
}

int CircleCenterY(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return CircleCenter(engine, result, pNode, true);
}

int ChordPoint(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, bool bY)
{
    double v[5] = {};
    if (!EvalNumbers(engine, pNode, v, 5))
        return 0;
    const CDPoint point = ChordBulgePoint(CDPoint(v[0], v[1]), CDPoint(v[2], v[3]), v[4]);
    SetNumber(result, bY ? point.y : point.x);
    return 1;
}

int Circles3rdX(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return ChordPoint(engine, result, pNode, false);
}

int Circles3rdY(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return ChordPoint(engine, result, pNode, true);
}

}  // namespace

void InstallGeometryFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_GRAVITY, Gravity);
    engine.SetFunctionHandler(FUNC_CIRCLE_CENTERX, CircleCenterX);
    engine.SetFunctionHandler(FUNC_CIRCLE_CENTERY, CircleCenterY);
    engine.SetFunctionHandler(FUNC_CIRCLES3RD_X, Circles3rdX);
    engine.SetFunctionHandler(FUNC_CIRCLES3RD_Y, Circles3rdY);
}

}  // namespace function_library
