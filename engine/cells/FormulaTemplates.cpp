// Formula templates: the form of a text, the recording of a compile's
// binding steps, and binding a kept template in another owner.
#include "engine/cells/FormulaTemplates.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/NameResolver.h"
#include "engine/cells/UnitTable.h"
#include "platform/base/NumberText.h"

namespace {

// Character classes of the form's scan. kNeighbour: what may stand before
// and after a literal that the form leaves open (an operator, a bracket or
// an argument separator; anything else, a letter of a name or unit, a point
// or a decimal comma, keeps the literal in the form). kOther: a character
// that can start nothing the form marks, copied as it stands.
constexpr uint8_t kDigit = 1;
constexpr uint8_t kLetter = 2;
constexpr uint8_t kNeighbour = 4;
constexpr uint8_t kOther = 8;

struct CharClasses {
    uint8_t table[256] = {};
    constexpr CharClasses()
    {
        for (int c = 0; c < 256; ++c) {
            uint8_t n = 0;
            if (c >= '0' && c <= '9')
                n = kDigit;
            else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
                n = kLetter;
            for (const char* p = "()*+-/<=>!;"; *p != '\0'; ++p)
                if (c == *p)
                    n = kNeighbour;
            if (n != kDigit && n != kLetter && c != '"' && c != '#')
                n |= kOther;
            table[c] = n;
        }
    }
};
constexpr CharClasses kClasses;

bool IsDigit(char c)
{
    return kClasses.table[static_cast<unsigned char>(c)] & kDigit;
}

bool IsNameChar(char c)
{
    return kClasses.table[static_cast<unsigned char>(c)] & (kDigit | kLetter);
}

bool IsLiteralNeighbour(char c)
{
    return kClasses.table[static_cast<unsigned char>(c)] & kNeighbour;
}

// The marks a recorded compile leaves in a node's unused int slot: the step
// that wrote it (its index plus 1), or the literal it holds.
constexpr int32_t kLiteralMark = 0x40000000;

bool CarriesMark(const CFormulaNode& node)
{
    return node.m_nKind == FN_CELL_REF || node.m_nKind == FN_TEXT_REF || node.m_nKind == FN_INTEGER
        || node.m_nKind == FN_NUMBER;
}

// Calls fn(node, index in the block) for every node of the list and of its
// calls' arguments.
template <typename Fn>
void ForEachNode(CFormulaNodeList list, const CFormulaNode* pBase, Fn& fn)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        CFormulaNode* pNode = list.GetAt(i);
        fn(*pNode, static_cast<size_t>(pNode - pBase));
        for (int nArg = 0; nArg < pNode->GetArgumentCount(); ++nArg)
            ForEachNode(pNode->GetArgument(nArg), pBase, fn);
    }
}

}  // namespace

bool CFormulaForm::Scan(std::string_view t)
{
    literals.clear();
    objIds.clear();
    // Written through a pointer and cut to length: the form is never longer
    // than the text.
    strKey.resize(t.size());
    char* pOut = strKey.data();
    const char* p = t.data();
    const int n = static_cast<int>(t.size());
    int i = 0;
    while (i < n) {
        const char c = p[i];
        const uint8_t nClass = kClasses.table[static_cast<unsigned char>(c)];
        if (nClass & kLetter) {
            // A name: "objid" can only start it, and its digits are its own.
            if (c == 'o' && i + 5 < n && p[i + 1] == 'b' && (i == 0 || !IsNameChar(p[i - 1]))
                && std::memcmp(p + i, "objid", 5) == 0) {
                int j = i + 5;
                while (j < n && IsDigit(p[j]))
                    ++j;
                if (j > i + 5 && j < n && p[j] == '.') {
                    std::memcpy(pOut, "objid#", 6);
                    pOut += 6;
                    objIds.push_back(Span{i, j - i});
                    i = j;
                    continue;
                }
            }
            do
                *pOut++ = p[i++];
            while (i < n && IsNameChar(p[i]));
            continue;
        }
        if (nClass & kOther) {
            *pOut++ = c;
            ++i;
            continue;
        }
        if (c == '#')
            return false;
        if (c == '"') {
            // A text is copied as it stands, up to its closing quote.
            const char* pClose =
                static_cast<const char*>(std::memchr(p + i + 1, '"', static_cast<size_t>(n - i - 1)));
            const int nEnd = pClose != nullptr ? static_cast<int>(pClose - p) + 1 : n;
            std::memcpy(pOut, p + i, static_cast<size_t>(nEnd - i));
            pOut += nEnd - i;
            i = nEnd;
            continue;
        }
        const char cBefore = i > 0 ? p[i - 1] : '\0';
        // Digits after the sign of an exponent ("1e-5") belong to their
        // number, which stays in the form.
        const bool bExponent = (cBefore == '+' || cBefore == '-') && i >= 3 && p[i - 2] == 'e'
            && (IsDigit(p[i - 3]) || p[i - 3] == '.' || p[i - 3] == ',');
        if (IsDigit(c) && (i == 0 || IsLiteralNeighbour(cBefore)) && !bExponent) {
            int j = i;
            while (j < n && IsDigit(p[j]))
                ++j;
            if (j < n && p[j] == '.') {
                ++j;
                while (j < n && IsDigit(p[j]))
                    ++j;
            }
            if (j == n || IsLiteralNeighbour(p[j])) {
                *pOut++ = '#';
                literals.push_back(Span{i, j - i});
            } else {
                std::memcpy(pOut, p + i, static_cast<size_t>(j - i));
                pOut += j - i;
            }
            i = j;
            continue;
        }
        *pOut++ = c;
        ++i;
    }
    strKey.resize(static_cast<size_t>(pOut - strKey.data()));
    return true;
}

