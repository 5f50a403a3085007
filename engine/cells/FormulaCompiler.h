// CFormulaCompiler: one compile of one formula text, the working half of
// CFormulaEngine::Compile. Internal to this folder: the engine and the
// reference resolver use it; everyone else calls the engine.
#pragma once

#include <string>

#include "engine/cells/FormulaEngine.h"

// Spaces removed and A-Z lower-cased outside double quotes (each quote
// toggles; the quotes stay in the text).
std::string NormaliseFormulaText(const std::string& strText);

class CFormulaCompiler {
public:
    // strText is already normalised (no spaces, lower case outside quotes).
    CFormulaCompiler(CFormulaEngine& engine, std::string strText);

    // The four levels. Each compiles the stretch [nStart, nEnd) of the text
    // and appends its nodes to the list; false on failure (the list then
    // holds a partial result that the caller throws away).
    bool CompileComparison(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompileAdditive(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompileMultiplicative(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompilePrimary(int nStart, int nEnd, CFormulaNodeList& list);

private:
    bool CompileNumber(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompileText(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompileFunction(int nStart, int nEnd, CFormulaNodeList& list);
    // Names and dotted references (ReferenceResolver.cpp).
    bool CompileName(int nStart, int nEnd, CFormulaNodeList& list);
    bool CompileDotted(int nStart, int nEnd, CFormulaNodeList& list);
    // Hidden operands and extra references of a function call
    // (ReferenceResolver.cpp).
    bool AppendHiddenOperands(int nFunction, CFormulaNodeList& list);

    // The position of the bracket or quote that closes the one at nPos:
    // MatchForward from a '(' or a quote, MatchBackward from a ')' or a
    // quote; -1 when it is not closed inside the stretch. Quoted text inside
    // brackets is skipped, so brackets in texts do not count.
    int MatchForward(int nPos, int nEnd) const;
    int MatchBackward(int nPos, int nStart) const;
    // The rightmost operator of the stretch outside brackets and quotes,
    // scanning from the right: kNoOperator when there is none, kUnmatched
    // when a bracket or quote does not close. IsOperatorAt says which
    // characters count.
    static constexpr int kNoOperator = -1;
    static constexpr int kUnmatched = -2;
    template<typename IsOperatorAt>
    int FindOperatorFromRight(int nStart, int nEnd, IsOperatorAt isOperatorAt) const;
    // A '+' or '-' at nPos that belongs to a number's exponent ("1e-5").
    bool IsExponentSign(int nPos, int nStart, int nEnd) const;

    CFormulaEngine& m_Engine;
    std::string m_strText;
};
