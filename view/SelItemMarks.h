// A selection entry's picked points as the shapes name marked handles
// (CVertexRef), for their handle tests and drawing.
#pragma once

#include <vector>

#include "engine/shapes/Paint.h"
#include "view/SelItem.h"

inline std::vector<CVertexRef> PickedMarks(const CSelItem& item)
{
    std::vector<CVertexRef> marks;
    marks.reserve(item.m_points.size());
    for (const CSelPoint& point : item.m_points)
        marks.push_back(CVertexRef{point.nHandle, point.nRow, point.nPoint});
    return marks;
}
