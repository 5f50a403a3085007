// Applying the drawing's format map to a branch.
#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "maps/BranchTopic.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"

namespace {

// The values of one side of the format map ("sub_" or "topic_").
struct BranchFormat {
    // The members refer into the format map and copy nothing, so a BranchFormat must not outlive
    // its map. Their order is a contract: SubFormat and TopicFormat fill them by position, and two
    // neighbours of the same type could be swapped without a compile error.
    const CFormatInt& lineStyle;
    const CFormatInt& lineWidth;
    const CFormatInt& lineColor;
    const CFormatInt& bold;
    const CFormatInt& italic;
    const CFormatInt& underline;
    const CFormatInt& strikeout;
    const CFormatInt& fontSize;
    const CFormatText& fontName;
    // Passed on as the character set when the font is looked up.
    const CFormatByte& codePage;
    const CFormatInt& textFore;
    const CFormatInt& alignment;
    const CFormatInt& textBack;
    const CFormatInt& textTransparent;
};

// The list follows the declaration order of BranchFormat; a new member has to be added at the same
// place here and in TopicFormat.
BranchFormat SubFormat(const CFormatMap& m)
{
    return {m.sub_line_style, m.sub_line_width,      m.sub_line_color, m.sub_bold,
            m.sub_italic,     m.sub_underline,       m.sub_strikeout,  m.sub_font_size,
            m.sub_font_name,  m.sub_code_page,       m.sub_text_fore,  m.sub_alignment,
            m.sub_text_back,  m.sub_text_transparent};
}

// The fill values exist only on this side of the formatting, so FormatBranch reads them straight
// from the map.
BranchFormat TopicFormat(const CFormatMap& m)
{
    return {m.topic_line_style, m.topic_line_width,      m.topic_line_color, m.topic_bold,
            m.topic_italic,     m.topic_underline,       m.topic_strikeout,  m.topic_font_size,
            m.topic_font_name,  m.topic_code_page,       m.topic_text_fore,  m.topic_alignment,
            m.topic_text_back,  m.topic_text_transparent};
}

// The drawing's font for the face; a face the list lacks is added, so the
// text never names a font the drawing does not have. -1 for an empty name.
int FontIndexFor(CDrawing& drawing, const CString& strName, BYTE nCharSet)
{
    // The caller takes -1 as a sign to leave the text's font alone.
    if (strName.IsEmpty())
        return -1;
    // Face and character set are matched together, so one face can stand in the list once for each
    // character set.
    int nFont = drawing.FindFont(strName, nCharSet);
    if (nFont < 0) {
        CFontFace face;
        face.Set(strName, nCharSet, 0);
        nFont = drawing.AppendFont(face);
    }
    return nFont;
}

}  // namespace

// The role picks the side of the format map, so it must be set before the call; PlaceMapTree and
// PlaceChildren do so before inserting the shapes. A shape that is neither a main branch nor a
// sub-branch, such as the central theme, is left unchanged.
void CMapBranches::FormatBranch(CPaint* pShape, BOOL bAllItems)
{
    CDrawing* pDrawing = GetDrawing();
    CViewContext* pContext = m_view.GetMapContext();
    if (pShape == nullptr || pDrawing == nullptr || pContext == nullptr)
        return;
    const int nRole = pShape->GetRole();
    const bool bMain = IsMainBranchRole(nRole);
    if (!bMain && !IsSubBranchRole(nRole))
        return;
    const CFormatMap& map = pDrawing->GetFormatMap();
    const BranchFormat f = bMain ? TopicFormat(map) : SubFormat(map);
    // With bAllItems every value is applied; otherwise only those marked as changed, so the branch
    // keeps its own look in everything else.
    auto taken = [bAllItems](const auto& value) { return bAllItems || value.IsChanged(); };

    pContext->BeginRecalc();
    if (taken(f.lineStyle))
        pShape->SetLinePattern(f.lineStyle.Get());
    if (taken(f.lineWidth))
        pShape->SetLineWeight(f.lineWidth.Get());
    if (taken(f.lineColor))
        pShape->SetLineColor(f.lineColor.Get());
    // Sub-branches have no fill values to apply.
    if (bMain) {
        if (taken(map.topic_fill_fore))
            pShape->SetFillColor(map.topic_fill_fore.Get());
        if (taken(map.topic_fill_back))
            pShape->SetFillPatColor(map.topic_fill_back.Get());
        if (taken(map.topic_fill_pattern))
            pShape->SetFillPattern(map.topic_fill_pattern.Get());
    }
    // A branch without a text block still gets its line and fill.
    if (pShape->GetTextBlock(0) != nullptr) {
        // The mask says which styles to touch, the bits which of them to switch on. If bold
        // changed to 1, italic changed to 0 and underline is not taken, the mask holds bold and
        // italic and the bits only bold: italic is switched off and underline stays as it was.
        uint32_t nMask = 0;
        int nBits = 0;
        const std::pair<const CFormatInt*, BYTE> styles[] = {{&f.bold, CHAR_STYLE_BOLD},
                                                             {&f.italic, CHAR_STYLE_ITALIC},
                                                             {&f.underline, CHAR_STYLE_UNDERLINE},
                                                             {&f.strikeout, CHAR_STYLE_STRIKEOUT}};
        for (const auto& [pValue, nBit] : styles) {
            if (!taken(*pValue))
                continue;
            nMask |= nBit;
            if (pValue->Get() != 0)
                nBits |= nBit;
        }
        // Skipped when no style was taken. The test is on the mask, not the bits, because zero
        // bits with a set mask still switch styles off.
        if (nMask != 0)
            pShape->ApplyTextFormat(nBits, nMask, 0, -1);
        if (taken(f.fontSize))
            pShape->ApplyTextFormat(f.fontSize.Get(), TEXT_MASK_SIZE, 0, -1);
        // Either value alone changes which font is meant, so a change in one looks the font up
        // again with both.
        if (taken(f.fontName) || taken(f.codePage)) {
            const int nFont = FontIndexFor(*pDrawing, f.fontName.Get(), f.codePage.Get());
            if (nFont >= 0)
                pShape->ApplyTextFormat(nFont, TEXT_MASK_FACE, 0, -1);
        }
        if (taken(f.textFore))
            pShape->ApplyTextFormat(f.textFore.Get(), TEXT_MASK_COLOR, 0, -1);
        if (taken(f.alignment))
            pShape->ApplyParagraphFormat(UNDO_KIND_PARA_HALIGN, f.alignment.Get(), 0, -1);
        // Both values share one stored number, so either change writes it anew. Zero means
        // transparent and colours are shifted up by one to leave it free: background 4 gives 5,
        // background 0 gives 1, and a transparent text gives 0 whatever its background.
        if (taken(f.textBack) || taken(f.textTransparent)) {
            const int nBack = f.textTransparent.Get() != 0 ? 0 : f.textBack.Get() + 1;
            pShape->ApplyTextBlockFormat(UNDO_KIND_BLOCK_BACKGROUND, nBack);
        }
    }
    // Closed before the fit below, which has to measure the text with its new format.
    pContext->EndRecalc();
    // A new font or size changes the text's extent: a boxed topic follows.
    FitTopicToText(*pShape, *pContext);
}
