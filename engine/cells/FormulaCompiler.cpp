// The compiling half of CFormulaEngine: object-id renumbering, normalising,
// the comparison, additive, multiplicative and primary levels, numbers with
// units, text literals and function calls. Names and dotted references are
// compiled in FormulaCompilerNames.cpp.
#include "engine/cells/FormulaCompiler.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/cells/Cell.h"
#include "engine/cells/CellOwner.h"
#include "engine/cells/DependencySink.h"
#include "engine/cells/FormulaContext.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/IdMap.h"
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

}  // namespace

std::string NormaliseFormulaText(const std::string& strText)
{
    std::string strOut;
    NormaliseFormulaText(strText, strOut);
    return strOut;
}

void NormaliseFormulaText(std::string_view strText, std::string& strOut)
{
    // Per character: its lower case, and whether it is a space or a quote,
    // which the text's plain copy below cannot handle.
    struct Table {
        char lower[256] = {};
        uint8_t special[256] = {};
        constexpr Table()
        {
            for (int c = 0; c < 256; ++c)
                lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            special[static_cast<unsigned char>(' ')] = 1;
            special[static_cast<unsigned char>('"')] = 1;
        }
    };
    static constexpr Table kTable;

    // Most texts have neither spaces nor quotes: one pass lowers them.
    strOut.resize(strText.size());
    char* pOut = strOut.data();
    uint8_t nSpecial = 0;
    for (size_t i = 0; i < strText.size(); ++i) {
        const auto c = static_cast<unsigned char>(strText[i]);
        pOut[i] = kTable.lower[c];
        nSpecial |= kTable.special[c];
    }
    if (nSpecial == 0)
        return;

    // Written through a pointer and cut to length: the text only shrinks.
    bool bQuoted = false;
    for (char c : strText) {
        if (c == '"')
            bQuoted = !bQuoted;
        if (!bQuoted) {
            if (c == ' ')
                continue;
            c = kTable.lower[static_cast<unsigned char>(c)];
        }
        *pOut++ = c;
    }
    strOut.resize(static_cast<size_t>(pOut - strOut.data()));
}

namespace {

// Renumbers every "ObjID<n>." through the id map. False when some n is not
// in the map (the compile then fails). bStore tells whether the whole text
// was scanned and something was rewritten, so the cell should keep the text.
// The text is rebuilt once, so that many references cost linear time.
bool RenumberObjectIds(std::string& strText, const CIdMap& map, bool& bStore)
{
    bStore = false;
    bool bRewritten = false;
    bool bWhole = true;
    std::string strOut;
    size_t nCopied = 0;
    size_t nPos = 0;
    while ((nPos = strText.find("ObjID", nPos)) != std::string::npos) {
        const size_t nDigits = nPos + 5;
        const size_t nDot = strText.find('.', nDigits);
        // A missing '.' or a zero id: rewriting stops; the text is compiled,
        // not stored.
        if (nDot == std::string::npos) {
            bWhole = false;
            break;
        }
        const std::string strNumber = strText.substr(nDigits, nDot - nDigits);
        const long nOld = platform::StrToLong(strNumber.c_str());
        if (nOld == 0) {
            bWhole = false;
            break;
        }
        int32_t nNew = 0;
        if (nOld < INT32_MIN || nOld > INT32_MAX || !map.Lookup(static_cast<int32_t>(nOld), &nNew))
            return false;
        strOut.append(strText, nCopied, nDigits - nCopied);
        strOut += platform::Format("%d", nNew);
        nCopied = nDot;
        nPos = nDot;
        bRewritten = true;
    }
    if (bRewritten) {
        strOut.append(strText, nCopied, std::string::npos);
        strText = std::move(strOut);
    }
    bStore = bRewritten && bWhole;
    return true;
}

CFormulaContext* ContextOf(CCellOwner* pShape)
{
    return pShape != nullptr ? pShape->GetFormulaContext() : nullptr;
}

}  // namespace

