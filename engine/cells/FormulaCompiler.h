// CFormulaCompiler: one compile of one formula text, the working half of
// CFormulaEngine::Compile. Only the engine uses the class; everyone else
// calls the engine. NormaliseFormulaText also serves the reference texts
// that the shapes resolve outside a compile.
#pragma once

#include <climits>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaTemplates.h"

// Spaces removed and A-Z lower-cased outside double quotes (each quote
// toggles; the quotes stay in the text).
std::string NormaliseFormulaText(const std::string& strText);
// The same into strOut, whose room is reused.
void NormaliseFormulaText(std::string_view strText, std::string& strOut);

// The compiler works in time linear in the text's length and with a call
// stack bounded by the nesting of brackets and function arguments, which
// may not exceed CFormulaEngine::kMaxNesting. Before compiling it pairs the
// brackets and quotes of the whole text once and records, for every
// position, where the next operator of each level lies; a text whose
// brackets or quotes do not pair cannot compile and is refused there.
// Chains of operators, signs and shape steps ("parent.") are loops.
// Where the operators are, per position of the text outside quotes.
struct CFormulaCompileSlot {
    int nPartner = -1;  // the other bracket or quote of a pair
    // The first comparison operator here or further right at this level;
    // past every position when the text has none.
    int nNextComparison = INT_MAX;
    int nPrevAdditive = -1;        // the last '+' or '-' operator here or further left at this level
    int nPrevMultiplicative = -1;  // the same for '*' and '/'
};

// A right operand put off until the operators and left operands before it
// are in the list.
struct CFormulaCompilePending {
    int nStart = 0;
    int nEnd = 0;
    int nLevel = 0;
};

// A list being compiled: its own nodes, and apart from them what its calls
// and texts reach (argument tables, the arguments' nodes, characters), so
// that a node added after a call moves nothing. Until AppendTo joins the
// two, own nodes reach into the tail by the distance from its start.
struct CFormulaListBuilder {
    CFormulaVector<CFormulaNode> own;
    CFormulaVector<CFormulaNode> tail;

    int GetSize() const { return static_cast<int>(own.size()); }
    CFormulaNode* GetAt(int i) { return &own[static_cast<size_t>(i)]; }
    size_t GetBlockSize() const { return own.size() + tail.size(); }
    // Appends a node of the kind; its address holds until the next Add.
    CFormulaNode* Add(int32_t nKind);
    void AddText(std::string_view text);
    // Appends the own nodes and then the tail to the block, each own node
    // then reaching what it reaches from its place.
    void AppendTo(CFormulaVector<CFormulaNode>& block) const;
    void Clear();
};

// The working tables of a compile. The engine keeps them between compiles,
// so that a compile allocates only what it hands out.
struct CFormulaCompileScratch {
    std::string text;  // the normalised text
    std::vector<CFormulaCompileSlot> slots;
    std::vector<int> open;
    std::vector<CFormulaCompilePending> pending;
    // The stretches of the arguments of the calls being compiled.
    std::vector<std::pair<int, int>> args;
    // The form of the text, for the templates.
    CFormulaForm form;
    // The lists being built, one per level of function arguments; a deque,
    // so that a deeper level added leaves the outer ones in place.
    std::deque<CFormulaListBuilder> lists;

    // Frees what an unusually long text grew and empties the stacks.
    void Trim();
};

class CFormulaCompiler {
public:
    // Works in the tables given, whose text is the normalised formula (no
    // spaces, lower case outside quotes), and gives them to the engine when
    // it is destroyed.
    CFormulaCompiler(CFormulaEngine& engine, std::unique_ptr<CFormulaCompileScratch> pScratch);
    ~CFormulaCompiler();
    CFormulaCompiler(const CFormulaCompiler&) = delete;
    CFormulaCompiler& operator=(const CFormulaCompiler&) = delete;

    // The normalised text.
    const std::string& GetText() const { return m_strText; }
    // Compiles the stretch [nStart, nEnd) of the text at the comparison
    // level into the list: false on failure (the list is then left as it
    // was).
    bool Compile(int nStart, int nEnd, CFormulaNodeList& list);

private:
    using Slot = CFormulaCompileSlot;
    using Pending = CFormulaCompilePending;

    // Fills the slots; false when the brackets or quotes do not pair.
    bool Prepare();
    // The builder of the next level of function arguments, emptied; the
    // compile of an argument goes between these two.
    CFormulaListBuilder& BeginList();
    void EndList();
    bool IsComparisonAt(int nPos) const;
    bool IsAdditiveAt(int nPos) const;
    // A '+' or '-' at nPos that belongs to a number's exponent ("1e-5").
    bool IsExponentSign(int nPos) const;

    // The levels. Each compiles the stretch [nStart, nEnd) and appends its
    // nodes to the list in prefix order; false on failure.
    // A bracketed stretch or a function argument, one level deeper.
    bool CompileNested(int nStart, int nEnd, CFormulaListBuilder& list);
    bool CompileComparison(int nStart, int nEnd, CFormulaListBuilder& list);
    // The additive and multiplicative levels down to the primaries.
    bool CompileArithmetic(int nStart, int nEnd, CFormulaListBuilder& list);
    bool CompilePrimary(int nStart, int nEnd, CFormulaListBuilder& list);
    bool CompilePrimaryChain(int nStart, int nEnd, CFormulaListBuilder& list);

    bool CompileNumber(int nStart, int nEnd, CFormulaListBuilder& list);
    bool CompileText(int nStart, int nEnd, CFormulaListBuilder& list);
    bool CompileFunction(int nStart, int nEnd, CFormulaListBuilder& list);
    // Names and dotted references (FormulaCompilerNames.cpp), bound through
    // the process's name resolver (NameResolver.h). A dotted reference
    // either ends in a cell (kDone), or steps into another owner (kShape):
    // the current owner is then that owner and the primary goes on at nNext.
    enum class DottedStep { kFail, kDone, kShape };
    bool CompileName(int nStart, int nEnd, CFormulaListBuilder& list);
    DottedStep CompileDotted(int nStart, int nEnd, CFormulaListBuilder& list, int& nNext);
    // Hidden operands and extra references of a function call
    // (FormulaCompilerNames.cpp).
    bool AppendHiddenOperands(int nFunction, CFormulaListBuilder& list);
    // Records a step into another owner for the template being kept.
    void RecordStep(CFormulaTemplateRecorder& recorder, const CDottedLeft& left, int nStart, int nDot);

    // The position of the bracket or quote that closes the one at nPos when
    // it lies before nEnd, else -1.
    int MatchForward(int nPos, int nEnd) const;
    // The first comparison operator of the stretch, or -1.
    int FirstComparison(int nStart, int nEnd) const;
    // The rightmost operator of the level in the stretch, or -1.
    int RightmostAdditive(int nStart, int nEnd) const;
    int RightmostMultiplicative(int nStart, int nEnd) const;
    // The first c in [nStart, nEnd), quotes and brackets included, or -1.
    int FindChar(char c, int nStart, int nEnd) const;

    CFormulaEngine& m_Engine;
    std::unique_ptr<CFormulaCompileScratch> m_pScratch;
    const std::string& m_strText;
    std::vector<Slot>& m_Slots;
    std::vector<Pending>& m_Pending;
    int m_nDepth = 0;         // brackets and argument lists entered
    size_t m_nListLevel = 0;  // lists being built inside one another
};