int CFormulaForm::FindLiteral(int nPos) const
{
    for (size_t k = 0; k < literals.size(); ++k)
        if (literals[k].nPos == nPos)
            return static_cast<int>(k);
    return -1;
}

int CFormulaForm::FindObjId(int nPos) const
{
    for (size_t k = 0; k < objIds.size(); ++k)
        if (objIds[k].nPos == nPos)
            return static_cast<int>(k);
    return -1;
}

bool RoundAsFixedText(double dValue, double& rRounded)
{
    if (std::signbit(dValue) || !std::isfinite(dValue))
        return false;
    // Below 2^52 / 10^6 the product with a million and every half integer
    // near it are doubles, so the rounded product rounds to the integer the
    // exact one rounds to, except where it lies exactly half way: there the
    // product's own rounding error (fma) tells, and a true tie goes to even,
    // as "%f" rounds. "%f" writes the digits of that integer, and reading
    // them divides it by 10^6 once, as the quotient here is rounded.
    constexpr double kScale = 1e6;
    if (dValue < 4.0e9) {
        const double dProduct = dValue * kScale;
        const double dError = std::fma(dValue, kScale, -dProduct);
        const double dFloor = std::floor(dProduct);
        double dDigits = std::nearbyint(dProduct);
        if (dProduct - dFloor == 0.5 && dError != 0.0)
            dDigits = dError > 0.0 ? dFloor + 1.0 : dFloor;
        rRounded = dDigits / kScale;
        return true;
    }
    // Larger values through the text itself; one too long for the buffer
    // is no short number.
    char digits[48];
    const auto [pEnd, ec] =
        std::to_chars(digits, digits + sizeof digits, dValue, std::chars_format::fixed, 6);
    return ec == std::errc()
        && ParseFormulaNumber(std::string_view(digits, static_cast<size_t>(pEnd - digits)), rRounded);
}

bool ParseFormulaNumber(std::string_view strText, double& dValue)
{
    // Digits with at most one point, the numbers generated formulas write:
    // up to 15 significant digits and 22 decimals, the digits and the power
    // of ten are exact doubles, and their quotient is rounded once, to the
    // double nearest the literal, as a full conversion rounds it.
    {
        uint64_t nMantissa = 0;
        int nDigits = 0;
        int nDecimals = -1;
        bool bPlain = !strText.empty() && IsDigit(strText.front());
        for (size_t i = 0; bPlain && i < strText.size(); ++i) {
            const char c = strText[i];
            if (c == '.') {
                bPlain = nDecimals < 0;
                nDecimals = 0;
                continue;
            }
            if (!IsDigit(c)) {
                bPlain = false;
                break;
            }
            if (nMantissa != 0 || c != '0')
                ++nDigits;
            nMantissa = nMantissa * 10 + static_cast<uint64_t>(c - '0');
            if (nDecimals >= 0)
                ++nDecimals;
            bPlain = nDigits <= 15;
        }
        if (bPlain && nDecimals <= 22) {
            static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            dValue = static_cast<double>(nMantissa);
            if (nDecimals > 0)
                dValue /= kPowers[nDecimals];
            return true;
        }
    }
    std::string strNumber(strText);
    const size_t nComma = strNumber.find(',');
    if (nComma != std::string::npos)
        strNumber[nComma] = '.';
    char* pEnd = nullptr;
    dValue = platform::StrToDouble(strNumber.c_str(), &pEnd);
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
    return true;
}

// ---------------------------------------------------------------------------
// CFormulaTemplateRecorder

void CFormulaTemplateRecorder::Add(const CFormulaBindStep& step, CFormulaNode* pNode)
{
    if (pNode != nullptr)
        pNode->m_nCompare = static_cast<int32_t>(m_Steps.size() + 1);
    if (step.kind == CFormulaBindStep::kStep && !m_Levels.empty())
        m_Levels.back().bStepped = true;
    m_Steps.push_back(step);
}

