// The import's shape properties and styles: the transform (of the shape or
// of its text), the line and fill records of a shape or of the drawing's
// defaults, locks, display flags and role, glue and end points, and the
// values that are applied again after the parse.
#include <algorithm>

#include "document/Drawing.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportCells.h"

using xmlimport::ApplyCell;
using xmlimport::ApplyFormula;
using xmlimport::IsGiven;

namespace {

// A file gives the dimension, the resize behaviour and the glue types as
// stored values. CPaint's setters for them are editing operations (Set2D
// writes the ends' formulas over the transform the file has just given,
// SetResizeBehaviour rewrites the size cells), so these are stored as the
// native reader stores them.
struct StoredFields : CPaint {
    static constexpr int CPaint::*k2D = &StoredFields::m_2D;
    static constexpr int CPaint::*kResize = &StoredFields::m_ResizeBehaviour;
    static constexpr int CPaint::*kGlueBegin = &StoredFields::m_ConnectTypeBegin;
    static constexpr int CPaint::*kGlueEnd = &StoredFields::m_ConnectTypeEnd;
};

// The role of an object attached to a branch: the file cannot name the
// branch, so the object comes back unattached.
constexpr int kRoleAttached = 24;

// Slots of the transform record.
enum { kWidth, kHeight, kAngle, kPinX, kPinY, kFlipX, kFlipY, kLocPinX, kLocPinY };

}  // namespace

void CXMLImportBuilder::AddDeferredValue(CCell& cell, CPaint& shape, double dValue, bool bRecalcOnly)
{
    m_st.deferred.push_back({&cell, &shape, dValue, bRecalcOnly});
}

void CXMLImportBuilder::ApplyTransform(const std::array<XmlRealCell, 9>& cells)
{
    CPaint* pShape = m_st.pShape;
    if (pShape == nullptr)
        return;
    if (m_st.bInText) {
        CTextBlock* pBlock = pShape->GetTextBlock(1);
        if (pBlock == nullptr)
            return;
        m_st.bTextHeightGiven = m_st.bTextHeightGiven || IsGiven(cells[kHeight]);
        CDoubleCell* const targets[9] = {&pBlock->TextWidth,
                                         &pBlock->TextHeight,
                                         &pBlock->TextAngle,
                                         &pBlock->TextOriginX,
                                         &pBlock->TextOriginY,
                                         nullptr,
                                         nullptr,
                                         &pBlock->TextPinX,
                                         &pBlock->TextPinY};
        for (int i = 0; i < 9; ++i) {
            if (targets[i] == nullptr)
                continue;
            ApplyCell(*targets[i], cells[i]);
            if (cells[i].given)
                AddDeferredValue(*targets[i], *pShape, cells[i].value);
        }
        return;
    }

    CTransformCells& xform = *pShape->GetTransformCells();
    CDoubleCell* const sizes[9] = {&xform.Width, &xform.Height, &xform.Angle,   &xform.PinX,   &xform.PinY,
                                   nullptr,      nullptr,       &xform.LocPinX, &xform.LocPinY};
    for (int i = 0; i < 9; ++i) {
        if (sizes[i] != nullptr)
            ApplyFormula(*sizes[i], cells[i]);
    }
    ApplyFormula(xform.FlipX, cells[kFlipX]);
    ApplyFormula(xform.FlipY, cells[kFlipY]);

    // A master copy takes the file's size: its points and controls scale
    // with it before the new size is recorded.
    if (m_st.bFromMaster && (cells[kWidth].given || cells[kHeight].given)) {
        const double dWidth = xform.Width.GetValue();
        const double dHeight = xform.Height.GetValue();
        const bool bScaleX = cells[kWidth].given && dWidth != 0;
        const bool bScaleY = cells[kHeight].given && dHeight != 0;
        const double kx = bScaleX ? cells[kWidth].value / dWidth : 1;
        const double ky = bScaleY ? cells[kHeight].value / dHeight : 1;
        for (const auto& pPoint : pShape->GetConnections()) {
            if (bScaleX)
                pPoint->X.SetValue(pPoint->X.GetValue() * kx);
            if (bScaleY)
                pPoint->Y.SetValue(pPoint->Y.GetValue() * ky);
        }
        for (const auto& pControl : pShape->GetControls()) {
            if (bScaleX) {
                pControl->X.SetValue(pControl->X.GetValue() * kx);
                pControl->XDyn.SetValue(pControl->XDyn.GetValue() * kx);
            }
            if (bScaleY) {
                pControl->Y.SetValue(pControl->Y.GetValue() * ky);
                pControl->YDyn.SetValue(pControl->YDyn.GetValue() * ky);
            }
        }
    }

    for (int i = 0; i < 9; ++i) {
        if (sizes[i] == nullptr || !cells[i].given)
            continue;
        if (!m_st.bFromMaster)
            sizes[i]->SetValue(cells[i].value);
        AddDeferredValue(*sizes[i], *pShape, cells[i].value);
    }
    if (cells[kFlipX].given)
        xform.FlipX.SetValue(static_cast<BYTE>(cells[kFlipX].value != 0));
    if (cells[kFlipY].given)
        xform.FlipY.SetValue(static_cast<BYTE>(cells[kFlipY].value != 0));
    // The eight handles at the frame points, the local-pin cache.
    pShape->FinishLoadedBase();
}