namespace {

// The engine's working tables, or new ones when a compile runs inside
// another and has them already.
std::unique_ptr<CFormulaCompileScratch> TakeScratch(std::unique_ptr<CFormulaCompileScratch>& pKept)
{
    if (pKept)
        return std::move(pKept);
    return std::make_unique<CFormulaCompileScratch>();
}

}  // namespace

std::unique_ptr<CFormulaNodeList> CFormulaEngine::Compile(const CString& strFormula, CCell* pCell,
                                                          CCellOwner* pShape)
{
    if (strFormula.IsEmpty())
        return nullptr;

    // The text is copied only when ids are renumbered in it.
    const std::string* pText = &strFormula.str();
    std::string strRenumbered;
    CFormulaContext* pContext = ContextOf(pShape);
    // The registry's tables are large, and their lookups mostly miss the
    // cache: the cell's own are fetched while the text is read and bound,
    // the references' all at once before they are registered.
    if (CDependencySink* pSink = pContext != nullptr ? pContext->GetDependencySink() : nullptr)
        pSink->Prefetch(pCell);
    CIdMap* pMap = pContext != nullptr ? pContext->GetIdMap() : nullptr;
    if (pMap != nullptr && (pCell == nullptr || !pMap->WasRenumbered(pCell))
        && pText->find("ObjID") != std::string::npos) {
        strRenumbered = *pText;
        bool bStore = false;
        if (!RenumberObjectIds(strRenumbered, *pMap, bStore))
            return nullptr;
        if (bStore && pCell != nullptr) {
            pCell->SetFormulaTextRaw(CString(strRenumbered));
            pMap->MarkRenumbered(pCell);
        }
        pText = &strRenumbered;
    }

    // The engine's working tables (new ones for a compile inside another),
    // given back however the compile ends.
    std::unique_ptr<CFormulaCompileScratch> pScratch = TakeScratch(m_pCompileScratch);
    struct ScratchReturn {
        CFormulaEngine& engine;
        std::unique_ptr<CFormulaCompileScratch>& pScratch;
        ~ScratchReturn()
        {
            if (pScratch) {
                pScratch->Trim();
                engine.m_pCompileScratch = std::move(pScratch);
            }
        }
    } scratchReturn{*this, pScratch};
    NormaliseFormulaText(*pText, pScratch->text);
    const std::string& strText = pScratch->text;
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

    // A text of a form compiled before is bound from its template; any
    // other is compiled, and its template kept.
    CFormulaTemplates& templates = CFormulaTemplates::Get();
    CFormulaForm& form = pScratch->form;
    const bool bForm = templates.IsEnabled() && pShape != nullptr && form.Scan(strText);
    std::unique_ptr<CFormulaNodeList> pList;
    if (bForm) {
        pList = templates.Instantiate(*this, strText, form, pCell, pShape);
        m_pCurrentShape = pShape;
#ifndef NDEBUG
        if (pList) {
            CFormulaCompiler compiler(*this, std::move(pScratch));
            CheckInstance(compiler, nStart, *pList);
        }
#endif
    }
    if (!pList) {
        CFormulaCompiler compiler(*this, std::move(pScratch));
        m_References.clear();
        std::optional<CFormulaTemplateRecorder> recorder;
        if (bForm)
            recorder.emplace(form);
        CFormulaTemplateRecorder* pOuter = std::exchange(m_pRecorder, recorder ? &*recorder : nullptr);
        pList = std::make_unique<CFormulaNodeList>();
        const bool bOk = compiler.Compile(nStart, static_cast<int>(strText.size()), *pList);
        m_pRecorder = pOuter;
        m_pCurrentShape = pShape;
        if (!bOk) {
            m_References.clear();
            return nullptr;
        }
        if (recorder)
            templates.Keep(*recorder, *pList);
    }

    // Hand the references read to the page's dependency registry.
    CDependencySink* pSink = pContext != nullptr ? pContext->GetDependencySink() : nullptr;
    if (pSink != nullptr && pCell != nullptr) {
        if (pSink->IsRemovalOn())
            pSink->RemoveNameReferences(pCell);
        if (!pCell->HasNoDependency()) {
            for (const CFormulaReference& ref : m_References)
                pSink->Prefetch(ref.m_pCell);
            for (const CFormulaReference& ref : m_References)
                pSink->AddCellDependency(ref.m_pCell, ref.m_pShape, pCell, pShape);
        }
    }
    m_References.clear();
    return pList;
}

