// The path shape's text: what the shape base asks of a shape's text block,
// answered by the block the path shape owns.
#include "engine/shapes/Shape.h"

// A block that was never made has one run of each kind.
int CShape::GetCharFormatCount() const
{
    return m_pTextBlock ? m_pTextBlock->GetCharRunCount() : 1;
}

int CShape::GetParaFormatCount() const
{
    return m_pTextBlock ? m_pTextBlock->GetParaRunCount() : 1;
}

void CShape::RelayoutText()
{
    if (m_pTextBlock)
        m_pTextBlock->LayoutText(nullptr);
    else
        m_bTextLaidOut = true;
}

CString CShape::GetText()
{
    return m_pTextBlock ? m_pTextBlock->GetText() : CString();
}

// The font lists read the block the shape stands for without keeping it.
int CShape::CollectFontsById(CFontTable& target, const CFontTable& source)
{
    if (m_pTextBlock)
        return m_pTextBlock->CollectFontsById(target, source);
    return NewStandInTextBlock()->CollectFontsById(target, source);
}

int CShape::CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts)
{
    if (!m_pTextBlock) {
        NewStandInTextBlock()->CollectFonts(target, fonts);
        return 1;
    }
    m_pTextBlock->CollectFonts(target, fonts);
    return m_pTextBlock->GetCharRunCount();
}

int CShape::RemapFonts(const CIdMap& map)
{
    if (m_pTextBlock)
        return m_pTextBlock->RemapFonts(map);
    // The block is kept only when the map moved its font.
    std::unique_ptr<CTextBlock> pBlock = NewStandInTextBlock();
    const int nRuns = pBlock->RemapFonts(map);
    const CCharacterRun* pRun = pBlock->GetCharacterRun(0);
    if (pRun != nullptr && pRun->Font.GetValue() != 0) {
        m_pTextBlock = std::move(pBlock);
        m_TextTransform = CTransform();
        m_nTextFlags = 0;
        m_bTextLaidOut = false;
    }
    return nRuns;
}
