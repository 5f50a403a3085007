// Objects attached to a branch: the branch's list of them.
#include "engine/shapes/Paint.h"

#include <algorithm>

int CPaint::AddAttachedObject(CPaint* pShape)
{
    if (std::find(m_Attached.rbegin(), m_Attached.rend(), pShape) != m_Attached.rend())
        return 0;
    m_Attached.push_back(pShape);
    return 1;
}

int CPaint::RemoveAttachedObject(CPaint* pShape)
{
    const auto it = std::find(m_Attached.rbegin(), m_Attached.rend(), pShape);
    if (it == m_Attached.rend())
        return 0;
    m_Attached.erase(std::next(it).base());
    return 1;
}
