// CTextBlock: copying another block's text, formats and box, and bringing
// the cells of a copied or loaded block to refer to its owner.
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextBlockCells.h"

namespace {

// A relative cell measures base again with the factor its value gives; a
// base of length 0 (or none) cannot carry a factor: the cell keeps its
// number as a plain value.
void Rebase(CCell& cell, CCell* pBase)
{
    if (!cell.IsRelative())
        return;
    const double dValue = cell.GetNumber();
    const double dBase = pBase != nullptr ? pBase->GetNumber() : 0.0;
    cell.Clear();
    if (dBase != 0.0)
        cell.SetRelative(pBase, dValue / dBase);
}

// The box's relative cells measure the block's owner: TextOriginX and
// TextWidth its Width, TextOriginY and TextHeight its Height, the pin the
// box's size.
void RebaseBox(CTextBlock& block)
{
    CPaint* pOwner = block.GetOwner();
    CTransformCells* pXform = pOwner != nullptr ? pOwner->GetTransformCells() : nullptr;
    Rebase(block.TextOriginX, pXform != nullptr ? &pXform->Width : nullptr);
    Rebase(block.TextWidth, pXform != nullptr ? &pXform->Width : nullptr);
    Rebase(block.TextOriginY, pXform != nullptr ? &pXform->Height : nullptr);
    Rebase(block.TextHeight, pXform != nullptr ? &pXform->Height : nullptr);
    Rebase(block.TextPinX, &block.TextWidth);
    Rebase(block.TextPinY, &block.TextHeight);
}

// The target's runs become copies of the source's (missing entries
// skipped).
template <typename Run>
void CopyRuns(std::vector<std::unique_ptr<Run>>& target, const std::vector<std::unique_ptr<Run>>& source)
{
    target.clear();
    for (const auto& pFrom : source) {
        if (pFrom == nullptr)
            continue;
        auto pRun = std::make_unique<Run>();
        pRun->Copy(*pFrom);
        target.push_back(std::move(pRun));
    }
}

}  // namespace

void CTextBlock::CopyFrom(const CTextBlock& other)
{
    if (&other == this)
        return;
    m_Handles = other.m_Handles;
    CopyTextAndFormat(other, TRUE);
    CopyTransformCells(other);

    RebaseBox(*this);
}

void CTextBlock::CopyTextAndFormat(const CTextBlock& source, BOOL bParagraphs)
{
    if (&source == this)
        return;
    TheText.Copy(source.TheText);
    CopyRuns(m_Character, source.m_Character);
    if (bParagraphs)
        CopyRuns(m_Paragraf, source.m_Paragraf);
    m_Origin = source.m_Origin;
    const BYTE nOwnBackground = m_Format.TextBkgnd.GetValue();
    m_Format.Copy(source.m_Format);
    if (!bParagraphs) {
        // Text pasted into a block keeps the block's own background.
        m_Format.TextBkgnd.Clear();
        m_Format.TextBkgnd.SetValue(nOwnBackground);
    }
    m_ExtentMin = source.m_ExtentMin;
    m_ExtentMax = source.m_ExtentMax;
}

void CTextBlock::NormalizeCells()
{
    auto compile = [this](CCell& cell) {
        if (cell.IsRelative() || cell.IsPlainValue())
            return;
        if (cell.CompileFormula(m_Owner) == 0)
            cell.Clear();
    };
    compile(TheText);
    for (CCell* pCell : BlockCells(*this))
        compile(*pCell);
    for (const auto& pRun : m_Character)
        if (pRun != nullptr)
            for (CCell* pCell : RunCells(*pRun))
                compile(*pCell);
    for (const auto& pRun : m_Paragraf)
        if (pRun != nullptr)
            for (CCell* pCell : RunCells(*pRun))
                compile(*pCell);
    // A relative cell read from a file knows its factor but not its base.
    RebaseBox(*this);
}

void CTextBlock::PrepareBoxFormulas()
{
    auto prepare = [this](CCell& cell) {
        if (cell.IsPlainValue())
            return;
        // A share follows its base, which the owner's own formulas may have
        // changed since (a copy of a master sized by its text): the box
        // cells come size first, so the pins read the new size.
        if (cell.IsRelative()) {
            cell.Recalculate();
            return;
        }
        if (cell.CompileFormula(m_Owner) == 0)
            cell.Clear();
        else
            cell.Recalculate();
    };
    for (CCell* pCell : BlockCells(*this))
        prepare(*pCell);
    for (const auto& pRun : m_Paragraf)
        if (pRun != nullptr)
            for (CCell* pCell : RunCells(*pRun))
                prepare(*pCell);
}

void CTextBlock::UpdateFromPin()
{
    // The box's size first: the pin cells measure it.
    for (CCell* pCell : {&TextWidth, &TextHeight, &TextOriginX, &TextOriginY, &TextPinX, &TextPinY}) {
        if (pCell->IsRelative())
            pCell->Recalculate();
    }
    m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
    m_Flags |= kTextPinOrigin | kTextBox;
}
