// The compiling half of CFormulaEngine: object-id renumbering, normalising,
// the comparison, additive, multiplicative and primary levels, numbers with
// units, text literals and function calls. Names and dotted references are
// resolved in ReferenceResolver.cpp.
#include "engine/cells/FormulaCompiler.h"

#include <cstdint>
#include <cstring>

#include "engine/cells/Cell.h"
#include "engine/cells/DependencySink.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/PageBase.h"
#include "engine/cells/PaintBase.h"
#include "engine/cells/UnitTable.h"
#include "engine/cells/ViewContextBase.h"
#include "platform/base/NumberText.h"
#include "platform/base/Printf.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters after which a '-' is a sign and not a subtraction.
bool IsOperatorChar(char c)
{
    return c != '\0' && std::strchr("*+-/<=>", c) != nullptr;
}

std::unique_ptr<CFormulaNode> MakeNode(int32_t nKind)
{
    auto pNode = std::make_unique<CFormulaNode>();
    pNode->m_nKind = nKind;
    return pNode;
}

}  // namespace

std::string NormaliseFormulaText(const std::string& strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    bool bQuoted = false;
    for (char c : strText) {
        if (c == '"')
            bQuoted = !bQuoted;
        if (!bQuoted) {
            if (c == ' ')
                continue;
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        strOut += c;
    }
    return strOut;
}

namespace {

// Renumbers every "ObjID<n>." through the id map. False when some n is not
// in the map (the compile then fails). bStore tells whether the whole text
// was scanned and something was rewritten, so the cell should keep the text.
bool RenumberObjectIds(std::string& strText, const CIdMap& map, bool& bStore)
{
    bStore = false;
    bool bRewritten = false;
    size_t nPos = 0;
    while ((nPos = strText.find("ObjID", nPos)) != std::string::npos) {
        const size_t nDigits = nPos + 5;
        const size_t nDot = strText.find('.', nDigits);
        if (nDot == std::string::npos)
            return true;  // rewriting stops; the text is compiled, not stored
        const std::string strNumber = strText.substr(nDigits, nDot - nDigits);
        const long nOld = platform::StrToLong(strNumber.c_str());
        if (nOld == 0)
            return true;
        int32_t nNew = 0;
        if (nOld < INT32_MIN || nOld > INT32_MAX || !map.Lookup(static_cast<int32_t>(nOld), &nNew))
            return false;
        const std::string strNew = platform::Format("%d", nNew);
        strText.replace(nDigits, nDot - nDigits, strNew);
        nPos = nDigits + strNew.size();
        bRewritten = true;
    }
    bStore = bRewritten;
    return true;
}

CViewContextBase* ContextOf(CPaintBase* pShape)
{
    return pShape != nullptr ? pShape->GetViewContext() : nullptr;
}

}  // namespace

std::unique_ptr<CFormulaNodeList> CFormulaEngine::Compile(const CString& strFormula, CCell* pCell,
                                                          CPaintBase* pShape)
{
    if (strFormula.IsEmpty())
        return nullptr;

    std::string strText = strFormula.str();
    CViewContextBase* pContext = ContextOf(pShape);
    if (CIdMap* pMap = pContext != nullptr ? pContext->GetIdMap() : nullptr) {
        bool bStore = false;
        if (!RenumberObjectIds(strText, *pMap, bStore))
            return nullptr;
        if (bStore && pCell != nullptr)
            pCell->SetFormulaTextRaw(CString(strText));
    }

    strText = NormaliseFormulaText(strText);
    m_References.clear();
    m_pCurrentShape = pShape;
    m_pCompilingShape = pShape;
    m_pCompilingCell = pCell;

    int nStart = 0;
    if (!strText.empty() && strText[0] == '=') {
        nStart = 1;
        if (pCell != nullptr)
            pCell->SetLocked(TRUE);
    }

    auto pList = std::make_unique<CFormulaNodeList>();
    CFormulaCompiler compiler(*this, strText);
    const bool bOk = compiler.CompileComparison(nStart, static_cast<int>(strText.size()), *pList);
    m_pCurrentShape = pShape;
    if (!bOk) {
        m_References.clear();
        return nullptr;
    }

    // Hand the references read to the page's dependency registry.
    CPageBase* pPage = pContext != nullptr ? pContext->GetPage() : nullptr;
    CDependencySink* pSink = pPage != nullptr ? pPage->GetDependencySink() : nullptr;
    if (pSink != nullptr && pCell != nullptr) {
        if (pSink->IsRemovalOn())
            pSink->RemoveNameReferences(pCell);
        if (!pCell->HasNoDependency()) {
            for (const CFormulaReference& ref : m_References)
                pSink->AddCellDependency(ref.m_pCell, ref.m_pShape, pCell, pShape);
        }
    }
    m_References.clear();
    return pList;
}

CFormulaCompiler::CFormulaCompiler(CFormulaEngine& engine, std::string strText)
    : m_Engine(engine), m_strText(std::move(strText))
{
}

int CFormulaCompiler::MatchForward(int nPos, int nEnd) const
{
    const std::string& t = m_strText;
    if (t[static_cast<size_t>(nPos)] == '"') {
        for (int i = nPos + 1; i < nEnd; ++i)
            if (t[static_cast<size_t>(i)] == '"')
                return i;
        return -1;
    }
    int nDepth = 0;
    for (int i = nPos; i < nEnd; ++i) {
        const char c = t[static_cast<size_t>(i)];
        if (c == '"') {
            const int j = MatchForward(i, nEnd);
            if (j < 0)
                return -1;
            i = j;
        } else if (c == '(') {
            ++nDepth;
        } else if (c == ')') {
            if (--nDepth == 0)
                return i;
        }
    }
    return -1;
}

int CFormulaCompiler::MatchBackward(int nPos, int nStart) const
{
    const std::string& t = m_strText;
    if (t[static_cast<size_t>(nPos)] == '"') {
        for (int i = nPos - 1; i >= nStart; --i)
            if (t[static_cast<size_t>(i)] == '"')
                return i;
        return -1;
    }
    int nDepth = 0;
    for (int i = nPos; i >= nStart; --i) {
        const char c = t[static_cast<size_t>(i)];
        if (c == '"') {
            const int j = MatchBackward(i, nStart);
            if (j < 0)
                return -1;
            i = j;
        } else if (c == ')') {
            ++nDepth;
        } else if (c == '(') {
            if (--nDepth == 0)
                return i;
        }
    }
    return -1;
}

bool CFormulaCompiler::IsExponentSign(int nPos, int nStart, int nEnd) const
{
    const std::string& t = m_strText;
    if (nPos - 1 <= nStart || nPos + 1 >= nEnd)
        return false;
    if (t[static_cast<size_t>(nPos - 1)] != 'e' || !IsDigit(t[static_cast<size_t>(nPos + 1)]))
        return false;
    // The mantissa: digits and separators with at least one digit, standing
    // at the start of the stretch or right after an operator or bracket.
    int i = nPos - 2;
    bool bDigit = false;
    while (i >= nStart) {
        const char c = t[static_cast<size_t>(i)];
        if (IsDigit(c))
            bDigit = true;
        else if (c != '.' && c != ',')
            break;
        --i;
    }
    if (!bDigit)
        return false;
    return i < nStart || std::strchr("*+-/<=>!(;", t[static_cast<size_t>(i)]) != nullptr;
}

bool CFormulaCompiler::CompileComparison(int nStart, int nEnd, CFormulaNodeList& list)
{
    const std::string& t = m_strText;
    for (int i = nStart; i < nEnd; ++i) {
        const char c = t[static_cast<size_t>(i)];
        if (c == '(' || c == '"') {
            const int j = MatchForward(i, nEnd);
            if (j < 0)
                return false;
            i = j;
            continue;
        }
        const bool bNextIsEq = i + 1 < nEnd && t[static_cast<size_t>(i + 1)] == '=';
        int nOperator = -1;
        int nLength = 1;
        if (c == '>') {
            nOperator = bNextIsEq ? FC_GE : FC_GT;
        } else if (c == '<') {
            nOperator = bNextIsEq ? FC_LE : FC_LT;
        } else if (c == '=') {
            nOperator = FC_EQ;
        } else if (c == '!' && bNextIsEq) {
            nOperator = FC_NE;
        }
        if (nOperator < 0)
            continue;
        if (nOperator == FC_GE || nOperator == FC_LE || nOperator == FC_NE)
            nLength = 2;
        auto pNode = MakeNode(FN_COMPARISON);
        pNode->m_nCompare = nOperator;
        list.Add(std::move(pNode));
        return CompileAdditive(nStart, i, list) && CompileComparison(i + nLength, nEnd, list);
    }
    return CompileAdditive(nStart, nEnd, list);
}

template<typename IsOperatorAt>
int CFormulaCompiler::FindOperatorFromRight(int nStart, int nEnd, IsOperatorAt isOperatorAt) const
{
    const std::string& t = m_strText;
    for (int i = nEnd - 1; i >= nStart; --i) {
        const char c = t[static_cast<size_t>(i)];
        if (c == ')' || c == '"') {
            const int j = MatchBackward(i, nStart);
            if (j < 0)
                return kUnmatched;
            i = j;
            continue;
        }
        if (isOperatorAt(i, c))
            return i;
    }
    return kNoOperator;
}

bool CFormulaCompiler::CompileAdditive(int nStart, int nEnd, CFormulaNodeList& list)
{
    const std::string& t = m_strText;
    const int i = FindOperatorFromRight(nStart, nEnd, [&](int n, char c) {
        if ((c != '+' && c != '-') || IsExponentSign(n, nStart, nEnd))
            return false;
        // A sign after an operator belongs to the operand that follows it
        // ("2*-3", "x+-5"); the primary level turns it into a unary minus.
        return c == '+' || n == nStart || !IsOperatorChar(t[static_cast<size_t>(n - 1)]);
    });
    if (i == kUnmatched)
        return false;
    if (i == kNoOperator)
        return CompileMultiplicative(nStart, nEnd, list);
    const char c = t[static_cast<size_t>(i)];
    if (c == '-' && i == nStart) {
        auto pNode = MakeNode(FN_ARITHMETIC);
        pNode->m_nArith = FA_NEG;
        list.Add(std::move(pNode));
        return CompileComparison(i + 1, nEnd, list);
    }
    auto pNode = MakeNode(FN_ARITHMETIC);
    pNode->m_nArith = c == '+' ? FA_ADD : FA_SUB;
    list.Add(std::move(pNode));
    return CompileComparison(nStart, i, list) && CompileMultiplicative(i + 1, nEnd, list);
}

bool CFormulaCompiler::CompileMultiplicative(int nStart, int nEnd, CFormulaNodeList& list)
{
    const int i = FindOperatorFromRight(nStart, nEnd, [](int, char c) { return c == '*' || c == '/'; });
    if (i == kUnmatched)
        return false;
    if (i == kNoOperator)
        return CompilePrimary(nStart, nEnd, list);
    auto pNode = MakeNode(FN_ARITHMETIC);
    pNode->m_nArith = m_strText[static_cast<size_t>(i)] == '*' ? FA_MUL : FA_DIV;
    list.Add(std::move(pNode));
    return CompileComparison(nStart, i, list) && CompilePrimary(i + 1, nEnd, list);
}

bool CFormulaCompiler::CompilePrimary(int nStart, int nEnd, CFormulaNodeList& list)
{
    if (nStart >= nEnd)
        return false;
    const std::string& t = m_strText;
    const char c = t[static_cast<size_t>(nStart)];
    if (IsDigit(c) || c == ',')
        return CompileNumber(nStart, nEnd, list);
    if (c == '-') {
        // A sign: the unary minus of the operand that follows.
        auto pNode = MakeNode(FN_ARITHMETIC);
        pNode->m_nArith = FA_NEG;
        list.Add(std::move(pNode));
        return CompilePrimary(nStart + 1, nEnd, list);
    }
    if (c == '(') {
        const int j = MatchForward(nStart, nEnd);
        if (j != nEnd - 1)
            return false;
        return CompileComparison(nStart + 1, j, list);
    }
    if (c == '_')
        return CompileFunction(nStart, nEnd, list);
    if (c == '"')
        return CompileText(nStart, nEnd, list);
    if (t.find('.', static_cast<size_t>(nStart)) < static_cast<size_t>(nEnd))
        return CompileDotted(nStart, nEnd, list);
    return CompileName(nStart, nEnd, list);
}

bool CFormulaCompiler::CompileNumber(int nStart, int nEnd, CFormulaNodeList& list)
{
    std::string strNumber = m_strText.substr(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart));
    const size_t nComma = strNumber.find(',');
    if (nComma != std::string::npos)
        strNumber[nComma] = '.';
    char* pEnd = nullptr;
    double dValue = platform::StrToDouble(strNumber.c_str(), &pEnd);
    if (pEnd == strNumber.c_str())
        return false;
    std::string strUnit(pEnd);
    if (strUnit == ".")
        strUnit.clear();
    if (!strUnit.empty()) {
        const int nUnit = LookupUnit(strUnit.c_str());
        if (nUnit < 1)
            return false;
        dValue *= GetUnitFactor(nUnit - 1);
    }
    auto pNode = MakeNode(FN_NUMBER);
    pNode->m_dNumber = dValue;
    list.Add(std::move(pNode));
    return true;
}