#ifndef NDEBUG
void CFormulaEngine::CheckInstance(CFormulaCompiler& compiler, int nStart, const CFormulaNodeList& list)
{
    // Debug builds compile every bound template again and stop at the first
    // difference in the nodes or the references read.
    std::vector<CFormulaReference> bound;
    bound.swap(m_References);
    CFormulaTemplateRecorder* pOuter = std::exchange(m_pRecorder, nullptr);
    CFormulaNodeList compiled;
    const bool bOk = compiler.Compile(nStart, static_cast<int>(compiler.GetText().size()), compiled);
    m_pRecorder = pOuter;
    m_pCurrentShape = m_pCompilingShape;
    bool bSame = bOk && compiled.GetSize() == list.GetSize() && compiled.GetBlockSize() == list.GetBlockSize()
        && m_References.size() == bound.size();
    if (bSame && list.GetBlockSize() > 0)
        bSame = std::memcmp(compiled.GetAt(0), list.GetAt(0),
                            sizeof(CFormulaNode) * static_cast<size_t>(list.GetBlockSize()))
            == 0;
    for (size_t i = 0; bSame && i < bound.size(); ++i)
        bSame = bound[i].m_pCell == m_References[i].m_pCell && bound[i].m_pShape == m_References[i].m_pShape;
    if (!bSame) {
        std::fprintf(stderr, "formula template bound otherwise than compiled: %s\n",
                     compiler.GetText().c_str());
        std::abort();
    }
    m_References.swap(bound);
}
#endif

CFormulaCompiler::CFormulaCompiler(CFormulaEngine& engine, std::unique_ptr<CFormulaCompileScratch> pScratch)
    : m_Engine(engine)
    , m_pScratch(std::move(pScratch))
    , m_strText(m_pScratch->text)
    , m_Slots(m_pScratch->slots)
    , m_Pending(m_pScratch->pending)
{
}

CFormulaCompiler::~CFormulaCompiler()
{
    m_pScratch->Trim();
    m_Engine.m_pCompileScratch = std::move(m_pScratch);
}

void CFormulaCompileScratch::Trim()
{
    pending.clear();
    args.clear();
    // Tables grown by an unusually long text are not kept. Each compile
    // trims what it grew, and a text of ordinary length grows nothing past
    // the sizes kept.
    if (text.size() < 256)
        return;
    constexpr size_t kKept = 4096;
    if (slots.capacity() > kKept)
        std::vector<CFormulaCompileSlot>().swap(slots);
    if (pending.capacity() > kKept)
        std::vector<CFormulaCompilePending>().swap(pending);
    if (open.capacity() > kKept)
        std::vector<int>().swap(open);
    if (text.capacity() > kKept)
        std::string().swap(text);
    if (args.capacity() > kKept)
        std::vector<std::pair<int, int>>().swap(args);
    // Builders are kept for formulas of ordinary length, a few of them for
    // nested function arguments.
    constexpr size_t kKeptNodes = 1024;
    constexpr size_t kKeptLevels = 8;
    if (lists.size() > kKeptLevels)
        lists.resize(kKeptLevels);
    for (CFormulaListBuilder& builder : lists) {
        if (builder.own.capacity() > kKeptNodes)
            CFormulaVector<CFormulaNode>().swap(builder.own);
        if (builder.tail.capacity() > kKeptNodes)
            CFormulaVector<CFormulaNode>().swap(builder.tail);
    }
}

