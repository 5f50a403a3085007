// CShapeSet: the set of shapes changed together and its membership test.
#include "engine/shapes/ShapeSet.h"

#include <utility>

#include "engine/shapes/Group.h"

CShapeSet::CShapeSet(std::vector<CPaint*> shapes)
    : m_Shapes(std::move(shapes))
{
    m_Lookup.reserve(m_Shapes.size());
    for (CPaint* pShape : m_Shapes)
        if (pShape != nullptr)
            m_Lookup.insert(pShape);
}

bool CShapeSet::Contains(const CPaint* pShape) const
{
    // A group contains exactly the shapes its member lists hold, so the
    // chain of holding groups above a shape names every shape that
    // contains it.
    for (const CPaint* p = pShape; p != nullptr; p = p->GetHolder())
        if (m_Lookup.count(p) != 0)
            return true;
    return false;
}