void CFormulaTemplateRecorder::Enter()
{
    m_Levels.push_back(Level{m_Steps.size(), false});
    CFormulaBindStep step;
    step.kind = CFormulaBindStep::kEnter;
    m_Steps.push_back(step);
}

void CFormulaTemplateRecorder::Leave()
{
    if (m_Levels.empty()) {
        Spoil();
        return;
    }
    const Level level = m_Levels.back();
    m_Levels.pop_back();
    // A primary that did not step leaves the owner as it found it.
    if (!level.bStepped) {
        m_Steps[level.nEnter].kind = CFormulaBindStep::kNone;
        return;
    }
    CFormulaBindStep step;
    step.kind = CFormulaBindStep::kLeave;
    m_Steps.push_back(step);
}

void CFormulaTemplateRecorder::Literal(int nPos, int nEnd, CFormulaNode* pNode)
{
    const int k = m_Form.FindLiteral(nPos);
    if (k < 0)
        return;
    if (m_Form.literals[static_cast<size_t>(k)].nLength != nEnd - nPos) {
        Spoil();
        return;
    }
    pNode->m_nCompare = kLiteralMark | k;
}

// ---------------------------------------------------------------------------
// CFormulaTemplates

CFormulaTemplates& CFormulaTemplates::Get()
{
    static CFormulaTemplates templates;
    return templates;
}

void CFormulaTemplates::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
}

void CFormulaTemplates::Clear()
{
    m_Templates.clear();
}

void CFormulaTemplates::Keep(CFormulaTemplateRecorder& recorder, CFormulaNodeList& list)
{
    const CFormulaForm& form = recorder.GetForm();
    std::vector<CFormulaBindStep>& steps = recorder.GetSteps();
    std::vector<int32_t> literalNodes(form.literals.size(), -1);
    if (list.GetSize() == 0)
        return;
    bool bOk = !recorder.IsSpoiled();
    const CFormulaNode* pBase = list.GetAt(0);
    // Every mark is read and cleared, so that the list is the compiler's
    // whatever is kept.
    auto collect = [&](CFormulaNode& node, size_t nIndex) {
        if (!CarriesMark(node))
            return;
        const int32_t nMark = node.m_nCompare;
        node.m_nCompare = 0;
        if (nMark == 0) {
            // Numbers of the form are constants; every other node was bound.
            if (node.m_nKind != FN_NUMBER)
                bOk = false;
            return;
        }
        int32_t* pSlot = nullptr;
        if (nMark & kLiteralMark) {
            const size_t k = static_cast<size_t>(nMark & ~kLiteralMark);
            pSlot = k < literalNodes.size() ? &literalNodes[k] : nullptr;
        } else {
            const size_t nStep = static_cast<size_t>(nMark - 1);
            pSlot = nStep < steps.size() ? &steps[nStep].nNode : nullptr;
        }
        if (pSlot == nullptr || *pSlot >= 0) {
            bOk = false;
            return;
        }
        *pSlot = static_cast<int32_t>(nIndex);
    };
    ForEachNode(CFormulaNodeList(list.GetAt(0), list.GetSize()), pBase, collect);
    if (!bOk || m_Templates.count(form.strKey) != 0)
        return;
    for (int32_t nNode : literalNodes)
        if (nNode < 0)
            return;
    // Each id the form leaves open is read by one step.
    std::vector<int> idReads(form.objIds.size(), 0);
    for (const CFormulaBindStep& step : steps)
        if (step.kind == CFormulaBindStep::kStep && step.nObjId >= 0)
            ++idReads[static_cast<size_t>(step.nObjId)];
    for (int nReads : idReads)
        if (nReads != 1)
            return;
    std::vector<CFormulaBindStep> kept;
    kept.reserve(steps.size());
    for (const CFormulaBindStep& step : steps) {
        const bool bWrites = step.kind == CFormulaBindStep::kName || step.kind == CFormulaBindStep::kSection
            || step.kind == CFormulaBindStep::kHidden;
        if (bWrites && step.nNode < 0)
            return;
        if (step.kind != CFormulaBindStep::kNone)
            kept.push_back(step);
    }
    if (m_Templates.size() >= kMaxTemplates) {
        // A binding under way reads its template: the table stays until
        // it ends.
        if (m_nBinding > 0)
            return;
        m_Templates.clear();
    }
    Template& t = m_Templates[form.strKey];
    const CFormulaNode* pFirst = list.GetAt(0);
    t.block.assign(pFirst, pFirst + list.GetBlockSize());
    t.nSize = list.GetSize();
    t.steps = std::move(kept);
    t.literalNodes = std::move(literalNodes);
    t.nObjIds = form.objIds.size();
}