bool CFormulaCompiler::Compile(int nStart, int nEnd, CFormulaNodeList& list)
{
    if (!Prepare())
        return false;
    m_nDepth = 0;
    CFormulaListBuilder& builder = BeginList();
    const bool bOk = CompileComparison(nStart, nEnd, builder);
    if (bOk) {
        // The formula's one block, of its exact size.
        CFormulaVector<CFormulaNode> block;
        block.reserve(builder.GetBlockSize());
        builder.AppendTo(block);
        list.Assign(std::move(block), builder.GetSize());
    }
    EndList();
    return bOk;
}

// A list is built in a builder of the scratch, one per level of function
// arguments, that keeps its room from compile to compile.
CFormulaListBuilder& CFormulaCompiler::BeginList()
{
    std::deque<CFormulaListBuilder>& lists = m_pScratch->lists;
    if (m_nListLevel == lists.size())
        lists.emplace_back();
    CFormulaListBuilder& builder = lists[m_nListLevel++];
    builder.Clear();
    return builder;
}

void CFormulaCompiler::EndList()
{
    --m_nListLevel;
}

// ---------------------------------------------------------------------------
// CFormulaListBuilder

CFormulaNode* CFormulaListBuilder::Add(int32_t nKind)
{
    CFormulaNode& node = own.emplace_back();
    node.m_nKind = nKind;
    return &node;
}

void CFormulaListBuilder::AddText(std::string_view text)
{
    const size_t nChars = AppendFormulaChars(tail, text);
    CFormulaNode* pNode = Add(FN_TEXT);
    pNode->m_nLength = static_cast<int32_t>(text.size());
    pNode->m_nOffset = static_cast<int64_t>(nChars);
}

void CFormulaListBuilder::AppendTo(CFormulaVector<CFormulaNode>& block) const
{
    const size_t nBase = block.size();
    const size_t nOwn = own.size();
    block.insert(block.end(), own.begin(), own.end());
    for (size_t i = 0; i < nOwn; ++i)
        MoveFormulaReach(block[nBase + i], static_cast<int64_t>(nOwn - i));
    block.insert(block.end(), tail.begin(), tail.end());
}

void CFormulaListBuilder::Clear()
{
    own.clear();
    tail.clear();
}

// ---------------------------------------------------------------------------
// The operator tables
//
// The levels scan their stretch for operators outside brackets and quotes,
// a bracketed group or a quoted text counting as one unit. Done afresh for
// every stretch, that costs time quadratic in the text. Here the text is
// paired once: every scan starts outside brackets and quotes, where the
// pairing of the whole text is the one any scan would find, and a text
// whose brackets or quotes do not all pair could never compile, since the
// scans of the levels together meet every bracket and quote of the text.
// Each slot then says where the next operator of a level lies, jumping over
// groups and texts, and answers a scan in constant time.

