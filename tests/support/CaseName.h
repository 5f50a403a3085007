// The test name of a parameterised case from its id: gtest names take
// letters, digits and underscores, the ids read better with hyphens.
#pragma once

#include <string>

template <class TInfo>
std::string CaseName(const TInfo& info)
{
    std::string s = info.param.id;
    for (char& ch : s)
        if (ch == '-')
            ch = '_';
    return s;
}
