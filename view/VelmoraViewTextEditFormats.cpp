// CVelmoraView: a text block's character and paragraph runs as the in-place
// editor's formats, and the editor's character format back as a run.
#include <algorithm>
#include <cstring>

#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextRuns.h"
#include "view/VelmoraView.h"

namespace {

// Every attribute of a run.
constexpr DWORD kRunMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD | CFM_ITALIC
    | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
// The style bits, which are the same in CharStyle and in the effects.
constexpr DWORD kStyleBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
// The rich-edit size limits of a character height, in twips.
constexpr int kMinTwips = 20;
constexpr int kMaxTwips = 32760;
// A tab stop every so many page units, as many as the editor keeps.
constexpr double kTabStep = 127.0;
constexpr int kTabCount = 32;

}  // namespace

int CVelmoraView::ClampedFontSizeToTwips(double dPoints) const
{
    return std::clamp(m_pContext->FontSizeToTwips(dPoints), kMinTwips, kMaxTwips);
}

void CVelmoraView::MakeCharFormat(CHARFORMAT& cf, const CCharacterRun* pRun, DWORD dwMask) const
{
    cf = CHARFORMAT{};
    cf.dwMask = dwMask != 0 ? dwMask : kRunMask;
    // Every character is protected: the editor then announces each change,
    // which is how the edit follows it.
    cf.dwEffects = CFE_PROTECTED;
    if (pRun == nullptr)
        return;
    cf.dwEffects |= pRun->CharStyle.GetValue() & kStyleBits;
    cf.yHeight = m_pContext->FontSizeToTwips(std::max(pRun->Size.GetValue(), 1));
    cf.yOffset = 0;
    cf.crTextColor = m_pContext->GetPaletteColor(pRun->Color.GetValue());
    const CFontFace& face = m_pContext->GetFontEntry(pRun->Font.GetValue());
    const CString strName = face.GetName();
    const size_t nLength = std::min<size_t>(static_cast<size_t>(strName.GetLength()), LF_FACESIZE - 1);
    std::memcpy(cf.szFaceName, static_cast<LPCTSTR>(strName), nLength);
    cf.szFaceName[nLength] = '\0';
    cf.bCharSet = face.GetCharSet();
}

void CVelmoraView::MakeParaFormat(PARAFORMAT& pf, const CParagraphRun* pRun) const
{
    pf = PARAFORMAT{};
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
    if (pRun != nullptr) {
        const double dFirst = pRun->FirstInd.GetValue();
        pf.dxStartIndent = m_pContext->PageToTwipsX(pRun->LeftInd.GetValue() + dFirst);
        pf.dxRightIndent = m_pContext->PageToTwipsX(pRun->RightInd.GetValue());
        // Later lines start at the left indent.
        pf.dxOffset = -m_pContext->PageToTwipsX(dFirst);
        pf.wAlignment = static_cast<WORD>(HAlignToRichAlign(pRun->HAlign.GetValue()));
    }
    pf.cTabCount = kTabCount;
    for (int i = 0; i < kTabCount; ++i)
        pf.rgxTabs[i] = m_pContext->PageToTwipsX(kTabStep * (i + 1));
}

void CVelmoraView::CharFormatToRun(CCharacterRun* pRun, const CHARFORMAT& cf) const
{
    if (pRun == nullptr)
        return;
    // The caller converts the height to points.
    if ((cf.dwMask & CFM_SIZE) != 0)
        pRun->Size.SetValue(static_cast<int>(cf.yHeight));
    pRun->CharStyle.SetValue(static_cast<BYTE>(cf.dwMask & cf.dwEffects & kStyleBits));
    if ((cf.dwMask & CFM_COLOR) != 0)
        pRun->Color.SetValue(static_cast<BYTE>(std::max(m_pContext->FindPaletteIndex(cf.crTextColor), 0)));
    if ((cf.dwMask & CFM_FACE) != 0 && (cf.dwMask & CFM_CHARSET) != 0) {
        // A face the drawing's list lacks in that charset joins the list:
        // a run never keeps an index that names no font.
        const CString strFace(cf.szFaceName, static_cast<int>(strnlen(cf.szFaceName, LF_FACESIZE)));
        int nFont = -1;
        if (CVelmoraDoc* pDoc = GetDocument())
            nFont = pDoc->FindOrAddFont(strFace, cf.bCharSet);
        else if (CDrawingBase* pDrawing = m_pContext->GetDrawing()) {
            nFont = pDrawing->FindFont(strFace, cf.bCharSet);
            if (nFont < 0 && !strFace.IsEmpty()) {
                CFontFace face;
                face.Set(strFace, cf.bCharSet, 0);
                nFont = pDrawing->AppendFont(face);
            }
        }
        if (nFont >= 0)
            pRun->Font.SetValue(nFont);
    }
}