bool CFormulaCompiler::Prepare()
{
    const std::string& t = m_strText;
    const int n = static_cast<int>(t.size());
    m_Slots.assign(static_cast<size_t>(n), Slot{});
    auto slot = [this](int i) -> Slot& { return m_Slots[static_cast<size_t>(i)]; };

    // Pairs, and the part of the text outside quotes.
    // Which operators stand outside quotes: the passes of a level whose
    // operators the text lacks are spared, the slots' defaults answering
    // "none" (most generated formulas are calls and references alone).
    std::vector<int>& open = m_pScratch->open;
    open.clear();
    int nQuote = -1;
    bool bArithmetic = false;
    bool bComparison = false;
    for (int i = 0; i < n; ++i) {
        const char c = t[static_cast<size_t>(i)];
        if (c == '"') {
            if (nQuote < 0) {
                nQuote = i;
            } else {
                slot(nQuote).nPartner = i;
                slot(i).nPartner = nQuote;
                nQuote = -1;
            }
        } else if (nQuote >= 0) {
            continue;
        } else if (c == '+' || c == '-' || c == '*' || c == '/') {
            bArithmetic = true;
        } else if (c == '>' || c == '<' || c == '=' || c == '!') {
            bComparison = true;
        } else if (c == '(') {
            open.push_back(i);
        } else if (c == ')') {
            if (open.empty())
                return false;
            slot(open.back()).nPartner = i;
            slot(i).nPartner = open.back();
            open.pop_back();
        }
    }
    if (nQuote >= 0 || !open.empty())
        return false;

    // Left to right: the last operator at or before each position. A ')' or
    // a closing quote carries what stood before its group; a '(' or an
    // opening quote starts afresh (the stretch inside).
    bool bQuoted = false;
    for (int i = 0; bArithmetic && i < n; ++i) {
        const char c = t[static_cast<size_t>(i)];
        Slot& s = slot(i);
        const bool bClosing = c == ')' || (c == '"' && bQuoted);
        if (c == '"')
            bQuoted = !bQuoted;
        else if (bQuoted)
            continue;
        if (bClosing) {
            const int nBefore = s.nPartner - 1;
            s.nPrevAdditive = nBefore >= 0 ? slot(nBefore).nPrevAdditive : -1;
            s.nPrevMultiplicative = nBefore >= 0 ? slot(nBefore).nPrevMultiplicative : -1;
        } else if (c == '(' || c == '"') {
            s.nPrevAdditive = -1;
            s.nPrevMultiplicative = -1;
        } else {
            const Slot* pBefore = i > 0 ? &slot(i - 1) : nullptr;
            s.nPrevAdditive = (c == '+' || c == '-') && IsAdditiveAt(i)
                ? i
                : (pBefore != nullptr ? pBefore->nPrevAdditive : -1);
            s.nPrevMultiplicative =
                (c == '*' || c == '/') ? i : (pBefore != nullptr ? pBefore->nPrevMultiplicative : -1);
        }
    }

    // Right to left: the first comparison at or after each position; a ')'
    // ends its group's stretches, so it answers itself (no operator before
    // the stretch's end).
    auto nextAfter = [&](int i) { return i < n ? slot(i).nNextComparison : n; };
    bQuoted = false;
    for (int i = n - 1; bComparison && i >= 0; --i) {
        const char c = t[static_cast<size_t>(i)];
        Slot& s = slot(i);
        if (c == '"') {
            // Scanning leftwards the closing quote comes first.
            bQuoted = !bQuoted;
            s.nNextComparison = bQuoted ? i : nextAfter(s.nPartner + 1);
            continue;
        }
        if (bQuoted)
            continue;
        if (c == '(')
            s.nNextComparison = nextAfter(s.nPartner + 1);
        else if (c == ')' || ((c == '>' || c == '<' || c == '=' || c == '!') && IsComparisonAt(i)))
            s.nNextComparison = i;
        else
            s.nNextComparison = nextAfter(i + 1);
    }
    return true;
}

bool CFormulaCompiler::IsComparisonAt(int nPos) const
{
    const std::string& t = m_strText;
    const char c = t[static_cast<size_t>(nPos)];
    if (c == '>' || c == '<' || c == '=')
        return true;
    return c == '!' && static_cast<size_t>(nPos) + 1 < t.size() && t[static_cast<size_t>(nPos) + 1] == '=';
}

bool CFormulaCompiler::IsAdditiveAt(int nPos) const
{
    const std::string& t = m_strText;
    const char c = t[static_cast<size_t>(nPos)];
    if ((c != '+' && c != '-') || IsExponentSign(nPos))
        return false;
    // A sign after an operator belongs to the operand that follows it
    // ("2*-3", "x+-5"); the primary level turns it into a unary minus. At
    // the start of a stretch a '-' is an operator all the same (see
    // RightmostAdditive).
    return c == '+' || nPos == 0 || !IsOperatorChar(t[static_cast<size_t>(nPos - 1)]);
}

