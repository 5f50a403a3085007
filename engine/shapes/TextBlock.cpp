// CTextBlock: construction, the named cells, the runs and setting the text.
#include "engine/shapes/TextBlock.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"

namespace {

// The constructor sizes the handle list to this count, and GetHandle indexes it directly, so 0 to
// 7 are the valid handle numbers.
constexpr int kHandleCount = 8;

}  // namespace

CTextBlock::CTextBlock()
{
    m_Handles.resize(kHandleCount);
    TextAngle.SetValue(0.0);
    // One run in each list from the start lets the delegating constructor call front() without
    // testing for an empty list.
    m_Character.push_back(std::make_unique<CCharacterRun>());
    m_Paragraf.push_back(std::make_unique<CParagraphRun>());
    m_Flags = 0;
}

CTextBlock::CTextBlock(CPaint* pOwner, BOOL bFollow)
    : CTextBlock()
{
    m_Owner = pOwner;
    // A block that leaves here keeps the plain state of the default constructor: cells at 0, one
    // run per list and no pending bits.
    if (!bFollow || pOwner == nullptr || pOwner->GetViewContext() == nullptr)
        return;
    FollowShape();
    if (CDrawingBase* pDrawing = pOwner->GetViewContext()->GetDrawing()) {
        if (const CCharacterRun* pDefault = pDrawing->GetDefaultCharacterFormat()) {
            m_Character.front()->Copy(*pDefault);
            // The text is still empty, so the run must end at 0 whatever end the drawing's default
            // carries.
            m_Character.front()->m_nEnd = 0;
            // A negative index names no font, so the run falls back to font 0.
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
    // The bit is added with OR so that any bits set since the delegated constructor zeroed the
    // flags survive.
    m_Flags |= kTextOriginFromPin;
}

double CTextBlock::GetDrawingScale() const
{
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    return pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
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

int CTextBlock::SetText(const CString& strText, const CCharacterRun* pFormat, const BYTE* pCharSet)
{
    // A locked text (a formula typed with a leading '=') keeps its formula
    // and its text.
    if (TheText.IsLocked())
        return 1;
    TheText.Clear();
    TheText.SetText(strText);
    // Taken before the runs are touched, as both loops below need it. With runs ending at 2 and 9
    // and the new text "Hello", both end at 5: run 0 covers 0 to 5, run 1 starts at 5 and covers
    // nothing.
    const int32_t nLength = strText.GetLength();
    if (!m_Character.empty() && pFormat != nullptr)
        m_Character.front()->Copy(*pFormat);
    // No run may end past the text: the further runs stay, empty.
    for (const auto& pRun : m_Character)
        pRun->m_nEnd = nLength;
    for (const auto& pRun : m_Paragraf)
        pRun->m_nEnd = nLength;
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    // This step follows the format copy, so the font tested is the one pFormat brought. Only run 0
    // is adjusted, since it alone covers text now.
    if (!m_Character.empty() && pCharSet != nullptr && pDrawing != nullptr) {
        CIntCell& font = m_Character.front()->Font;
        // A copy: a face joining the list may move the list's entries.
        const CFontFace face = pDrawing->GetFontFace(font.GetValue());
        if (face.GetCharSet() != *pCharSet) {
            // The face in the text's charset; one the list lacks joins it,
            // so that the run never names no font and the text keeps its
            // characters.
            int nFont = pDrawing->FindFont(face.GetName(), *pCharSet);
            if (nFont < 0) {
                CFontFace added;
                added.Set(face.GetName(), *pCharSet, face.GetPitchAndFamily());
                nFont = pDrawing->AppendFont(added);
            }
            // If the face could not be appended either, the run keeps its former font index.
            if (nFont >= 0)
                font.SetValue(nFont);
        }
    }
    return 0;
}

// The index counts from 0, so a formula's "Char1." is run 0. The cell lies inside a run held by
// pointer, so its address stays good when the list grows, but not once the run is removed.
CCell* CTextBlock::GetCharRunCell(int nRun, int nWhich)
{
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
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

// Works as GetCharRunCell does for paragraph runs; the three spacing codes, 4 to 6, reach the
// default branch and give null.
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
    // Unlike GetCharRunCell, a bad index is no failure here: with two runs, index 5 or -1 gives
    // run 0.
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

// Only the cells are copied. The handles, m_Origin and the pending bits are left alone here, so a
// caller that needs the box recomputed has to ask for that itself.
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
