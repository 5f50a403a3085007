// CTextBlock: formats of the whole block: a format applied as the changes
// between two, the defaults, every run's colour or alignment, the font size
// range, the locks of the box's cells, and the colours the runs use.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"

namespace {

// TRUE when none of the cells is locked.
BOOL AllFree(std::initializer_list<const CCell*> cells)
{
    return std::none_of(cells.begin(), cells.end(), [](const CCell* p) { return p->IsLocked(); }) ? TRUE
                                                                                                  : FALSE;
}

// The unlocked cells become plain values, a formula dropped recorded through
// the owner; TRUE when any was unlocked.
BOOL MakePlain(CPaint* pOwner, std::initializer_list<CCell*> cells)
{
    // Width locked and height free gives TRUE with only the height changed, so the result does not
    // say that the whole list became plain.
    BOOL bAny = FALSE;
    for (CCell* pCell : cells) {
        if (pCell->IsLocked())
            continue;
        // Counts a cell that was already plain too: the result tells that a cell could be changed,
        // not that a formula was dropped.
        bAny = TRUE;
        if (pOwner != nullptr)
            pOwner->SetCellValueUndoable(pCell, 1);
        else
            pCell->Clear();
    }
    return bAny;
}

// The smallest and the largest Size of the runs; (0, 0) without runs.
std::pair<int, int> SizeRange(const std::vector<std::unique_ptr<CCharacterRun>>& runs)
{
    // One pass finds both ends: sizes 10, 8 and 12 give (8, 12). The runs are dereferenced
    // unchecked, so the list must hold no missing entry.
    const auto [itMin, itMax] =
        std::minmax_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return a->Size.GetValue() < b->Size.GetValue();
        });
    // For an empty list both iterators are the end, so testing one is enough before either is
    // dereferenced.
    if (itMin == runs.end())
        return {0, 0};
    return {(*itMin)->Size.GetValue(), (*itMax)->Size.GetValue()};
}

}  // namespace

// Compares the two formats attribute by attribute and makes one SetCharacterFormat call for each
// difference. Size 10 against 12 with the rest equal gives a single call with value 12 and
// TEXT_MASK_SIZE. Equal formats leave the change untouched and return FALSE; otherwise it comes
// back holding the last value and mask applied.
BOOL CTextBlock::ApplyCharacterFormat(const CCharacterRun& oldFormat, const CCharacterRun& newFormat,
                                      CTextChange& change)
{
    const struct {
        uint32_t nMask;
        int32_t nOld;
        int32_t nNew;
    } attributes[] = {
        {TEXT_MASK_FACE, oldFormat.Font.GetValue(), newFormat.Font.GetValue()},
        {TEXT_MASK_SIZE, oldFormat.Size.GetValue(), newFormat.Size.GetValue()},
        {TEXT_MASK_COLOR, oldFormat.Color.GetValue(), newFormat.Color.GetValue()},
        {TEXT_MASK_STYLE, oldFormat.CharStyle.GetValue(), newFormat.CharStyle.GetValue()},
    };
    BOOL bChanged = FALSE;
    for (const auto& attribute : attributes) {
        if (attribute.nOld == attribute.nNew)
            continue;
        change.m_nValue = attribute.nNew;
        change.m_nMask = attribute.nMask;
        SetCharacterFormat(change, 1, 1);
        bChanged = TRUE;
    }
    return bChanged;
}

// Only the first run of each list is reset, and a list without one is skipped; later runs keep
// their formats.
void CTextBlock::SetDefaultFormat()
{
    if (CCharacterRun* pRun = GetCharacterRun(0)) {
        pRun->Size.SetValue(10);
        pRun->CharStyle.SetValue(0);
        pRun->Color.SetValue(0);
    }
    if (CParagraphRun* pRun = GetParagraphRun(0)) {
        pRun->LeftInd.SetValue(0.0);
        pRun->RightInd.SetValue(0.0);
        pRun->FirstInd.SetValue(0.0);
        // Code 1 is centre in the present numbering, as it is middle for VerticalAlign below;
        // ConvertOldAlignment maps the older files' 2 to it.
        pRun->HAlign.SetValue(1);
    }
    m_Format.VerticalAlign.SetValue(1);
    for (CDoubleCell* pMargin :
         {&m_Format.TopMargin, &m_Format.BottomMargin, &m_Format.LeftMargin, &m_Format.RightMargin})
        pMargin->SetValue(0.0);
    // Zero means no background, since palette colour n is kept as n + 1.
    m_Format.TextBkgnd.SetValue(0);
}

// The palette index is cut to its low byte, so 256 would become 0. The result counts the runs,
// whether or not their colour differed before.
int CTextBlock::SetAllColors(int nColor)
{
    for (const auto& pRun : m_Character)
        pRun->Color.SetValue(static_cast<BYTE>(nColor));
    return GetCharRunCount();
}

int CTextBlock::SetAllHAlign(int nCode)
{
    for (const auto& pRun : m_Paragraf)
        pRun->HAlign.SetValue(static_cast<BYTE>(nCode));
    return GetParaRunCount();
}

int CTextBlock::GetMinFontSize() const
{
    return SizeRange(m_Character).first;
}

int CTextBlock::GetMaxFontSize() const
{
    return SizeRange(m_Character).second;
}

// Both cells must be free, whereas MakeSizePlain goes ahead with either one.
BOOL CTextBlock::CanSetSize() const
{
    return AllFree({&TextWidth, &TextHeight});
}

BOOL CTextBlock::CanSetOrigin() const
{
    return AllFree({&TextOriginX, &TextOriginY});
}

BOOL CTextBlock::CanSetAngle() const
{
    return AllFree({&TextAngle});
}

BOOL CTextBlock::MakeSizePlain()
{
    return MakePlain(m_Owner, {&TextWidth, &TextHeight});
}

BOOL CTextBlock::MakeOriginPlain()
{
    return MakePlain(m_Owner, {&TextOriginX, &TextOriginY});
}

BOOL CTextBlock::MakeAnglePlain()
{
    return MakePlain(m_Owner, {&TextAngle});
}

// Appends to what the list already holds, each colour once and in order of first use, so earlier
// positions stay valid; WriteRtf writes such positions as colour numbers. A background of 3 adds
// palette colour 2, and 0 adds nothing.
void CTextBlock::CollectColors(std::vector<COLORREF>& colors) const
{
    // Without a view context every index counts as black, which adds at most one entry.
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    auto add = [&](int nIndex) {
        const COLORREF color = pContext != nullptr ? pContext->GetPaletteColor(nIndex) : RGB(0, 0, 0);
        if (std::find(colors.begin(), colors.end(), color) == colors.end())
            colors.push_back(color);
    };
    for (const auto& pRun : m_Character)
        add(pRun->Color.GetValue());
    // The background n is the palette's colour n - 1.
    if (const int nBackground = m_Format.TextBkgnd.GetValue())
        add(nBackground - 1);
}