bool CFormulaCompiler::IsExponentSign(int nPos) const
{
    // Stretches start at the text's start or after an operator, a '(' or a
    // ';', and end before one of those: an exponent never straddles their
    // bounds, so the whole text answers for every stretch.
    const std::string& t = m_strText;
    const int n = static_cast<int>(t.size());
    if (nPos - 1 <= 0 || nPos + 1 >= n)
        return false;
    if (t[static_cast<size_t>(nPos - 1)] != 'e' || !IsDigit(t[static_cast<size_t>(nPos + 1)]))
        return false;
    // The mantissa: digits and separators with at least one digit, standing
    // at the start of the text or right after an operator or bracket.
    int i = nPos - 2;
    bool bDigit = false;
    while (i >= 0) {
        const char c = t[static_cast<size_t>(i)];
        if (IsDigit(c))
            bDigit = true;
        else if (c != '.' && c != ',')
            break;
        --i;
    }
    if (!bDigit)
        return false;
    return i < 0 || std::strchr("*+-/<=>!(;", t[static_cast<size_t>(i)]) != nullptr;
}

int CFormulaCompiler::MatchForward(int nPos, int nEnd) const
{
    const int nPartner = m_Slots[static_cast<size_t>(nPos)].nPartner;
    return nPartner > nPos && nPartner < nEnd ? nPartner : -1;
}

int CFormulaCompiler::FirstComparison(int nStart, int nEnd) const
{
    if (nStart >= nEnd)
        return -1;
    const int i = m_Slots[static_cast<size_t>(nStart)].nNextComparison;
    return i < nEnd ? i : -1;
}

int CFormulaCompiler::RightmostAdditive(int nStart, int nEnd) const
{
    if (nStart >= nEnd)
        return -1;
    const int i = m_Slots[static_cast<size_t>(nEnd - 1)].nPrevAdditive;
    if (i >= nStart)
        return i;
    // A '-' that starts the stretch is an operator, the unary minus, even
    // after another operator.
    return m_strText[static_cast<size_t>(nStart)] == '-' ? nStart : -1;
}

int CFormulaCompiler::RightmostMultiplicative(int nStart, int nEnd) const
{
    if (nStart >= nEnd)
        return -1;
    const int i = m_Slots[static_cast<size_t>(nEnd - 1)].nPrevMultiplicative;
    return i >= nStart ? i : -1;
}

int CFormulaCompiler::FindChar(char c, int nStart, int nEnd) const
{
    if (nStart >= nEnd)
        return -1;
    const void* p = std::memchr(m_strText.data() + nStart, c, static_cast<size_t>(nEnd - nStart));
    return p != nullptr ? static_cast<int>(static_cast<const char*>(p) - m_strText.data()) : -1;
}

// ---------------------------------------------------------------------------
// The levels

bool CFormulaCompiler::CompileNested(int nStart, int nEnd, CFormulaListBuilder& list)
{
    // Deeper than this fails like any malformed text: the depth is what the
    // call stack holds, and no real formula comes near it.
    if (m_nDepth >= CFormulaEngine::kMaxNesting)
        return false;
    ++m_nDepth;
    const bool bOk = CompileComparison(nStart, nEnd, list);
    --m_nDepth;
    return bOk;
}

bool CFormulaCompiler::CompileComparison(int nStart, int nEnd, CFormulaListBuilder& list)
{
    const std::string& t = m_strText;
    // A chain a<b<c is a<(b<c): each right operand is the next round.
    for (;;) {
        const int i = FirstComparison(nStart, nEnd);
        if (i < 0)
            return CompileArithmetic(nStart, nEnd, list);
        const char c = t[static_cast<size_t>(i)];
        const bool bNextIsEq = i + 1 < nEnd && t[static_cast<size_t>(i + 1)] == '=';
        int nOperator = FC_EQ;
        if (c == '>')
            nOperator = bNextIsEq ? FC_GE : FC_GT;
        else if (c == '<')
            nOperator = bNextIsEq ? FC_LE : FC_LT;
        else if (c == '!')
            nOperator = FC_NE;
        const int nLength = (nOperator == FC_GE || nOperator == FC_LE || nOperator == FC_NE) ? 2 : 1;
        list.Add(FN_COMPARISON)->m_nCompare = nOperator;
        // The left operand holds no comparison: it goes straight to the
        // additive level.
        if (!CompileArithmetic(nStart, i, list))
            return false;
        nStart = i + nLength;
    }
}

