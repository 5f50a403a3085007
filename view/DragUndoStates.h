// The saved states the handle drags and the keyboard's point nudges record
// for undo: a shape's frame (pin, size, cached local pin), its text block's
// box, and the picked vertices of a path with its sections' closed flags.
#pragma once

#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "view/SelItem.h"

// Kind 13: the frame as the record puts it back.
inline std::unique_ptr<CDPointTriple> MakeFrameState(const CPaint& shape)
{
    auto pFrame = std::make_unique<CDPointTriple>();
    const CTransformCells& cells = *shape.GetTransformCells();
    pFrame->m_Pin = CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue());
    pFrame->m_Size = CDPoint(cells.Width.GetValue(), cells.Height.GetValue());
    pFrame->m_Offset = shape.GetLocPinCache();
    return pFrame;
}

// Kind 14: the text block's box.
inline std::unique_ptr<CDPointTriple> MakeTextFrameState(const CTextBlock& text)
{
    auto pBox = std::make_unique<CDPointTriple>();
    pBox->m_Pin = CDPoint(text.TextOriginX.GetValue(), text.TextOriginY.GetValue());
    pBox->m_Size = CDPoint(text.TextWidth.GetValue(), text.TextHeight.GetValue());
    pBox->m_Offset = text.GetOrigin();
    return pBox;
}

// Kind 15: the picked points moved back by the offset, and each section's
// closed state as it is now.
inline std::unique_ptr<CUndoHandleData> MakeHandleState(const CPaint& shape, const CDPoint& offset,
                                                        const std::vector<CSelPoint>& points)
{
    auto pData = std::make_unique<CUndoHandleData>();
    pData->m_Offset = offset;
    for (const CSelPoint& p : points)
        pData->m_Handles.push_back(CHandleTriple{p.nHandle, p.nRow, p.nPoint});
    for (int i = 0; i < shape.GetSectionCount(); ++i)
        pData->m_SectionClosed.push_back(CShape::IsSectionClosed(shape.GetSection(i)) ? 1 : 0);
    return pData;
}
