// Recursive-descent evaluator of #if expressions. Arithmetic wraps (done on
// unsigned 64-bit values) so that no input reaches undefined behaviour.
#include "tools/rc/ConditionExpression.h"

#include <limits>

namespace krc {

namespace {

// Parses and computes in one pass, without building a tree. Each precedence level is a method that
// calls the next tighter one, from Conditional down to Primary, and all of them advance the shared
// m_pos. The live flag travels down with the calls: an operand that C would skip must still be
// parsed to get past its tokens, but its division by zero is not reported. Syntax errors are
// reported in skipped operands too.
constexpr int kMaxNesting = 200;

// Serves a single Run, since m_pos is never reset. Tokens and location are held by reference and
// must outlive the object.
class Evaluator {
public:
    Evaluator(const std::vector<Token>& tokens, const SourceLocation& location)
        : m_tokens(tokens)
        , m_location(location)
    {
    }

    // The whole list must be used up: "1 2" yields 1 and then fails at the 2.
    int64_t Run()
    {
        if (m_tokens.empty())
            Fail("#if with no expression");
        int64_t value = Conditional(true);
        if (m_pos < m_tokens.size())
            Fail("unexpected '" + m_tokens[m_pos].text + "' in #if expression");
        return value;
    }

private:
    // Being noreturn, it lets Primary end in a call to Fail without a return value.
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(m_location, message); }