// The style records apply to the document's defaults in their section, else
// to the current shape's own.
CFillRecord* CXMLImportBuilder::TargetFillRecord() const
{
    if (m_st.nSection == kXmlSectionDefaults) {
        CDrawing* pDrawing = GetDrawing();
        return pDrawing != nullptr ? pDrawing->GetDefaultFillRecord() : nullptr;
    }
    return m_st.pShape != nullptr ? m_st.pShape->GetFillRecord() : nullptr;
}

CLineFormat* CXMLImportBuilder::TargetLineFormat() const
{
    if (m_st.nSection == kXmlSectionDefaults) {
        CDrawing* pDrawing = GetDrawing();
        return pDrawing != nullptr ? pDrawing->GetDefaultLine() : nullptr;
    }
    return m_st.pShape != nullptr ? m_st.pShape->GetLineFormat() : nullptr;
}

void CXMLImportBuilder::ApplyFill(const XmlIntCell& patColor, const XmlIntCell& pattern,
                                  const XmlIntCell& color)
{
    CFillRecord* pFill = TargetFillRecord();
    if (pFill == nullptr)
        return;
    if (patColor.given)
        SetColor(patColor.value, &pFill->FillPatColor, 0);
    if (pattern.given)
        pFill->FillPattern = pattern.value;
    if (color.given && !pFill->FillColor.IsLocked())
        SetColor(color.value, static_cast<BYTE*>(pFill->FillColor.GetValueAddress()), 0);
    if (m_st.nSection != kXmlSectionDefaults)
        ApplyFormula(pFill->FillColor, color);
}

void CXMLImportBuilder::ApplyShadow(const XmlIntCell& patColor, const XmlIntCell& pattern,
                                    const XmlIntCell& color)
{
    CFillRecord* pFill = TargetFillRecord();
    if (pFill == nullptr)
        return;
    if (patColor.given)
        SetColor(patColor.value, &pFill->ShadowPatColor, 0);
    if (pattern.given)
        pFill->ShadowPattern = pattern.value;
    if (color.given)
        SetColor(color.value, &pFill->ShadowColor, 0);
}

void CXMLImportBuilder::ApplyLinePen(const XmlIntCell& pattern, const XmlIntCell& weight,
                                     const XmlIntCell& color)
{
    const XmlIntCell none;
    ApplyLineProperties(pattern, weight, color, none, none, none);
}

void CXMLImportBuilder::ApplyLineProperties(const XmlIntCell& pattern, const XmlIntCell& weight,
                                            const XmlIntCell& color, const XmlIntCell& begin,
                                            const XmlIntCell& end, const XmlIntCell& endSize)
{
    CLineFormat* pLine = TargetLineFormat();
    if (pLine == nullptr)
        return;
    if (pattern.given)
        pLine->LinePattern = pattern.value;
    if (weight.given)
        pLine->LineWeight = weight.value;
    if (color.given)
        SetColor(color.value, &pLine->LineColor, 0);
    if (begin.given)
        pLine->LineBegin = begin.value;
    if (end.given)
        pLine->LineEnd = end.value;
    // The sizes the line ends are drawn in: 0 to 4, as the editor keeps it.
    if (endSize.given)
        pLine->LineEndSize = std::clamp(endSize.value, 0, 4);
}

void CXMLImportBuilder::ApplyProtection(const std::array<XmlIntCell, 13>& locks)
{
    static constexpr int32_t kBits[13] = {LOCK_WIDTH,  LOCK_HEIGHT, LOCK_MOVE_X, LOCK_MOVE_Y, LOCK_BEGIN,
                                          LOCK_END,    LOCK_VERTEX, LOCK_FLIP_X, LOCK_FLIP_Y, LOCK_ROTATE,
                                          LOCK_DELETE, LOCK_ASPECT, LOCK_CALC_WH};
    if (m_st.pShape == nullptr)
        return;
    int32_t nWord = 0;
    for (int i = 0; i < 13; ++i) {
        if (locks[i].given && locks[i].value != 0)
            nWord |= kBits[i];
    }
    m_st.pShape->SetProtection(nWord);
}

