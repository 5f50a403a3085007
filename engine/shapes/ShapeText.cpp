// The path shape's text: what the shape base asks of a shape's text block,
// answered by the block the path shape owns.
#include "engine/shapes/Shape.h"

int CShape::GetCharFormatCount() const
{
    return m_pTextBlock->GetCharRunCount();
}

int CShape::GetParaFormatCount() const
{
    return m_pTextBlock->GetParaRunCount();
}

void CShape::RelayoutText()
{
    m_pTextBlock->LayoutText(nullptr);
}

CString CShape::GetText()
{
    return m_pTextBlock->GetText();
}

int CShape::CollectFontsById(CFontTable& target, const CFontTable& source)
{
    return m_pTextBlock->CollectFontsById(target, source);
}

int CShape::CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts)
{
    m_pTextBlock->CollectFonts(target, fonts);
    return m_pTextBlock->GetCharRunCount();
}

int CShape::RemapFonts(const CIdMap& map)
{
    return m_pTextBlock->RemapFonts(map);
}
