// What the font table tests share: a face built from its parts, and a face
// name as a std::string for comparisons.
#pragma once

#include <string>

#include "engine/render/FontTable.h"

inline CFontFace Face(const char* name, BYTE charSet = 0, BYTE pitchAndFamily = 0)
{
    CFontFace face;
    face.Set(name, charSet, pitchAndFamily);
    return face;
}

inline std::string Str(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s), static_cast<size_t>(s.GetLength()));
}
