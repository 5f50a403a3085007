// The text family of the function library: numbers read from and written
// to texts ("evaltext", "valtotext") and the pieces and length of a text.
// "valtotextmes", which writes in the unit of the current context's drawing,
// comes with the shape-bound family (engine/shapes/ShapeFunctions.cpp).
#include "engine/cells/FunctionLibraryInternal.h"

#include "engine/cells/FunctionTable.h"
#include "platform/base/NumberText.h"

namespace function_library {

namespace {

// A text's leading number ('.' as decimal point, sign and exponent, blanks
// skipped), 0 when it starts with none; a number argument gives 0.
int EvalText(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, 0, value))
        return 0;
    SetNumber(result, value.m_bIsNumber ? 0.0 : platform::StrToDouble(value.m_strText));
    return 1;
}

// Six decimals without the trailing zeros: 2.5, 3. A value that prints as
// zero prints "0" whatever its sign, never "-0".
int ValToText(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, 0, value))
        return 0;
    CString strText;
    if (value.m_bIsNumber) {
        strText.Format("%f", value.m_dNumber);
        if (strText.Find('.') >= 0) {
            strText.TrimRight('0');
            if (!strText.IsEmpty() && strText[strText.GetLength() - 1] == '.')
                strText = strText.Left(strText.GetLength() - 1);
        }
        if (strText == "-0")
            strText = "0";
    }
    SetText(result, strText);
    return 1;
}

// The first (last) n characters of a text, n clamped to 0 and the text's
// length; any other pair of arguments gives the empty text.
int TextPart(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, bool bRight)
{
    CFormulaValue text, count;
    if (!EvalArg(engine, pNode, 0, text) || !EvalArg(engine, pNode, 1, count))
        return 0;
    CString strPart;
    if (!text.m_bIsNumber && count.m_bIsNumber) {
        int nCount = platform::DoubleToInt(count.m_dNumber);
        if (nCount < 0)
            nCount = 0;
        if (nCount > text.m_strText.GetLength())
            nCount = text.m_strText.GetLength();
        strPart = bRight ? text.m_strText.Right(nCount) : text.m_strText.Left(nCount);
    }
    SetText(result, strPart);
    return 1;
}

int TextLeft(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return TextPart(engine, result, pNode, false);
}

int TextRight(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return TextPart(engine, result, pNode, true);
}

// Bytes, which are the characters of the program's 8-bit texts.
int TextLength(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, 0, value))
        return 0;
    SetNumber(result, value.m_bIsNumber ? 0.0 : static_cast<double>(value.m_strText.GetLength()));
    return 1;
}

}  // namespace

void InstallTextFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_EVALTEXT, EvalText);
    engine.SetFunctionHandler(FUNC_VALTOTEXT, ValToText);
    engine.SetFunctionHandler(FUNC_TEXTLEFT, TextLeft);
    engine.SetFunctionHandler(FUNC_TEXTRIGHT, TextRight);
    engine.SetFunctionHandler(FUNC_TEXTLENGTH, TextLength);
}

}  // namespace function_library
