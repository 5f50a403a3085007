// The function library's installer and the helpers its families share: the
// argument readers and the result setters of FunctionLibraryInternal.h.
#include "engine/cells/FunctionLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FunctionLibraryInternal.h"
#include "engine/cells/FunctionTable.h"

namespace function_library {

bool EvalArg(CFormulaEngine& engine, CFormulaNode* pNode, int nArg, CFormulaValue& value)
{
    // The compiler gives a call exactly the arguments its row asks for; a
    // node without them is damaged and fails instead of being read past.
    if (pNode == nullptr || nArg < 0 || nArg >= pNode->GetArgumentCount()) {
        engine.SetOk(FALSE);
        return false;
    }
    CFormulaNodeList arg = pNode->GetArgument(nArg);
    value = engine.Evaluate(&arg);
    return engine.IsOk() != FALSE;
}

bool EvalNumber(CFormulaEngine& engine, CFormulaNode* pNode, int nArg, double& dNumber)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, nArg, value))
        return false;
    dNumber = value.m_dNumber;
    return true;
}

void SetNumber(CFormulaValue& result, double dNumber)
{
    result.m_dNumber = dNumber;
    result.m_strText.Empty();
    result.m_bIsNumber = 1;
}

void SetText(CFormulaValue& result, const CString& strText)
{
    result.m_dNumber = 0.0;
    result.m_strText = strText;
    result.m_bIsNumber = 0;
}

int Fail(CFormulaEngine& engine, CFormulaValue& result)
{
    engine.SetOk(FALSE);
    result = CFormulaValue{};
    return 0;
}

}  // namespace function_library

namespace {

// Function-local, so that a library adding its family while it loads finds
// the list built whatever the order of the libraries' initialisers.
std::vector<FunctionFamilyInstaller>& AddedFamilies()
{
    static std::vector<FunctionFamilyInstaller> families;
    return families;
}

}  // namespace

void InstallFunctionLibrary(CFormulaEngine& engine)
{
    for (int i = 0; i < kFunctionCount; ++i)
        engine.SetFunctionHandler(i, nullptr);
    function_library::InstallMathFunctions(engine);
    function_library::InstallLogicFunctions(engine);
    function_library::InstallTextFunctions(engine);
    function_library::InstallDateFunctions(engine);
    function_library::InstallGeometryFunctions(engine);
    for (FunctionFamilyInstaller pInstall : AddedFamilies())
        pInstall(engine);
}

void AddFunctionFamily(FunctionFamilyInstaller pInstall)
{
    std::vector<FunctionFamilyInstaller>& families = AddedFamilies();
    if (pInstall == nullptr || std::find(families.begin(), families.end(), pInstall) != families.end())
        return;
    families.push_back(pInstall);
    pInstall(GetFormulaEngine());
}