    // Consumes nothing on a mismatch, so callers can try one operator after another.
    bool Accept(const char* punct)
    {
        if (m_pos < m_tokens.size() && m_tokens[m_pos].IsPunct(punct)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Wrap and U convert modulo 2^64. Sums, differences and products go through them, so the
    // largest value plus 1 becomes the smallest instead of overflowing a signed type.
    static int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }
    static uint64_t U(int64_t v) { return static_cast<uint64_t>(v); }

    // Both arms are parsed, but only the chosen one stays live: "1 ? 2 : 1/0" is 2. Recursion for
    // the last arm groups to the right, so "0 ? 1 : 0 ? 2 : 3" is 3.
    int64_t Conditional(bool live)
    {
        int64_t cond = LogicalOr(live);
        if (!Accept("?"))
            return cond;
        int64_t a = Conditional(live && cond != 0);
        if (!Accept(":"))
            Fail("'?' without ':' in #if expression");
        int64_t b = Conditional(live && cond == 0);
        return cond != 0 ? a : b;
    }

    // Once the left side is nonzero, the right one is parsed with live off: "1 || 1/0" is 1.
    // Without an operator the value passes through unchanged, so "5" stays 5 and is not reduced to
    // 1.
    int64_t LogicalOr(bool live)
    {
        int64_t v = LogicalAnd(live);
        while (Accept("||")) {
            int64_t r = LogicalAnd(live && v == 0);
            v = (v != 0 || r != 0) ? 1 : 0;
        }
        return v;
    }

    // The mirror image of LogicalOr: a zero on the left switches the right side off, so "0 && 1/0"
    // is 0.
    int64_t LogicalAnd(bool live)
    {
        int64_t v = BitOr(live);
        while (Accept("&&")) {
            int64_t r = BitOr(live && v != 0);
            v = (v != 0 && r != 0) ? 1 : 0;
        }
        return v;
    }

    int64_t BitOr(bool live)
    {
        int64_t v = BitXor(live);
        while (Accept("|"))
            v = Wrap(U(v) | U(BitXor(live)));
        return v;
    }

    int64_t BitXor(bool live)
    {
        int64_t v = BitAnd(live);
        while (Accept("^"))
            v = Wrap(U(v) ^ U(BitAnd(live)));
        return v;
    }

    int64_t BitAnd(bool live)
    {
        int64_t v = Equality(live);
        while (Accept("&"))
            v = Wrap(U(v) & U(Equality(live)));
        return v;
    }

    int64_t Equality(bool live)
    {
        int64_t v = Relational(live);
        for (;;) {
            if (Accept("=="))
                v = v == Relational(live) ? 1 : 0;
            else if (Accept("!="))
                v = v != Relational(live) ? 1 : 0;
            else
                return v;
        }
    }

    // Groups from the left, as in C: "3 > 2 > 1" compares 1 > 1 and gives 0.
    int64_t Relational(bool live)
    {
        int64_t v = Shift(live);
        for (;;) {
            if (Accept("<="))
                v = v <= Shift(live) ? 1 : 0;
            else if (Accept(">="))
                v = v >= Shift(live) ? 1 : 0;
            else if (Accept("<"))
                v = v < Shift(live) ? 1 : 0;
            else if (Accept(">"))
                v = v > Shift(live) ? 1 : 0;
            else
                return v;
        }
    }

    int64_t Shift(bool live)
    {
        int64_t v = Additive(live);
        for (;;) {
            bool left = Accept("<<");
            if (!left && !Accept(">>"))
                return v;
            int64_t count = Additive(live);
            // C++ leaves such counts undefined; here they give 0, so "1 << 64" is 0.
            if (count < 0 || count > 63) {
                v = 0;
            } else if (left) {
                v = Wrap(U(v) << count);
            } else {
                v = v >> count;  // arithmetic shift, defined since C++20
            }
        }
    }

    int64_t Additive(bool live)
    {
        int64_t v = Multiplicative(live);
        for (;;) {
            if (Accept("+"))
                v = Wrap(U(v) + U(Multiplicative(live)));
            else if (Accept("-"))
                v = Wrap(U(v) - U(Multiplicative(live)));
            else
                return v;
        }
    }

    int64_t Multiplicative(bool live)
    {
        int64_t v = Unary(live);
        for (;;) {
            bool mul = Accept("*");
            bool div = !mul && Accept("/");
            bool mod = !mul && !div && Accept("%");
            if (!mul && !div && !mod)
                return v;
            int64_t r = Unary(live);
            if (mul) {
                v = Wrap(U(v) * U(r));
            } else if (r == 0) {
                if (live)
                    Fail("division by zero in #if expression");
                // The placeholder cannot affect the result, because the operator that switched
                // live off ignores this operand's value.
                v = 0;
            } else if (v == std::numeric_limits<int64_t>::min() && r == -1) {
                // The smallest value divided by -1 does not fit in 64 bits and would be undefined.
                // The quotient wraps back to the same value and the remainder is 0.
                v = div ? v : 0;
            } else {
                v = div ? v / r : v % r;
            }
        }
    }

    int64_t Unary(bool live)
    {
        // Prefix operators and parentheses both come through here once per level, so long runs of
        // "!" or "(" end in an error at level 201 rather than using up the stack.
        if (++m_depth > kMaxNesting)
            Fail("#if expression nested too deeply");
        int64_t v = 0;
        if (Accept("!"))
            v = Unary(live) == 0 ? 1 : 0;
        else if (Accept("~"))
            v = Wrap(~U(Unary(live)));
        else if (Accept("-"))
            v = Wrap(0 - U(Unary(live)));
        else if (Accept("+"))
            v = Unary(live);
        else
            v = Primary(live);
        --m_depth;
        return v;
    }

    int64_t Primary(bool live)
    {
        if (m_pos >= m_tokens.size())
            Fail("#if expression ends too early");
        const Token& t = m_tokens[m_pos];
        if (t.kind == TokenKind::Number) {
            ++m_pos;
            return t.number;
        }
        if (t.kind == TokenKind::Identifier) {  // not a macro: 0, as in C
            ++m_pos;
            return 0;
        }
        if (Accept("(")) {
            // Parentheses start again at the loosest level and pass live on, so a division inside
            // a skipped group stays silent.
            int64_t v = Conditional(live);
            if (!Accept(")"))
                Fail("missing ')' in #if expression");
            return v;
        }
        Fail("unexpected '" + t.text + "' in #if expression");
    }

    const std::vector<Token>& m_tokens;
    const SourceLocation& m_location;
    size_t m_pos = 0;
    // Unary calls now in progress, not a total: it drops again as each one returns.
    int m_depth = 0;
};

}  // namespace

int64_t EvaluateCondition(const std::vector<Token>& tokens, const SourceLocation& location)
{
    return Evaluator(tokens, location).Run();
}

}  // namespace krc