bool CFormulaCompiler::CompileArithmetic(int nStart, int nEnd, CFormulaListBuilder& list)
{
    // The additive level splits at its rightmost operator: the left operand
    // is compiled at the additive level again, the right one at the
    // multiplicative level. The multiplicative level splits the same way,
    // its left operand going to the additive level again (where only a
    // leading minus can be found) and its right one to the primary level.
    // Operators come before their operands, so the left operands are
    // followed down at once and the right ones are put off, innermost last.
    enum { kAdditive, kMultiplicative, kPrimary };
    const std::string& t = m_strText;
    const size_t nBase = m_Pending.size();
    int nLevel = kAdditive;
    bool bOk = true;
    for (;;) {
        if (nLevel == kAdditive) {
            const int i = RightmostAdditive(nStart, nEnd);
            if (i >= 0) {
                if (t[static_cast<size_t>(i)] == '-' && i == nStart) {
                    // A leading minus covers everything up to the next
                    // operator of this level to its right, and there is none.
                    list.Add(FN_ARITHMETIC)->m_nArith = FA_NEG;
                    nStart = i + 1;
                    continue;
                }
                list.Add(FN_ARITHMETIC)->m_nArith = t[static_cast<size_t>(i)] == '+' ? FA_ADD : FA_SUB;
                m_Pending.push_back(Pending{i + 1, nEnd, kMultiplicative});
                nEnd = i;
                continue;
            }
            nLevel = kMultiplicative;
        }
        if (nLevel == kMultiplicative) {
            const int i = RightmostMultiplicative(nStart, nEnd);
            if (i >= 0) {
                list.Add(FN_ARITHMETIC)->m_nArith = t[static_cast<size_t>(i)] == '*' ? FA_MUL : FA_DIV;
                m_Pending.push_back(Pending{i + 1, nEnd, kPrimary});
                nEnd = i;
                nLevel = kAdditive;
                continue;
            }
        }
        if (!CompilePrimary(nStart, nEnd, list)) {
            bOk = false;
            break;
        }
        if (m_Pending.size() == nBase)
            break;
        const Pending next = m_Pending.back();
        m_Pending.pop_back();
        nStart = next.nStart;
        nEnd = next.nEnd;
        nLevel = next.nLevel;
    }
    m_Pending.resize(nBase);
    return bOk;
}

bool CFormulaCompiler::CompilePrimary(int nStart, int nEnd, CFormulaListBuilder& list)
{
    // Shape steps change the current shape for the rest of the primary.
    CCellOwner* pShape = m_Engine.m_pCurrentShape;
    CFormulaTemplateRecorder* pRecorder = m_Engine.m_pRecorder;
    if (pRecorder != nullptr)
        pRecorder->Enter();
    const bool bOk = CompilePrimaryChain(nStart, nEnd, list);
    m_Engine.m_pCurrentShape = pShape;
    if (pRecorder != nullptr)
        pRecorder->Leave();
    return bOk;
}

bool CFormulaCompiler::CompilePrimaryChain(int nStart, int nEnd, CFormulaListBuilder& list)
{
    const std::string& t = m_strText;
    // Signs ("--3") and shape steps ("parent.parent.width") go round again.
    for (;;) {
        if (nStart >= nEnd)
            return false;
        const char c = t[static_cast<size_t>(nStart)];
        if (IsDigit(c) || c == ',')
            return CompileNumber(nStart, nEnd, list);
        if (c == '-') {
            // A sign: the unary minus of the operand that follows.
            list.Add(FN_ARITHMETIC)->m_nArith = FA_NEG;
            ++nStart;
            continue;
        }
        if (c == '(') {
            const int j = MatchForward(nStart, nEnd);
            if (j != nEnd - 1)
                return false;
            return CompileNested(nStart + 1, j, list);
        }
        if (c == '_')
            return CompileFunction(nStart, nEnd, list);
        if (c == '"')
            return CompileText(nStart, nEnd, list);
        if (FindChar('.', nStart, nEnd) < 0)
            return CompileName(nStart, nEnd, list);
        int nNext = 0;
        const DottedStep step = CompileDotted(nStart, nEnd, list, nNext);
        if (step != DottedStep::kShape)
            return step == DottedStep::kDone;
        nStart = nNext;
    }
}