void CXMLImportBuilder::ApplyMisc(const std::array<XmlIntCell, 6>& cells, std::optional<int> role)
{
    enum { kShapeHandles, kControlHandles, kAlignBox, kShowText, kNonPrinting, kResize };
    CPaint* pShape = m_st.pShape;
    if (pShape == nullptr)
        return;
    // The display flags are replaced; the role in the word's upper half
    // stays unless the file names one.
    int32_t nMisc = pShape->GetMisc() & ~0xFFFF;
    const std::pair<int, int32_t> kFlags[] = {{kShapeHandles, SHOW_SHAPE_HANDLES},
                                              {kControlHandles, SHOW_CONTROL_HANDLES},
                                              {kAlignBox, SHOW_ALIGN_BOX},
                                              {kNonPrinting, NON_PRINTING}};
    for (const auto& [nSlot, nBit] : kFlags) {
        if (cells[nSlot].given && cells[nSlot].value != 0)
            nMisc |= nBit;
    }
    pShape->SetMisc(nMisc);
    if (role)
        pShape->SetRole(*role == kRoleAttached ? 0 : *role);
    const int nType = pShape->GetType();
    if (nType == SHAPE_PATH || nType == SHAPE_CONNECTOR) {
        if (auto* pShowText = dynamic_cast<CByteCell*>(pShape->GetShowTextCell()))
            ApplyCell(*pShowText, cells[kShowText]);
    }
    if (cells[kResize].given)
        pShape->*StoredFields::kResize = cells[kResize].value;
}

void CXMLImportBuilder::ApplyConnectInfo(const XmlIntCell& begin, const XmlIntCell& end,
                                         const XmlIntCell& typeBegin, const XmlIntCell& typeEnd)
{
    CPaint* pShape = m_st.pShape;
    if (pShape == nullptr)
        return;
    pShape->*StoredFields::k2D = 0;
    // The glue types as stored (shape glue when the file names none).
    pShape->*StoredFields::kGlueBegin = typeBegin.given ? typeBegin.value : 1;
    pShape->*StoredFields::kGlueEnd = typeEnd.given ? typeEnd.value : 1;
    const int nBegin = begin.given ? begin.value : 0;
    const int nEnd = end.given ? end.value : 0;
    if (nBegin != 0 || nEnd != 0)
        AddGlueReference(*pShape, nBegin, nEnd);
}

void CXMLImportBuilder::ApplyEndPoints(const XmlRealCell& beginX, const XmlRealCell& beginY,
                                       const XmlRealCell& endX, const XmlRealCell& endY)
{
    CPaint* pShape = m_st.pShape;
    if (pShape == nullptr)
        return;
    pShape->*StoredFields::k2D = 0;
    ApplyCell(pShape->BeginX, beginX);
    ApplyCell(pShape->BeginY, beginY);
    ApplyCell(pShape->EndX, endX);
    ApplyCell(pShape->EndY, endY);
}

void CXMLImportBuilder::SetDblClick(int nAction, const CString& /*strFormula*/,
                                    const std::optional<std::string>& /*error*/)
{
    // Outside a shape there is nothing to set: the element is dropped.
    if (m_st.pShape != nullptr)
        m_st.pShape->SetDblClickAction(nAction);
}

void CXMLImportBuilder::SetShapeDesc(const CString& strText)
{
    if (m_st.pShape != nullptr)
        m_st.pShape->SetDesc(strText);
}

void CXMLImportBuilder::SetGuideValue(int nValue)
{
    if (auto* pGuide = dynamic_cast<CGuide*>(m_st.pShape))
        pGuide->SetHorizontal(nValue);
}

void CXMLImportBuilder::SetGuidePosition(int nX, int nY)
{
    if (m_st.pShape == nullptr)
        return;
    CTransformCells& xform = *m_st.pShape->GetTransformCells();
    xform.PinX.SetValue(nX);
    xform.PinY.SetValue(nY);
}

void CXMLImportBuilder::AddHyperlinkReference(int nIndex)
{
    if (m_st.pShape != nullptr)
        m_st.linkRefs.push_back({m_st.pShape, nIndex});
}
