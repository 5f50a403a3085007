// The formula compiler against its splitting rules written the naive way:
// each level rescans its stretch for its operator, matching brackets as it
// goes, and recurses into the parts. Random formulas of numbers, operators,
// signs, exponents and brackets, well formed or broken, must compile and
// evaluate to what the naive rules give, or fail where they fail.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/FormulaEngine.h"
#include "platform/base/NumberText.h"

namespace {

// The rules evaluated directly: a value, or failure (a text the compiler
// refuses, or a division by zero).
class NaiveRules {
public:
    explicit NaiveRules(const std::string& strText)
        : m_t(strText)
    {
    }

    // Walks the text once from the top rule down. An object serves for one evaluation, since m_bOk
    // is not set back to true; when the result is false, dValue means nothing.
    bool Evaluate(double& dValue)
    {
        // A leading '=' locks the cell and is no part of the formula.
        const int nStart = !m_t.empty() && m_t[0] == '=' ? 1 : 0;
        dValue = Comparison(nStart, static_cast<int>(m_t.size()));
        return m_bOk;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // strchr also finds the terminating zero of its string, so '\0' has to be ruled out first.
    static bool IsOperatorChar(char c) { return c != '\0' && std::strchr("*+-/<=>", c) != nullptr; }

    // Failure is sticky: the 0.0 returned is a filler, and callers look at m_bOk before they go on
    // or leave it to Evaluate to report.
    double Fail()
    {
        m_bOk = false;
        return 0.0;
    }

    // The bracket closing (opening) the one at i inside [s, e), or -1.
    int Forward(int i, int e) const
    {
        int nDepth = 0;
        for (; i < e; ++i) {
            nDepth += m_t[i] == '(' ? 1 : m_t[i] == ')' ? -1 : 0;
            if (nDepth == 0)
                return i;
        }
        return -1;
    }
    // The mirror of Forward for the scans that run from the right: in "2*(3+4)" it goes from 6 to
    // 2. The caller's loop then steps past the opening bracket.
    int Backward(int i, int s) const
    {
        int nDepth = 0;
        for (; i >= s; --i) {
            nDepth += m_t[i] == ')' ? 1 : m_t[i] == '(' ? -1 : 0;
            if (nDepth == 0)
                return i;
        }
        return -1;
    }

    // Tells whether the sign at n belongs to a number such as 1e-5 and must not split the text. In
    // "2*1e-5" the sign is at 4, 'e' stands before it and a digit after; the walk back passes '1'
    // and stops at '*', so it is an exponent. In "x1e-5" the walk stops at 'x', and the sign is a
    // minus.
    bool IsExponentSign(int n, int s, int e) const
    {
        if (n - 1 <= s || n + 1 >= e || m_t[n - 1] != 'e' || !IsDigit(m_t[n + 1]))
            return false;
        int i = n - 2;
        bool bDigit = false;
        for (; i >= s && (IsDigit(m_t[i]) || m_t[i] == '.' || m_t[i] == ','); --i)
            bDigit = bDigit || IsDigit(m_t[i]);
        return bDigit && (i < s || std::strchr("*+-/<=>!(;", m_t[i]) != nullptr);
    }

    // Splits at the first comparison outside brackets and hands the rest to itself, so comparisons
    // group from the right: "3>2>1" is 3>(2>1), that is 3>1, which gives 1; grouped from the left
    // it would be 1>1 and give 0. A text without a comparison goes on to Additive.
    double Comparison(int s, int e)
    {
        for (int i = s; i < e && m_bOk; ++i) {
            if (m_t[i] == '(') {
                // An opening bracket with no partner fails here. A stray closing one is passed
                // over and fails later, when a scan from the right finds no opening bracket for
                // it.
                const int j = Forward(i, e);
                if (j < 0)
                    return Fail();
                i = j;
                continue;
            }
            // The numbers index results[] below. A '!' without '=' is no operator and stays in the
            // operand, where Primary refuses it.
            const bool bEq = i + 1 < e && m_t[i + 1] == '=';
            int nOp = -1;
            if (m_t[i] == '>')
                nOp = bEq ? 1 : 0;
            else if (m_t[i] == '<')
                nOp = bEq ? 3 : 2;
            else if (m_t[i] == '=')
                nOp = 4;
            else if (m_t[i] == '!' && bEq)
                nOp = 5;
            if (nOp < 0)
                continue;
            const int nLength = (nOp == 1 || nOp == 3 || nOp == 5) ? 2 : 1;
            const double a = Additive(s, i);
            if (!m_bOk)
                return 0.0;
            const double b = Comparison(i + nLength, e);
            // Equality has a tolerance, and the strict comparisons need a difference beyond it: 1
            // and 1.000001 are equal, so ">=" gives 1 and ">" gives 0. Between two infinities of
            // the same sign the difference is NaN, and just "!=" holds.
            const bool bEqual = std::fabs(a - b) <= 0.00001;
            const bool results[] = {a - b > 0.00001, bEqual || a - b > 0.00001,
                                    b - a > 0.00001, bEqual || b - a > 0.00001,
                                    bEqual,          !bEqual};
            return results[nOp] ? 1.0 : 0.0;
        }
        return m_bOk ? Additive(s, e) : 0.0;
    }

    // Splits at the last sign that is a true operator, which groups from the left: "7-2-1" is
    // (7-2)-1 = 4. The left part goes back to Comparison, the right part holds no further split
    // and goes to Multiplicative.
    double Additive(int s, int e)
    {
        for (int n = e - 1; n >= s; --n) {
            const char c = m_t[n];
            if (c == ')') {
                n = Backward(n, s);
                if (n < 0)
                    return Fail();
                continue;
            }
            if ((c != '+' && c != '-') || IsExponentSign(n, s, e))
                continue;
            // A minus right after an operator is the sign of its operand: in "2--1" the scan skips
            // the second minus, splits at the first and gets 2-(-1) = 3. A plus gets no such
            // treatment, so "2*+3" splits there and fails on the unfinished "2*".
            if (c == '-' && n != s && IsOperatorChar(m_t[n - 1]))
                continue;
            // A minus at the start negates everything after it that was not split off already:
            // "-2*3" is -(2*3). Zero is returned as plain 0.0, so no -0.0 arises.
            if (c == '-' && n == s) {
                const double a = Comparison(s + 1, e);
                return a == 0.0 ? 0.0 : -a;
            }
            const double a = Comparison(s, n);
            if (!m_bOk)
                return 0.0;
            const double b = Multiplicative(n + 1, e);
            return c == '+' ? a + b : a - b;
        }
        return Multiplicative(s, e);
    }

    // The last '*' or '/' splits, so "8/4/2" is (8/4)/2 = 1. Signs were dealt with in Additive,
    // which is why the right part can go straight to Primary.
    double Multiplicative(int s, int e)
    {
        for (int n = e - 1; n >= s; --n) {
            const char c = m_t[n];
            if (c == ')') {
                n = Backward(n, s);
                if (n < 0)
                    return Fail();
                continue;
            }
            if (c != '*' && c != '/')
                continue;
            const double a = Comparison(s, n);
            if (!m_bOk)
                return 0.0;
            const double b = Primary(n + 1, e);
            if (c == '*')
                return a * b;
            return b == 0.0 ? Fail() : a / b;
        }
        return Primary(s, e);
    }

    double Primary(int s, int e)
    {
        // An empty stretch is a missing operand: this is where "1+", "+5" and "()" end.
        if (s >= e || !m_bOk)
            return Fail();
        const char c = m_t[s];
        if (c == '-') {
            const double a = Primary(s + 1, e);
            return a == 0.0 ? 0.0 : -a;
        }
        // The bracket must close at the very end of the stretch: in "(1)2" it closes at 2 while
        // the stretch ends at 3, so the text is refused.
        if (c == '(')
            return Forward(s, e) == e - 1 ? Comparison(s + 1, e - 1) : Fail();
        if (!IsDigit(c) && c != ',')
            return Fail();
        // Just the first comma becomes a point: ",5" reads as 0.5, while "1,2,3" turns into
        // "1.2,3", stops at the second comma and fails.
        std::string strNumber = m_t.substr(s, e - s);
        const size_t nComma = strNumber.find(',');
        if (nComma != std::string::npos)
            strNumber[nComma] = '.';
        char* pEnd = nullptr;
        const double d = platform::StrToDouble(strNumber.c_str(), &pEnd);
        // No unit is made of these characters; a lone trailing '.' is dropped.
        if (pEnd == strNumber.c_str() || !(*pEnd == '\0' || std::strcmp(pEnd, ".") == 0))
            return Fail();
        return d;
    }

    std::string m_t;
    bool m_bOk = true;
};

// A formula from a small grammar, then perhaps damaged by a few edits.
class FormulaMaker {
public:
    explicit FormulaMaker(unsigned nSeed)
        : m_Random(nSeed)
    {
    }

