// The shapes a selection case picks out of a list by their places in it,
// and what stays of another list without them.
#pragma once

#include <algorithm>
#include <vector>

class CPaint;

namespace picks {

// The shapes at the indexes, in the indexes' order.
template <class Shape>
std::vector<CPaint*> At(const std::vector<Shape*>& shapes, const std::vector<int>& indexes)
{
    std::vector<CPaint*> picked;
    for (int n : indexes)
        picked.push_back(shapes[static_cast<size_t>(n)]);
    return picked;
}

// The shapes of the list that are not picked, in the list's order.
inline std::vector<CPaint*> Without(const std::vector<CPaint*>& shapes, const std::vector<CPaint*>& picked)
{
    std::vector<CPaint*> left;
    for (CPaint* pShape : shapes)
        if (std::find(picked.begin(), picked.end(), pShape) == picked.end())
            left.push_back(pShape);
    return left;
}

}  // namespace picks