std::unique_ptr<CFormulaNodeList> CFormulaTemplates::Instantiate(CFormulaEngine& engine,
                                                                 std::string_view strText,
                                                                 const CFormulaForm& form, CCell* pCell,
                                                                 CCellOwner* pShape)
{
    const auto it = m_Templates.find(form.strKey);
    if (it == m_Templates.end())
        return nullptr;
    const Template& t = it->second;
    CNameResolver* pResolver = GetNameResolver();
    if (pResolver == nullptr || t.literalNodes.size() != form.literals.size()
        || t.nObjIds != form.objIds.size())
        return nullptr;

    // The list is made at once with its block behind it, and its nodes
    // bound in place.
    std::unique_ptr<CFormulaNodeList> pList = CFormulaNodeList::Make(t.block, t.nSize);
    CFormulaNode* const block = pList->GetAt(0);
    for (size_t k = 0; k < form.literals.size(); ++k) {
        const CFormulaForm::Span& span = form.literals[k];
        double dValue = 0.0;
        if (!ParseFormulaNumber(
                strText.substr(static_cast<size_t>(span.nPos), static_cast<size_t>(span.nLength)), dValue))
            return nullptr;
        block[static_cast<size_t>(t.literalNodes[k])].m_dNumber = dValue;
    }

    CEngineReferenceSink sink(engine);
    // The owners saved lie above those of any binding this one runs inside.
    const size_t nOwnersBase = m_Owners.size();
    struct BindingScope {
        std::vector<CCellOwner*>& owners;
        size_t nBase;
        int& nBinding;
        ~BindingScope()
        {
            owners.resize(nBase);
            --nBinding;
        }
    } bindingScope{m_Owners, nOwnersBase, ++m_nBinding};
    CCellOwner* pOwner = pShape;
    for (const CFormulaBindStep& step : t.steps) {
        CFormulaNode* pNode = step.nNode >= 0 ? &block[static_cast<size_t>(step.nNode)] : nullptr;
        switch (step.kind) {
        case CFormulaBindStep::kName: {
            const CNameTarget target = pResolver->ResolveName(step.a, pOwner, pShape);
            if (target.kind != step.nTarget)
                return nullptr;
            pNode->m_pCell = target.pCell;
            engine.AddReference(pOwner, target.pCell);
            break;
        }
        case CFormulaBindStep::kStep: {
            CDottedLeft left = step.left;
            if (step.nObjId >= 0) {
                // The text's own id. Its step reads as the recorded one, since
                // the rest of the form is the same, unless the id starts with a
                // zero, which the name then takes.
                const CFormulaForm::Span& span = form.objIds[static_cast<size_t>(step.nObjId)];
                const char* pDigits = strText.data() + span.nPos + 5;
                const int nDigits = span.nLength - 5;
                if (*pDigits == '0') {
                    const size_t nRight = static_cast<size_t>(span.nPos + span.nLength) + 1;
                    const char cRightFirst = nRight < strText.size() ? strText[nRight] : '\0';
                    left = ParseDottedLeft(strText.data() + span.nPos, span.nLength, cRightFirst);
                    if (left.kind != step.left.kind)
                        return nullptr;
                } else {
                    int nNameLength = 0;
                    SplitNameNumber(pDigits, nDigits, nNameLength, left.nNumber);
                }
            }
            pOwner = pResolver->ResolveStep(left, pOwner, pShape);
            if (pOwner == nullptr)
                return nullptr;
            break;
        }
        case CFormulaBindStep::kSection: {
            const CNameTarget target =
                pResolver->ResolveSectionCell(step.a, step.b, step.c, step.d, pOwner, pShape);
            if (target.kind != step.nTarget)
                return nullptr;
            if (target.kind == CNameTarget::kItem) {
                pNode->m_hObject = target.hItem;
            } else {
                pNode->m_pCell = target.pCell;
                engine.AddReference(pOwner, target.pCell);
            }
            break;
        }
        case CFormulaBindStep::kHidden: {
            const FormulaHandle hObject = step.a == 'S' ? CFormulaHandles::GetShapeHandle(pOwner)
                                                        : CFormulaHandles::GetCellHandle(pCell);
            if (hObject == 0)
                return nullptr;
            pNode->m_hObject = hObject;
            break;
        }
        case CFormulaBindStep::kExtra:
            pResolver->AddExtraReferences(step.a, pOwner, pShape, sink);
            break;
        case CFormulaBindStep::kEnter:
            m_Owners.push_back(pOwner);
            break;
        case CFormulaBindStep::kLeave:
            if (m_Owners.size() <= nOwnersBase)
                return nullptr;
            pOwner = m_Owners.back();
            m_Owners.pop_back();
            break;
        case CFormulaBindStep::kNone:
            break;
        }
    }
    ++m_nBound;
    return pList;
}