    std::string Make()
    {
        std::string strText = Expression(0);
        const int nEdits = Pick(3);
        // The check for an empty text matters: erasing may remove the last character, and Pick(0)
        // would divide by zero.
        for (int i = 0; i < nEdits && !strText.empty(); ++i) {
            const size_t nPos = static_cast<size_t>(Pick(static_cast<int>(strText.size())));
            const char c = "()+-*/<>=!e.,0123"[Pick(17)];
            switch (Pick(3)) {
            case 0:
                strText.erase(nPos, 1);
                break;
            case 1:
                strText.insert(nPos, 1, c);
                break;
            default:
                strText[nPos] = c;
                break;
            }
        }
        return strText;
    }

private:
    // Gives 0 to n - 1; n must be above zero. The counts passed as plain numbers (17, 16 and 11)
    // must follow the tables they index.
    int Pick(int n) { return static_cast<int>(m_Random() % static_cast<unsigned>(n)); }

    // Beyond depth 3 the choice is between the two number cases, which ends the recursion through
    // brackets and signs.
    std::string Operand(int nDepth)
    {
        static const char* const kNumbers[] = {"0",   "1",    "2",  "7",  "2.5", "0,5",
                                               "1e2", "1e-1", "3.", "12", "0.25"};
        switch (Pick(nDepth > 3 ? 2 : 4)) {
        case 0:
        case 1:
            return kNumbers[Pick(11)];
        case 2:
            return "(" + Expression(nDepth + 1) + ")";
        default:
            return "-" + Operand(nDepth + 1);
        }
    }

