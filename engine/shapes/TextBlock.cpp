// CTextBlock: construction, the named cells, the runs and setting the text.
#include "engine/shapes/TextBlock.h"

#include <algorithm>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"

namespace {

constexpr int kHandleCount = 8;
// Pending-update bit: recompute the origin cells from the pin.
constexpr uint32_t kFlagOriginFromPin = 0x1000;

}  // namespace

CTextBlock::CTextBlock()
{
    m_Handles.resize(kHandleCount);
    TextAngle.SetValue(0.0);
    m_Character.push_back(std::make_unique<CCharacterRun>());
    m_Paragraf.push_back(std::make_unique<CParagraphRun>());
    m_Flags = 0;
}

CTextBlock::CTextBlock(CPaint* pOwner, BOOL bFollow)
    : CTextBlock()
{
    m_Owner = pOwner;
    if (!bFollow || pOwner == nullptr || pOwner->GetViewContext() == nullptr)
        return;
    FollowShape();
    if (CDrawingBase* pDrawing = pOwner->GetViewContext()->GetDrawing()) {
        if (const CCharacterRun* pDefault = pDrawing->GetDefaultCharacterFormat()) {
            m_Character.front()->Copy(*pDefault);
            m_Character.front()->m_nEnd = 0;
            if (m_Character.front()->Font.GetValue() < 0)
                m_Character.front()->Font.SetValue(0);
        }
        if (const CParagraphRun* pDefault = pDrawing->GetDefaultParagraphFormat()) {
            m_Paragraf.front()->Copy(*pDefault);
            m_Paragraf.front()->m_nEnd = 0;
        }
        if (const CTextBlockFormat* pDefault = pDrawing->GetDefaultBlockFormat())
            m_Format.Copy(*pDefault);
    }
    m_Flags |= kFlagOriginFromPin;
}

CTextBlock::~CTextBlock()
{
    m_Handles.clear();
    m_Character.clear();
    m_Paragraf.clear();
}

int CTextBlock::Draw()
{
    return 0;
}

int CTextBlock::SetText(const CString& strText, const CCharacterRun* pFormat)
{
    // A locked text (a formula typed with a leading '=') keeps its formula
    // and its text.
    if (TheText.IsLocked())
        return 1;
    TheText.Clear();
    TheText.SetText(strText);
    const int32_t nLength = strText.GetLength();
    if (!m_Character.empty()) {
        if (pFormat != nullptr)
            m_Character.front()->Copy(*pFormat);
        m_Character.front()->m_nEnd = nLength;
    }
    if (!m_Paragraf.empty())
        m_Paragraf.front()->m_nEnd = nLength;
    return 0;
}

CCell* CTextBlock::GetCharRunCell(int nRun, int nWhich)
{
    if (nRun < 0 || nRun >= GetCharRunCount())
        return nullptr;
    CCharacterRun* pRun = m_Character[static_cast<size_t>(nRun)].get();
    switch (nWhich) {
    case CHAR_CELL_FONT:
        return &pRun->Font;
    case CHAR_CELL_SIZE:
        return &pRun->Size;
    case CHAR_CELL_COLOR:
        return &pRun->Color;
    case CHAR_CELL_STYLE:
        return &pRun->CharStyle;
    default:
        return nullptr;
    }
}

CCell* CTextBlock::GetParaRunCell(int nRun, int nWhich)
{
    if (nRun < 0 || nRun >= GetParaRunCount())
        return nullptr;
    CParagraphRun* pRun = m_Paragraf[static_cast<size_t>(nRun)].get();
    switch (nWhich) {
    case PARA_CELL_FIRSTIND:
        return &pRun->FirstInd;
    case PARA_CELL_LEFTIND:
        return &pRun->LeftInd;
    case PARA_CELL_RIGHTIND:
        return &pRun->RightInd;
    case PARA_CELL_HALIGN:
        return &pRun->HAlign;
    default:
        return nullptr;
    }
}

CCharacterRun* CTextBlock::GetCharacterRun(int nIndex) const
{
    if (m_Character.empty())
        return nullptr;
    if (nIndex < 0 || nIndex >= GetCharRunCount())
        nIndex = 0;
    return m_Character[static_cast<size_t>(nIndex)].get();
}

CParagraphRun* CTextBlock::GetParagraphRun(int nIndex) const
{
    if (m_Paragraf.empty())
        return nullptr;
    if (nIndex < 0 || nIndex >= GetParaRunCount())
        nIndex = 0;
    return m_Paragraf[static_cast<size_t>(nIndex)].get();
}

int CTextBlock::InsertCharacterRun(std::unique_ptr<CCharacterRun> pRun, int nIndex, int32_t nEnd)
{
    nIndex = std::clamp(nIndex, 0, GetCharRunCount());
    if (nIndex > 0)
        m_Character[static_cast<size_t>(nIndex - 1)]->m_nEnd = nEnd;
    m_Character.insert(m_Character.begin() + nIndex, std::move(pRun));
    return 1;
}

int CTextBlock::InsertParagraphRun(std::unique_ptr<CParagraphRun> pRun, int nIndex, int32_t nEnd)
{
    nIndex = std::clamp(nIndex, 0, GetParaRunCount());
    if (nIndex > 0)
        m_Paragraf[static_cast<size_t>(nIndex - 1)]->m_nEnd = nEnd;
    m_Paragraf.insert(m_Paragraf.begin() + nIndex, std::move(pRun));
    return 1;
}

int CTextBlock::SetCharacterRunEnd(int nIndex, int32_t nEnd)
{
    if (nIndex < 0 || nIndex >= GetCharRunCount())
        return 0;
    m_Character[static_cast<size_t>(nIndex)]->m_nEnd = nEnd;
    return 1;
}

void CTextBlock::CopyTransformCells(const CTextBlock& other)
{
    TextWidth.Copy(other.TextWidth);
    TextHeight.Copy(other.TextHeight);
    TextAngle.Copy(other.TextAngle);
    TextOriginX.Copy(other.TextOriginX);
    TextOriginY.Copy(other.TextOriginY);
    TextPinX.Copy(other.TextPinX);
    TextPinY.Copy(other.TextPinY);
}