bool CFormulaCompiler::CompileNumber(int nStart, int nEnd, CFormulaListBuilder& list)
{
    double dValue = 0.0;
    if (!ParseFormulaNumber(std::string_view(m_strText).substr(static_cast<size_t>(nStart),
                                                               static_cast<size_t>(nEnd - nStart)),
                            dValue))
        return false;
    CFormulaNode* pNode = list.Add(FN_NUMBER);
    pNode->m_dNumber = dValue;
    if (m_Engine.m_pRecorder != nullptr)
        m_Engine.m_pRecorder->Literal(nStart, nEnd, pNode);
    return true;
}

bool CFormulaCompiler::CompileText(int nStart, int nEnd, CFormulaListBuilder& list)
{
    // Characters after the closing quote are ignored.
    const int nClose = MatchForward(nStart, nEnd);
    if (nClose < 0)
        return false;
    const size_t nFirst = static_cast<size_t>(nStart + 1);
    list.AddText(std::string_view(m_strText).substr(nFirst, static_cast<size_t>(nClose) - nFirst));
    return true;
}

bool CFormulaCompiler::CompileFunction(int nStart, int nEnd, CFormulaListBuilder& list)
{
    const std::string& t = m_strText;
    const int nName = nStart + 1;
    const int nOpen = FindChar('(', nName, nEnd);
    if (nOpen < 0)
        return false;
    const int nFunction = FindFunction(t.data() + nName, nOpen - nName);
    if (nFunction < 0)
        return false;
    // The node is found again by its place: the hidden operands added
    // after it may move the list's nodes.
    const int nNode = list.GetSize();
    list.Add(FN_FUNCTION)->m_nFunction = nFunction;

    // The arguments: split at the first n-1 semicolons outside brackets
    // and quotes, onto the scratch's stack (the compiles of the arguments
    // stack theirs above).
    const int nArgs = GetFunctionRow(nFunction).nArgs;
    std::vector<std::pair<int, int>>& args = m_pScratch->args;
    const size_t nBase = args.size();
    struct StackGuard {
        std::vector<std::pair<int, int>>& stack;
        size_t nBase;
        ~StackGuard() { stack.resize(nBase); }
    } guard{args, nBase};
    if (nArgs > 0) {
        const int nClose = MatchForward(nOpen, nEnd);
        if (nClose < 0)
            return false;
        int nArgStart = nOpen + 1;
        for (int i = nOpen + 1; i < nClose && static_cast<int>(args.size() - nBase) < nArgs - 1; ++i) {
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
        if (static_cast<int>(args.size() - nBase) != nArgs - 1 || nArgStart >= nClose)
            return false;
        args.emplace_back(nArgStart, nClose);
    }
    const size_t nCount = args.size() - nBase;

    if (!AppendHiddenOperands(nFunction, list))
        return false;

    // The call's table of arguments, then each argument's nodes behind it.
    const size_t nTable = list.tail.size();
    list.tail.resize(nTable + nCount);
    CFormulaNode* pCall = list.GetAt(nNode);
    pCall->m_Call.nCount = static_cast<int32_t>(nCount);
    pCall->m_Call.nTable = static_cast<int32_t>(nTable);
    // Every argument is compiled, even after one has failed.
    bool bOk = true;
    for (size_t i = 0; i < nCount; ++i) {
        const auto [nArgStart, nArgEnd] = args[nBase + i];
        CFormulaListBuilder& arg = BeginList();
        if (!CompileNested(nArgStart, nArgEnd, arg))
            bOk = false;
        const size_t nAt = list.tail.size();
        arg.AppendTo(list.tail);
        CFormulaNode& header = list.tail[nTable + i];
        header.m_nKind = FN_ARGUMENT;
        header.m_nLength = arg.GetSize();
        header.m_nOffset = static_cast<int64_t>(nAt - (nTable + i));
        EndList();
    }
    return bOk;
}