    std::string Expression(int nDepth)
    {
        // The last entries are awkward on purpose: "-1e-" followed by 7 makes the exponent of
        // "2-1e-7", and "+(" opens a bracket that nothing here closes.
        static const char* const kOperators[] = {
            "+", "-", "*", "/", "<", ">", "=", "<=", ">=", "!=", "+-", "*-", "--", "/-", "-1e-", "+("};
        std::string strText = Operand(nDepth);
        const int nCount = Pick(nDepth > 2 ? 2 : 5);
        for (int i = 0; i < nCount; ++i)
            strText += kOperators[Pick(16)] + Operand(nDepth + 1);
        return strText;
    }

    std::mt19937 m_Random;
};

TEST(FormulaSplittingRules, CompilerFollowsTheNaiveRules)
{
    CFormulaEngine& engine = GetFormulaEngine();
    engine.Reset();
    FormulaMaker maker(20240611);
    int nCompiled = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string strText = maker.Make();
        SCOPED_TRACE(strText);
        double dExpected = 0.0;
        NaiveRules rules(strText);
        const bool bExpected = rules.Evaluate(dExpected);

        auto pList = engine.Compile(strText.c_str(), nullptr, nullptr);
        bool bOk = false;
        double dValue = 0.0;
        if (pList != nullptr) {
            nCompiled++;
            // The flag belongs to the engine, so it is set before the evaluation, read after it,
            // and set again to leave no failure behind. A null list counts as a failure.
            engine.SetOk(TRUE);
            dValue = engine.Evaluate(pList.get()).m_dNumber;
            bOk = engine.IsOk() != FALSE;
            engine.SetOk(TRUE);
        }
        ASSERT_EQ(bOk, bExpected);
        // NaN is unequal to itself and needs its own way out. Other values must match exactly,
        // without a tolerance, so the order of the operations counts too.
        if (bOk && !(std::isnan(dValue) && std::isnan(dExpected))) {
            ASSERT_EQ(dValue, dExpected);
        }
    }
    // A good share of the formulas must compile, or little is compared.
    EXPECT_GT(nCompiled, 5000);
}

}  // namespace
