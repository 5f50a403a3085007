// The device point list of the row records.
#include "engine/shapes/geometry/GeometryRecords.h"

int DevicePointList::Add(int x, int y)
{
    POINT pt;
    pt.x = x;
    pt.y = y;
    m_Points.push_back(pt);
    return GetSize() - 1;
}