bool CFormulaCompiler::CompileText(int nStart, int nEnd, CFormulaNodeList& list)
{
    const size_t nClose = m_strText.find('"', static_cast<size_t>(nStart + 1));
    if (nClose == std::string::npos || nClose >= static_cast<size_t>(nEnd))
        return false;
    auto pNode = MakeNode(FN_TEXT);
    pNode->m_strText = CString(m_strText.substr(static_cast<size_t>(nStart + 1), nClose - static_cast<size_t>(nStart + 1)));
    list.Add(std::move(pNode));
    return true;
}

bool CFormulaCompiler::CompileFunction(int nStart, int nEnd, CFormulaNodeList& list)
{
    const std::string& t = m_strText;
    const int nName = nStart + 1;
    const size_t nFound = t.find('(', static_cast<size_t>(nName));
    if (nFound == std::string::npos || nFound >= static_cast<size_t>(nEnd))
        return false;
    const int nOpen = static_cast<int>(nFound);
    const int nFunction = FindFunction(t.data() + nName, nOpen - nName);
    if (nFunction < 0)
        return false;
    auto pOwned = MakeNode(FN_FUNCTION);
    pOwned->m_nFunction = nFunction;
    CFormulaNode* pNode = list.Add(std::move(pOwned));

    // The arguments: split at the first n-1 semicolons outside brackets
    // and quotes.
    const int nArgs = GetFunctionRow(nFunction).nArgs;
    std::vector<std::pair<int, int>> args;
    if (nArgs > 0) {
        const int nClose = MatchForward(nOpen, nEnd);
        if (nClose < 0)
            return false;
        int nArgStart = nOpen + 1;
        for (int i = nOpen + 1; i < nClose && static_cast<int>(args.size()) < nArgs - 1; ++i) {
            const char c = t[static_cast<size_t>(i)];
            if (c == '(' || c == '"') {
                const int j = MatchForward(i, nClose);
                if (j < 0)
                    return false;
                i = j;
            } else if (c == ';') {
                args.emplace_back(nArgStart, i);
                nArgStart = i + 1;
            }
        }
        if (static_cast<int>(args.size()) != nArgs - 1 || nArgStart >= nClose)
            return false;
        args.emplace_back(nArgStart, nClose);
    }

    if (!AppendHiddenOperands(nFunction, list))
        return false;

    bool bOk = true;
    for (const auto& [nArgStart, nArgEnd] : args) {
        auto pArg = std::make_unique<CFormulaNodeList>();
        if (!CompileComparison(nArgStart, nArgEnd, *pArg))
            bOk = false;
        pNode->m_Args.push_back(std::move(pArg));
    }
    return bOk;
}
