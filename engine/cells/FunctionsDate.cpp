// The date and time family of the function library: "time" and "date", the
// current local time and date as texts in the user's format.
#include "engine/cells/FunctionLibraryInternal.h"

#include "engine/cells/FunctionTable.h"
#include "engine/cells/Measure.h"

namespace function_library {

namespace {

int Time(CFormulaEngine&, CFormulaValue& result, int&, CFormulaNode*, CFormulaNodeList*)
{
    CString strTime;
    SetText(result, FormatCurrentTime(strTime));
    return 1;
}

int Date(CFormulaEngine&, CFormulaValue& result, int&, CFormulaNode*, CFormulaNodeList*)
{
    CString strDate;
    SetText(result, FormatCurrentDate(strDate));
    return 1;
}

}  // namespace

void InstallDateFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_TIME, Time);
    engine.SetFunctionHandler(FUNC_DATE, Date);
}

}  // namespace function_library
