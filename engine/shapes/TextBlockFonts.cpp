// CTextBlock's fonts: a character run's LOGFONT from its style and the
// drawing's font table, and the selection of a run's font into a device.
// Layout, drawing and the character hit test all make their fonts here, so a
// run is measured and drawn in the same face.
#include <cstring>

#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/GdiObject.h"

void CTextBlock::ClearLogFont(LOGFONT& font)
{
    std::memset(&font, 0, sizeof(font));
}

void CTextBlock::MakeLogFont(LOGFONT& font, const CCharacterRun& run) const
{
    const BYTE nStyle = run.CharStyle.GetValue();
    font.lfWeight = (nStyle & CHAR_STYLE_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (nStyle & CHAR_STYLE_ITALIC) != 0 ? 1 : 0;
    font.lfUnderline = (nStyle & CHAR_STYLE_UNDERLINE) != 0 ? 1 : 0;
    font.lfStrikeOut = (nStyle & CHAR_STYLE_STRIKEOUT) != 0 ? 1 : 0;

    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    const CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    const CFontFace& face = pDrawing != nullptr ? pDrawing->GetFontFace(run.Font.GetValue())
                                                : GetDefaultFontFace();
    // A table face may fill all 32 bytes without a terminator: the LOGFONT
    // keeps 31 and always ends in zero.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    const size_t nLength = strnlen(face.m_szFaceName, LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, face.m_szFaceName, nLength);
    font.lfCharSet = face.GetCharSet();
}

CFont* CTextBlock::SelectRunFont(CDrawDevice* pDevice, CFont& font, CFont* pPrevious, const LOGFONT& lf)
{
    if (pDevice == nullptr || pDevice->GetDC() == nullptr)
        return pPrevious;
    // The font object is about to be made anew: it must not stay selected.
    if (pPrevious != nullptr)
        pDevice->SelectFont(pPrevious);
    font.DeleteObject();
    if (!font.CreateFontIndirect(&lf))
        return pPrevious;
    CFont* pReplaced = pDevice->SelectFont(&font);
    return pPrevious != nullptr ? pPrevious : pReplaced;
}
