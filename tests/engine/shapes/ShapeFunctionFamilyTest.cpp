// The shape-bound function family as the shapes library adds it: with the
// library loaded, every row of the function table has its handler, in the
// process's engine and in every engine built or reinstalled later.
#include <gtest/gtest.h>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "engine/shapes/ShapeFunctions.h"

namespace {

int StrayHandler(CFormulaEngine&, CFormulaValue&, int&, CFormulaNode*, CFormulaNodeList*)
{
    return 1;
}

TEST(ShapeFunctionFamily, EveryFunctionHasAHandlerOnceTheShapesLibraryIsLoaded)
{
    RegisterShapeFunctions();  // again: changes nothing
    CFormulaEngine fresh;
    for (CFormulaEngine* pEngine : {&GetFormulaEngine(), &fresh}) {
        for (int i = 0; i < kFunctionCount; ++i) {
            SCOPED_TRACE(GetFunctionRow(i).pszName);
            EXPECT_NE(pEngine->GetFunctionHandler(i), nullptr);
        }
    }
    const FormulaFunctionHandler pCenterX = fresh.GetFunctionHandler(FUNC_CENTERX);
    fresh.SetFunctionHandler(FUNC_CENTERX, StrayHandler);
    InstallFunctionLibrary(fresh);
    EXPECT_EQ(fresh.GetFunctionHandler(FUNC_CENTERX), pCenterX);
}

}  // namespace
